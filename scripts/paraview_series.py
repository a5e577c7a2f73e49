"""Renders the velocity of a run's VTK step files, opened through its series file, to PNG files.

Run it with ParaView's batch interpreter, off screen (scripts/render-series.sh does):
  pvbatch --force-offscreen-rendering scripts/paraview_series.py SERIES [options]

SERIES is a run's "ZIRF.vtk.series" or the folder that holds it. ParaView opens the series and
plays the step files at their times; the script checks that the times it plays are the series'
own, then shows, at each chosen time, the mesh coloured by the magnitude of the velocity (one
colour range for every time, so that the pictures compare) with arrows of the velocity, and
saves a PNG per time ("ZIRF-velocity-t<time>.png") and one of all of them side by side
("ZIRF-velocity.png"), in the series' folder unless --out names another. Options:
  --times T1,T2,...  the times to show, each taken at the nearest time of the series
                     (default: every time of the series)
  --out DIR          the folder of the PNG files
  --size WxH         the size of one time's picture in pixels (default 560x340)
  --columns N        the pictures per row of the combined PNG (default 2)
"""
import argparse
import json
import math
import os
import sys

from paraview import simple as pv


def fail(message):
    print("paraview_series.py: " + message, file=sys.stderr)
    sys.exit(2)


def series_times(path):
    """The times the series lists, after checking that each file it names is there."""
    try:
        with open(path) as f:
            series = json.load(f)
        files = series["files"]
        entries = [(str(e["name"]), float(e["time"])) for e in files]
    except (OSError, ValueError, KeyError, TypeError) as error:
        fail("%s is not a series file: %s" % (path, error))
    if not entries:
        fail("%s lists no step file" % path)
    folder = os.path.dirname(path)
    for name, _ in entries:
        if not os.path.isfile(os.path.join(folder, name)):
            fail("%s names %s, which is not in %s" % (path, name, folder or "."))
    return [t for _, t in entries]


def chosen_times(all_times, wanted):
    if wanted is None:
        return list(all_times)
    chosen = []
    for text in wanted.split(","):
        try:
            t = float(text)
        except ValueError:
            fail("--times: %r is not a number" % text)
        nearest = min(all_times, key=lambda s: abs(s - t))
        if nearest not in chosen:
            chosen.append(nearest)
    return chosen


def time_label(t):
    return "%.6g" % t


def parse_size(text):
    try:
        w, h = (int(v) for v in text.lower().split("x"))
    except ValueError:
        fail("--size: %r is not WxH" % text)
    if w < 100 or h < 100:
        fail("--size: %r is below 100x100" % text)
    return [w, h]


def velocity_range(reader, times):
    """The largest velocity magnitude at the chosen times: the top of the common colour range."""
    top = 0.0
    for t in times:
        reader.UpdatePipeline(t)
        array = reader.PointData["Velocities"]
        if array is None:
            fail("the step file at time %s holds no Velocities" % time_label(t))
        top = max(top, array.GetRange(-1)[1])
    return top


def show_time(view, reader, glyphs, lut, top, t, size, bounds):
    view.ViewSize = size
    view.ViewTime = t
    view.OrientationAxesVisibility = 0
    view.Background = [1.0, 1.0, 1.0]
    # The background set by hand overrides the colour palette only when it is told to.
    if hasattr(view, "UseColorPaletteForBackground"):
        view.UseColorPaletteForBackground = 0
    surface = pv.Show(reader, view)
    surface.SetRepresentationType("Surface With Edges")
    pv.ColorBy(surface, ("POINTS", "Velocities", "Magnitude"))
    surface.LookupTable = lut
    surface.EdgeColor = [0.3, 0.3, 0.3]
    surface.SetScalarBarVisibility(view, True)
    bar = pv.GetScalarBar(lut, view)
    bar.Title = "velocity magnitude"
    bar.ComponentTitle = ""
    bar.TitleColor = bar.LabelColor = [0.0, 0.0, 0.0]
    bar.Orientation = "Horizontal"
    bar.WindowLocation = "Lower Center"
    bar.ScalarBarLength = 0.5
    bar.UseCustomLabels = 1
    bar.CustomLabels = [0.5 * top]
    bar.AutomaticLabelFormat = 0
    bar.LabelFormat = bar.RangeLabelFormat = "%.3g"
    arrows = pv.Show(glyphs, view)
    pv.ColorBy(arrows, None)
    arrows.AmbientColor = arrows.DiffuseColor = [0.0, 0.0, 0.0]
    label = pv.Text(Text="t = " + time_label(t))
    shown = pv.Show(label, view)
    shown.Color = [0.0, 0.0, 0.0]
    shown.FontSize = 16
    shown.WindowLocation = "Upper Center"
    # A 2D mesh (all of it in the plane Z = 0) is seen from +Z, filling the picture between the
    # time and the colour bar with room for the arrows past the mesh; a 3D one from an oblique
    # point.
    width, height, depth = (bounds[1] - bounds[0], bounds[3] - bounds[2], bounds[5] - bounds[4])
    if depth <= 1e-12 * max(width, height):
        centre = [0.5 * (bounds[0] + bounds[1]), 0.5 * (bounds[2] + bounds[3]), 0.0]
        view.InteractionMode = "2D"
        view.CameraPosition = [centre[0], centre[1] - 0.1 * height, 1.0]
        view.CameraFocalPoint = [centre[0], centre[1] - 0.1 * height, 0.0]
        view.CameraViewUp = [0.0, 1.0, 0.0]
        view.CameraParallelProjection = 1
        view.CameraParallelScale = 0.5 * max(1.6 * height, 1.3 * width * size[1] / size[0])
    else:
        view.CameraPosition = [1.0, -1.5, 1.2]
        view.CameraFocalPoint = [0.0, 0.0, 0.0]
        view.CameraViewUp = [0.0, 0.0, 1.0]
        view.ResetCamera()


def split_evenly(layout, cell, count, horizontal):
    """Splits a cell of the layout into count equal cells and returns their indices in order."""
    if count == 1:
        return [cell]
    first = count // 2
    split = layout.SplitHorizontal if horizontal else layout.SplitVertical
    left = split(cell, first / count)
    return (split_evenly(layout, left, first, horizontal)
            + split_evenly(layout, left + 1, count - first, horizontal))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("series")
    parser.add_argument("--times")
    parser.add_argument("--out")
    parser.add_argument("--size", default="560x340")
    parser.add_argument("--columns", type=int)
    args = parser.parse_args()

    path = args.series
    if os.path.isdir(path):
        path = os.path.join(path, "ZIRF.vtk.series")
    if not os.path.isfile(path):
        fail("no series file %s" % path)
    listed = series_times(path)
    out = args.out or os.path.dirname(os.path.abspath(path))
    os.makedirs(out, exist_ok=True)
    size = parse_size(args.size)
    if args.columns is not None and args.columns < 1:
        fail("--columns: %d is below 1" % args.columns)

    # The cameras are placed here; ParaView would move them at each view's first picture.
    pv._DisableFirstRenderCameraReset()
    reader = pv.OpenDataFile(path)
    if reader is None:
        fail("ParaView opens no reader for %s" % path)
    played = list(reader.TimestepValues) if len(listed) > 1 else listed
    # ParaView plays a series it does not understand by the files' order, as times 0, 1, ...
    if len(played) != len(listed) or any(
            not math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-300) for a, b in zip(played, listed)):
        fail("ParaView plays %s at the times %s, not the series' %s" % (path, played, listed))
    times = chosen_times(listed, args.times)

    top = velocity_range(reader, times)
    lut = pv.GetColorTransferFunction("Velocities")
    lut.ApplyPreset("Cool to Warm", True)
    lut.VectorMode = "Magnitude"
    lut.RescaleTransferFunction(0.0, top if top > 0.0 else 1.0)
    lut.AutomaticRescaleRangeMode = "Never"

    bounds = None
    for t in times:
        reader.UpdatePipeline(t)
        b = reader.GetDataInformation().GetBounds()
        bounds = b if bounds is None else [min(bounds[i], b[i]) if i % 2 == 0 else max(bounds[i], b[i])
                                           for i in range(6)]
    extent = max(bounds[1] - bounds[0], bounds[3] - bounds[2], bounds[5] - bounds[4])
    glyphs = pv.Glyph(Input=reader, GlyphType="Arrow")
    glyphs.OrientationArray = ["POINTS", "Velocities"]
    glyphs.ScaleArray = ["POINTS", "Velocities"]
    # One scale for every time, so that the arrows grow with the flow: the fastest node of the
    # chosen times has an arrow a tenth of the mesh long.
    glyphs.ScaleFactor = 0.1 * extent / top if top > 0.0 else 0.0
    glyphs.GlyphMode = "All Points"

    views = []
    for t in times:
        view = pv.CreateRenderView()
        show_time(view, reader, glyphs, lut, top, t, size, bounds)
        pv.Render(view)
        name = os.path.join(out, "ZIRF-velocity-t%s.png" % time_label(t))
        pv.SaveScreenshot(name, view, ImageResolution=size)
        print("t = %s: |velocity| up to %.6g -> %s" % (
            time_label(t), velocity_range(reader, [t]), name))
        views.append(view)

    columns = args.columns or min(len(views), 2)
    rows = (len(views) + columns - 1) // columns
    layout = pv.CreateLayout("series")
    row_cells = split_evenly(layout, 0, rows, False)
    cells = []
    for cell in row_cells:
        cells += split_evenly(layout, cell, columns, True)
    for view, cell in zip(views, cells):
        layout.AssignView(cell, view)
    name = os.path.join(out, "ZIRF-velocity.png")
    pv.SaveScreenshot(name, layout, ImageResolution=[size[0] * columns, size[1] * rows])
    print("all %d times -> %s" % (len(views), name))


main()
