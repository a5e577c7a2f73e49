// The passes after the iterations that solve systems of their own (the
// stream function of 2D output steps; the solid step and the mesh motion of
// fluid-solid runs) take the place of the flow system, which is dead once
// the iterations have ended, and the first step counts them: a model either
// finishes with its results or is refused before its first iteration, never
// stopped after its iterations with its converged flow lost. Each run is
// made under an address-space limit (ulimit -v) that leaves the work array
// a few tens of MB, so that small models show it in seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fluid_hex/hex_fsi_deck.h"
#include "fluid_planar/planar_deck.h"
#include "support/memory_limit.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::hextest;
using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

// The figure in MB that follows TEXT on the console; -1 without it.
double megabytes_after(const std::string& console, const std::string& text) {
  const size_t at = console.find(text);
  if (at == std::string::npos) return -1.0;
  return std::stod(console.substr(at + text.size()));
}

// Plane Couette flow of height H = 1 (the lid y = 1 slides at U = 1) over a
// block -D < y < 0 of NB element rows meshed with the fluid and held at rest,
// NX 9-node elements across, NF element rows of fluid; both ends take the
// Couette profile. Nodes are numbered row by row from the bottom, node by
// node (MBAND 0), so that the flow system spans the fluid rows only while
// the stream function spans every row. u = y, v = 0, p = 0 above the block,
// and psi = (1 - y^2) / 2 there (zero at the last node, the top corner),
// 1/2 in the block: all exact on these elements.
PlanarDeck couette_over_block(int NX, int NF, int NB) {
  PlanarDeck d;
  d.heading = "COUETTE FLOW OVER A BLOCK AT REST";
  d.N = 9, d.NX = NX, d.NY = NF + NB;
  d.LX = 1.0 * NX / NF, d.Y0 = -1.0 * NB / NF, d.LY = 1.0 - d.Y0;
  d.MBAND = 0;
  d.AMI = 1.0;
  d.build();
  const double LX = d.LX;
  auto held = [LX](double x, double y) {
    return y < 1.0E-9 || on_line(y, 1.0) || on_line(x, 0.0) || on_line(x, LX);
  };
  d.fix(1, held, [](double, double y) { return std::max(y, 0.0); });
  d.fix(2, held);
  d.fix(4, [](double, double y) { return y < 1.0E-9; });
  return d;
}

// The exact flow and stream function, read back from the VTK file of the
// last step and the graphics file's last dataset " NODAL STREAMLINES".
void expect_exact_results(const ProgramRun& run, const PlanarDeck& d, int step) {
  const VtkPointData vtk = read_vtk(run.read("ZIRF000" + std::to_string(step) + ".vtk"));
  const std::vector<double>& vel = vtk.velocity();
  ASSERT_EQ(vel.size(), 3u * d.NP());
  const auto psi = read_unv_dataset(run.read("zirf.unv"), "NODAL STREAMLINES");
  ASSERT_EQ(psi.size(), static_cast<size_t>(d.NP()));
  for (int n = 1; n <= d.NP(); ++n) {
    const double y = std::max(d.y(n), 0.0);
    EXPECT_NEAR(vel[3 * (n - 1)], y, 1.0E-6) << "node " << n;
    EXPECT_NEAR(vel[3 * (n - 1) + 1], 0.0, 1.0E-6) << "node " << n;
    EXPECT_NEAR(psi[n - 1][0], (1.0 - y * y) / 2.0, 1.0E-5) << "node " << n;
  }
}

// The terms of the stream function's symmetric skyline: one equation per
// node but the last, numbered as the nodes; the column of node n reaches up
// to the smallest node of the elements that hold it.
long stream_skyline_terms(const PlanarDeck& d) {
  std::vector<int> lowest(d.NP() + 1);
  for (int n = 1; n <= d.NP(); ++n) lowest[n] = n;
  for (const std::vector<int>& e : d.elements) {
    const int m = *std::min_element(e.begin(), e.end());
    for (int n : e) lowest[n] = std::min(lowest[n], m);
  }
  long terms = 0;
  for (int n = 1; n < d.NP(); ++n) terms += n - lowest[n] + 1;
  return terms;
}

class MemoryAfterIterations : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  }
  // Runs DECK under the limit that leaves the work array about MB megabytes
  // and checks that it did.
  ProgramRun run_with_work_array(const std::string& label, const std::string& deck, double mb) {
    const long kb = limit_for_work_array(mb, PlanarDeck{}.text());
    EXPECT_GT(kb, 0) << "no memory report under the probe's limit";
    const ProgramRun run = run_limited(label, deck, kb);
    EXPECT_TRUE(run.exited);
    // The array the input phase had: the memory report's, unless the first
    // step gave part of it back, or the stop's.
    double held = megabytes_held_at_start(run.console());
    if (held < 0.0) held = held_megabytes(run.read("zirf.lst"));
    if (held < 0.0) held = megabytes_after(run.console(), " THE WORK ARRAY HOLDS ");
    EXPECT_NEAR(held, mb, 0.1 * mb) << "the limit of " << kb << " kB did not give the array";
    return run;
  }
};

// About 7 MB of model arrays, a flow system of 17 MB and a stream function
// of 18 MB: both fit a work array of 31 MB one at a time, not one above the
// other. The run ends with its results, at each of two steps that keep the
// matrix of their first iteration (the second step assembles its flow
// system again where the stream function of the first was solved).
TEST_F(MemoryAfterIterations, StreamFunctionTakesTheFlowSystemsPlace) {
  PlanarDeck d = couette_over_block(60, 6, 43);
  d.periods = {{2, 1.0}};
  d.IKEEPK = 1;
  const ProgramRun run = run_with_work_array("stream_place", d.text(), 31.0);
  ASSERT_EQ(run.status, 0) << run.console();
  EXPECT_EQ(occurrences(run.read("zirf.unv"), "NODAL STREAMLINES"), 2);
  expect_exact_results(run, d, 2);
  // The memory report counts the stream function where it reaches further.
  const double need = megabytes_after(run.console(), " YOU NEED FOR SOLVING THIS PROBLEM");
  EXPECT_NEAR(need, 24.6, 0.5) << run.console();
}

// With a block of 90 rows the stream function needs 47 MB, past the 31 MB
// of the work array, while the flow system fits: the run stops at the start
// of its first step, before any iteration, naming the stream function's
// skyline and what it needs, and writes no step file.
TEST_F(MemoryAfterIterations, StreamFunctionThatCannotFitIsRefusedBeforeTheIterations) {
  const PlanarDeck d = couette_over_block(60, 4, 90);
  const ProgramRun run = run_with_work_array("stream_refused", d.text(), 31.0);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1) << run.console();
  const std::string console = run.console();
  EXPECT_EQ(console.find(" ITER="), std::string::npos) << console;
  EXPECT_NE(console.find("NO MEMORY FOR SOLVING THE PROBLEM!!!"), std::string::npos) << console;
  const std::string stream =
      " AFTER THE ITERATIONS OF AN OUTPUT STEP THE STREAM FUNCTION, IN THE FLOW SYSTEM'S PLACE, "
      "NEEDS ";
  const double least = megabytes_after(console, "; THIS MODEL NEEDS AT LEAST ");
  const double flow = megabytes_after(console, " THE FLOW SYSTEM NEEDS ");
  EXPECT_EQ(megabytes_after(console, stream), least) << console;
  EXPECT_NEAR(least, 47.1, 0.5) << console;
  EXPECT_LT(flow, 31.0 * 0.9) << console;
  EXPECT_NE(console.find("MB OF IT: ITS SKYLINE MATRIX HOLDS " +
                         std::to_string(stream_skyline_terms(d)) + " TERMS\n"),
            std::string::npos)
      << console;
  EXPECT_NE(run.read("zirf.lst").find("IT IS NEED MEMORY MORE THEN:"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(run.dir / "ZIRF0001.vtk"));
  EXPECT_EQ(occurrences(run.read("zirf.unv"), "NODAL STREAMLINES"), 0);
}

// A fluid layer of one element under an elastic block of 30 on the
// skyline solver: the flow system needs a few MB, the block's solid system
// about 50: the run stops before the fluid's first iteration, naming the
// solid step.
TEST_F(MemoryAfterIterations, SolidStepThatCannotFitIsRefusedBeforeTheIterations) {
  HexFsiDeck d;
  d.N = 18, d.NZF = 1, d.NZS = 30;
  d.ISPARS = 0;
  const ProgramRun run = run_with_work_array("solid_refused", d.text(), 31.0);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1) << run.console();
  const std::string console = run.console();
  EXPECT_EQ(console.find(" ITER="), std::string::npos) << console;
  const std::string solid =
      " AFTER THE FLUID ITERATIONS OF A STEP THE SOLID STEP, IN THE FLOW SYSTEM'S PLACE, NEEDS ";
  const double least = megabytes_after(console, "; THIS MODEL NEEDS AT LEAST ");
  EXPECT_EQ(megabytes_after(console, solid), least) << console;
  EXPECT_GT(least, 45.0) << console;
  EXPECT_LT(megabytes_after(console, " THE FLOW SYSTEM NEEDS "), 31.0 * 0.9) << console;
  // The sparse solver would hold the solid system outside the work array.
  EXPECT_NE(console.find("STORES ONLY THE NONZEROS\n"), std::string::npos) << console;
  EXPECT_FALSE(std::filesystem::exists(run.dir / "ZIRF0001.vtk"));
}

}  // namespace
