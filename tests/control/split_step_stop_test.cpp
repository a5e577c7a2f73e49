// The stop of a split-step run (METOD 2) whose values grow without bound names
// what it can see of the cause: how the time step stands to the explicit
// limit estimated from the mesh, the material and the prescribed speeds.
// Couette flow with an open inlet runs away at any time step; the input
// refuses it, so these runs go in process, past the input's checks.
#include <gtest/gtest.h>

#include <string>

#include "support/in_process_run.h"
#include "support/split_couette.h"

using namespace zirf::testsupport;

namespace {

// The stop's three lines: the stop, the verdict, the figures.
void expect_stop(const InProcessRun& r, const std::string& verdict, const std::string& figures) {
  EXPECT_EQ(r.status, 1) << r.console.substr(0, 2000);
  for (const std::string* text : {&r.console, &r.listing}) {
    const size_t at = text->find(" THE SPLIT STEP GREW WITHOUT BOUND AT STEP ");
    ASSERT_NE(at, std::string::npos) << *text;
    const size_t eol = text->find('\n', at);
    ASSERT_NE(eol, std::string::npos);
    // The stop line names the step and how many steps grew.
    const std::string tail =
        " STEPS EACH STEP TURNED THE CHANGE OF THE STEP BEFORE BACK AND ENLARGED IT";
    ASSERT_GE(eol - at, tail.size());
    EXPECT_EQ(text->substr(eol - tail.size(), tail.size()), tail);
    EXPECT_EQ(text->substr(eol + 1, verdict.size() + figures.size() + 1), verdict + "\n" + figures);
  }
}

TEST(SplitStepStop, OpenInletRunsAwayFarBelowTheLimitAndTheStepIsNotBlamed) {
  // h = 0.25 (the smallest side), rho = 1, |U| = 1 (the sliding wall): on
  // hexahedra rho h^2 / (2 mu) = 3.125E-02 and h / |U| = 0.25.
  const HexCouette hex{0, 1, 1.0, 1.0e-4, 300};
  expect_stop(run_in_process("split_stop_hex", hex.deck(Ends::OPEN).text()),
              " THE TIME STEP IS 3.200E-03 TIMES THE EXPLICIT LIMIT AND IS NOT THE CAUSE: LOOK "
              "FOR A BOUNDARY WHERE THE VELOCITY ACROSS IT AND THE PRESSURE ARE BOTH FREE, OR A "
              "BADLY DISTORTED ELEMENT",
              " DT = 1.000E-04, EXPLICIT LIMIT ABOUT 3.125E-02 = THE LESSER OF RHO H**2/(2 MU) = "
              "3.125E-02 AND H/|U| = 2.500E-01, WITH H = 2.500E-01 (THE SMALLEST ELEMENT SIDE) "
              "AND |U| = 1.000E+00 (THE LARGEST PRESCRIBED SPEED)");
  // The same on quadrilaterals, whose explicit update has the same limit.
  const PlanarCouette planar{true, 1.0, 1.0e-4, 300};
  expect_stop(run_in_process("split_stop_planar", planar.deck(Ends::OPEN).text()),
              " THE TIME STEP IS 3.200E-03 TIMES THE EXPLICIT LIMIT AND IS NOT THE CAUSE: LOOK "
              "FOR A BOUNDARY WHERE THE VELOCITY ACROSS IT AND THE PRESSURE ARE BOTH FREE, OR A "
              "BADLY DISTORTED ELEMENT",
              " DT = 1.000E-04, EXPLICIT LIMIT ABOUT 3.125E-02 = THE LESSER OF RHO H**2/(2 MU) = "
              "3.125E-02 AND H/|U| = 2.500E-01, WITH H = 2.500E-01 (THE SMALLEST ELEMENT SIDE) "
              "AND |U| = 1.000E+00 (THE LARGEST PRESCRIBED SPEED)");
}

}  // namespace
