// The split-step hexahedral example deck through the program: plane Poiseuille
// flow started from rest reaches the closed-form profile and pressure, within
// an error of the scheme that halves with the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "fluid_hex/hex_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::testsupport;

namespace {

struct Gap {
  double u = 0, v = 0, p = 0;
};

// Largest gaps to u = 4 y (1 - y), v = 0 and p = 8 (2 - x) over the nodes of
// the example's 8 x 4 x 1 mesh, pressures downstream of the inlet column.
Gap gap_to_poiseuille(const VtkPointData& r) {
  zirf::hextest::HexDeck mesh;
  mesh.NX = 8, mesh.NY = 4, mesh.NZ = 1, mesh.LX = 2.0, mesh.LY = 1.0, mesh.LZ = 0.25;
  EXPECT_EQ(r.np, mesh.NP());
  Gap g;
  auto worst = [](double& w, double e) {
    w = std::isnan(e) ? INFINITY : std::max(w, std::fabs(e));
  };
  mesh.for_each_node([&](int i, int j, int, int n) {
    const double x = mesh.x(i), y = mesh.y(j);
    worst(g.u, r.velocity()[3 * (n - 1)] - 4.0 * y * (1.0 - y));
    worst(g.v, r.velocity()[3 * (n - 1) + 1]);
    worst(g.v, r.velocity()[3 * (n - 1) + 2]);
    if (i > 0) worst(g.p, r.pressure()[n - 1] - 8.0 * (2.0 - x));
  });
  return g;
}

TEST(Startup3dExample, ReachesPoiseuilleFlowWithAGapHalvingWithTheStep) {
  const std::string deck =
      read_file(std::filesystem::path(ZIRF_SOURCE_DIR) / "examples" / "startup3d" / "zirf.dat");
  const ProgramRun run = run_program("startup3d", deck);
  ASSERT_TRUE(run.exited) << run.console();
  ASSERT_EQ(run.status, 0) << run.console();
  // Four sub-steps a step report themselves on the console.
  EXPECT_EQ(occurrences(run.console(), "ISTEP="), 4 * 400);
  const Gap g = gap_to_poiseuille(read_vtk(run.read("ZIRF0400.vtk")));
  // The peak velocity is 1, the inlet pressure 16.
  EXPECT_LT(g.u, 0.08);
  EXPECT_LT(g.v, 0.02);
  EXPECT_LT(g.p, 1.2);

  // The same deck with twice the steps of half the length.
  const std::string period = "  400     0.005\n";
  const size_t at = deck.find(period);
  ASSERT_NE(at, std::string::npos);
  std::string finer = deck;
  finer.replace(at, period.size(), "  800    0.0025\n");
  const ProgramRun fine = run_program("startup3d_half_step", finer);
  ASSERT_EQ(fine.status, 0) << fine.console();
  const Gap h = gap_to_poiseuille(read_vtk(fine.read("ZIRF0800.vtk")));
  EXPECT_LT(h.u, 0.65 * g.u);
  EXPECT_LT(h.p, 0.65 * g.p);
}

// Thirty times the explicit step limit: the run must stop as a failure at the
// step whose values stop being numbers, before any result file holds them.
TEST(Startup3dExample, StepFarBeyondTheExplicitLimitStopsTheRun) {
  std::string deck =
      read_file(std::filesystem::path(ZIRF_SOURCE_DIR) / "examples" / "startup3d" / "zirf.dat");
  const std::string period = "  400     0.005\n";
  const size_t at = deck.find(period);
  ASSERT_NE(at, std::string::npos);
  deck.replace(at, period.size(), "  400       1.0\n");
  const ProgramRun run = run_program("startup3d_runaway", deck);
  ASSERT_TRUE(run.exited) << run.console();
  EXPECT_EQ(run.status, 1) << run.console();
  EXPECT_NE(run.console().find("THE SPLIT STEP GAVE VALUES THAT ARE NOT NUMBERS AT STEP"),
            std::string::npos)
      << run.console();
  // The stop blames the step: h = 0.25, rho = mu = 1 and the inlet's peak 1
  // put the limit at rho h^2 / (2 mu), below h / |U|.
  EXPECT_NE(run.console().find(
                " THE TIME STEP IS 3.200E+01 TIMES THE EXPLICIT LIMIT: SHORTEN IT\n"
                " DT = 1.000E+00, EXPLICIT LIMIT ABOUT 3.125E-02 = THE LESSER OF RHO H**2/(2 MU) "
                "= 3.125E-02 AND H/|U| = 2.500E-01, WITH H = 2.500E-01 (THE SMALLEST ELEMENT "
                "SIDE) AND |U| = 1.000E+00 (THE LARGEST PRESCRIBED SPEED)\n"),
            std::string::npos)
      << run.console();
  EXPECT_EQ(run.console().find("END OF CALCULATION"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(run.dir))
    if (entry.path().extension() == ".vtk") {
      const std::string text = read_file(entry.path());
      EXPECT_EQ(text.find("nan"), std::string::npos) << entry.path();
      EXPECT_EQ(text.find("inf"), std::string::npos) << entry.path();
    }
}

}  // namespace
