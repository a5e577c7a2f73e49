// Natural convection in 3D (Boussinesq buoyancy) through the whole program, on
// 8-node hexahedra in the penalty form, 9-node hexahedra and 5-function
// tetrahedra: a fluid at rest under gravity at a uniform temperature stays at
// rest with a hydrostatic pressure; the differentially heated cube (hot wall
// x = 0, cold wall x = 1, the others adiabatic, gravity along -z, Pr 0.71)
// against the published hot-wall mean Nusselt numbers of Tric, Quere and
// Chenier (2000) and Fusegi et al. (1991), its error falling with the mesh;
// and the cube with gravity along a diagonal equals the turned cube.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::testsupport;

namespace {

enum class Family { HEX8, HEX9, TET5 };

const char* family_name(Family f) {
  return f == Family::HEX8 ? "hex8" : f == Family::HEX9 ? "hex9" : "tet5";
}

// What a case sets: the mesh, the gravity and the wall temperatures.
struct Cube {
  Family family;
  int n;                          // cells per edge of the unit cube
  std::array<double, 3> g;        // gravity (x, y, z); x must be 0
  double turn = 0.0;              // the mesh turned about x by this angle
  double T0 = 0.5, beta = 1.0;    // TETA0, BETA
  double hot = 1.0, cold = 0.0;   // wall temperatures at x = 0 and x = 1
  bool heated = true;             // false: every wall at `hot`
  double nu = 0.71, alpha = 1.0;  // kinematic viscosity and diffusivity
  bool sparse = false;            // the sparse solver (ISPARS 1), else the skyline
};

// A node of the run: its place in the unturned cube and, for the grid
// vertices, its grid index (i, j, k); -1 for the other nodes.
struct CubeNode {
  std::array<double, 3> x;
  std::array<int, 3> ijk;
};

struct CubeRun {
  int status = -1;
  std::vector<CubeNode> nodes;
  std::map<std::array<int, 3>, int> vertex;  // grid index -> node number
  VtkPointData vtk;
  std::string listing;
};

// Turns p about the x axis by angle a.
std::array<double, 3> turned(const std::array<double, 3>& p, double a) {
  return {p[0], std::cos(a) * p[1] - std::sin(a) * p[2], std::sin(a) * p[1] + std::cos(a) * p[2]};
}

bool on(double v, double w) { return std::abs(v - w) < 1e-9; }

CubeRun run_cube(const Cube& c, const std::string& name) {
  CubeRun out;
  const int n = c.n;
  auto wall = [](const std::array<double, 3>& x) {
    for (double v : x)
      if (on(v, 0.0) || on(v, 1.0)) return true;
    return false;
  };
  auto wall_T = [&](const std::array<double, 3>& x) -> int {
    if (!c.heated) return wall(x) ? 1 : 0;
    return on(x[0], 0.0) || on(x[0], 1.0) ? 1 : 0;
  };
  auto T_of = [&](const std::array<double, 3>& x) {
    return c.heated && on(x[0], 1.0) ? c.cold : c.hot;
  };
  // The deck's material: rho 1, c 1, k alpha, mu nu; g beta dT L^3 / (nu alpha) = Ra.
  auto material = [&](Deck3D& d) {
    d.INDFL = 0;
    d.DENS = 1.0, d.SPECH = 1.0, d.CONDUC = c.alpha, d.AMI = c.nu;
    d.BETA = c.beta, d.TETA0 = c.T0;
    d.gravity_card = {c.g[1], c.g[2], 0.0};  // 3D: GX along y, GY along z
    d.MAXIT = 30, d.EPSTR = 1.0e-8;
    d.ISPARS = c.sparse ? 1 : 0;
    d.heading = std::string("heated cube ") + family_name(c.family);
  };
  std::string text;
  if (c.family == Family::TET5) {
    zirf::tettest::TetDeck d = zirf::tettest::grid_deck(5, n, n, n, [&](int i, int j, int k) {
      return turned({1.0 * i / n, 1.0 * j / n, 1.0 * k / n}, c.turn);
    });
    material(d);
    const double back = -c.turn;
    for (int m = 1; m <= d.NP(); ++m) {
      const std::array<double, 3> x = turned(d.node(m).x, back);
      CubeNode cn{x, {-1, -1, -1}};
      if (d.node(m).vertex) {
        for (int a = 0; a < 3; ++a) cn.ijk[a] = static_cast<int>(std::lround(x[a] * n));
        out.vertex[cn.ijk] = m;
      }
      out.nodes.push_back(cn);
      if (wall(x) && d.node(m).vertex)
        for (int kind = 1; kind <= 3; ++kind) d.prescribe(m, kind, 0.0);
      if (wall_T(x) && d.node(m).vertex) d.prescribe(m, 5, T_of(x));
    }
    // The level of the pressure: the vertex at the corner (1, 1, 1).
    d.prescribe(out.vertex.at({n, n, n}), 4, 0.0);
    text = d.text();
  } else {
    zirf::hextest::HexDeck d;
    material(d);
    d.NX = d.NY = d.NZ = n;
    d.NDIM = c.family == Family::HEX9 ? 9 : 8;
    if (c.family == Family::HEX9) {
      d.IPENAL = 0, d.PENALT = 0.0;
      d.held_centres = {d.element(n - 1, n - 1, n - 1)};
    }
    const int one = d.constant_function(1.0);
    d.codes = [&](int i, int j, int k) {
      const std::array<double, 3> x{1.0 * i / n, 1.0 * j / n, 1.0 * k / n};
      const int w = wall(x) ? 1 : 0;
      return std::array<int, 5>{w, w, w, c.family == Family::HEX8 ? 1 : 0, wall_T(x)};
    };
    d.for_each_node([&](int i, int j, int k, int m) {
      const std::array<double, 3> x{1.0 * i / n, 1.0 * j / n, 1.0 * k / n};
      if (wall_T(x) && T_of(x) != 0.0) d.prescribed.push_back({m, 5, one, T_of(x)});
      out.vertex[{i, j, k}] = m;
    });
    if (c.turn != 0.0) d.moved = [&c](const std::array<double, 3>& x) { return turned(x, c.turn); };
    text = d.text();
    // The deck's nodes in their order, the centres of 9-node rows last.
    out.nodes.resize(d.NP() + (d.NDIM == 9 ? d.NET() : 0));
    d.for_each_node([&](int i, int j, int k, int m) {
      out.nodes[m - 1] = {{d.x(i), d.y(j), d.z(k)}, {i, j, k}};
    });
    if (d.NDIM == 9)
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          for (int k = 0; k < n; ++k)
            out.nodes[d.centre_node(d.element(i, j, k)) - 1] = {
                {(i + 0.5) / n, (j + 0.5) / n, (k + 0.5) / n}, {-1, -1, -1}};
  }
  const ProgramRun r = run_program("heated_cube_" + name, text);
  out.status = r.status;
  EXPECT_EQ(r.status, 0) << r.console().substr(0, 4000);
  out.vtk = read_vtk(r.read("ZIRF0001.vtk"));
  out.listing = r.read("zirf.lst");
  EXPECT_EQ(out.vtk.np, static_cast<int>(out.nodes.size()));
  return out;
}

// The hot-wall mean Nusselt number: the wall gradient of the quadratic
// through the first three grid planes, by the trapezoidal rule over the wall.
double nusselt(const Cube& c, const CubeRun& r) {
  const int n = c.n;
  const double h = 1.0 / n;
  const std::vector<double>& T = r.vtk.temperature();
  auto t = [&](int i, int j, int k) { return T[r.vertex.at({i, j, k}) - 1]; };
  double sum = 0.0;
  for (int j = 0; j <= n; ++j)
    for (int k = 0; k <= n; ++k) {
      const double grad = (-3.0 * t(0, j, k) + 4.0 * t(1, j, k) - t(2, j, k)) / (2.0 * h);
      const double w = (j == 0 || j == n ? 0.5 : 1.0) * (k == 0 || k == n ? 0.5 : 1.0);
      sum -= w * grad * h * h;
    }
  return sum / (c.hot - c.cold);
}

// The largest speeds in alpha / L: u along x on the mid-plane y = 1/2 and w
// along z on the same plane (the grid's middle plane, n even).
std::array<double, 2> largest_speeds(const Cube& c, const CubeRun& r) {
  std::array<double, 2> s{0.0, 0.0};
  const std::vector<double>& v = r.vtk.velocity();
  for (const auto& [ijk, m] : r.vertex) {
    if (2 * ijk[1] != c.n) continue;
    s[0] = std::max(s[0], std::abs(v[3 * (m - 1)]) / c.alpha);
    s[1] = std::max(s[1], std::abs(v[3 * (m - 1) + 2]) / c.alpha);
  }
  return s;
}

// Every wall at T 3 while TETA0 is 1: the weight rho g (1 - BETA (T - TETA0))
// is 0.8 rho g, as in the twin deck without buoyancy whose gravity is 0.8 g.
// The pressure is held at 0 at the corner (1, 1, 1) (the centre of its
// element on 9-node rows); the penalty form holds none, its mean is 0, and its
// nodes take the mean of their elements' constant pressures. The velocities
// stay at the discretisation's own error of a body force, which is the twin
// deck's: none on 9-node rows, the penalty's on 8-node rows, the 5-function
// tetrahedra's bubble rows otherwise.
TEST(HeatedCube, FluidAtRestAtAUniformTemperatureStaysAtRestWithAHydrostaticPressure) {
  struct Case {
    Family family;
    double speed, pressure;  // tolerances, of the speed and relative to rho g
  };
  const double g = 9.81, beta = 0.1, weight = g * (1.0 - beta * (3.0 - 1.0));
  for (const Case k : {Case{Family::HEX8, 1e-5, 1e-5}, Case{Family::HEX9, 1e-9, 1e-6},
                       Case{Family::TET5, 2e-3, 2e-2}}) {
    SCOPED_TRACE(family_name(k.family));
    Cube c{k.family, 4, {0.0, 0.0, -g}};
    c.heated = false, c.hot = 3.0, c.T0 = 1.0, c.beta = beta;
    Cube twin = c;
    twin.beta = 0.0, twin.g = {0.0, 0.0, -weight};
    const CubeRun r = run_cube(c, std::string("rest_") + family_name(k.family));
    const CubeRun t = run_cube(twin, std::string("twin_") + family_name(k.family));
    ASSERT_EQ(r.vtk.np, static_cast<int>(r.nodes.size()));
    ASSERT_EQ(t.vtk.np, r.vtk.np);
    const int n = c.n;
    const double h = 1.0 / n;
    for (size_t m = 0; m < r.nodes.size(); ++m) {
      const CubeNode& cn = r.nodes[m];
      const bool corner = cn.ijk[0] >= 0;
      for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(r.vtk.velocity()[3 * m + a], 0.0, k.speed) << m + 1;
        EXPECT_NEAR(r.vtk.velocity()[3 * m + a], t.vtk.velocity()[3 * m + a], 1e-9) << m + 1;
      }
      EXPECT_NEAR(r.vtk.pressure()[m], t.vtk.pressure()[m], 1e-6 * g) << m + 1;
      // The centres of 9-node rows carry a pressure only.
      if (corner || k.family == Family::TET5) {
        EXPECT_NEAR(r.vtk.temperature()[m], 3.0, 1e-9) << m + 1;
      }
      if (k.family == Family::HEX9 && corner) continue;   // no pressure at the corners
      if (k.family == Family::TET5 && !corner) continue;  // none at the centroids
      double p = weight * (1.0 - cn.x[2]);
      if (k.family == Family::HEX9) p = weight * (1.0 - 0.5 * h - cn.x[2]);
      if (k.family == Family::HEX8)
        p = weight * (0.5 - std::min(std::max(cn.x[2], 0.5 * h), 1.0 - 0.5 * h));
      EXPECT_NEAR(r.vtk.pressure()[m], p, k.pressure * g) << m + 1;
    }
  }
}

struct Reference {
  double Ra, tric, fusegi;
};

// Ra 1e4 at Pr 0.71, the coarser mesh on the skyline solver, the finer on the
// sparse one. The finest meshes and Ra 1e5 are measured by
// bench/heated_cube/heated_cube.py (docs/heat-transfer.md has the table). The
// largest speeds on the mid-plane have no published value here to hold them
// to; the three families' agree on their finer meshes.
TEST(HeatedCube, HotWallNusseltNumberApproachesThePublishedValuesAsTheMeshIsRefined) {
  const Reference ref{1.0e4, 2.054, 2.100};
  struct Case {
    Family family;
    std::array<int, 2> n;
    double tolerance;  // of the finer mesh, relative to Tric et al.
  };
  std::vector<std::array<double, 2>> finer_speeds;
  for (const Case k : {Case{Family::HEX8, {6, 10}, 0.06}, Case{Family::HEX9, {6, 10}, 0.06},
                       Case{Family::TET5, {4, 6}, 0.04}}) {
    double error[2];
    for (int level = 0; level < 2; ++level) {
      SCOPED_TRACE(testing::Message() << family_name(k.family) << " " << k.n[level] << "^3");
      const double nu = 0.71;
      Cube c{k.family, k.n[level], {0.0, 0.0, -ref.Ra * nu}};
      c.sparse = level == 1;
      const CubeRun r =
          run_cube(c, std::string("ra_") + family_name(k.family) + std::to_string(k.n[level]));
      ASSERT_EQ(r.vtk.np, static_cast<int>(r.nodes.size()));
      const double Nu = nusselt(c, r);
      error[level] = std::abs(Nu / ref.tric - 1.0);
      if (level == 1) finer_speeds.push_back(largest_speeds(c, r));
    }
    EXPECT_LT(error[1], error[0]) << family_name(k.family);
    EXPECT_LT(error[1], k.tolerance) << family_name(k.family);
  }
  ASSERT_EQ(finer_speeds.size(), 3u);
  for (const auto& s : finer_speeds)
    for (int a = 0; a < 2; ++a) {
      EXPECT_GT(s[a], 10.0);  // a flow of the published order (u, w about 17 to 20)
      EXPECT_NEAR(s[a] / finer_speeds[0][a], 1.0, 0.05) << a;
    }
}

TEST(HeatedCube, GravityAlongADiagonalEqualsTheTurnedCube) {
  // Gravity along (0, -1, -1) / sqrt 2 on the cube, and gravity along -z on
  // the cube turned 45 degrees about x, which turns (0, -1, -1) / sqrt 2 into
  // (0, 0, -1): the same flow, turned.
  const double g = 1.0e4 * 0.71, a = std::atan(1.0);
  for (const Family f : {Family::HEX8, Family::TET5}) {
    SCOPED_TRACE(family_name(f));
    Cube tilted{f, 4, {0.0, -g * std::sqrt(0.5), -g * std::sqrt(0.5)}};
    Cube turned_cube{f, 4, {0.0, 0.0, -g}};
    turned_cube.turn = a;
    const CubeRun r1 = run_cube(tilted, std::string("tilted_") + family_name(f));
    const CubeRun r2 = run_cube(turned_cube, std::string("turned_") + family_name(f));
    ASSERT_EQ(r1.vtk.np, r2.vtk.np);
    ASSERT_EQ(r1.vtk.np, static_cast<int>(r1.nodes.size()));
    double speed = 0.0;
    for (size_t m = 0; m < r1.nodes.size(); ++m) {
      const std::array<double, 3> v1{r1.vtk.velocity()[3 * m], r1.vtk.velocity()[3 * m + 1],
                                     r1.vtk.velocity()[3 * m + 2]};
      const std::array<double, 3> v2 = turned(v1, a);
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(r2.vtk.velocity()[3 * m + c], v2[c], 1e-5 * (1.0 + std::abs(v2[c]))) << m + 1;
        speed = std::max(speed, std::abs(v1[c]));
      }
      EXPECT_NEAR(r2.vtk.temperature()[m], r1.vtk.temperature()[m], 1e-6) << m + 1;
    }
    EXPECT_GT(speed, 1.0);  // the buoyancy drives a flow
    EXPECT_NEAR(nusselt(turned_cube, r2), nusselt(tilted, r1), 1e-6);
  }
}

}  // namespace

namespace {

// The example deck (8^3 hexahedra in the penalty form, Ra 1e4, sparse
// solver) within its mesh's error of the published Nusselt number; its nodes
// are numbered x fastest, then y, then z.
TEST(HeatedCube, ExampleDeckMatchesThePublishedNusseltNumberWithinItsMeshError) {
  const std::string text =
      read_file(std::filesystem::path(ZIRF_SOURCE_DIR) / "examples" / "heated_cube" / "zirf.dat");
  const ProgramRun r = run_program("heated_cube_example", text);
  ASSERT_EQ(r.status, 0) << r.console().substr(0, 3000);
  EXPECT_NE(r.read("zirf.lst").find("COEFFICIENT OF THERMAL EXPANSION .......... BETA =  0.10D+01"),
            std::string::npos);
  const int n = 8;
  CubeRun run;
  run.vtk = read_vtk(r.read("ZIRF0001.vtk"));
  ASSERT_EQ(run.vtk.np, (n + 1) * (n + 1) * (n + 1));
  for (int k = 0; k <= n; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) run.vertex[{i, j, k}] = 1 + i + (n + 1) * (j + (n + 1) * k);
  const Cube c{Family::HEX8, n, {0.0, 0.0, -7100.0}};
  EXPECT_NEAR(nusselt(c, run) / 2.054, 1.0, 0.08);
  const std::array<double, 2> s = largest_speeds(c, run);
  EXPECT_GT(s[0], 10.0);
  EXPECT_GT(s[1], 10.0);
}

}  // namespace
