// Heat transfer on tetrahedral meshes run through the whole program (analysis
// kind 2, heat only, velocities prescribed): steady conduction through a slab
// and one-dimensional advection-diffusion against the exact exponential, with
// the order of the error on halving the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "fluid_hex/hex_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::tettest;
using namespace zirf::testsupport;

namespace {

constexpr double kRho = 1.0, kC = 2.0, kK = 0.5, kL = 1.0;

// T at distance s from the cold end of a slab of length L whose fluid moves
// from the cold end (T 0) to the hot end (T 1): rho c u T' = k T'', so
// T = (exp(Pe s / L) - 1) / (exp(Pe) - 1), Pe = rho c u L / k (T = s / L at rest).
double exact_temperature(double s, double Pe) {
  return Pe == 0.0 ? s / kL : std::expm1(Pe * s / kL) / std::expm1(Pe);
}

// Speed of the fluid that gives the Peclet number Pe.
double speed(double Pe) { return Pe * kK / (kRho * kC * kL); }

// A slab 0 <= s <= L along axis `axis` (0 x, 1 y, 2 z), the cold end at
// s = 0, insulated elsewhere: `along` cells along s, its square section of
// side `width` cut into `across` x `across` cells, each cell into six
// tetrahedra of N functions.
struct Slab {
  int N, axis, along, across;
  double width;
  bool sparse = false;           // the sparse solver (ISPARS 1)
  bool centres_at_rest = false;  // no velocity given to the extra nodes
};

// Largest errors of the temperature in the VTK file, at the vertices and at
// the element's extra nodes (the centroids of 5 functions, the edge midpoints
// of 10, where the nodal value is the temperature of the point).
struct SlabErrors {
  double vertices = 0.0, extra = 0.0;
};

SlabErrors slab_errors(const Slab& s, double Pe, const std::string& name) {
  int cells[3] = {s.across, s.across, s.across};
  double size[3] = {s.width, s.width, s.width};
  cells[s.axis] = s.along;
  size[s.axis] = kL;
  TetDeck d = box_deck(s.N, cells[0], cells[1], cells[2], size[0], size[1], size[2]);
  d.heading = "slab between two temperatures";
  d.INDFL = 2;
  d.DENS = kRho;
  d.CONDUC = kK;
  d.SPECH = kC;
  d.ISPARS = s.sparse ? 1 : 0;
  for (int n = 1; n <= d.NP(); ++n) {
    const double x = d.node(n).x[s.axis];
    const bool moving = Pe != 0.0 && (d.node(n).vertex || !s.centres_at_rest);
    if (moving) d.prescribed.push_back({n, 1 + s.axis, 1, speed(Pe)});
    if (x < 1e-12 || x > kL - 1e-12) d.prescribe(n, 5, x > 0.5 * kL ? 1.0 : 0.0);
  }
  const ProgramRun run = run_program("tet_heat_" + name, d.text());
  EXPECT_EQ(run.status, 0) << run.console();
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  EXPECT_EQ(r.np, d.NP());
  if (r.np != d.NP()) return {1e9, 1e9};
  SlabErrors e;
  for (int n = 1; n <= d.NP(); ++n) {
    const double err =
        std::abs(r.temperature()[n - 1] - exact_temperature(d.node(n).x[s.axis], Pe));
    double& largest = d.node(n).vertex ? e.vertices : e.extra;
    largest = std::max(largest, err);
  }
  return e;
}

// The same slab of 8-node hexahedra along y, one cell across.
double hexahedra_slab_error(int along, double width, double Pe, const std::string& name) {
  zirf::hextest::HexDeck d;
  d.heading = "slab of hexahedra between two temperatures";
  d.AXIS = 1;
  d.NX = along, d.NY = 1, d.NZ = 1;
  d.LX = kL, d.LY = width, d.LZ = width;
  d.INDFL = 2;
  d.IPENAL = 0;
  d.PENALT = 0.0;
  d.DENS = kRho;
  d.CONDUC = kK;
  d.SPECH = kC;
  d.codes = [along](int i, int, int) {
    return std::array<int, 5>{0, 0, 0, 0, (i == 0 || i == along) ? 1 : 0};
  };
  const int one = d.constant_function(1.0);
  d.for_each_node([&](int i, int, int, int n) {
    d.prescribed.push_back({n, 2, one, speed(Pe)});
    if (i == along) d.prescribed.push_back({n, 5, one, 1.0});
  });
  const ProgramRun run = run_program("tet_heat_" + name, d.text());
  EXPECT_EQ(run.status, 0) << run.console();
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  EXPECT_EQ(r.np, d.NP());
  if (r.np != d.NP()) return 1e9;
  double e = 0.0;
  d.for_each_node([&](int i, int, int, int n) {
    e = std::max(e, std::abs(r.temperature()[n - 1] - exact_temperature(d.x(i), Pe)));
  });
  return e;
}

TEST(TetHeat, ConductionThroughASlabIsLinearAndExact) {
  for (const int N : {4, 5, 10}) {
    SCOPED_TRACE(N);
    const SlabErrors e = slab_errors({N, 0, 3, 1, 0.2}, 0.0, "conduction_" + std::to_string(N));
    EXPECT_LT(e.vertices, 2e-8);
    EXPECT_LT(e.extra, 2e-8);
  }
}

TEST(TetHeat, AdvectionDiffusionConvergesToTheExponential) {
  // Pe = 2: the cell Peclet number stays below 2 on both meshes.
  const double coarse = slab_errors({4, 0, 4, 1, 0.2}, 2.0, "advection_coarse").vertices;
  const double fine = slab_errors({4, 0, 8, 1, 0.2}, 2.0, "advection_fine").vertices;
  EXPECT_LT(coarse, 0.02);
  EXPECT_LT(fine, 0.5 * coarse);
}

// Order of the error on halving cubic cells (the section one cell as wide as
// the cell is long), Pe = 5, along each axis; the slabs along z use the sparse
// solver.
struct KindOrder {
  int N;
  double order;            // of the element: 2 for linear functions, 3 for quadratic
  double vertices, extra;  // bounds of the errors on 32 cells
};

TEST(TetHeat, AdvectionDiffusionConvergesAtTheOrderOfTheElementOnCubicCells) {
  for (const KindOrder k : {KindOrder{4, 2.0, 1.2e-3, 0.0}, KindOrder{5, 2.0, 1.2e-3, 3.0e-3},
                            KindOrder{10, 3.0, 7.0e-5, 6.0e-5}})
    for (const int axis : {0, 1, 2}) {
      const std::string name = std::to_string(k.N) + "_" + std::to_string(axis);
      SCOPED_TRACE(name);
      SlabErrors e[2];
      for (int m = 0; m < 2; ++m) {
        const int cells = 16 << m;
        e[m] = slab_errors({k.N, axis, cells, 1, kL / cells, axis == 2}, 5.0,
                           "cubic_" + name + "_" + std::to_string(cells));
      }
      EXPECT_GT(std::log2(e[0].vertices / e[1].vertices), k.order - 0.3);
      EXPECT_LT(e[1].vertices, k.vertices);
      if (k.N == 4) continue;
      // The centroid's value carries the bubble's error too: it reaches the
      // order more slowly (1.79 from 16 to 32 cells).
      EXPECT_GT(std::log2(e[0].extra / e[1].extra), k.order - 0.5);
      EXPECT_LT(e[1].extra, k.extra);
    }
}

// The slab along y with its section, 0.5 wide, one cell across, refined
// along the flow only. The tetrahedra cut the section along one diagonal, so
// their temperature varies across it, by an error that scales with the
// cell's length times its width across the flow: halving the length alone
// only halves it for the linear kinds. Hexahedra keep the temperature
// one-dimensional.
TEST(TetHeat, OneCellAcrossTheFlowKeepsTetrahedraAtFirstOrder) {
  struct Case {
    int N;             // 8: hexahedra
    double low, high;  // bounds of the order from 16 to 32 cells
    double error16;    // bound of the error on 16 cells
  };
  for (const Case c : {Case{4, 0.8, 1.3, 2.5e-2}, Case{5, 0.8, 1.3, 2.5e-2},
                       Case{10, 1.2, 1.8, 1.7e-3}, Case{8, 1.8, 2.2, 3.2e-3}}) {
    SCOPED_TRACE(c.N);
    double e[2];
    for (int m = 0; m < 2; ++m) {
      const int cells = 16 << m;
      const std::string name = "one_across_" + std::to_string(c.N) + "_" + std::to_string(cells);
      if (c.N == 8) {
        e[m] = hexahedra_slab_error(cells, 0.5, 5.0, name);
      } else {
        const SlabErrors t = slab_errors({c.N, 1, cells, 1, 0.5}, 5.0, name);
        e[m] = std::max(t.vertices, t.extra);
      }
    }
    EXPECT_LT(e[0], c.error16);
    const double order = std::log2(e[0] / e[1]);
    EXPECT_GT(order, c.low);
    EXPECT_LT(order, c.high);
  }
}

// In a heat-only run the velocities are data, the centre's too: a
// 5-function element whose centre is left at rest carries the heat at
// speed u (1 - B), too slowly, and the error does not fall with the mesh.
TEST(TetHeat, CentresLeftAtRestSlowTheHeatOnEveryMesh) {
  double e[2];
  for (int m = 0; m < 2; ++m) {
    const int cells = 16 << m;
    const Slab s{5, 1, cells, 1, kL / cells, false, true};
    e[m] = slab_errors(s, 5.0, "centres_at_rest_" + std::to_string(cells)).vertices;
  }
  EXPECT_GT(e[0], 0.05);
  EXPECT_GT(e[1], 0.8 * e[0]);
}

}  // namespace
