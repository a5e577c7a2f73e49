#include "solvers/convergence_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "common/records.h"

using namespace zirf;

namespace {

// Console and channel 99 captured for one test.
struct Capture {
  std::ostringstream con, ch99;
  Capture() {
    set_console(&con);
    attach_output(99, ch99);
  }
  ~Capture() {
    set_console(nullptr);
    close_chan(99);
  }
};

// Two nodes; kind 4 has equations 1 and 2, kind 1 equation 3, the other kinds none.
struct Fixture {
  std::vector<int32_t> id = std::vector<int32_t>(22, 0);
  Fixture() {
    IDROW(id.data(), 4, 1) = 1;
    IDROW(id.data(), 4, 2) = 2;
    IDROW(id.data(), 1, 2) = 3;
  }
};

const char* kEnglishReport =
    "\n"
    "      ITERATION =     3     NORM   =   1.0000D+00\n"
    "          NORM (  3) / NORM ( 0 )  =   5.0000D-01\n";
const char* kSerbianReport =
    "\n"
    "      ITERACIJA =     3     NORMA  =   1.0000D+00\n"
    "        NORMA (  3) / NORMA ( 0 )  =   5.0000D-01\n";

TEST(Convchk, BoundaryCaseOfTheTwoTests) {
  // norm(U) = 2 over kind 4, norm(X) = 1, tolerance 0.5: the coupled test
  // passes on equality, the segregated one needs a strictly smaller ratio.
  Fixture f;
  const double U[] = {2.0, 0.0, 9.0}, X[] = {0.0, 1.0, 9.0};
  Capture c;
  int flag = -7;
  ILANG = 1;
  CONVCHK(U, X, flag, 4, f.id.data(), 3, 2, 0.5, 11);
  EXPECT_EQ(flag, kConverged);
  EXPECT_EQ(c.con.str(), kEnglishReport);
  ILANG = 1;
  CONVCHKR(U, X, flag, 4, f.id.data(), 3, 2, 0.5, 11, 0.0);
  EXPECT_EQ(flag, kNotConverged);
  EXPECT_EQ(c.ch99.str(), kEnglishReport);
  EXPECT_EQ(c.con.str(), std::string(kEnglishReport) + kEnglishReport);
  // Tolerance just above the ratio: now both pass.
  ILANG = 2;
  CONVCHKR(U, X, flag, 4, f.id.data(), 3, 2, 0.5000001, 11, 0.0);
  EXPECT_EQ(flag, kConverged);
}

TEST(Convchk, LanguageSelectsTextsAndChannels) {
  Fixture f;
  const double U[] = {2.0, 0.0, 0.0}, X[] = {0.0, 1.0, 0.0};
  int flag = 0;
  {
    Capture c;
    ILANG = 0;
    CONVCHK(U, X, flag, 4, f.id.data(), 3, 2, 0.1, 11);
    EXPECT_EQ(c.con.str(), kSerbianReport);
  }
  {
    Capture c;
    ILANG = 0;
    CONVCHKR(U, X, flag, 4, f.id.data(), 3, 2, 0.1, 11, 0.0);
    EXPECT_EQ(c.con.str(), "");
    EXPECT_EQ(c.ch99.str(), kSerbianReport);
  }
  {
    Capture c;
    ILANG = 2;
    CONVCHK(U, X, flag, 4, f.id.data(), 3, 2, 0.1, 11);
    EXPECT_EQ(flag, kNotConverged);
    ILANG = 2;
    CONVCHKR(U, X, flag, 4, f.id.data(), 3, 2, 0.1, 11, 0.0);
    EXPECT_EQ(flag, kNotConverged);
    EXPECT_EQ(c.con.str() + c.ch99.str(), "");
  }
}

TEST(Convchk, RelaxationScalesTheSolution) {
  // With the factor 0.999 of the segregated update, X enters as 0.001 X.
  Fixture f;
  const double U[] = {1.0, 0.0, 0.0}, X[] = {0.0, 20.0, 0.0};
  Capture c;
  int flag = 0;
  ILANG = 2;
  CONVCHKR(U, X, flag, 4, f.id.data(), 0, 2, 0.03, 11, 0.999);
  EXPECT_EQ(flag, kConverged);  // ratio 0.02
  ILANG = 2;
  CONVCHKR(U, X, flag, 4, f.id.data(), 0, 2, 0.01, 11, 0.999);
  EXPECT_EQ(flag, kNotConverged);
}

// The change of a segregated step is rooted however small it is: 1e-6 against
// values of norm 1 is a ratio of 1e-6, not of 1e-12 (its unrooted square).
TEST(Convchk, SegregatedChangeIsRootedHoweverSmall) {
  Fixture f;
  const double U[] = {1.0, 0.0, 0.0}, X[] = {0.0, 1.0e-3, 0.0};
  Capture c;
  int flag = 0;
  ILANG = 2;
  CONVCHKR(U, X, flag, 4, f.id.data(), 0, 2, 1.0e-8, 11, 0.999);
  EXPECT_EQ(flag, kNotConverged);
  ILANG = 2;
  CONVCHKR(U, X, flag, 4, f.id.data(), 0, 2, 1.1e-6, 11, 0.999);
  EXPECT_EQ(flag, kConverged);
}

TEST(Convchk, SmallOrEmptyIterationVectorPassesSilently) {
  Fixture f;
  struct Case {
    int kind;
    double u1;
  };
  // Kind 5 has no equations; a sum of squares of 4.0E-11 is its own norm.
  const Case cases[] = {{5, 3.0}, {4, std::sqrt(4.0E-11)}};
  for (const auto& k : cases) {
    const double U[] = {k.u1, 0.0, 0.0}, X[] = {1.0, 1.0, 1.0};
    Capture c;
    int flag = 0;
    ILANG = 1;
    CONVCHK(U, X, flag, k.kind, f.id.data(), 1, 2, 1e-3, 11);
    EXPECT_EQ(flag, kConverged);
    flag = 0;
    ILANG = 1;
    CONVCHKR(U, X, flag, k.kind, f.id.data(), 1, 2, 1e-3, 11, 0.0);
    EXPECT_EQ(flag, kConverged);
    EXPECT_EQ(c.con.str() + c.ch99.str(), "");
  }
}

TEST(Convchk, NotANumberIsDivergence) {
  Fixture f;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double u1, x2;
  };
  // NaN in the solution, in the iteration vector, with a tiny U, and overflow.
  const Case cases[] = {{1.0, nan}, {nan, 1.0}, {0.0, nan}, {1.0, inf}, {inf, 1.0}};
  for (const auto& k : cases) {
    const double U[] = {k.u1, 0.0, 0.0}, X[] = {0.0, k.x2, 0.0};
    Capture c;
    int flag = 0;
    ILANG = 2;
    CONVCHK(U, X, flag, 4, f.id.data(), 1, 2, 1e-3, 11);
    EXPECT_EQ(flag, kDiverged) << k.u1 << " " << k.x2;
    flag = 0;
    ILANG = 2;
    CONVCHKR(U, X, flag, 4, f.id.data(), 1, 2, 1e-3, 11, 0.0);
    EXPECT_EQ(flag, kDiverged) << k.u1 << " " << k.x2;
  }
}

}  // namespace
