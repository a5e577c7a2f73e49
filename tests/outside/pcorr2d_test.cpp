#include "outside/fluid_planar/pcorr2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fluid_planar/planar_model.h"
#include "solvers/skyline_nonsym.h"
#include "support/captured_output.h"
#include "support/expect_stop.h"
#include "support/fluid_material.h"
#include "support/text_search.h"

using namespace zirf;
using testsupport::occurrences;
using namespace zirf::planar_test;

namespace {

// The caller of the scheme: the grid, its per-component numbering, the
// scheme's tables and the step protocol.
struct PcorrCase {
  PlanarModel m;
  std::vector<int32_t> IPELEQ, MHT;
  std::vector<double> PELEM, DIAGM, PCPCOUP;
  int returns[3] = {};                // ISTEP after each of the three calls of the last step
  double predicted_divergence = 0.0;  // largest of the last step, before its correction

  PcorrCase(int NX, int NY, double LX, double LY) : m(make_grid(4, NX, NY, LX, LY)) {
    m.GUSM = 1.0;
    m.AMI = 0.1;
    m.DT = 0.5;
    m.NSTAC = 1;
    m.KKORAK = 2;
    m.ITER = 0;
    IPELEQ.resize(m.NET);
    for (int e = 1; e <= m.NET; ++e) IPELEQ[e - 1] = e;
    PELEM.assign(2 * m.NET, 0.0);
    DIAGM.assign(2 * m.NP, 0.0);
    PCPCOUP.assign(8 * m.NET, 0.0);
  }

  // Velocity components numbered each in its own column, no other equations.
  void number() {
    for (int K = 1; K <= 2; ++K) {
      int neq = 0;
      for (int n = 1; n <= m.NP; ++n) m.code(K, n) = m.code(K, n) == 0 ? ++neq : 0;
    }
    for (int n = 1; n <= m.NP; ++n)
      for (int K = 3; K <= 11; ++K) m.code(K, n) = 0;
    const int room = std::max(m.NP, m.NET);
    m.SKYA.assign(room * room, 0.0);
    m.SKYL.assign(room * room, 0.0);
    m.RHS.assign(room, 0.0);
    m.MAXA.assign(room + 1, 0);
    MHT.assign(room + 1, 0);
    m.NDES = 16;
    m.SKE.assign(16 * 16, 0.0);
  }

  PCORRTABLES tables() {
    const int room = static_cast<int>(m.RHS.size());
    return PCORRTABLES{IPELEQ.data(), PELEM.data(),
                       DIAGM.data(),  PCPCOUP.data(),
                       MHT.data(),    static_cast<int64_t>(m.SKYA.size()),
                       room};
  }

  void call(int& ISTEP) {
    LOOPARGS2D L = make_args(m);
    PCORR2D(L, m.VMESH.data(), 0, tables(), ISTEP);
  }

  void solve_component(int K) {
    int neq = 0;
    for (int n = 1; n <= m.NP; ++n) neq += m.code(K, n) != 0;
    UACTCL(m.SKYA.data(), m.SKYL.data(), m.RHS.data(), m.MAXA.data(), neq, 1);
    UACTCL(m.SKYA.data(), m.SKYL.data(), m.RHS.data(), m.MAXA.data(), neq, 2);
    for (int n = 1; n <= m.NP; ++n)
      if (const int k = m.code(K, n); k != 0) m.cur(K, n) = m.RHS[k - 1];
  }

  double element_divergence(int e) const {
    const double* B = &PCPCOUP[8 * (e - 1)];
    double d = 0.0;
    for (int a = 0; a < 4; ++a) {
      const int n = m.NEL[5 * (e - 1) + a];
      d += B[a] * CURVAL(m.GNODE.data(), 1, n) + B[4 + a] * CURVAL(m.GNODE.data(), 2, n);
    }
    return d;
  }

  void step() {
    for (int n = 1; n <= m.NP; ++n)
      for (int K = 1; K <= 2; ++K) m.prev(K, n) = m.cur(K, n);
    int ISTEP = 0;
    call(ISTEP);
    returns[0] = ISTEP;
    solve_component(1);
    ISTEP = 2;
    call(ISTEP);
    returns[1] = ISTEP;
    solve_component(2);
    predicted_divergence = 0.0;
    for (int e = 1; e <= m.NET; ++e)
      predicted_divergence = std::max(predicted_divergence, std::abs(element_divergence(e)));
    ISTEP = 3;
    call(ISTEP);
    returns[2] = ISTEP;
  }
};

bool wall(double, double y, double H) { return near(y, 0.0) || near(y, H); }

// Channel of length 3 and height 1: parabolic inflow at x = 0, no-slip walls,
// open outlet.
void channel(PlanarModel& m, const std::function<double(double, double)>& inflow) {
  const double H = 1.0;
  auto zero = [](double, double) { return 0.0; };
  prescribe(
      m, 1, [&](double x, double y) { return wall(x, y, H); }, zero);
  prescribe(
      m, 1, [](double x, double) { return near(x, 0.0); }, inflow);
  prescribe(
      m, 2, [&](double x, double y) { return wall(x, y, H) || near(x, 0.0); }, zero);
}

double poiseuille(double, double y) { return 4.0 * y * (1.0 - y); }

class Pcorr2dTest : public testsupport::CapturedOutput {};

// One step of the calling protocol on a 3 x 2 channel with the pressure of
// element 2 taken out: the returns, the prediction halfway between the solved
// value and the previous pressure, the traces, and the state left behind.
TEST_F(Pcorr2dTest, OneStepFollowsTheCallingProtocol) {
  PcorrCase c(3, 2, 3.0, 1.0);
  channel(c.m, poiseuille);
  c.number();
  for (int e = 1; e <= c.m.NET; ++e) c.PELEM[2 * (e - 1)] = c.PELEM[2 * (e - 1) + 1] = 1.0;
  c.IPELEQ[1] = 0;
  const std::vector<double> before(c.m.GNODE);

  int ISTEP = 0;
  c.call(ISTEP);
  ASSERT_EQ(ISTEP, 1);
  // The solved values of the prediction are the "RESE=" line.
  const std::string rese = listing.str().substr(listing.str().find("RESE="));
  std::string text = rese.substr(5);
  std::replace(text.begin(), text.end(), 'D', 'E');
  std::istringstream in(text);
  std::vector<double> x(c.m.NET);
  for (double& v : x) in >> v;
  ASSERT_TRUE(in) << rese;
  for (int e = 1; e <= c.m.NET; ++e) {
    const double expected = e == 2 ? 1.0 : (x[e - 1] + 1.0) * 0.5;
    // The listing holds ten digits of the solution.
    EXPECT_NEAR(c.PELEM[2 * (e - 1) + 1], expected, 1.0E-9 * std::abs(expected)) << "element " << e;
    EXPECT_EQ(c.PELEM[2 * (e - 1)], 1.0);
  }
  EXPECT_EQ(occurrences(listing.str(), "PRITIS 1,2= "), c.m.NET);
  for (int n = 1; n <= c.m.NP; ++n) EXPECT_EQ(c.m.code(4, n), 0) << "node " << n;
  // Fixed velocities got no equation and keep their values; D is the same
  // for both components.
  for (int n = 1; n <= c.m.NP; ++n) {
    EXPECT_EQ(c.DIAGM[2 * (n - 1)], c.DIAGM[2 * (n - 1) + 1]) << "node " << n;
    EXPECT_GT(c.DIAGM[2 * (n - 1)], 0.0);
  }

  c.solve_component(1);
  ISTEP = 2;
  c.call(ISTEP);
  EXPECT_EQ(ISTEP, 2);
  c.solve_component(2);
  const std::vector<double> p2(c.PELEM);
  listing.str("");
  ISTEP = 3;
  c.call(ISTEP);
  EXPECT_EQ(ISTEP, 5);
  // Element 2 has no pressure equation: neither level changes, no line.
  EXPECT_EQ(occurrences(listing.str(), "PRITIS 1,2= "), c.m.NET - 1);
  int free_u = 0;
  for (int n = 1; n <= c.m.NP; ++n) free_u += c.m.code(1, n) != 0;
  EXPECT_EQ(occurrences(listing.str(), "I, GNODE(2,1,I)= "), free_u);
  EXPECT_EQ(c.PELEM[2], p2[3]);
  for (int e = 1; e <= c.m.NET; ++e) EXPECT_EQ(c.PELEM[2 * (e - 1)], c.PELEM[2 * (e - 1) + 1]);
  for (int n = 1; n <= c.m.NP; ++n) {
    EXPECT_EQ(c.m.code(4, n), 0);
    for (int K = 1; K <= 2; ++K)
      if (c.m.code(K, n) == 0) {
        EXPECT_EQ(c.m.cur(K, n), CURVAL(before.data(), K, n)) << "node " << n << " kind " << K;
      }
  }
}

// A uniform stream through the channel (walls slip: only v fixed on them) is
// a steady flow of the scheme: every step keeps it to round-off.
TEST_F(Pcorr2dTest, UniformFlowIsKept) {
  PcorrCase c(4, 2, 3.0, 1.0);
  auto one = [](double, double) { return 1.0; };
  auto zero = [](double, double) { return 0.0; };
  prescribe(
      c.m, 1, [](double x, double) { return near(x, 0.0); }, one);
  prescribe(
      c.m, 2, [](double x, double y) { return near(x, 0.0) || wall(x, y, 1.0); }, zero);
  for (int n = 1; n <= c.m.NP; ++n) c.m.cur(1, n) = 1.0;
  c.number();
  for (int s = 0; s < 5; ++s) c.step();
  for (int n = 1; n <= c.m.NP; ++n) {
    EXPECT_NEAR(c.m.cur(1, n), 1.0, 1.0E-12) << "node " << n;
    EXPECT_NEAR(c.m.cur(2, n), 0.0, 1.0E-12) << "node " << n;
  }
  for (int e = 1; e <= c.m.NET; ++e) EXPECT_NEAR(c.PELEM[2 * e - 1], 0.0, 1.0E-12);
}

// Started from rest, the channel flow settles: the divergence of the
// momentum sub-steps' velocities falls, and the velocities approach those of
// the coupled loop (penalty form, whose one-point pressure is the scheme's
// element pressure).
TEST_F(Pcorr2dTest, ChannelFlowApproachesTheCoupledSolution) {
  PcorrCase c(6, 4, 3.0, 1.0);
  channel(c.m, poiseuille);
  c.number();
  c.step();
  const double first = c.predicted_divergence;
  for (int s = 1; s < 200; ++s) c.step();
  ASSERT_GT(first, 0.0);
  EXPECT_LT(c.predicted_divergence, first / 100.0) << first;
  // The corrected velocities are free of divergence element by element.
  for (int e = 1; e <= c.m.NET; ++e) EXPECT_NEAR(c.element_divergence(e), 0.0, 1.0E-12) << e;

  testsupport::set_fluid_material(1, 1.0, 0.1, 0.0, 0.0);
  PlanarModel r = make_grid(4, 6, 4, 3.0, 1.0);
  r.PENALT = 1.0E6;
  channel(r, poiseuille);
  prescribe(
      r, 4, [](double, double) { return true; }, [](double, double) { return 0.0; });
  prescribe(
      r, 5, [](double, double) { return true; }, [](double, double) { return 0.0; });
  number_equations(r);
  solve(r, false, 30, 1.0E-11);
  double umax = 0.0, err = 0.0;
  for (int n = 1; n <= r.NP; ++n)
    for (int K = 1; K <= 2; ++K) {
      umax = std::max(umax, std::abs(r.cur(K, n)));
      err = std::max(err, std::abs(r.cur(K, n) - c.m.cur(K, n)));
    }
  EXPECT_LT(err, 1.0E-4 * umax);
}

// Elements of more than four nodes are refused.
TEST_F(Pcorr2dTest, NineNodeElementsAreRefused) {
  PlanarModel m = make_grid(9, 1, 1, 1.0, 1.0);
  std::vector<int32_t> I(1, 1), H(m.NP + 1);
  std::vector<double> P(2), D(2 * m.NP), B(8);
  m.RHS.assign(m.NP, 0.0);
  LOOPARGS2D L = make_args(m);
  int ISTEP = 0;
  zirf::testing::expect_stop([&] {
    PCORR2D(L, nullptr, 0, {I.data(), P.data(), D.data(), B.data(), H.data(), 0, 0}, ISTEP);
  });
  EXPECT_NE(screen.str().find("4 NODES ONLY"), std::string::npos);
}

}  // namespace
