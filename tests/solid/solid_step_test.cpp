// The solid step driven directly on a solid block under a layer of fluid
// elements: node kinds, the linear elastic solve against the uniform stress
// state on both element shapes and both solvers, and the iteration shell of
// the heart-material steps run with a stand-in element loop, and the heart
// elements themselves on the uniaxial patch and under calcium contraction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/run_stop.h"
#include "heart_material.h"
#include "listing_capture.h"
#include "solid/solid_loops.h"
#include "solid/solid_system.h"
#include "solid/solid_update.h"
#include "solid_model.h"
#include "solvers/sparse_assembler/sparse_assembler.h"

using namespace zirf;
using namespace zirf::solidtest;

namespace {

class SolidStep : public ListingTest {
 protected:
  void TearDown() override {
    clear_registered_solid_loops();
    ListingTest::TearDown();
  }
};

constexpr double L1 = 1.0, L2 = 0.8, L3 = 1.2, SIGMA = -400.0;

// Rollers on x = 0, y = 0 and z = 0; nodes outside the solid rows' corners
// are fixed. A node of no element in `solid` is fluid-only.
void roller_codes(SolidModel& m) {
  const std::vector<bool> solid = m.in_domain(2);
  m.set_codes(
      [&](int n) -> std::array<int, 3> {
        if (!solid[n] || n > m.NVERT()) return {1, 1, 1};
        return {m.x(n, 1) < 1e-12, m.x(n, 2) < 1e-12, m.x(n, 3) < 1e-12};
      },
      [](int) -> std::array<int, 3> {
        return {1, 1, 1};
      });
}

// The fluid force that, times the load factor, is the consistent nodal load of
// the stress SIGMA on the top face z = L3 of the solid; the other nodes get
// forces that must not reach the solid.
void load_top(SolidModel& m, double sigma = SIGMA) {
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 3; ++k) XYZ(m.NDVEC, k, n) = 1.0e9 * k;
  std::vector<double> force(m.NP + 1, 0.0);
  const int corners = m.NDIM == 8 ? 8 : 4;
  for (int e = 1; e <= m.NET; ++e) {
    if (m.row(e)[m.NDIM] != 2) continue;
    std::vector<int> top;
    for (int w = 0; w < corners; ++w)
      if (std::abs(m.x(m.row(e)[w], 3) - L3) < 1e-12) top.push_back(m.row(e)[w]);
    if (static_cast<int>(top.size()) != (m.NDIM == 8 ? 4 : 3)) continue;
    double area = 0.0;
    if (m.NDIM == 8) {
      area = (L1 / m.NX) * (L2 / m.NY);
    } else {
      const double ax = m.x(top[1], 1) - m.x(top[0], 1), ay = m.x(top[1], 2) - m.x(top[0], 2);
      const double bx = m.x(top[2], 1) - m.x(top[0], 1), by = m.x(top[2], 2) - m.x(top[0], 2);
      area = std::abs(ax * by - ay * bx) / 2;
    }
    for (int v : top) force[v] += sigma * area / static_cast<double>(top.size());
  }
  for (int n = 1; n <= m.NP; ++n)
    if (std::abs(m.x(n, 3) - L3) < 1e-12 && n <= m.NVERT()) {
      XYZ(m.NDVEC, 1, n) = 0.0;
      XYZ(m.NDVEC, 2, n) = 0.0;
      XYZ(m.NDVEC, 3, n) = force[n] / kInterfaceLoadFactor;
    }
}

struct PatchCase {
  const char* name;
  Cells cells;
  int ISPARS;
};

TEST_F(SolidStep, UniaxialPatchGivesTheUniformStressStateOnEveryShapeAndSolver) {
  for (const PatchCase c : {PatchCase{"hexahedra, skyline", Cells::HEX8, 0},
                            PatchCase{"hexahedra, sparse", Cells::HEX8, 1},
                            PatchCase{"tetrahedra, skyline", Cells::TET4, 0},
                            PatchCase{"tetrahedra, sparse", Cells::TET4, 1},
                            PatchCase{"bubble rows, skyline", Cells::TET5, 0}}) {
    SCOPED_TRACE(c.name);
    SolidModel m(c.cells, 2, 2, 2, 1, L1, L2, L3, 0.5);
    SOLPTR.ESOLID = 2.5e5;
    ELGRP.MATMODEL[1] = 1;
    const double E = c.cells == Cells::HEX8 ? 2.5e5 : 1.0e6, nu = 0.49;
    roller_codes(m);
    load_top(m);
    const SOLIDSTEPARGS args = m.step_args(1, c.ISPARS);
    for (int call = 1; call <= 2; ++call) {
      SCOPED_TRACE(call);
      SOLIDSTEP(args);
      for (int n = 1; n <= m.NVERT(); ++n) {
        const bool solid = m.x(n, 3) <= L3 + 1e-12;
        const double want[3] = {solid ? -nu * SIGMA * m.x(n, 1) / E : 0.0,
                                solid ? -nu * SIGMA * m.x(n, 2) / E : 0.0,
                                solid ? SIGMA * m.x(n, 3) / E : 0.0};
        for (int k = 1; k <= 3; ++k)
          ASSERT_NEAR(XYZ(m.CCORD, k, n) - XYZ(m.CORD, k, n), want[k - 1], 1e-10)
              << "node " << n << " component " << k;
      }
      for (int n = m.NVERT() + 1; n <= m.NP; ++n)
        for (int k = 1; k <= 3; ++k) ASSERT_EQ(XYZ(m.CCORD, k, n), XYZ(m.CORD, k, n));
    }
    EXPECT_EQ(listing_.str(), "") << "a linear step lists nothing";
  }
}

TEST_F(SolidStep, NodeKindsFollowTheFirstNodeWordsOfFluidAndSolidRows) {
  for (const Cells cells : {Cells::HEX8, Cells::TET5}) {
    SolidModel m(cells, 1, 1, 1, 1, L1, L2, L3, 0.5);
    ELGRP.MATMODEL[1] = 1;
    roller_codes(m);
    SOLIDSTEP(m.step_args(1, 0));
    for (int n = 1; n <= m.NP; ++n) {
      int want = kSolidOnlyNode;  // bubble nodes of both domains, and solid nodes
      if (n <= m.NVERT()) {
        const double z = m.x(n, 3);
        want = z < L3 - 1e-12 ? kSolidOnlyNode : z > L3 + 1e-12 ? kFluidNode : kInterfaceNode;
      }
      EXPECT_EQ(IDROW(m.ID2, 11, n), want) << n;
    }
    // The numbering follows the solid codes node by node.
    int next = 0;
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(m.IDSW[3 * (n - 1) + k - 1], IDROW(m.ID2, 5 + k, n) == 0 ? ++next : 0);
  }
}

TEST_F(SolidStep, NoFreeSolidUnknownSolvesNothing) {
  SolidModel m(Cells::TET4, 1, 1, 1, 1, L1, L2, L3, 0.5);
  ELGRP.MATMODEL[1] = 1;
  m.set_codes(
      [](int) -> std::array<int, 3> {
        return {1, 1, 1};
      },
      [](int) -> std::array<int, 3> {
        return {1, 1, 1};
      });
  load_top(m);
  SOLPTR.LSOLRHS = 0;  // nothing may touch a step sum of no entries
  SOLIDSTEP(m.step_args(7, 1));
  for (int w = 0; w < 3 * m.NP; ++w) EXPECT_EQ(m.CCORD[w], m.CORD[w]);
}

// The console without the progress lines of the sparse path.
std::string without_solver_lines(const std::string& text) {
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line))
    if (line.find("Sparse Assembler") == std::string::npos &&
        line.find("solver...") == std::string::npos && line.find("Nonzero") == std::string::npos &&
        line.find("Starting") == std::string::npos)
      out += line + "\n";
  return out;
}

// The stand-in heart loop: the identity matrix and a right-hand side that
// shrinks tenfold per iteration (a NaN from iteration `nan_at` on).
int nan_at = 1000;
int calls = 0;
void stand_in(SOLIDLOOPARGS& a) {
  ++calls;
  EXPECT_EQ(a.MODEL, 16);
  if (a.ISPARS == 1) sparse_init(0);
  for (int q = 1; q <= a.NEQS; ++q) {
    if (a.ISPARS == 1) sparse_set(q, q, 1.0);
    else a.SK[a.MAXA[q - 1] - 1] = 1.0;
    a.RHS[q - 1] += a.ITER >= nan_at ? std::numeric_limits<double>::quiet_NaN()
                                     : 1.0e-3 * q * std::pow(0.1, a.ITER);
  }
}

class HeartShell : public SolidStep {
 protected:
  void SetUp() override {
    SolidStep::SetUp();
    nan_at = 1000;
    calls = 0;
    ELGRP.MATMODEL[1] = 16;
    register_solid_loop(16, 4, stand_in);
  }
  // Two free unknowns at one solid node (node 1, the origin; no load reaches it).
  void codes(SolidModel& m) {
    m.set_codes(
        [](int n) -> std::array<int, 3> {
          if (n == 1) return {0, 1, 0};
          return {1, 1, 1};
        },
        [](int) -> std::array<int, 3> {
          return {1, 1, 1};
        });
  }
};

TEST_F(HeartShell, LinearUntilStepFourThenIteratesToConvergenceAndLists) {
  for (const int ISPARS : {0, 1}) {
    SCOPED_TRACE(ISPARS);
    listing_.str("");
    console_.str("");
    calls = 0;
    SolidModel m(Cells::TET4, 1, 1, 1, 1, L1, L2, L3, 0.5);
    codes(m);
    double* TRANS0 = A.reals(SOLPTR.LSOLV3);
    XYZ(TRANS0, 1, 1) = 0.5;
    SOLIDSTEP(m.step_args(4, ISPARS));  // linear elastic, unloaded: nothing moves or is listed
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(listing_.str(), "");
    for (int w = 0; w < 3 * m.NP; ++w) ASSERT_EQ(m.CCORD[w], m.CORD[w]);

    // Solutions x_i = 1e-3 q 0.1^i: converged when 0.1^i <= 5e-3, at iteration 3.
    SOLIDSTEP(m.step_args(5, ISPARS, 10, 5.0e-3, 0.1));
    EXPECT_EQ(calls, 4);
    const double sum = 1.111e-3;  // 1 + 0.1 + 0.01 + 0.001 times 1e-3
    const double v1 = sum * 1, v3 = sum * 2;
    // The solid stands at CORD + TRANS, TRANS = VELOS DT + TRANS0.
    EXPECT_NEAR(XYZ(m.CCORD, 1, 1), 0.5 + 0.1 * v1, 1e-15);
    EXPECT_NEAR(XYZ(m.CCORD, 3, 1) - m.x(1, 3), 0.1 * v3, 1e-15);
    const double r0 = 1.0e-3 * std::sqrt(5.0);
    EXPECT_NEAR(REFNORM, r0, 1e-18);
    const std::string want_lines =
        "\n          STEP   ITER  DOF   UNBAL NORM     NORM     UNBAL NORM/NORM\n"
        "             5      0 VTOT   2.2361D-03  2.2361D-03     1.0000D+00\n"
        "                    1 VTOT   2.2361D-04  2.2361D-03     1.0000D-01\n"
        "                    2 VTOT   2.2361D-05  2.2361D-03     1.0000D-02\n"
        "                    3 VTOT   2.2361D-06  2.2361D-03     1.0000D-03\n";
    EXPECT_EQ(without_solver_lines(console_.str()), want_lines);
    const std::string table =
        "\n DISPLACEMENTS OF SOLID: STEP, TIME =      5     0.5000D+00\n"
        "NODE                     TRANSLATIONS                             VELOCITIES\n";
    EXPECT_EQ(listing_.str().substr(0, want_lines.size()), want_lines);
    const std::string rest = listing_.str().substr(want_lines.size());
    ASSERT_EQ(rest.substr(0, table.size()), table);
    // Node 1: VELOS = the sum, TRANS = VELOS DT + TRANS0; every node of a solid row is listed.
    EXPECT_EQ(rest.substr(table.size(), 90),
              "      1       5.0011D-01  0.0000D+00  2.2220D-04       1.1110D-03  0.0000D+00  "
              "2.2220D-03\n");
  }
}

TEST_F(HeartShell, TheIterationLimitAndANaNStopWithTheLimitLines) {
  struct StopCase {
    const char* name;
    int MAXIT, nan_from, solves;
  };
  for (const StopCase c :
       {StopCase{"limit", 2, 1000, 3}, StopCase{"nan", 10, 1, 2}, StopCase{"nan at 0", 10, 0, 1}}) {
    SCOPED_TRACE(c.name);
    listing_.str("");
    calls = 0;
    nan_at = c.nan_from;
    SolidModel m(Cells::TET4, 1, 1, 1, 1, L1, L2, L3, 0.5);
    codes(m);
    try {
      SOLIDSTEP(m.step_args(6, 0, c.MAXIT, 5.0e-3));
      ADD_FAILURE() << "the run went on";
    } catch (const RunStop& s) {
      EXPECT_NE(s.status, 0);
    }
    EXPECT_EQ(calls, c.solves);
    const std::string tail =
        "\n\n MAX NUMBER OF ITERATIONS FOR SOILD THETRA MODEL IS REACHED - STOP\n"
        " STEP NUMBER...............     6\n"
        " MAX NUMBER OF ITERATIONS..." +
        std::string(c.MAXIT < 10 ? "    " : "   ") + std::to_string(c.MAXIT) + "\n";
    const std::string l = listing_.str();
    ASSERT_GE(l.size(), tail.size());
    EXPECT_EQ(l.substr(l.size() - tail.size()), tail);
    EXPECT_EQ(l.find("DISPLACEMENTS OF SOLID"), std::string::npos);
  }
}

TEST_F(HeartShell, OtherModelsRunLinearElasticAtEveryStep) {
  for (const int model : {0, 1, 13}) {
    SCOPED_TRACE(model);
    ELGRP.MATMODEL[1] = model;
    SolidModel m(Cells::TET4, 2, 2, 2, 1, L1, L2, L3, 0.5);
    roller_codes(m);
    load_top(m);
    SOLIDSTEP(m.step_args(9, 0));
    EXPECT_EQ(calls, 0);
    const int n = m.vertex(2, 2, 2);
    EXPECT_NEAR(XYZ(m.CCORD, 3, n) - L3, SIGMA * L3 / 1.0e6, 1e-10);
  }
}

class HeartStep : public SolidStep {
 protected:
  void SetUp() override {
    SolidStep::SetUp();
    ELGRP.MATMODEL[1] = 16;
  }
};

const std::vector<Curve> kShearCurves(6, Curve{{0.0, 0.0}, {0.2, 3.0}, {0.5, 4.0}});

// Fibres along the load: the sheet and normal stretches stay 1, so the fibre
// carries the load alone and its stretch is where the curve reaches it.
TEST_F(HeartStep, UniaxialPatchStretchesTheFibreToTheCurve) {
  const Curve fibre = {{1.0, 0.0}, {1.1, 100.0}, {1.3, 200.0}};
  const Curve sheet = {{1.0, 0.0}, {1.5, 300.0}};
  struct LoadCase {
    double sigma, lambda;
  };
  const LoadCase loads[] = {{100.0, 1.1}, {200.0, 1.3}, {150.0, 1.2}, {50.0, 1.05}, {-150.0, 0.8}};
  for (const PatchCase c : {PatchCase{"hexahedra, skyline", Cells::HEX8, 0},
                            PatchCase{"hexahedra, sparse", Cells::HEX8, 1},
                            PatchCase{"tetrahedra, skyline", Cells::TET4, 0},
                            PatchCase{"bubble rows, sparse", Cells::TET5, 1}})
    for (const LoadCase& l : loads) {
      SCOPED_TRACE(std::string(c.name) + ", load " + std::to_string(l.sigma));
      SolidModel m(c.cells, 2, 2, 2, 1, L1, L2, L3, 0.5);
      lay_heart_material({.fibre = fibre, .sheet = sheet, .shear = kShearCurves}, m.top,
                         SolidModel::kWords);
      lay_heart_frames(m.NP, {0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, m.top, SolidModel::kWords);
      roller_codes(m);
      load_top(m, l.sigma);
      try {
        SOLIDSTEP(m.step_args(kHeartFirstStep, c.ISPARS, 40, 1.0e-7));
      } catch (const RunStop&) {
        const std::string con = console_.str();
        FAIL() << "stopped: " << con.substr(con.size() > 800 ? con.size() - 800 : 0);
      }
      // The tetrahedra's single-precision 1/6 moves their balance by a few 1e-8.
      const double tol = c.cells == Cells::HEX8 ? 1e-8 : 5e-8;
      for (int n = 1; n <= m.NVERT(); ++n) {
        if (m.x(n, 3) > L3 + 1e-12) continue;
        const double want[3] = {0.0, 0.0, (l.lambda - 1.0) * m.x(n, 3)};
        for (int k = 1; k <= 3; ++k)
          ASSERT_NEAR(XYZ(m.CCORD, k, n) - XYZ(m.CORD, k, n), want[k - 1], tol * L3)
              << "node " << n << " component " << k;
      }
    }
}

// No load; calcium from the table at the step's time contracts the fibres,
// which the passive fibre curve E (lambda - 1) holds.
TEST_F(HeartStep, CalciumContractsTheFibresAgainstTheFibreCurve) {
  const double E = 100.0, C50 = 0.2, SIGMAX = 30.0, N = 2.0;
  const Curve passive = {{1.0, 0.0}, {2.0, E}};
  for (const double ETA : {0.0, 1.0})
    for (const Cells cells : {Cells::TET5, Cells::HEX8}) {
      SCOPED_TRACE("ETA " + std::to_string(ETA) + (cells == Cells::HEX8 ? ", hexahedra" : ""));
      SolidModel m(cells, 2, 2, 2, 1, L1, L2, L3, 0.5);
      lay_heart_material({.fibre = passive, .sheet = passive, .shear = kShearCurves}, m.top,
                         SolidModel::kWords);
      lay_heart_frames(m.NP, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, m.top, SolidModel::kWords);
      SOLPTR.ICALCIUM = 1;
      SOLPTR.NCALCTF = 1;
      SOLPTR.NCALCTFMX = 2;
      RESERV(SOLPTR.LCALTAB, m.top, 4, 2, SolidModel::kWords, 56);
      RESERV(SOLPTR.LCALNPT, m.top, 1, 1, SolidModel::kWords, 56);
      RESERV(SOLMTAB.LMATP[13], m.top, 6, 2, SolidModel::kWords, 56);
      SOLMTAB.NMATPAR[13] = 6;
      SOLMTAB.NMATSET[13] = 1;
      const double table[4] = {0.0, 0.0, 1.0, 1.0};  // c = t
      std::copy(table, table + 4, A.reals(SOLPTR.LCALTAB));
      *A.ints(SOLPTR.LCALNPT) = 2;
      const double params[6] = {1.0, C50, SIGMAX, N, ETA, 1.0};
      std::copy(params, params + 6, A.reals(SOLMTAB.LMATP[13]));
      roller_codes(m);
      load_top(m, 0.0);
      const SOLIDSTEPARGS args = m.step_args(kHeartFirstStep, 0, 40, 1.0e-12);
      SOLIDSTEP(args);
      const double c = args.TIME, s = SIGMAX * std::pow(c, N) / (C50 + std::pow(c, N));
      const double lambda = ETA == 0.0 ? 1.0 - s / E : E / (E + s);
      for (int n = 1; n <= m.NVERT(); ++n) {
        if (m.x(n, 3) > L3 + 1e-12) continue;
        const double want[3] = {(lambda - 1.0) * m.x(n, 1), 0.0, 0.0};
        for (int k = 1; k <= 3; ++k)
          ASSERT_NEAR(XYZ(m.CCORD, k, n) - XYZ(m.CORD, k, n), want[k - 1], 1e-9)
              << "node " << n << " component " << k;
      }
    }
}

}  // namespace
