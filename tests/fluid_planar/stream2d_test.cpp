#include "fluid_planar/stream2d.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/channels.h"
#include "common/run_stop.h"
#include "fluid_planar/planar_model.h"

using namespace zirf;
using namespace zirf::planar_test;

namespace {

constexpr int kTop = 1001;
constexpr int kLeftWords = 100000;

class Stream2dTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    ILANG = 1;  // English, as the input phase leaves it
    A.allocate(1 << 20);
    set_console(&console_text);
    attach_output(59, graphics);
  }
  void TearDown() override {
    set_console(nullptr);
    close_chan(59);
    A.release();
  }

  // Runs the pass on the model's current velocities from the word kTop on,
  // in space that still holds what a flow system left there (words of all
  // bits set: NaNs as reals), within LIMIT words.
  void run(PlanarModel& m, int INDSC = 0, int KKORAK = 3, double TIME = 1.5, int LIMIT = 0) {
    for (int w = kTop; w < kTop + kLeftWords; ++w) A.word(w) = -1;
    STREAM2D(A, m.GNODE.data(), m.CCORD.data(), m.NEL.data(), m.N, m.NET, kTop, m.NP,
             LIMIT > 0 ? LIMIT : static_cast<int>(A.size()), heading, KKORAK, TIME, INDSC, m.INDAX);
  }

  std::ostringstream console_text, graphics;
  std::string heading = std::string("CHANNEL FLOW") + std::string(118, ' ');
};

double psi(PlanarModel& m, int n) { return m.cur(6, n); }

// Uniform flow u = U: psi = -U y + c, zero at the last node; the previous
// level of kind 6 is not touched.
TEST_F(Stream2dTest, UniformFlowGivesALinearStreamFunction) {
  const double U = 1.5, LY = 2.0;
  PlanarModel m = make_grid(4, 3, 2, 3.0, LY);
  m.CCORD[3 * (m.node(1, 1) - 1)] += 0.2;  // a distorted interior node
  for (int n = 1; n <= m.NP; ++n) {
    m.cur(1, n) = U;
    m.prev(6, n) = 9.0;
  }
  run(m);
  EXPECT_EQ(psi(m, m.NP), 0.0);
  for (int n = 1; n <= m.NP; ++n) {
    EXPECT_NEAR(psi(m, n), U * (LY - m.y(n)), 1.0E-10) << "node " << n;
    EXPECT_EQ(m.prev(6, n), 9.0);
  }
  EXPECT_NE(console_text.str().find(" ITER_S=            0\n"), std::string::npos);
  EXPECT_NE(console_text.str().find("          NORM (  0) / NORM ( 0 )  =   1.0000D+00"),
            std::string::npos);
}

// The pass takes exactly the words that stream_top counts for it: one word
// less stops the run with the out-of-memory lines.
TEST_F(Stream2dTest, TakesTheWordsTheSizingCounts) {
  const double U = 0.7, LY = 1.0;
  PlanarModel m = make_grid(9, 4, 3, 2.0, LY);
  for (int n = 1; n <= m.NP; ++n) m.cur(1, n) = U;
  const StreamSystem s = stream_system(m.NEL.data(), m.NET, m.N, m.NP);
  EXPECT_EQ(s.NEQ, m.NP - 1);
  const int64_t top = stream_top(kTop, s);
  ASSERT_LT(top, kTop + kLeftWords);
  EXPECT_EQ(top - kTop, 2 * int64_t{s.NWK} + 4 * int64_t{s.NEQ});
  run(m, 1, 3, 1.5, static_cast<int>(top));
  for (int n = 1; n <= m.NP; ++n)
    EXPECT_NEAR(psi(m, n), U * (LY - m.y(n)), 1.0E-10) << "node " << n;
  std::ostringstream listing;
  attach_output(kListingChannel, listing);
  try {
    run(m, 1, 3, 1.5, static_cast<int>(top - 1));
    ADD_FAILURE() << "the pass ran in one word less than it takes";
  } catch (const RunStop& stop) {
    EXPECT_EQ(stop.status, kStopFailure);
  }
  close_chan(kListingChannel);
  EXPECT_NE(listing.str().find("IT IS NEED MEMORY MORE THEN:"), std::string::npos);
}

// The norm report of psi speaks the language of the iteration reports: ILANG
// 1 English, 0 Serbian, other values nothing beyond the "ITER_S= " line.
TEST_F(Stream2dTest, NormReportFollowsTheLanguageSwitch) {
  PlanarModel m = make_grid(4, 2, 1, 2.0, 1.0);
  for (int n = 1; n <= m.NP; ++n) m.cur(1, n) = 1.0;
  const std::string iter = " ITER_S=            0\n";
  struct Case {
    int ilang;
    std::string report;
  };
  const Case cases[] = {
      {1, "\n      ITERATION =     0     NORM   =   "},
      {0, "\n      ITERACIJA =     0     NORMA  =   "},
      {2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ilang);
    console_text.str("");
    ILANG = c.ilang;
    run(m);
    const std::string text = console_text.str();
    EXPECT_EQ(text.rfind(iter + c.report, 0), 0u) << text;
    if (c.ilang == 2) {
      EXPECT_EQ(text, iter);
    } else if (c.ilang == 0) {
      EXPECT_EQ(text.find("ITERATION"), std::string::npos) << text;
    }
  }
}

// Poiseuille flow: u = -dpsi/dy, so psi falls across the channel by the flow
// rate (2/3) Umax H, and each wall is a streamline.
TEST_F(Stream2dTest, PoiseuilleFlowRateIsTheDropOfPsiAcrossTheChannel) {
  const double H = 1.0, umax = 1.2;
  PlanarModel m = make_grid(9, 2, 3, 2.0, H);
  for (int n = 1; n <= m.NP; ++n) m.cur(1, n) = 4.0 * umax * m.y(n) * (H - m.y(n)) / (H * H);
  run(m);
  const double Q = 2.0 / 3.0 * umax * H;
  for (int i = 0; i < m.PX; ++i) {
    EXPECT_NEAR(psi(m, m.node(i, m.PY - 1)) - psi(m, m.node(i, 0)), -Q, 1.0E-3 * Q) << i;
    EXPECT_NEAR(psi(m, m.node(i, 0)), psi(m, m.node(0, 0)), 1.0E-3 * Q) << i;
  }
}

// Axisymmetric uniform axial flow v = V: the Stokes stream function
// V r^2 / 2 (+ c), quadratic and so exact on 9-node elements.
TEST_F(Stream2dTest, AxisymmetricStreamFunctionIsStokes) {
  const double V = 0.8, R = 1.0;
  PlanarModel m = make_grid(9, 2, 1, R, 1.5);
  m.INDAX = 1;
  for (int n = 1; n <= m.NP; ++n) m.cur(2, n) = V;
  run(m);
  for (int n = 1; n <= m.NP; ++n)
    EXPECT_NEAR(psi(m, n), V * (m.x(n) * m.x(n) - R * R) / 2.0, 1.0E-6) << "node " << n;
}

// The dataset in the graphics file, byte for byte, for a fluid at rest (psi
// 0 everywhere, and then no norm report); with INDSC 1 the file gets nothing
// while kind 6 is still written.
TEST_F(Stream2dTest, DatasetOfTheGraphicsFile) {
  PlanarModel m = make_grid(4, 1, 1, 1.0, 1.0);
  for (int n = 1; n <= m.NP; ++n) m.cur(6, n) = 5.0;
  run(m, 0, 3, 1.5);
  std::string expected = "    -1\n    55\n" + heading.substr(0, 80) +
                         "\n NODAL STREAMLINES\n DATE\n EMPTY\n LOAD CASE         3\n"
                         "         2         1         1        35         2         1\n"
                         "         1         1         3         3\n  1.50000E+00\n";
  for (int n = 1; n <= 4; ++n) expected += "         " + std::to_string(n) + "\n  0.00000E+00\n";
  expected += "    -1\n";
  EXPECT_EQ(graphics.str(), expected);
  EXPECT_EQ(console_text.str(), " ITER_S=            0\n");
  for (int n = 1; n <= m.NP; ++n) EXPECT_EQ(psi(m, n), 0.0);

  graphics.str("");
  for (int n = 1; n <= m.NP; ++n) m.cur(1, n) = 1.0;
  run(m, 1);
  EXPECT_EQ(graphics.str(), "");
  EXPECT_NEAR(psi(m, 1), 1.0, 1.0E-12);  // psi = 1 - y
  EXPECT_NEAR(psi(m, 3), 0.0, 1.0E-12);
}

}  // namespace
