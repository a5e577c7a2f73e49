#include "outside/solid/plane_solid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "solvers/scratch_dir.h"
#include "support/captured_output.h"
#include "support/run_program.h"

using namespace zirf;

namespace {

class PlaneSolidTest : public testsupport::CapturedOutput {
 protected:
  void SetUp() override {
    CapturedOutput::SetUp();
    A.allocate(4'000'000);
  }
  void TearDown() override {
    close_chan(31);
    close_chan(32);
    A.release();
    CapturedOutput::TearDown();
  }
  zirf::testing::ScratchDir dir;
};

// A structured mesh of N-node quadrilaterals (4, 8 or 9) over the unit square
// of (xi, eta), mapped to the plane; xi runs along the local r, eta along s.
// Nodes are numbered xi fastest over the point grid; the centre points of
// 8-node elements are nodes of no element.
struct PlaneMesh {
  int N = 4, NX = 1, NY = 1, PX = 2, PY = 2, NP = 4, NE = 1;
  std::vector<double> X;        // 3 per node
  std::vector<int32_t> NEL;     // N + 1 words per element
  std::vector<int> codes;       // 3 per node, as written to "SOLID.DAT"
  std::vector<double> xi, eta;  // mapped-from coordinates per node
  int node(int i, int j) const { return 1 + i + PX * j; }
  int& code(int k, int n) { return codes[3 * (n - 1) + (k - 1)]; }
  double& x(int k, int n) { return X[3 * (n - 1) + (k - 1)]; }
};

PlaneMesh plane_mesh(int N, int NX, int NY,
                     const std::function<void(double, double, double&, double&)>& map) {
  PlaneMesh m;
  m.N = N;
  m.NX = NX;
  m.NY = NY;
  const int k = N == 4 ? 1 : 2;
  m.PX = k * NX + 1;
  m.PY = k * NY + 1;
  m.NP = m.PX * m.PY;
  m.NE = NX * NY;
  m.X.assign(3 * m.NP, 0.0);
  m.codes.assign(3 * m.NP, 0);
  m.xi.resize(m.NP);
  m.eta.resize(m.NP);
  for (int j = 0; j < m.PY; ++j)
    for (int i = 0; i < m.PX; ++i) {
      const int n = m.node(i, j);
      m.xi[n - 1] = static_cast<double>(i) / (m.PX - 1);
      m.eta[n - 1] = static_cast<double>(j) / (m.PY - 1);
      map(m.xi[n - 1], m.eta[n - 1], m.x(1, n), m.x(2, n));
      if (N == 8 && i % 2 == 1 && j % 2 == 1)
        for (int c = 1; c <= 3; ++c) m.code(c, n) = 1;  // no element holds it
    }
  for (int ey = 0; ey < NY; ++ey)
    for (int ex = 0; ex < NX; ++ex) {
      const int i = k * ex, j = k * ey;
      std::vector<int32_t> row = {m.node(i + k, j + k), m.node(i, j + k), m.node(i, j),
                                  m.node(i + k, j)};
      if (N >= 8) {
        row.insert(row.end(), {m.node(i + 1, j + 2), m.node(i, j + 1), m.node(i + 1, j),
                               m.node(i + 2, j + 1)});
      }
      if (N == 9) row.push_back(m.node(i + 1, j + 1));
      row.push_back(0);
      m.NEL.insert(m.NEL.end(), row.begin(), row.end());
    }
  return m;
}

// "SOLID.DAT" with one record per node of the list, in its order.
void write_codes(PlaneMesh& m, const std::vector<int>& order) {
  std::ofstream f("SOLID.DAT");
  f << fformat("(2I5)", {static_cast<int>(order.size()), 0});
  for (int n : order) f << fformat("(I5,1X,3I2)", {n, m.code(1, n), m.code(2, n), m.code(3, n)});
}

struct Prescribed {
  std::vector<int32_t> IPRES;
  std::vector<double> VPRES;
  void add(int n, int k, double v) {
    IPRES.insert(IPRES.end(), {n, k, 1});
    VPRES.push_back(v);
  }
};

// The solver's list for the mesh, with the work array's top and size.
SOLPLANEARGS plane_args(PlaneMesh& m, Prescribed& p, std::vector<int32_t>& IDS, double E,
                        double PNU) {
  IDS.assign(3 * m.NP, -1);
  SOLPLANEARGS a{};
  a.X = m.X.data();
  a.NP = m.NP;
  a.IPRES = p.IPRES.data();
  a.VPRES = p.VPRES.data();
  a.NEL = m.NEL.data();
  a.IDS = IDS.data();
  a.NDIM = m.N;
  a.NPRES = static_cast<int>(p.VPRES.size());
  a.NE = m.NE;
  a.LMAX = 1;
  a.E = E;
  a.PNU = PNU;
  a.NTOT = static_cast<int>(A.size());
  return a;
}

// Writes the codes of all nodes in node order and solves; X holds the new
// positions on return.
void solve_plane(PlaneMesh& m, Prescribed& p, std::vector<int32_t>& IDS, double E, double PNU) {
  std::vector<int> all(m.NP);
  for (int n = 1; n <= m.NP; ++n) all[n - 1] = n;
  write_codes(m, all);
  SOLPLANEARGS a = plane_args(m, p, IDS, E, PNU);
  SOLPLANE(a);
}

// Codes in a file out of node order: free components are numbered record by
// record; a node beyond the record count is not written; a prescribed value
// on a fixed component changes nothing. A unit square pulled to eps at its
// right edge, plane strain: v = -nu / (1 - nu) eps y; "SOLID.OUT" holds
// "RESULTS " and the moved positions.
TEST_F(PlaneSolidTest, CodesAreNumberedInFileOrder) {
  const double eps = 0.5, nu = 0.3;
  PlaneMesh m = plane_mesh(4, 1, 1, [](double s, double t, double& x, double& y) {
    x = s;
    y = t;
  });
  // Nodes 1 (0,0), 2 (1,0), 3 (0,1), 4 (1,1); node 5 holds no element and
  // has no record.
  m.NP = 5;
  m.X.insert(m.X.end(), {7.0, 8.0, 9.0});
  m.codes.insert(m.codes.end(), {0, 0, 0});
  auto set = [&](int n, int c1, int c2, int c3) {
    m.code(1, n) = c1;
    m.code(2, n) = c2;
    m.code(3, n) = c3;
  };
  set(4, 0, 0, 0);
  set(2, 0, 1, 0);
  set(1, 1, 1, 1);
  set(3, 1, 0, 1);
  write_codes(m, {4, 2, 1, 3});
  std::vector<int32_t> IDS;
  Prescribed p;
  p.add(4, 1, eps);
  p.add(2, 1, eps);
  p.add(1, 2, 7.0);  // fixed: ignored
  SOLPLANEARGS a = plane_args(m, p, IDS, 100.0, nu);
  SOLPLANE(a);
  EXPECT_EQ(a.NNOD, 4);
  EXPECT_EQ(IDS, (std::vector<int32_t>{0, 0, 0, 4, 0, 5, 0, 6, 0, 1, 2, 3, 0, 0, 0}));
  const double v = -nu / (1.0 - nu) * eps;
  const double moved[4][3] = {{0, 0, 0}, {1 + eps, 0, 0}, {0, 1 + v, 0}, {1 + eps, 1 + v, 0}};
  close_chan(32);
  std::string expected = fline_text({"RESULTS "}) + "\n";
  for (int n = 1; n <= 4; ++n)
    expected += fformat("(I5,3(D13.5))", {n, moved[n - 1][0], moved[n - 1][1], moved[n - 1][2]});
  EXPECT_EQ(testsupport::read_file("SOLID.OUT"), expected);
  for (int n = 1; n <= 4; ++n)
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(m.x(k, n), moved[n - 1][k - 1], 1.0E-13) << n << k;
  EXPECT_EQ(m.x(1, 5), 7.0);
  EXPECT_EQ(screen.str(), "");
}

// Uniaxial plane strain by prescribed displacements: left edge u = 0, one
// node v = 0, right edge u = eps L, top and bottom free. The exact field
// u = eps x, v = -nu / (1 - nu) eps y is linear: every element reproduces it
// (on the curved 8- and 9-node elements to the single-precision rule
// constants, a few 1E-9 of eps).
TEST_F(PlaneSolidTest, UniaxialPatchIsExact) {
  const double L = 2.0, eps = 1.0E-3, E = 2.0E5, nu = 0.3;
  for (const int N : {4, 8, 9}) {
    SCOPED_TRACE(::testing::Message() << N << " nodes");
    PlaneMesh m = plane_mesh(N, 2, 2, [&](double s, double t, double& x, double& y) {
      const double bump = s * (1.0 - s) * t * (1.0 - t);
      x = L * s + 0.4 * bump;
      y = t + 0.6 * bump;
    });
    Prescribed p;
    for (int n = 1; n <= m.NP; ++n) {
      m.code(3, n) = 1;
      if (m.xi[n - 1] == 0.0) m.code(1, n) = 1;
      if (m.xi[n - 1] == 0.0 && m.eta[n - 1] == 0.0) m.code(2, n) = 1;
      if (m.xi[n - 1] == 1.0) p.add(n, 1, eps * L);
    }
    const std::vector<double> X0 = m.X;
    std::vector<int32_t> IDS;
    solve_plane(m, p, IDS, E, nu);
    std::vector<char> held(m.NP + 1, 0);
    for (size_t k = 0; k < m.NEL.size(); ++k)
      if (k % (N + 1) < static_cast<size_t>(N)) held[m.NEL[k]] = 1;
    for (int n = 1; n <= m.NP; ++n) {
      if (!held[n]) continue;  // centre points of 8-node elements
      const double tol = (N == 4 ? 1.0E-12 : 1.0E-8) * eps;
      EXPECT_NEAR(m.x(1, n) - X0[3 * (n - 1)], eps * X0[3 * (n - 1)], tol) << "node " << n;
      EXPECT_NEAR(m.x(2, n) - X0[3 * (n - 1) + 1], -nu / (1.0 - nu) * eps * X0[3 * (n - 1) + 1],
                  tol)
          << "node " << n;
    }
  }
}

// Thick quarter ring a = 1, b = 2 in plane strain, the inner radius pushed out
// by delta, the outer one free: u(r) = A r + B / r with zero radial stress at
// b gives u(b) / u(a) = 7 / 11 for nu = 0.3. The third components are free:
// they have no stiffness and stay where they are, without pivot warnings.
TEST_F(PlaneSolidTest, QuarterRingFollowsTheThickCylinder) {
  const double a = 1.0, b = 2.0, delta = 0.1, pi = 3.141592653589793;
  double error[2];
  int mesh = 0;
  for (const int NR : {4, 8}) {
    SCOPED_TRACE(::testing::Message() << NR << " elements through the wall");
    screen.str("");
    PlaneMesh m = plane_mesh(4, NR, 2 * NR, [&](double s, double t, double& x, double& y) {
      const double r = a + (b - a) * s, th = 0.5 * pi * t;
      x = r * std::cos(th);
      y = r * std::sin(th);
    });
    Prescribed p;
    for (int n = 1; n <= m.NP; ++n) {
      m.x(3, n) = 0.25;
      const double th = 0.5 * pi * m.eta[n - 1];
      if (m.eta[n - 1] == 0.0) m.code(2, n) = 1;
      if (m.eta[n - 1] == 1.0) m.code(1, n) = 1;
      if (m.xi[n - 1] == 0.0) {
        p.add(n, 1, delta * std::cos(th));
        p.add(n, 2, delta * std::sin(th));
      }
    }
    const std::vector<double> X0 = m.X;
    std::vector<int32_t> IDS;
    solve_plane(m, p, IDS, 1.0E3, 0.3);
    double worst = 0.0;
    for (int n = 1; n <= m.NP; ++n) {
      EXPECT_EQ(m.x(3, n), 0.25);
      if (m.xi[n - 1] != 1.0) continue;
      const double th = 0.5 * pi * m.eta[n - 1];
      const double ur = (m.x(1, n) - X0[3 * (n - 1)]) * std::cos(th) +
                        (m.x(2, n) - X0[3 * (n - 1) + 1]) * std::sin(th);
      worst = std::max(worst, std::fabs(ur / delta - 7.0 / 11.0) / (7.0 / 11.0));
    }
    error[mesh++] = worst;
    EXPECT_EQ(screen.str().find("PIVOT"), std::string::npos) << screen.str();
  }
  EXPECT_LT(error[1], 0.005);
  EXPECT_LT(error[1], error[0]);
}

// SOLPLANEIF prescribes, per pair, the solution value of its equation minus
// the displacement already made by the pair's second node, with E = 2.0E6
// and nu = 0.3: a unit square pulled to eps at its right edge. A pair whose
// row lies beyond the table stops the run.
TEST_F(PlaneSolidTest, InterfacePairsPrescribeTheSolutionLessTheMotionMade) {
  const double eps = 1.0E-3;
  PlaneMesh m = plane_mesh(4, 1, 1, [](double s, double t, double& x, double& y) {
    x = s;
    y = t;
  });
  // Nodes 1 (0,0), 2 (1,0), 3 (0,1), 4 (1,1).
  for (int n = 1; n <= 4; ++n) m.code(3, n) = 1;
  m.code(1, 1) = m.code(2, 1) = 1;
  m.code(1, 3) = 1;
  std::vector<int> all = {1, 2, 3, 4};
  write_codes(m, all);
  std::vector<double> R = m.X;
  R[3 * 0] -= 0.01;  // node 1 has moved by 0.01 in x
  R[3 * 2] += eps;   // node 3 by -eps
  const std::vector<int32_t> PAIRS = {2, 1, 4, 3};
  std::vector<int32_t> T(52, 0);
  T[50] = 2;  // pair 1: equation 2 of the other model
  const std::vector<double> S = {9.0, eps + 0.01};
  Prescribed p;
  p.IPRES.assign(6, -1);
  p.VPRES.assign(2, -1.0);
  std::vector<int32_t> IDS;
  SOLPLANEIFARGS a{};
  a.plane = plane_args(m, p, IDS, 0.0, 0.0);
  a.PAIRS = PAIRS.data();
  a.T = T.data();
  a.LDT = 52;
  a.S = S.data();
  a.R = R.data();
  a.NCOMP = 1;
  a.NPAIR = 2;
  const std::vector<double> X0 = m.X;
  SOLPLANEIF(a);
  EXPECT_EQ(p.IPRES, (std::vector<int32_t>{2, 1, 1, 4, 1, 1}));
  EXPECT_NEAR(p.VPRES[0], eps, 1.0E-15);
  EXPECT_NEAR(p.VPRES[1], eps, 1.0E-15);
  EXPECT_EQ(a.plane.NPRES, 2);
  EXPECT_EQ(a.plane.NNOD, 4);
  for (int n : {2, 4}) EXPECT_NEAR(m.x(1, n) - X0[3 * (n - 1)], eps, 1.0E-15);
  EXPECT_NEAR(m.x(2, 4) - X0[3 * 3 + 1], -0.3 / 0.7 * eps, 1.0E-15);
  EXPECT_NEAR(m.x(2, 3) - X0[3 * 2 + 1], -0.3 / 0.7 * eps, 1.0E-15);
  EXPECT_NEAR(m.x(2, 2) - X0[3 * 1 + 1], 0.0, 1.0E-15);

  // A table too short for the second pair's row.
  screen.str("");
  close_chan(31);
  close_chan(32);
  a.LDT = 51;
  try {
    SOLPLANEIF(a);
    ADD_FAILURE() << "no stop";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.status, kStopInput);
  }
  EXPECT_EQ(screen.str(), fline_text({"PLANE SOLVER: PAIR", 2, "READS ROW", 52,
                                      "OF AN EQUATION TABLE OF", 51, "ROWS"}) +
                              "\n");
}

// A clockwise element stops the run with the two console lines; bad files,
// nodes, tables and an exhausted work array stop it with a message.
TEST_F(PlaneSolidTest, FaultsStopTheRun) {
  struct Case {
    const char* what;
    std::function<void(PlaneMesh&, SOLPLANEARGS&)> spoil;
    int status;
    std::string console;  // the whole console, or "" to check only the status
  };
  const std::vector<Case> cases = {
      {"clockwise", [](PlaneMesh& m, SOLPLANEARGS&) { std::swap(m.NEL[1], m.NEL[3]); },
       kStopFailure,
       fline_text({"DETERMINANT LESS THEN ZERO!!!"}) + "\n" +
           fline_text({"FOR ELEMENT NUMBER ", 1}) + "\n"},
      {"no file", [](PlaneMesh&, SOLPLANEARGS&) { std::remove("SOLID.DAT"); }, kStopInput,
       fline_text({"SOLID.DAT CANNOT BE OPENED"}) + "\n"},
      {"node",
       [](PlaneMesh&, SOLPLANEARGS&) {
         std::ofstream f("SOLID.DAT");
         f << fformat("(2I5)", {1, 0}) << fformat("(I5,1X,3I2)", {7, 0, 0, 0});
       },
       kStopInput, fline_text({"SOLID.DAT LINE", 2, ": NODE", 7, "OUTSIDE 1 TO", 4}) + "\n"},
      {"memory", [](PlaneMesh&, SOLPLANEARGS& a) { a.NTOT = 20; }, kStopFailure, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.str("");
    PlaneMesh m = plane_mesh(4, 1, 1, [](double s, double t, double& x, double& y) {
      x = s;
      y = t;
    });
    write_codes(m, {1, 2, 3, 4});
    std::vector<int32_t> IDS;
    Prescribed p;
    SOLPLANEARGS a = plane_args(m, p, IDS, 1.0, 0.0);
    c.spoil(m, a);
    try {
      SOLPLANE(a);
      ADD_FAILURE() << "no stop";
    } catch (const RunStop& stop) {
      EXPECT_EQ(stop.status, c.status);
    }
    if (!c.console.empty()) {
      EXPECT_EQ(screen.str(), c.console);
    }
    close_chan(31);
    close_chan(32);
  }
}

}  // namespace
