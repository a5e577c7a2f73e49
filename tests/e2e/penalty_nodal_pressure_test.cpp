// Nodal pressures of 9-node quadrilaterals in the penalty form, read back from
// every file that carries them: the listing's nodal table, the VTK step file
// (through meshio), the universal step file (the nodal dataset and the
// element records of dataset 57), the monitor line of fort.98 and the
// pressure monitor of fort.777. In plane Poiseuille flow and in a
// Hagen-Poiseuille pipe the velocities are exact and the pressure linear, so
// the pressure of every node, inlet and outlet included, is the closed form;
// the element table keeps the pressures of the 2 x 2 points.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "support/meshio_file.h"
#include "support/result_files.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

using PenaltyNodalPressure = PlanarRunTest;

struct Case {
  const char* name;
  bool along_y;       // the flow along y (else along x)
  bool axisymmetric;  // a pipe: x the radius, the flow along the axis y
  int INDFL;          // 0 with heat
  int NSTAC;          // 0: two steps in time, long enough to settle
  int INDVTK;         // 1 VTK step files, 0 universal ones
  int IALE;           // 2 the moving-mesh loop on a mesh at rest
};

// The numbers of the last line of a text file.
std::vector<double> last_line_numbers(const std::string& text) {
  std::istringstream in(text);
  std::string line, last;
  while (std::getline(in, line))
    if (line.find_first_not_of(' ') != std::string::npos) last = line;
  std::istringstream ls(last);
  std::vector<double> v;
  std::string word;
  while (ls >> word) v.push_back(result_value(word));
  return v;
}

TEST_F(PenaltyNodalPressure, LinearPressureReachesEveryNodeOfEveryFile) {
  const Case cases[] = {
      {"along x", false, false, 1, 1, 1, 0},
      {"along y, universal files", true, false, 1, 1, 0, 0},
      {"along y, with heat, in time", true, false, 0, 0, 1, 0},
      {"along x, moving-mesh loop, universal files", false, false, 1, 1, 0, 2},
      {"axisymmetric pipe", true, true, 1, 1, 1, 0},
      {"axisymmetric pipe, with heat, in time, universal files", true, true, 0, 0, 0, 0},
  };
  // Channel: width W, length L, plane Poiseuille u = 4 q (W - q) / W^2 with
  // G = 8 mu / W^2. Pipe: radius W, Hagen-Poiseuille v = 1 - r^2 / W^2 with
  // G = 4 mu / W^2. The pressure is G (L - s) along the flow coordinate s.
  const double W = 1.0, mu = 1.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double L = c.axisymmetric ? 4.0 : 3.0;
    const double G = (c.axisymmetric ? 4.0 : 8.0) * mu / (W * W);
    auto s_of = [&](double x, double y) { return c.along_y ? y : x; };
    auto q_of = [&](double x, double y) { return c.along_y ? x : y; };
    auto profile = [&](double x, double y) {
      const double q = q_of(x, y);
      return c.axisymmetric ? 1.0 - q * q / (W * W) : 4.0 * q * (W - q) / (W * W);
    };
    auto p_exact = [&](double x, double y) { return G * (L - s_of(x, y)); };

    PlanarDeck d;
    d.heading = std::string("PENALTY NODAL PRESSURES ") + c.name;
    d.N = 9, d.INDAX = c.axisymmetric ? 1 : 0;
    d.NX = c.axisymmetric ? 2 : c.along_y ? 4 : 6;
    d.NY = c.axisymmetric ? 8 : c.along_y ? 6 : 4;
    d.LX = c.along_y ? W : L, d.LY = c.along_y ? L : W;
    d.AMI = mu, d.INDFL = c.INDFL, d.NSTAC = c.NSTAC, d.INDVTK = c.INDVTK, d.IALE = c.IALE;
    if (c.INDFL == 0) d.CONDUC = 1.0, d.SPECH = 1.0;
    if (c.NSTAC == 0) d.periods = {{2, 1.0E4}};
    d.IPENAL = 1, d.PENALT = 1.0E8, d.MBAND = 0;
    d.MAXIT = 10, d.EPSTR = 1.0E-8;
    d.build();
    auto wall = [&](double x, double y) {
      return on_line(q_of(x, y), W) || (!c.axisymmetric && on_line(q_of(x, y), 0));
    };
    auto inlet = [&](double x, double y) { return on_line(s_of(x, y), 0); };
    auto outlet = [&](double x, double y) { return on_line(s_of(x, y), L); };
    auto axis = [&](double x, double y) { return c.axisymmetric && on_line(q_of(x, y), 0); };
    // Across the flow the velocity is 0 on the whole boundary of the pipe
    // (its axis and its outlet too), on the walls and the inlet of the channel.
    d.fix(c.along_y ? 1 : 2, [&](double x, double y) {
      return wall(x, y) || inlet(x, y) || axis(x, y) || (c.axisymmetric && outlet(x, y));
    });
    d.fix(
        c.along_y ? 2 : 1, [&](double x, double y) { return wall(x, y) || inlet(x, y); }, profile);
    if (c.INDFL == 0) d.fix(5, [](double, double) { return true; });
    const ProgramRun r = run(d);
    const int NP = d.NP(), NET = static_cast<int>(d.elements.size());
    // A part in 1e5 of the drop, and the last digit the listing prints.
    const double tolerance = 1.0E-5 * G * L;
    auto near = [&](double value, double exact) {
      return std::abs(value - exact) <= tolerance + 5.0E-5 * std::abs(exact);
    };
    auto expect_nodes = [&](const std::vector<double>& p, const std::string& file) {
      ASSERT_EQ(p.size(), static_cast<size_t>(NP)) << file << " in " << r.dir;
      int wrong = 0;
      for (int n = 1; n <= NP; ++n)
        if (!near(p[n - 1], p_exact(d.x(n), d.y(n))) && wrong++ < 5)
          ADD_FAILURE() << file << ", node " << n << " at (" << d.x(n) << ", " << d.y(n)
                        << "): " << p[n - 1] << ", exact " << p_exact(d.x(n), d.y(n));
      EXPECT_EQ(wrong, 0) << file;
    };

    const std::string lst = r.read("zirf.lst");
    const std::vector<double> along = listing_nodal_values(lst, c.along_y ? 2 : 1, NP);
    ASSERT_EQ(along.size(), static_cast<size_t>(NP));
    for (int n = 1; n <= NP; ++n)
      ASSERT_NEAR(along[n - 1], profile(d.x(n), d.y(n)), 2.0E-5) << "node " << n;
    expect_nodes(listing_nodal_values(lst, 4, NP), "listing");

    // The element table: the pressures of the points (r, s) = (+g, +g),
    // (+g, -g), (-g, +g), (-g, -g) of each element.
    const double g = 0.5773502588272095;
    const auto table = element_pressure_table(lst, NET);
    ASSERT_EQ(table.size(), static_cast<size_t>(NET));
    for (int e = 1; e <= NET; ++e) {
      const std::vector<int>& row = d.elements[e - 1];
      ASSERT_EQ(table[e - 1].size(), 4u) << "element " << e;
      // Corner 1 is at (+1, +1) and corner 3 at (-1, -1): x along r, y along s.
      const double xm = (d.x(row[0]) + d.x(row[2])) / 2, hx = (d.x(row[0]) - d.x(row[2])) / 2;
      const double ym = (d.y(row[0]) + d.y(row[2])) / 2, hy = (d.y(row[0]) - d.y(row[2])) / 2;
      const double point[4][2] = {{g, g}, {g, -g}, {-g, g}, {-g, -g}};
      for (int k = 0; k < 4; ++k) {
        const double exact = p_exact(xm + hx * point[k][0], ym + hy * point[k][1]);
        EXPECT_TRUE(near(table[e - 1][k], exact)) << "element " << e << ", point " << k + 1 << ": "
                                                  << table[e - 1][k] << ", exact " << exact;
      }
    }

    const std::string step = c.NSTAC == 0 ? "0002" : "0001";
    if (c.INDVTK == 1) {
      const MeshioFile vtk = meshio_read(r.dir, "ZIRF" + step + ".vtk");
      ASSERT_EQ(vtk.error, "");
      expect_nodes(vtk["Pressures"], "VTK file");
    } else {
      std::vector<UnvDataset> sets;
      ASSERT_NO_THROW(sets = unv_datasets(r.read("ZIRF" + step + ".UNV")));
      std::vector<double> nodal;
      for (const auto& row : read_unv_dataset(r.read("ZIRF" + step + ".UNV"), "PRESSURES AT NODES"))
        nodal.push_back(row.empty() ? NAN : row[0]);
      expect_nodes(nodal, "universal file");
      // Dataset 57: each element's own pressure at its corners and mid-sides,
      // in the order of its dataset 71 record.
      std::vector<std::pair<int, std::vector<double>>> records;
      for (const UnvDataset& set : sets)
        if (set.number == 57) {
          ASSERT_NO_THROW(records = unv_element_pressures(set));
        }
      ASSERT_EQ(records.size(), static_cast<size_t>(NET));
      for (int e = 1; e <= NET; ++e) {
        const std::vector<int>& row = d.elements[e - 1];
        ASSERT_EQ(records[e - 1].second.size(), 8u) << "element " << e;
        const int order[8] = {1, 5, 2, 6, 3, 7, 4, 8};
        for (int k = 0; k < 8; ++k) {
          const int n = row[order[k] - 1];
          EXPECT_TRUE(near(records[e - 1].second[k], p_exact(d.x(n), d.y(n))))
              << "element " << e << ", node " << n << ": " << records[e - 1].second[k] << ", exact "
              << p_exact(d.x(n), d.y(n));
        }
      }
    }

    // fort.98: time, the pressure of node 50 and a wall position, per step.
    const std::vector<double> monitor = last_line_numbers(r.read("fort.98"));
    ASSERT_EQ(monitor.size(), 3u);
    EXPECT_TRUE(near(monitor[1], p_exact(d.x(50), d.y(50))))
        << "fort.98: " << monitor[1] << ", exact " << p_exact(d.x(50), d.y(50));
    // fort.777 (written at the last step of the period of a run in time):
    // the largest pressure of step 1, that of the inlet.
    if (c.NSTAC == 0) {
      std::istringstream in(r.read("fort.777"));
      std::string line;
      for (int k = 0; k < 3; ++k) std::getline(in, line);
      const std::vector<double> v = line_numbers(line);
      ASSERT_EQ(v.size(), 3u) << "fort.777";
      EXPECT_TRUE(near(v[0], G * L)) << "fort.777: " << v[0] << ", exact " << G * L;
    }
  }
}

}  // namespace
