#!/usr/bin/env bash
# Renders the velocity of a run's step files to PNG files in ParaView, off screen, through the
# run's series file "ZIRF.vtk.series" (scripts/paraview_series.py says what it draws). Usage:
#   bash scripts/render-series.sh [RUN-FOLDER [OPTIONS of paraview_series.py]]
# Without a folder it runs examples/split2d (channel flow from rest, four step files) in
# scratch/split2d and renders that, into scratch/split2d/ZIRF-velocity.png and a PNG per time.
# Installs Debian's paraview (a large package) and xvfb if they are missing; the build and the
# tests do not need them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
# Debian's pvbatch draws through X even when asked to draw off screen: Xvfb gives it a display
# (of 24-bit colour, for OpenGL; its errors go to stderr).
# Without its recommends, so that ParaView's Python package is not installed (below).
missing=()
command -v pvbatch > /dev/null || missing+=(paraview)
command -v xvfb-run > /dev/null || missing+=(xvfb)
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# ParaView's Python package (python3-paraview) carries its own build of VTK's Python modules and
# conflicts with python3-vtk9, through which the tests read the step files: installing it would
# remove that. Unless it is installed, it is unpacked into scratch/ and put on pvbatch's path.
if ! dpkg-query -W -f='${Status}' python3-paraview 2>/dev/null | grep -q "install ok installed"; then
  unpacked="$root/scratch/python3-paraview"
  version="$(dpkg-query -W -f='${Version}' paraview)"
  if [ "$(cat "$unpacked/version" 2>/dev/null)" != "$version" ]; then
    rm -rf "$unpacked"
    mkdir -p "$unpacked"
    (cd "$unpacked" && apt-get download -qq "python3-paraview=$version") || {
      echo "render-series.sh: apt-get download python3-paraview=$version failed" >&2
      exit 1
    }
    dpkg-deb -x "$unpacked"/python3-paraview_*.deb "$unpacked"
    echo "$version" > "$unpacked/version"
  fi
  export PYTHONPATH="$unpacked/usr/lib/python3/dist-packages${PYTHONPATH:+:$PYTHONPATH}"
fi
if [ $# -eq 0 ]; then
  bash "$root/scripts/run-example.sh" split2d > /dev/null
  set -- "$root/scratch/split2d"
fi
run="$1"
shift
[ -f "$run/ZIRF.vtk.series" ] || { echo "render-series.sh: no ZIRF.vtk.series in $run" >&2; exit 2; }
exec xvfb-run -a -e /dev/stderr -s "-screen 0 1920x1080x24" pvbatch "$root/scripts/paraview_series.py" "$run" "$@"
