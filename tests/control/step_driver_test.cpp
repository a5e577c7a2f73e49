#include "control/step_driver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/run_stop.h"
#include "control/bar_model.h"
#include "control/step_setup.h"
#include "solid/interface_files.h"
#include "solvers/element_assembly.h"
#include "solvers/skyline_nonsym.h"
#include "solvers/skyline_sym.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "support/array_records.h"

using namespace zirf;
using namespace zirf::testing;

namespace {

// -u'' = 2 on [0, 1] with u(0) = 0 and u(1) = 0.5 (prescribed through a time
// function): u = 1.5 x - x^2, which linear elements give exactly at the nodes.
double exact(double x) { return 1.5 * x - x * x; }

// Test element loop of the bar: two-node linear elements of -u'' = 2 in the
// increment form of the coupled scheme (residual of the current values),
// assembled by the path the solver switches select, like the program's loops.
void poisson_loop(LoopCall& c) {
  LOOPARGSTET& a = *c.A3;
  const AssemblyTarget target =
      begin_assembly({SOLPTR.ISPARS, a.IKEEPK, a.ISYMSK, a.ITER}, a.SKYA, a.SKYL, a.RHSX, a.MAXA);
  for (int e = 1; e <= a.NET; ++e) {
    const int32_t* row = a.NEL + (e - 1) * (a.NDIM + 1);
    const int n0 = row[0], n1 = row[1];
    const double h = XYZ(a.CCORD, 1, n1) - XYZ(a.CCORD, 1, n0);
    double ke[4] = {1 / h, -1 / h, -1 / h, 1 / h};
    const double u0 = CURVAL(a.GNODE, 1, n0), u1 = CURVAL(a.GNODE, 1, n1);
    const double fe[2] = {2.0 * h / 2 - (ke[0] * u0 + ke[2] * u1),
                          2.0 * h / 2 - (ke[1] * u0 + ke[3] * u1)};
    const int32_t lm[2] = {IDROW(a.ID, 1, n0), IDROW(a.ID, 1, n1)};
    double work[3];
    assemble_element(target, ke, fe, lm, 2, work);
  }
}

// The time of the step in the list of the last call of the loop below.
double loop_time = 0.0;
void timed_poisson_loop(LoopCall& c) {
  loop_time = c.A3->TIME;
  poisson_loop(c);
}

BarSpec poisson_bar() {
  BarSpec s;
  s.x = {0.0, 0.1, 0.25, 0.5, 0.6, 0.8, 1.0};
  s.fixed = {1, 7};
  s.nzad = {{7, 1, 1}};
  s.zadvr = {0.5};
  s.functions = {{0.0, 1.0, 100.0, 1.0}};
  s.vreme = {0.1};
  s.ntabf = {3};
  return s;
}

struct SolverCase {
  const char* name;
  int ispars, isymsk, ikeepk;
};

TEST(StepDriver, LinearProblemIsExactInTwoIterationsOnEverySolverPath) {
  const SolverCase cases[] = {
      {"nonsymmetric skyline", 0, 0, 0},
      {"symmetric skyline", 0, 1, 0},
      {"kept nonsymmetric factors", 0, 0, 1},
      {"kept symmetric factors", 0, 1, 1},
      {"sparse", 1, 0, 0},
      {"sparse with keep", 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder run;
    coupled_records();
    SOLPTR.ISPARS = c.ispars;
    SOLVCTL.ISYMSK = c.isymsk;
    SOLVCTL.IKEEPK = c.ikeepk;
    BarModel m(poisson_bar());
    register_element_loop(ElementLoop::TETCOUP, poisson_loop);
    m.step(0.1, 1);
    for (int i = 1; i <= m.np; ++i) EXPECT_NEAR(m.value(1, i), exact(m.spec.x[i - 1]), 1e-13) << i;
    EXPECT_EQ(count(run.console_out.str(), "ITER="), 2);
    EXPECT_EQ(count(run.listing.str(), "D A T A   F O R   M E M O R Y"), 1);
    // The next step starts converged: one iteration.
    m.step(0.2, 2);
    EXPECT_EQ(count(run.console_out.str(), "ITER="), 3);
    EXPECT_EQ(count(run.listing.str(), "D A T A   F O R   M E M O R Y"), 1);
    for (int i = 1; i <= m.np; ++i) EXPECT_NEAR(m.value(1, i), exact(m.spec.x[i - 1]), 1e-13) << i;
  }
}

TEST(StepDriver, ProgressLinesAndLevelsOfTheStep) {
  RunFolder run;
  coupled_records();
  BarSpec s = poisson_bar();
  s.vreme = {0.1, 0.25};
  s.ntabf = {3, 3};
  BarModel m(s);
  register_element_loop(ElementLoop::TETCOUP, poisson_loop);
  // Kinds 7 to 11 are never shifted to the previous level.
  PREVVAL(m.gnode(), 7, 3) = 4.0;
  CURVAL(m.gnode(), 7, 3) = 5.0;
  m.step(0.75, 6, 2);
  EXPECT_EQ(PREVVAL(m.gnode(), 7, 3), 4.0);
  // After the first step the previous level keeps the value the prescribed
  // DOF had before the step (here 0), the current level takes the new one;
  // the free values start from 0.
  EXPECT_EQ(PREVVAL(m.gnode(), 1, 7), 0.0);
  EXPECT_EQ(CURVAL(m.gnode(), 1, 7), 0.5);
  EXPECT_EQ(PREVVAL(m.gnode(), 1, 4), 0.0);
  const std::string con = run.console_out.str();
  EXPECT_NE(con.find(" ITER=            0\n PERIOD=            2\n STEP=            6\n TIME= "),
            std::string::npos);
  EXPECT_EQ(count(con, "IPASS="), 0);
  EXPECT_EQ(count(run.monitor.str(), "\n"), 1);
}

// u^3 = c node by node, Newton's method from u = 1: the error squares from
// one iteration to the next. The loop records the error of each iterate.
std::vector<double> g_errors;
double target(int node) { return std::cbrt(2.0 + node); }

void cubic_loop(LoopCall& c) {
  LOOPARGSTET& a = *c.A3;
  double err = 0.0;
  for (int i = 1; i <= a.NP; ++i) {
    const int32_t lm[1] = {IDROW(a.ID, 1, i)};
    const double u = CURVAL(a.GNODE, 1, i);
    err = std::max(err, std::fabs(u - target(i)));
    const double k[1] = {3 * u * u}, f[1] = {2.0 + i - u * u * u};
    ADDSTF(a.SKYA, a.RHSX, a.SKYL, k, f, a.MAXA, lm, 1, 1);
  }
  g_errors.push_back(err);
}

BarSpec cubic_bar(int maxit, double epstr) {
  BarSpec s;
  s.x = {0.0, 1.0, 2.0, 3.0};
  s.maxit = maxit;
  s.epstr = epstr;
  return s;
}

TEST(StepDriver, NonlinearProblemConvergesQuadratically) {
  RunFolder run;
  coupled_records();
  BarModel m(cubic_bar(20, 1.0E-12));
  register_element_loop(ElementLoop::TETCOUP, cubic_loop);
  for (int i = 1; i <= m.np; ++i) CURVAL(m.gnode(), 1, i) = 1.0;
  g_errors.clear();
  m.step(1.0, 1);
  for (int i = 1; i <= m.np; ++i) EXPECT_NEAR(m.value(1, i), target(i), 1e-14);
  ASSERT_GE(g_errors.size(), 4u);
  int quadratic_steps = 0;
  for (size_t k = 0; k + 1 < g_errors.size(); ++k) {
    if (g_errors[k] > 0.1 || g_errors[k + 1] < 1e-15) continue;
    // e(k+1) ~ e(k)^2 / u*, with u* > 1 here.
    EXPECT_LE(g_errors[k + 1], g_errors[k] * g_errors[k]) << k;
    ++quadratic_steps;
  }
  EXPECT_GE(quadratic_steps, 2);
  EXPECT_EQ(count(run.console_out.str(), "ITER="), static_cast<int>(g_errors.size()));
}

TEST(StepDriver, MaximumIterationsStopsTheRunWithAFailure) {
  RunFolder run;
  coupled_records();
  BarModel m(cubic_bar(1, 1.0E-14));
  register_element_loop(ElementLoop::TETCOUP, cubic_loop);
  for (int i = 1; i <= m.np; ++i) CURVAL(m.gnode(), 1, i) = 1.0;
  EXPECT_EQ(stop_status([&] { m.step(1.0, 1); }), kStopFailure);
  // MAXIT + 1 solutions, then the message.
  EXPECT_EQ(count(run.console_out.str(), "ITER="), 2);
  const std::string msg =
      "\n\nIT IS ACHIEVED MAXIMUM     1 ITERATIONS WITHOUT MAKING CONVERGENCE !!\n\n\n";
  EXPECT_NE(run.listing.str().find(msg), std::string::npos) << run.listing.str();
  EXPECT_EQ(count(run.console_out.str(),
                  "IT IS ACHIEVED MAXIMUM     1 ITERATIONS WITHOUT MAKING CONVERGENCE !!\n"),
            1);
}

void nan_loop(LoopCall& c) {
  LOOPARGSTET& a = *c.A3;
  const double k[1] = {1.0}, f[1] = {std::numeric_limits<double>::quiet_NaN()};
  for (int i = 1; i <= a.NP; ++i) {
    const int32_t lm[1] = {IDROW(a.ID, 1, i)};
    ADDSTF(a.SKYA, a.RHSX, a.SKYL, k, f, a.MAXA, lm, 1, 1);
  }
}

TEST(StepDriver, SolutionThatIsNotANumberStopsAtOnce) {
  RunFolder run;
  coupled_records();
  BarModel m(cubic_bar(20, 1.0E-6));
  register_element_loop(ElementLoop::TETCOUP, nan_loop);
  EXPECT_EQ(stop_status([&] { m.step(1.0, 1); }), kStopFailure);
  EXPECT_EQ(count(run.console_out.str(), "ITER="), 1);
  // Diverged at the first iteration: the limit of 20 was never reached.
  const std::string why =
      " THE ITERATION DIVERGED (THE NORM OF THE SOLUTION IS NOT A NUMBER) AT ITERATION     0 OF "
      "STEP      1\n";
  EXPECT_EQ(count(run.console_out.str(), why), 1) << run.console_out.str();
  EXPECT_EQ(count(run.listing.str(), why), 1) << run.listing.str();
  for (const std::string& out : {run.console_out.str(), run.listing.str()})
    EXPECT_EQ(count(out, "IT IS ACHIEVED MAXIMUM"), 0);
}

TEST(StepDriver, OutletPressureAndPrescribedValuesSeeTheInitialStateTime) {
  RunFolder run;
  coupled_records();
  RSTDAT.INITST = 1;
  RSTDAT.TINIT = 2.0;
  OUTLET.IOUTLT = 1;
  OUTLET.OUTA = 1.0;
  OUTLET.OUTB = 2.0;
  OUTLET.OUTC = 3.0;
  BarSpec s = poisson_bar();
  s.functions = {{0.0, 0.0, 10.0, 40.0}};  // f = 4 t
  s.zadvr = {0.05};
  s.vreme = {0.5};
  BarModel m(s);
  register_element_loop(ElementLoop::TETCOUP, timed_poisson_loop);
  // The clock goes on without the offset.
  EXPECT_EQ(m.step(0.5, 1), 0.5);
  // Q1 = f(2.5) = 10, Q0 = f(2.0) = 8: (10 + 30 + 4 x 3 x 2) / (1 + 4).
  EXPECT_DOUBLE_EQ(OUTLET.POUTLT, 12.8);
  EXPECT_DOUBLE_EQ(m.value(1, 7), 0.5);
  EXPECT_EQ(loop_time, 2.5);
}

// The growing surface (motion code 2) solves step 1 steady and sets the time
// of step 2 back to 0, making the run transient; the clock goes on from the
// restarted time, and the next step runs one DT after it. A restart from an
// initial state lies past that start: every step is transient, on the clock
// that starts at the state's time.
TEST(StepDriver, MotionThatRestartsTheTimeRestartsTheClock) {
  const struct {
    int INITST;
    double TINIT;
    int NSTAC1;           // the steady switch after step 1
    double clock[3];      // the clock each step leaves, without the offset
    double loop_time[3];  // the time the loop sees
  } cases[] = {{0, 0.0, 1, {0.1, 0.0, 0.1}, {0.1, 0.0, 0.1}},
               {1, 2.0, 0, {0.1, 0.2, 0.3}, {2.1, 2.2, 2.3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.INITST);
    RunFolder run;
    coupled_records();
    RSTDAT.INITST = c.INITST;
    RSTDAT.TINIT = c.TINIT;
    MOVBND.MOTCODE = 2;
    MOVBND.MOTI4 = 7;  // one column would take more nodes than the bar has: none moves
    // A longer run than the three steps taken: none is its last, an output step
    // whose 2D result writers the bar cannot serve.
    BarSpec spec = poisson_bar();
    spec.ntabf = {4};
    BarModel m(spec);
    m.IPAR[NETIP - 1] = 2;
    register_element_loop(ElementLoop::COUP2D, timed_poisson_loop);
    register_step_service(StepService::FORCE2D, [](LoopCall&) {});
    double clock = 0.0;
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE(k);
      clock = m.step(clock + 0.1, k);
      EXPECT_NEAR(clock, c.clock[k - 1], 1e-15);
      EXPECT_NEAR(loop_time, c.loop_time[k - 1], 1e-15);
      EXPECT_EQ(m.IPAR[NSTAC - 1], k == 1 ? c.NSTAC1 : 0);
    }
  }
}

// At the first step of the run the initial state takes the step's prescribed
// values: both levels hold them (an impulsive start).
TEST(StepDriver, FirstStepPrescribesBothLevels) {
  RunFolder run;
  coupled_records();
  BarModel m(poisson_bar());
  register_element_loop(ElementLoop::TETCOUP, poisson_loop);
  m.step(1.0, 1);
  EXPECT_EQ(PREVVAL(m.gnode(), 1, 7), 0.5);
  EXPECT_EQ(CURVAL(m.gnode(), 1, 7), 0.5);
}

TEST(StepDriver, OutputGateEveryThirdStep) {
  RunFolder run;
  coupled_records();
  CTLOUT.NPRINT = 3;
  BarSpec s = poisson_bar();
  s.ntabf = {9};
  BarModel m(s);
  register_element_loop(ElementLoop::TETCOUP, poisson_loop);
  double t = 0.0;
  for (int k = 1; k <= 9; ++k) m.step(t += 0.1, k);
  for (int k = 1; k <= 9; ++k) {
    const std::string name = "ZIRF000" + std::to_string(k) + ".UNV";
    EXPECT_EQ(run.exists(name), k % 3 == 0) << name;
  }
  EXPECT_EQ(count(run.monitor.str(), "\n"), 9);
  EXPECT_EQ(count(run.listing.str(), "D I R E C T I O N   X 1"), 9);
}

TEST(StepDriver, RepeatedStepRunsTheDriverTwice) {
  RunFolder run;
  coupled_records();
  CTLBND.IBOUND = 1;
  BarModel m(poisson_bar());
  register_element_loop(ElementLoop::TETCOUP, poisson_loop);
  m.step(0.1, 1);
  EXPECT_EQ(count(run.listing.str(), "D I R E C T I O N   X 1"), 2);
  EXPECT_EQ(count(run.listing.str(), "D A T A   F O R   M E M O R Y"), 2);
  EXPECT_EQ(count(run.console_out.str(), "STEP="), 3);  // two iterations, then one
}

// A node with a free temperature shows its own velocities and its
// temperature in the step file, as the node values hold them.
TEST(StepDriver, WritersShowTheVelocitiesOfANodeWithAFreeTemperature) {
  RunFolder run;
  coupled_records();
  CTLOUT.NPRINT = 1;
  CTLOUT.INDVTK = 1;
  BarSpec s = poisson_bar();
  s.free_temp = {3};
  BarModel m(s);
  register_element_loop(ElementLoop::TETCOUP, poisson_loop);
  CURVAL(m.gnode(), 5, 3) = 7.25;
  m.step(0.1, 1);
  EXPECT_NEAR(m.value(1, 3), exact(0.25), 1e-13);
  EXPECT_EQ(m.value(2, 3), 0.0);
  EXPECT_EQ(m.value(5, 3), 7.25);
  flush_all_channels();
  std::ifstream vtk(run.dir / "ZIRF0001.vtk");
  std::string line;
  while (std::getline(vtk, line) && line.rfind("VECTORS Velocities", 0) != 0) {}
  double v[3][3];
  for (auto& node : v) vtk >> node[0] >> node[1] >> node[2];
  while (std::getline(vtk, line) && line.rfind("LOOKUP_TABLE", 0) != 0) {}
  double T[3];
  for (double& t : T) vtk >> t;
  ASSERT_TRUE(vtk.good());
  EXPECT_NEAR(v[1][0], exact(0.1), 1e-6);   // node 2
  EXPECT_NEAR(v[2][0], exact(0.25), 1e-6);  // node 3: its velocities, not its temperature
  EXPECT_EQ(v[2][1], 0.0);
  EXPECT_EQ(v[2][2], 0.0);
  EXPECT_EQ(T[2], 7.25);
}

TEST(StepDriver, MonitorLineReadsOnlyNodesTheModelHas) {
  struct Case {
    int np;
    const char* line;
  };
  const Case cases[] = {
      {7, "  0.00000E+00  0.00000E+00\n"},
      {60, "  0.35000E+01  0.00000E+00\n"},
      {1400, "  0.35000E+01 -0.75000E+00\n"},
  };
  for (const auto& c : cases) {
    RunFolder run;
    coupled_records();
    BarSpec s;
    for (int i = 0; i < c.np; ++i) s.x.push_back(i / (c.np - 1.0));
    s.fixed = {1, c.np};
    BarModel m(s);
    register_element_loop(ElementLoop::TETCOUP, poisson_loop);
    if (c.np >= 50) CURVAL(m.gnode(), 4, 50) = 3.5;
    if (c.np >= 1320) XYZ(m.ccord(), 2, 1320) = 0.75;
    m.step(1.0, 1);
    EXPECT_EQ(run.monitor.str(), std::string("  0.10000E+01") + c.line) << c.np;
  }
}

TEST(StepDriver, PressureOffsetInItsSinglePrecisionWindow) {
  struct Case {
    double time;
    bool offset;
  };
  const Case cases[] = {{0.49, false}, {0.5, true}, {0.91, true}, {0.9100001, false}};
  for (const auto& c : cases) {
    RunFolder run;
    coupled_records();
    SOLPTR.PRESOFF = 1.5;
    BarModel m(poisson_bar());
    register_element_loop(ElementLoop::TETCOUP, poisson_loop);
    m.step(c.time, 1);
    EXPECT_EQ(m.value(4, 2), c.offset ? 1.5 : 0.0) << c.time;
  }
}

// The moving-mesh set-up of a step, seen from the element loop: the previous
// velocities in VALE1 and the coordinates at the start of the step in CORDST.
// The loop leaves forces of its own in NDVEC, which the step replaces by
// those of the force pass after the iterations, on an array it clears first.
std::vector<double> g_vale1, g_cordst, g_forces_met;
void moving_mesh_loop(LoopCall& c) {
  const int n = 3 * c.A3->NP;
  g_vale1.assign(c.S->VALE1, c.S->VALE1 + n);
  g_cordst.assign(c.S->CORDST, c.S->CORDST + n);
  std::fill(c.S->NDVEC, c.S->NDVEC + n, 7.0);
}
void converged_forces(LoopCall& c) {
  const int n = 3 * c.A3->NP;
  g_forces_met.assign(c.S->NDVEC, c.S->NDVEC + n);
  std::fill(c.S->NDVEC, c.S->NDVEC + n, -2.0);
}

TEST(StepDriver, MovingMeshStepKeepsTheStartOfTheStep) {
  RunFolder run;
  coupled_records();
  CTLGEN.IALE = 2;
  BarSpec s = poisson_bar();
  s.ndim = 8;
  BarModel m(s);
  register_element_loop(ElementLoop::FLUHEXALE, moving_mesh_loop);
  register_step_service(StepService::HEXFORCE, converged_forces);
  g_forces_met.clear();
  for (int i = 1; i <= m.np; ++i) {
    PREVVAL(m.gnode(), 2, i) = 10.0 + i;
    CURVAL(m.gnode(), 2, i) = 20.0 + i;
    XYZ(m.ccord(), 3, i) = 0.5 * i;
  }
  m.step(0.1, 1);
  ASSERT_EQ(g_vale1.size(), 3u * m.np);
  for (int i = 1; i <= m.np; ++i) {
    EXPECT_EQ(XYZ(g_vale1.data(), 2, i), 10.0 + i);  // the level before the shift
    EXPECT_EQ(XYZ(g_cordst.data(), 3, i), 0.5 * i);
    EXPECT_EQ(XYZ(g_cordst.data(), 1, i), m.spec.x[i - 1]);
  }
  EXPECT_EQ(g_forces_met, std::vector<double>(3 * m.np, 0.0));
  const double* ndvec = A.reals(m.IPAR[LNDVEC - 1]);
  EXPECT_EQ(std::vector<double>(ndvec, ndvec + 3 * m.np), std::vector<double>(3 * m.np, -2.0));
}

TEST(StepDriver, OneIterationSchemesLeaveTheNodeValuesToTheirLoops) {
  struct Case {
    const char* name;
    int metod, iale, ndim;
    ElementLoop loop;
    bool solves;
  };
  // METOD 3 solves once and only adds 2/3 X to U (IALFA 3); the split-step
  // scheme makes its whole step inside the loop.
  const Case cases[] = {
      {"METOD 3 on split rows", 3, 0, 6, ElementLoop::TETSPLIT6, true},
      {"split-step", 2, 1, 8, ElementLoop::FLUSPLIT3D, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder run;
    coupled_records();
    CTLGEN.METOD = c.metod;
    CTLGEN.IALE = c.iale;
    CTLGEN.IALFA = 3;
    BarSpec s = poisson_bar();
    s.ndim = c.ndim;
    BarModel m(s);
    register_element_loop(c.loop, poisson_loop);
    m.step(0.1, 1);
    EXPECT_EQ(count(run.console_out.str(), "ITER="), 1);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(m.value(1, i), 0.0) << i;
    const double* U = A.reals(m.IPAR[LTT1 - 1]);
    for (int i = 2; i <= 6; ++i) {
      const double expect = c.solves ? 0.6666666666666666 * exact(m.spec.x[i - 1]) : 0.0;
      EXPECT_NEAR(U[IDROW(m.id(), 1, i) - 1], expect, 1e-13) << i;
    }
  }
}

// Segregated scheme: records the equation count and mask of every pass; the
// identity with a zero right-hand side gives a zero solution, so the pressure
// pass converges.
std::vector<std::vector<int>> g_passes;  // NEQ, NWK, pass mask
void segregated_loop(LoopCall& c) {
  LOOPARGSTET& a = *c.A3;
  g_passes.push_back({a.NEQ, a.NWK, a.IPMASK});
  if (SOLPTR.ISPARS == 1) sparse_init(0);
  const double k[1] = {1.0}, f[1] = {0.0};
  for (int i = 1; i <= a.NP; ++i)
    for (int w = 1; w <= 4; ++w) {
      const int32_t lm[1] = {IDROW(a.ID, w, i)};
      if (lm[0] == 0) continue;
      if (SOLPTR.ISPARS == 1) sparse_add(1, lm, k);
      else ADDSTF(a.SKYA, a.RHSX, a.SKYL, k, f, a.MAXA, lm, 1, 1);
    }
}

TEST(StepDriver, SegregatedPassesNumberOneKindEachAndEndTheConvergedRun) {
  for (int ispars : {0, 1}) {
    SCOPED_TRACE(ispars);
    RunFolder run;
    coupled_records();
    CTLGEN.METOD = 4;
    ELCTL.INDFL = 3;
    SOLPTR.ISPARS = ispars;
    CTLOUT.NPRINT = 2;
    BarSpec s = poisson_bar();
    s.free_p = {2, 3, 4, 5, 6};
    BarModel m(s);
    // Free Y velocity at nodes 2 and 4 and free Z at node 6 in the input codes.
    int32_t* id2 = A.ints(ELCTL.LID2);
    IDROW(id2, 2, 2) = 0;
    IDROW(id2, 2, 4) = 0;
    IDROW(id2, 3, 6) = 0;
    // The scheme needs the codes of INDFL 3, which brings the fluid-solid
    // coupling after the passes: with rows of the solid domain and every solid
    // code fixed, it has nothing to solve or move.
    int32_t* nel = A.ints(m.IPAR[LNEL - 1]);
    for (int e = 1; e <= m.IPAR[NET - 1]; ++e) nel[(e - 1) * (s.ndim + 1) + s.ndim] = 2;
    register_element_loop(ElementLoop::TETSEGR, segregated_loop);
    g_passes.clear();
    m.step(0.1, 1);
    // Pass skylines: pressures and X velocities of neighbours couple, the Y
    // velocities of nodes 2 and 4 do not.
    const std::vector<std::vector<int>> expect =
        ispars ? std::vector<std::vector<int>>{{5, 1, 0}, {5, 1, 1}, {2, 1, 2}, {1, 1, 3}}
               : std::vector<std::vector<int>>{{5, 9, 0}, {5, 9, 1}, {2, 2, 2}, {1, 1, 3}};
    EXPECT_EQ(g_passes, expect);
    const std::string con = run.console_out.str();
    for (int p = 1; p <= 4; ++p)
      EXPECT_EQ(count(con, " ITER=            0\n IPASS=            " + std::to_string(p) + "\n"),
                1);
    // The pass numbering stays behind: only velocity Z of node 6 is numbered.
    EXPECT_EQ(IDROW(m.id(), 3, 6), 1);
    EXPECT_EQ(IDROW(m.id(), 4, 2), 0);
    // Step 2 is an output step with a converged pressure pass: the run ends.
    EXPECT_EQ(stop_status([&] { m.step(0.2, 2); }), kStopNormal);
    EXPECT_TRUE(run.exists("ZIRF0002.UNV"));
  }
}

// Segregated passes whose solution is a fixed target: the identity with the
// target of the pass's kind on the right-hand side (pressure 0, velocity X 2).
void target_loop(LoopCall& c) {
  LOOPARGSTET& a = *c.A3;
  const double k[1] = {1.0};
  for (int i = 1; i <= a.NP; ++i)
    for (int w = 1; w <= 4; ++w) {
      const int32_t lm[1] = {IDROW(a.ID, w, i)};
      const double f[1] = {w == 1 ? 2.0 : 0.0};
      if (lm[0] != 0) ADDSTF(a.SKYA, a.RHSX, a.SKYL, k, f, a.MAXA, lm, 1, 1);
    }
}

// The convergence test of a pass measures the change it made, (1 - 0.999)
// (solution - values before), against the blended values, in every pass with
// equations: from rest the velocity pass changes its values by 100 % in step
// 1 and by 50 % in step 2; the pressure pass changes nothing. The run ends at
// the first output step at which every pass passed (EPSTR 0.5: step 2), not
// at the first at which the pressure pass did.
TEST(StepDriver, SegregatedRunEndsWhenEveryPassHasConverged) {
  RunFolder run;
  coupled_records();
  CTLGEN.METOD = 4;
  CTLOUT.NPRINT = 1;
  BarSpec s = poisson_bar();
  s.fixed = {};
  s.nzad = {};
  s.zadvr = {};
  s.free_p = {2, 3};
  s.epstr = 0.5;
  BarModel m(s);
  register_element_loop(ElementLoop::TETSEGR, target_loop);
  EXPECT_EQ(stop_status([&] { m.step(0.1, 1); }), -1);
  for (int i = 1; i <= m.np; ++i) EXPECT_DOUBLE_EQ(m.value(1, i), 0.0010000000000000009 * 2.0);
  const std::string con = run.console_out.str();
  EXPECT_NE(con.find(" ITER=            0\n IPASS=            2\n"), std::string::npos);
  EXPECT_NE(con.find("NORM (  0) / NORM ( 0 )  =   1.0000D+00"), std::string::npos) << con;
  EXPECT_EQ(stop_status([&] { m.step(0.2, 2); }), kStopNormal);
  EXPECT_NEAR(m.value(1, 3), 2.0 * (1.0 - 0.999 * 0.999), 1e-15);
}

// The fluid forces go to "ZFLUID" on output steps only while a node-matching
// file lists interface nodes; no deck sets one up.
TEST(StepDriver, InterfaceFileOnlyWithANodeMatchingFile) {
  for (const bool matching : {false, true}) {
    SCOPED_TRACE(matching);
    RunFolder run;
    coupled_records();
    CTLOUT.NPRINT = 1;
    BarModel m(poisson_bar());
    register_element_loop(ElementLoop::TETCOUP, poisson_loop);
    if (matching) {
      const double pair = std::bit_cast<double>(uint64_t{9} | uint64_t{2} << 32);  // I1 9, I2 2
      testsupport::write_bytes("ZIZIRI", testsupport::array_records({pair}));
      ASSERT_TRUE(open_input(kMatchChan, "ZIZIRI"));
      WRKFILE.NMATCH = 1;
    }
    double* force = A.reals(m.IPAR[LNDVEC - 1]);
    m.step(0.1, 1);
    EXPECT_EQ(run.exists("ZFLUID"), matching);
    if (matching) {
      std::ifstream f(run.dir / "ZFLUID");
      std::string head, line;
      std::getline(f, head);
      std::getline(f, line);
      EXPECT_EQ(head, "    1");
      EXPECT_EQ(line, fformat("(I5,3D13.5)", {9, force[3 * 1], force[3 * 1 + 1], force[3 * 1 + 2]})
                          .substr(0, line.size()));
    }
  }
}

}  // namespace
