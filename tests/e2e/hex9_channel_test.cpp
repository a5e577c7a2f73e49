// Plane Poiseuille flow on 9-node hexahedra (trilinear velocities, one
// constant pressure per element on its centre node) through the whole
// program, against the analytical solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fluid_hex/hex_deck.h"
#include "support/meshio_file.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

// A deck of NX x NY x NZ 9-node hexahedra on [0, LX] x [0, LY] x [0, LZ] in
// the mixed form.
HexDeck mixed_deck(const char* heading, std::array<int, 3> n, std::array<double, 3> size) {
  HexDeck d;
  d.heading = heading;
  d.NDIM = 9;
  d.NX = n[0], d.NY = n[1], d.NZ = n[2];
  d.LX = size[0], d.LY = size[1], d.LZ = size[2];
  d.IPENAL = 0;
  d.PENALT = 0.0;
  return d;
}

TEST(Hex9Channel, SteadyPressureDrivesPoiseuilleFlowOnEverySolverPath) {
  // Plates y = 0 and y = H at rest, pressure PIN on the faces x = 0 (a time
  // function constant in time), 0 at x = L; w = 0 everywhere. Exact:
  // u = G y (H - y) / (2 mu), G = PIN / L, p = PIN (1 - x / L). Trilinear
  // velocities are exact at the nodes of this flow and the element pressure
  // at the element centre; the balancing diffusion of the loop adds
  // 2.5E-5 h |v| (below 4E-6 of mu here) to the viscosity.
  const double L = 4.0, H = 1.0, W = 0.25, mu = 1.0, pin = 8.0;
  const double G = pin / L, umax = G * H * H / (8 * mu);
  struct Case {
    const char* name;
    int ispars;
  };
  for (const Case c : {Case{"skyline", 0}, Case{"sparse", 1}}) {
    SCOPED_TRACE(c.name);
    HexDeck d;
    d.heading = "plane Poiseuille flow, 9-node hexahedra";
    d.NDIM = 9;
    d.NX = 8, d.NY = 4, d.NZ = 1;
    d.LX = L, d.LY = H, d.LZ = W;
    d.IPENAL = 0;
    d.PENALT = 0.0;
    d.ISPARS = c.ispars;
    d.AMI = mu;
    d.codes = [&d](int, int j, int) {
      const int plate = (j == 0 || j == d.NY) ? 1 : 0;
      return std::array<int, 5>{plate, plate, 1, 1, 1};
    };
    d.pressure_on_x_face(false, pin);
    const ProgramRun run = run_program(std::string("hex9_channel_") + c.name, d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
    ASSERT_EQ(r.np, d.NP() + d.NET());
    d.for_each_node([&](int, int j, int, int n) {
      const double y = d.y(j);
      EXPECT_NEAR(r.velocity()[3 * (n - 1)], G * y * (H - y) / (2 * mu), 4e-6 * umax) << n;
      EXPECT_NEAR(r.velocity()[3 * (n - 1) + 1], 0.0, 4e-6 * umax) << n;
    });
    for (int i = 0; i < d.NX; ++i)
      for (int j = 0; j < d.NY; ++j) {
        const int n = d.centre_node(d.element(i, j, 0));
        const double xc = 0.5 * (d.x(i) + d.x(i + 1));
        EXPECT_NEAR(r.pressure()[n - 1], pin * (1 - xc / L), 1e-5 * pin) << n;
      }
  }
}

TEST(Hex9Channel, SeveralLayersConvergeToPoiseuilleFlowAlongEveryAxis) {
  // Plates at y = 0 and y = H, pressure PIN + POUT on the inlet faces and POUT
  // on the outlet faces; the flow enters and leaves parallel to the channel
  // (the cross velocities of both end planes fixed) and the spanwise velocity
  // is 0 on the span planes only. With more than one layer of elements the
  // element pressures then have modes that no free velocity sees (the
  // checkerboard of each layer, or its graded form); the run must converge,
  // with the nodal velocities of plane Poiseuille flow and element-centre
  // pressures linear along the channel. Exact: u = G y (H - y) / (2 mu),
  // G = PIN / L, p = POUT + PIN (1 - s / L), s along the channel. PIN = 8 mu
  // keeps the peak velocity at 0.25, where the balancing diffusion of the loop
  // (2.5E-5 h |v|) stays below 2E-5 of mu.
  const double L = 4.0, H = 1.0;
  struct Case {
    const char* name;
    int nx, ny, nz;
    int axis;  // the axis along the channel
    double mu;
    int ispars;
    double penalt;   // below 1.0: added to the centre pressure's coupling
    double grading;  // size ratio of neighbouring elements in every direction
    double pout;
    int mband = 0;  // 1: the equations of every kind numbered together, pressures last
    int isymsk = 0;
    int ikeepk = 0;
  };
  const Case cases[] = {
      {"16x8x2 along x, skyline", 16, 8, 2, 0, 1.0, 0, 0.0, 1.0, 0.0},
      {"16x8x2 along x, sparse", 16, 8, 2, 0, 1.0, 1, 0.0, 1.0, 0.0},
      {"9x5x3 along y, skyline, outlet pressure", 9, 5, 3, 1, 0.25, 0, 0.0, 1.0, 3.0},
      {"9x5x3 along y, sparse", 9, 5, 3, 1, 0.25, 1, 0.0, 1.0, 0.0},
      {"8x3x4 along z, skyline", 8, 3, 4, 2, 1.0, 0, 0.0, 1.0, 0.0},
      {"8x3x4 along z, symmetric skyline", 8, 3, 4, 2, 1.0, 0, 0.0, 1.0, 0.0, 0, 1},
      {"8x3x4 along x, skyline, kept matrix", 8, 3, 4, 0, 1.0, 0, 0.0, 1.0, 0.0, 0, 0, 1},
      {"8x3x4 along z, sparse, outlet pressure", 8, 3, 4, 2, 0.25, 1, 0.0, 1.0, -2.0},
      {"graded 7x4x3 along x, skyline", 7, 4, 3, 0, 1.0, 0, 0.0, 1.25, 0.0},
      {"graded 7x4x3 along z, sparse", 7, 4, 3, 2, 0.25, 1, 0.0, 0.8, 0.0},
      {"PENALT 0.5, 10x4x3 along x, skyline, MBAND 1", 10, 4, 3, 0, 1.0, 0, 0.5, 1.0, 0.0, 1},
      {"PENALT 0.5, 10x4x3 along y, sparse", 10, 4, 3, 1, 0.25, 1, 0.5, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double pin = 8.0 * c.mu, G = pin / L, umax = G * H * H / (8 * c.mu);
    HexDeck d = mixed_deck("plane Poiseuille flow, 9-node hexahedra in layers", {c.nx, c.ny, c.nz},
                           {L, H, 0.25 * c.nz});
    d.AXIS = c.axis;
    d.grading = {c.grading, c.grading, c.grading};
    d.PENALT = c.penalt;
    d.ISPARS = c.ispars;
    d.AMI = c.mu;
    d.MAXIT = 30;
    d.MBAND = c.mband;
    d.ISYMSK = c.isymsk;
    d.IKEEPK = c.ikeepk;
    d.codes = [&d](int i, int j, int k) {
      const int plate = (j == 0 || j == d.NY) ? 1 : 0;
      const int end = (i == 0 || i == d.NX) ? 1 : 0;
      const int span = (k == 0 || k == d.NZ) ? 1 : 0;
      return std::array<int, 5>{plate, std::max(plate, end), std::max({plate, end, span}), 1, 1};
    };
    d.pressure_on_x_face(false, pin + c.pout);
    if (c.pout != 0.0) d.pressure_on_x_face(true, c.pout);
    const ProgramRun run = run_program("hex9_layers", d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
    ASSERT_EQ(r.np, d.NP() + d.NET());
    const int along = c.axis;
    d.for_each_node([&](int, int j, int, int n) {
      const double y = d.y(j);
      for (int a = 0; a < 3; ++a) {
        const double exact = a == along ? G * y * (H - y) / (2 * c.mu) : 0.0;
        EXPECT_NEAR(r.velocity()[3 * (n - 1) + a], exact, 2e-5 * umax) << n << " " << a;
      }
    });
    for (int i = 0; i < d.NX; ++i)
      for (int j = 0; j < d.NY; ++j)
        for (int k = 0; k < d.NZ; ++k) {
          const int n = d.centre_node(d.element(i, j, k));
          const double s = 0.5 * (d.x(i) + d.x(i + 1));
          EXPECT_NEAR(r.pressure()[n - 1], c.pout + pin * (1 - s / L), 1e-5 * pin) << n;
        }
  }
}

TEST(Hex9Channel, ElementsHeldAtRestActAsAThickPlateAndShowTheFlowsPressure) {
  // A channel of height 1.5 whose lower third is held at rest (every velocity
  // of its grid nodes 0 <= y <= 0.5): its elements are pressure modes of
  // their own, which no velocity sees. Above them the flow is plane
  // Poiseuille flow between y = 0.5 and y = 1.5, driven by PIN on the inlet
  // faces; below it is at rest. The pressure shown is PIN (1 - s / L) at
  // every element centre, those held at rest included (each takes the mean
  // of its neighbours nearer the flow), and so at every grid node inside the
  // channel's length (the mean of its elements).
  const double L = 4.0, H = 1.0, a = 0.5;
  struct Case {
    const char* name;
    int axis;
    double mu;
    int ispars;
  };
  for (const Case c : {Case{"along x, skyline", 0, 1.0, 0}, Case{"along z, sparse", 2, 0.25, 1},
                       Case{"along y, sparse", 1, 1.0, 1}}) {
    SCOPED_TRACE(c.name);
    const double pin = 8.0 * c.mu, G = pin / L, umax = G * H * H / (8 * c.mu);
    HexDeck d = mixed_deck("channel over elements held at rest", {8, 6, 2}, {L, a + H, 0.5});
    d.AXIS = c.axis;
    d.AMI = c.mu;
    d.ISPARS = c.ispars;
    d.MAXIT = 30;
    d.codes = [&d](int i, int j, int k) {
      const int plate = (j <= 2 || j == d.NY) ? 1 : 0;
      const int end = (i == 0 || i == d.NX) ? 1 : 0;
      const int span = (k == 0 || k == d.NZ) ? 1 : 0;
      return std::array<int, 5>{plate, std::max(plate, end), std::max({plate, end, span}), 1, 1};
    };
    d.pressure_on_x_face(false, pin);
    const ProgramRun run = run_program("hex9_thick_plate", d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
    ASSERT_EQ(r.np, d.NP() + d.NET());
    d.for_each_node([&](int i, int j, int, int n) {
      const double y = d.y(j) - a;
      for (int b = 0; b < 3; ++b) {
        const double exact = b == c.axis && y > 0.0 ? G * y * (H - y) / (2 * c.mu) : 0.0;
        EXPECT_NEAR(r.velocity()[3 * (n - 1) + b], exact, 2e-5 * umax) << n << " " << b;
      }
      if (i > 0 && i < d.NX) {
        EXPECT_NEAR(r.pressure()[n - 1], pin * (1 - d.x(i) / L), 1e-5 * pin) << n;
      }
    });
    // A post-processor reads the same.
    const MeshioFile read = meshio_read(run.dir, "ZIRF0001.vtk");
    ASSERT_EQ(read.error, "");
    for (const char* name : {"Pressures", "Velocities"}) {
      const std::vector<double>& seen = read[name];
      ASSERT_EQ(seen.size(), r[name].size()) << name;
      for (size_t k = 0; k < seen.size(); ++k) EXPECT_NEAR(seen[k], r[name][k], 1e-6 * pin) << k;
    }
    for (int i = 0; i < d.NX; ++i)
      for (int j = 0; j < d.NY; ++j)
        for (int k = 0; k < d.NZ; ++k) {
          const int n = d.centre_node(d.element(i, j, k));
          const double s = 0.5 * (d.x(i) + d.x(i + 1));
          EXPECT_NEAR(r.pressure()[n - 1], pin * (1 - s / L), 1e-5 * pin) << n;
        }
  }
}

TEST(Hex9Channel, SparseSystemThatCannotFitStopsBeforeThePressureModesAreSought) {
  // The machine's available memory faked small: the run stops (status 1)
  // before the solver starts, with the least the factorisation needs as the
  // mesh tells it. With that much available, the run goes on to the solver,
  // whose own estimate, after its analysis, is at least as large.
  HexDeck d = mixed_deck("channel on a small machine", {16, 8, 2}, {4.0, 1.0, 0.5});
  d.ISPARS = 1;
  d.codes = [&d](int i, int j, int k) {
    const int plate = (j == 0 || j == d.NY) ? 1 : 0;
    const int end = (i == 0 || i == d.NX) ? 1 : 0;
    const int span = (k == 0 || k == d.NZ) ? 1 : 0;
    return std::array<int, 5>{plate, std::max(plate, end), std::max({plate, end, span}), 1, 1};
  };
  d.pressure_on_x_face(false, 8.0);
  auto run_with = [&](const std::string& mb) {
    setenv("ZIRF_TEST_MEMAVAILABLE_MB", mb.c_str(), 1);
    const ProgramRun r = run_program("hex9_small_machine", d.text());
    unsetenv("ZIRF_TEST_MEMAVAILABLE_MB");
    EXPECT_EQ(r.status, 1) << r.console();
    EXPECT_TRUE(r.console().ends_with(
        "THE SPARSE FACTORISATION DOES NOT FIT IN THE AVAILABLE MEMORY. EXIT STATUS 1\n"))
        << r.console();
    EXPECT_FALSE(std::filesystem::exists(r.dir / "sparse.bin"));
    return r;
  };
  // A figure that follows TEXT in LINE's first appearance in RUN's console.
  auto figure = [](const std::string& con, const std::string& text) {
    const size_t at = con.find(text);
    return at == std::string::npos ? -1.0 : std::stod(con.substr(at + text.size()));
  };

  const ProgramRun early = run_with("0.01");
  const std::string head = " FLUHEX9: THE SPARSE FACTORISATION OF";
  for (const std::string& text : {early.console(), early.read("zirf.lst")}) {
    EXPECT_NE(text.find(" MB (ESTIMATED FROM THE MESH BEFORE ITS PRESSURE MODES ARE SOUGHT); "
                        "THIS MACHINE HAS 0.0 MB AVAILABLE"),
              std::string::npos)
        << text;
  }
  EXPECT_EQ(early.console().find("Initializing solver"), std::string::npos);
  const double equations = figure(early.console(), head);
  const double least = figure(early.console(), " EQUATIONS NEEDS AT LEAST");
  ASSERT_GT(equations, 0.0) << early.console();
  ASSERT_GT(least, 0.0) << early.console();

  // The figure is rounded to 0.1 MB.
  const ProgramRun late = run_with(std::to_string(least + 0.05));
  EXPECT_EQ(late.console().find(head), std::string::npos) << late.console();
  const std::string solver = " THE SPARSE FACTORISATION OF " +
                             std::to_string(static_cast<int>(equations)) + " EQUATIONS NEEDS ABOUT";
  EXPECT_GE(figure(late.console(), solver), least) << late.console();
}

TEST(Hex9Channel, ClosedBoxAtRestHoldsTheHydrostaticPressure) {
  // Every boundary velocity is 0 and every centre pressure free: besides the
  // pressure level, the box has several checkerboard modes. Under a body
  // force g along z (the second value of the gravity card loads the z rows)
  // the fluid stays at rest and the pressure is p = C + rho g z, its level C
  // whatever the run settles on.
  const double rho = 1.5, g = -2.0;
  for (const int ispars : {0, 1}) {
    SCOPED_TRACE(ispars);
    HexDeck d = mixed_deck("closed box at rest, 9-node hexahedra", {4, 3, 5}, {1.0, 0.75, 1.25});
    d.ISPARS = ispars;
    d.DENS = rho;
    d.gravity_card = {0.0, g, 0.0};
    d.codes = [&d](int i, int j, int k) {
      const int b = (i == 0 || i == d.NX || j == 0 || j == d.NY || k == 0 || k == d.NZ) ? 1 : 0;
      return std::array<int, 5>{b, b, b, 1, 1};
    };
    const ProgramRun run = run_program("hex9_box", d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
    ASSERT_EQ(r.np, d.NP() + d.NET());
    for (int n = 1; n <= d.NP(); ++n)
      for (int a = 0; a < 3; ++a) EXPECT_NEAR(r.velocity()[3 * (n - 1) + a], 0.0, 1e-9) << n;
    const double level = r.pressure()[d.centre_node(1) - 1] - rho * g * 0.5 * d.z(1);
    for (int i = 0; i < d.NX; ++i)
      for (int j = 0; j < d.NY; ++j)
        for (int k = 0; k < d.NZ; ++k) {
          const int n = d.centre_node(d.element(i, j, k));
          const double z = 0.5 * (d.z(k) + d.z(k + 1));
          EXPECT_NEAR(r.pressure()[n - 1], level + rho * g * z, 1e-6 * std::fabs(rho * g)) << n;
        }
  }
}

TEST(Hex9Channel, PressureNumberedBeforeItsVelocitiesIsNamedWhenTheIterationsFail) {
  // The centre nodes numbered 1..NET: node by node, each pressure equation
  // comes before every velocity it couples to, so the skyline solvers, which
  // do not pivot, meet its zero pivot. The nonsymmetric solver skips it and
  // the run does not converge: its stop names the equation, its DOF kind and
  // node. The symmetric solver's replacement divisor and the sparse solver's
  // pivoting find the flow.
  struct Case {
    const char* name;
    int isymsk, ispars;
    int status;
  };
  for (const Case c : {Case{"nonsymmetric skyline", 0, 0, 1}, Case{"symmetric skyline", 1, 0, 0},
                       Case{"sparse", 0, 1, 0}}) {
    SCOPED_TRACE(c.name);
    HexDeck d = mixed_deck("centre nodes numbered first", {4, 2, 1}, {2.0, 1.0, 0.25});
    d.ISYMSK = c.isymsk;
    d.ISPARS = c.ispars;
    d.MAXIT = 8;
    d.centres_first = true;
    d.codes = [&d](int, int j, int) {
      const int plate = (j == 0 || j == d.NY) ? 1 : 0;
      return std::array<int, 5>{plate, plate, 1, 1, 1};
    };
    d.pressure_on_x_face(false, 8.0);
    const ProgramRun run = run_program("hex9_centres_first", d.text());
    ASSERT_EQ(run.status, c.status) << run.console();
    if (c.status == 0) {
      const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
      d.for_each_node([&](int, int j, int, int n) {
        const double y = d.y(j);
        EXPECT_NEAR(r.velocity()[3 * (n - 1)], 4.0 * y * (1.0 - y) / 2.0, 4e-6) << n;
      });
      EXPECT_EQ(run.console().find("ZERO PIVOT"), std::string::npos);
      continue;
    }
    for (const std::string& text : {run.console(), run.read("zirf.lst")}) {
      const size_t limit = text.find("IT IS ACHIEVED MAXIMUM     8 ITERATIONS");
      // The pressure equations are the first NET: the line names one of them.
      const std::string line = " THE SKYLINE SOLVER MET A ZERO PIVOT IN EQUATION ";
      const size_t at = text.find(line);
      ASSERT_NE(limit, std::string::npos) << text;
      ASSERT_NE(at, std::string::npos) << text;
      EXPECT_GT(at, limit);
      const int equation = std::stoi(text.substr(at + line.size(), 9));
      EXPECT_GE(equation, 1);
      EXPECT_LE(equation, d.NET());
      EXPECT_NE(text.find(", DOF KIND  4 OF NODE " + int_field(equation, 9)), std::string::npos);
      EXPECT_NE(text.find("IT COUPLES TO (MBAND 1, OR CENTRE NODES AFTER THE OTHERS), OR USE THE "
                          "SPARSE SOLVER (ISPARS 1)\n"),
                std::string::npos);
    }
  }
}

}  // namespace
