// The series file a run writes beside its VTK step files, read as ParaView
// reads it: the JSON list of the step files and their times, and every file it
// names through VTK's own reader (Debian's python3-vtk9), which must take the
// points in double precision so that a mesh far from the origin keeps its
// element sizes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "support/meshio_file.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;
namespace fs = std::filesystem;

namespace {

struct SeriesEntry {
  std::string name;
  double time = -1;
  int points = -1, cells = -1, point_type = -1;
  double x = 0, y = 0, vx = -1;
};

// The series of the run in DIR and what VTK reads from each file it names:
// point count, cell count, the points' data type and node PROBE's x, y and u.
std::vector<SeriesEntry> read_series(const fs::path& dir, int probe, std::string& out) {
  std::ostringstream script;
  script << "import json\n"
            "from vtkmodules.vtkIOLegacy import vtkUnstructuredGridReader\n"
            "s = json.load(open('ZIRF.vtk.series'))\n"
            "print('version', s['file-series-version'])\n"
            "for f in s['files']:\n"
            "    r = vtkUnstructuredGridReader()\n"
            "    r.SetFileName(f['name'])\n"
            "    r.Update()\n"
            "    g = r.GetOutput()\n"
            "    x = g.GetPoint("
         << probe - 1
         << ")\n"
            "    v = g.GetPointData().GetArray('Velocities').GetTuple3("
         << probe - 1
         << ")\n"
            "    print('file', f['name'], repr(f['time']), g.GetNumberOfPoints(),\n"
            "          g.GetNumberOfCells(), g.GetPoints().GetDataType(),\n"
            "          repr(x[0]), repr(x[1]), repr(v[0]))\n";
  out = run_python(dir, script.str());
  std::vector<SeriesEntry> entries;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string word;
    l >> word;
    if (word != "file") continue;
    SeriesEntry e;
    l >> e.name >> e.time >> e.points >> e.cells >> e.point_type >> e.x >> e.y >> e.vx;
    if (l) entries.push_back(e);
  }
  return entries;
}

// Transient Couette flow, the upper plate moving at u = 2 from the first step,
// over two periods of different time steps, on a box a million units from the
// origin whose elements are a tenth wide.
TEST(VtkSeries, ListsEveryStepFileWithItsTimeAndVtkReadsEachInDouble) {
  HexDeck d;
  d.heading = "Couette flow far from the origin";
  d.NX = 2, d.NY = 2, d.NZ = 1;
  d.LX = 0.2, d.LY = 0.2, d.LZ = 0.1;
  d.origin = {1.0e6, -1.0e6, 0.0};
  d.NSTAC = 0;
  d.periods = {{3, 0.25}, {2, 0.5}};
  d.AMI = 1.0;
  d.codes = [&](int, int j, int) {
    const int plate = (j == 0 || j == d.NY) ? 1 : 0;
    return std::array<int, 5>{plate, plate, 1, 0, 0};
  };
  const int one = d.constant_function(1.0);
  for (int i = 0; i <= d.NX; ++i)
    for (int k = 0; k <= d.NZ; ++k) d.prescribed.push_back({d.node(i, d.NY, k), 1, one, 2.0});
  const ProgramRun run = run_program("vtk_series", d.text());
  ASSERT_EQ(run.status, 0) << run.console();

  const int probe = d.node(1, 1, 1);  // at y = 0.1 above the lower plate
  std::string out;
  const std::vector<SeriesEntry> series = read_series(run.dir, probe, out);
  const std::array<double, 5> times = {0.25, 0.5, 0.75, 1.25, 1.75};
  ASSERT_EQ(series.size(), times.size()) << out;
  EXPECT_NE(out.find("version 1.0"), std::string::npos) << out;
  for (size_t s = 0; s < times.size(); ++s) {
    const SeriesEntry& e = series[s];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.name, "ZIRF000" + std::to_string(s + 1) + ".vtk");
    EXPECT_NEAR(e.time, times[s], 1e-12);
    EXPECT_EQ(e.points, d.NP());
    EXPECT_EQ(e.cells, d.NET());
    EXPECT_EQ(e.point_type, 11) << "points not read as double";  // VTK_DOUBLE
    // Twelve digits of 1e6 keep the point to 1e-6; seven would move it by 0.03.
    EXPECT_NEAR(e.x, 1.0e6 + 0.1, 1e-6);
    EXPECT_NEAR(e.y, -1.0e6 + 0.1, 1e-6);
    // The flow develops towards u = y / h * 2 = 1 at mid-height.
    EXPECT_GT(e.vx, 0.0);
    EXPECT_LT(e.vx, 2.0);
  }
  // Every step file of the run is in the series and no hidden file is left.
  int step_files = 0;
  for (const auto& f : fs::directory_iterator(run.dir)) {
    const std::string name = f.path().filename().string();
    EXPECT_NE(name.rfind(".ZIRF", 0), 0u) << name;
    step_files += name.rfind("ZIRF0", 0) == 0;
  }
  EXPECT_EQ(step_files, static_cast<int>(times.size()));
  EXPECT_NEAR(series.back().vx, 1.0, 0.05) << "no steady Couette profile at t = 1.75";
}

}  // namespace
