// Update, convergence test and displacement listing of the heart-material
// solid iterations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "listing_capture.h"
#include "solid/solid_update.h"

using namespace zirf;

namespace {

// Adds nothing to its base; the console_ and listing_ streams read below are inherited from
// ListingTest.
class SolidUpdate : public solidtest::ListingTest {};

TEST_F(SolidUpdate, VelocitiesTakeTheIncrementsOfFlaggedNumberedUnknowns) {
  // Node 1 flagged with equations 2, 0, 1; node 2 not flagged (equation 3);
  // node 3 flagged without equations.
  const int32_t ISOLF[3] = {1, 0, 1};
  // Equation numbers count from 1, so node 1's first unknown takes X[1] = -2.0 and its third X[0]
  // = 0.5. Node 2's equation 3 points at 7.0, which must not show up in any result because its
  // flag is 0.
  const int32_t IDS[9] = {2, 0, 1, 3, 0, 0, 0, 0, 0};
  const double X[3] = {0.5, -2.0, 7.0};
  const double TRANS0[9] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0};
  std::vector<double> VELOS = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
  std::vector<double> TRANS(9, -1.0);
  SOLUPD(TRANS.data(), TRANS0, VELOS.data(), ISOLF, IDS, X, 3, 0.25, 3);
  EXPECT_DOUBLE_EQ(VELOS[0], 0.1 - 2.0);
  EXPECT_DOUBLE_EQ(VELOS[2], 0.3 + 0.5);
  // TRANS is built from the velocity already incremented: (0.1 - 2.0) * 0.25 + 1.0 = 0.525, where
  // the old velocity would give 1.025.
  EXPECT_DOUBLE_EQ(TRANS[0], (0.1 - 2.0) * 0.25 + 1.0);
  EXPECT_DOUBLE_EQ(TRANS[2], (0.3 + 0.5) * 0.25 + 3.0);
  const std::vector<double> kept_v = {0.2, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
  const std::vector<double> got_v = {VELOS[1], VELOS[3], VELOS[4], VELOS[5],
                                     VELOS[6], VELOS[7], VELOS[8]};
  EXPECT_EQ(got_v, kept_v);
  // The -1.0 fill shows that a skipped unknown is not even reset to its TRANS0 value.
  for (int w : {1, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(TRANS[w], -1.0) << w;
}

// One reference norm for iteration 0 and one increment norm for iteration 1. A null row leaves the
// text of iteration 1 unchecked.
struct ConvCase {
  const char* name;
  double ref, norm, EPSTR;
  const char* ref_text;  // the reference norm as the rows show it
  int conv;
  const char* row;  // the row of iteration 1
};

TEST_F(SolidUpdate, ConvergenceRulesAndTheirReportRows) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The two absolute-rule cases share the increment 8.0e-7: against a reference of 5.0e-7 it
  // converges despite a ratio of 1.6, against 2.0e-6 the ratio 0.4 fails the tolerance. In the
  // last case NaN must win over the zero-reference rule.
  const std::vector<ConvCase> cases = {
      {"relative", 1.0, 1.0e-4, 1.0e-3, "1.0000D+00", kSolidConverged,
       "                    1 VTOT   1.0000D-04  1.0000D+00     1.0000D-04\n"},
      {"above the tolerance", 1.0, 2.0e-3, 1.0e-3, "1.0000D+00", kSolidNotConverged,
       "                    1 VTOT   2.0000D-03  1.0000D+00     2.0000D-03\n"},
      {"zero first solution", 0.0, 5.0, 1.0e-3, "0.0000D+00", kSolidConverged,
       "                    1 VTOT   5.0000D+00  0.0000D+00     0.0000D+00\n"},
      {"absolute rule", 5.0e-7, 8.0e-7, 1.0e-3, "5.0000D-07", kSolidConverged,
       "                    1 VTOT   8.0000D-07  5.0000D-07     1.6000D+00\n"},
      {"no absolute rule above 1e-6", 2.0e-6, 8.0e-7, 1.0e-3, "2.0000D-06", kSolidNotConverged,
       "                    1 VTOT   8.0000D-07  2.0000D-06     4.0000D-01\n"},
      {"not a number", 1.0, nan, 1.0e-3, "1.0000D+00", kSolidDiverged,
       "                    1 VTOT          NaN  1.0000D+00            NaN\n"},
      {"not a number, first solution zero", 0.0, nan, 1.0e-3, "0.0000D+00", kSolidDiverged,
       nullptr},
  };
  for (const ConvCase& c : cases) {
    SCOPED_TRACE(c.name);
    console_.str("");
    listing_.str("");
    // The squares of 0.6 and 0.8 add up to 1, so the norm of USOL is c.ref.
    const double USOL[2] = {0.6 * c.ref, 0.8 * c.ref};
    int CONV = 7;
    // Iteration 0 has no increment yet, hence the null X, and it reports not converged even when
    // the reference norm is 0.
    SOLCONV(USOL, nullptr, CONV, 0, c.EPSTR, 56, 3, 12, 2);
    EXPECT_EQ(CONV, kSolidNotConverged);
    const std::string head =
        "\n          STEP   ITER  DOF   UNBAL NORM     NORM     UNBAL NORM/NORM\n";
    const std::string row0 = "            12      0 VTOT   " + std::string(c.ref_text) + "  " +
                             c.ref_text + "     1.0000D+00\n";
    const double X[2] = {0.0, c.norm};
    SOLCONV(USOL, X, CONV, 1, c.EPSTR, 56, 3, 12, 2);
    EXPECT_EQ(CONV, c.conv);
    EXPECT_EQ(listing_.str().substr(0, head.size() + row0.size()), head + row0);
    EXPECT_EQ(console_.str(), listing_.str());
    if (c.row != nullptr) {
      // What follows the text of iteration 0 must be this row alone, so iteration 1 prints no
      // second heading.
      EXPECT_EQ(listing_.str().substr(head.size() + row0.size()), c.row);
    }
  }
}

TEST_F(SolidUpdate, DisplacementTableListsTheFlaggedNodes) {
  const int32_t ISOLF[3] = {1, 0, 1};
  // The nines belong to the unflagged node 2 and must stay out of the table; 123456.0 checks the
  // rounding to 1.2346D+05.
  const double TRANS[9] = {1.5e-3, -2.0, 0.0, 9.0, 9.0, 9.0, 123456.0, 0.0, -7.25e-12};
  const double VELOS[9] = {0.25, 0.0, -1.0, 9.0, 9.0, 9.0, 1.0, 2.0, 3.0};
  PRTSOLDISP(TRANS, VELOS, ISOLF, 3, 14, 3, 0.0375, 56);
  EXPECT_EQ(
      listing_.str(),
      "\n"
      " DISPLACEMENTS OF SOLID: STEP, TIME =     14     0.3750D-01\n"
      "NODE                     TRANSLATIONS                             VELOCITIES\n"
      "      1       1.5000D-03 -2.0000D+00  0.0000D+00       2.5000D-01  0.0000D+00 -1.0000D+00\n"
      "      3       1.2346D+05  0.0000D+00 -7.2500D-12       1.0000D+00  2.0000D+00  "
      "3.0000D+00\n");
  EXPECT_EQ(console_.str(), "");
}

}  // namespace
