#include "solid/motion2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "support/expect_stop.h"

using namespace zirf;

namespace {

constexpr double kPi = std::numbers::pi;

// Nodes of a small 2D mesh with everything the motions read and write.
struct Mesh {
  int NP = 0;
  std::vector<double> CORD, CCORD, VMESH, GNODE, ZADVR;
  std::vector<int32_t> ID;
  double TIME = 0.0, DT = 0.1, ANU = 0.01;
  int NSTAC = 0, KKORAK = 2, KSTART = 0;
  bool RESTART = false;

  explicit Mesh(const std::vector<std::pair<double, double>>& xy) : NP(int(xy.size())) {
    CORD.assign(3 * NP, 0.0);
    for (int n = 1; n <= NP; ++n) {
      XYZ(CORD.data(), 1, n) = xy[n - 1].first;
      XYZ(CORD.data(), 2, n) = xy[n - 1].second;
      XYZ(CORD.data(), 3, n) = 7.0;  // never touched
    }
    CCORD = CORD;
    VMESH.assign(3 * NP, -9.0);
    GNODE.assign(22 * NP, -5.0);
    ID.assign(11 * NP, 1);  // every velocity free
  }
  void fix_velocities(int n) { IDROW(ID.data(), 1, n) = IDROW(ID.data(), 2, n) = 0; }
  // A prescribed-value card for DOF kind K of node N (by time function 1).
  std::vector<int32_t> NZAD;
  void give(int n, int K) { NZAD.insert(NZAD.end(), {n, K, 1}); }
  Motion2DArgs args() {
    return Motion2DArgs{.GNODE = GNODE.data(),
                        .CORD = CORD.data(),
                        .CCORD = CCORD.data(),
                        .codes = VelocityCodes{ID.data(), kIdWords},
                        .TIME = TIME,
                        .NP = NP,
                        .VMESH = VMESH.data(),
                        .DT = DT,
                        .NSTAC = NSTAC,
                        .ZADVR = ZADVR.data(),
                        .ANU = ANU,
                        .KKORAK = KKORAK,
                        .RESTART = RESTART,
                        .KSTART = KSTART,
                        .NZAD = NZAD.data(),
                        .NUMZAD = static_cast<int>(NZAD.size() / 3)};
  }
  void run() {
    Motion2DArgs a = args();
    MOTION2D(a);
  }
  double X(int n) const { return XYZ(CCORD.data(), 1, n); }
  double Y(int n) const { return XYZ(CCORD.data(), 2, n); }
  double X0(int n) const { return XYZ(CORD.data(), 1, n); }
  double Y0(int n) const { return XYZ(CORD.data(), 2, n); }
  double WX(int n) const { return XYZ(VMESH.data(), 1, n); }
  double WY(int n) const { return XYZ(VMESH.data(), 2, n); }
  double VX(int n) { return CURVAL(GNODE.data(), 1, n); }
  double VY(int n) { return CURVAL(GNODE.data(), 2, n); }
};

// A 3 x 4 grid of points at x = 1, 2, 3 and y = 0..3.
std::vector<std::pair<double, double>> grid() {
  std::vector<std::pair<double, double>> p;
  for (int j = 0; j < 4; ++j)
    for (int i = 1; i <= 3; ++i) p.push_back({double(i), double(j)});
  return p;
}

class Motion2D : public ::testing::Test {
 protected:
  void SetUp() override { reset_records(); }
  void TearDown() override { reset_records(); }
};

double amplitude(double V) {
  const double c = std::cbrt(1.0 + V);
  return (c - 1.0) / (c + 1.0);
}

TEST_F(Motion2D, CodesWithoutMotionWriteNothing) {
  for (const int code : {0, 4}) {
    reset_records();
    MOVBND.MOTCODE = code;
    MOVBND.MOTPER = 1.0;
    MOVBND.MOTVOL = 0.5;
    Mesh m(grid());
    const Mesh before = m;
    m.run();
    EXPECT_EQ(m.CCORD, before.CCORD) << code;
    EXPECT_EQ(m.VMESH, before.VMESH) << code;
    EXPECT_EQ(m.GNODE, before.GNODE) << code;
  }
}

// The positions of the law at the time and, as mesh velocity, the law's
// displacement over the step, in steady steps as in time.
TEST_F(Motion2D, ScalingModesAboutTheFixedPoint) {
  const double T = 2.0, V = 0.3, a = amplitude(V);
  auto f = [&](double t) { return 1.0 + a * std::sin(2 * kPi * (t - T / 4) / T); };
  struct Case {
    int MODSCL;
    double t;
    bool x, y;  // coordinates that move
  };
  for (const int NSTAC : {0, 1})
    for (const Case c :
         {Case{0, 0.0, true, true}, Case{0, T / 2, true, true}, Case{1, T / 2, true, false},
          Case{2, T / 2, false, true}, Case{2, 0.3, false, true}, Case{7, T / 2, false, false}}) {
      SCOPED_TRACE(::testing::Message()
                   << "mode " << c.MODSCL << ", t " << c.t << ", NSTAC " << NSTAC);
      reset_records();
      MOVBND.MOTCODE = 1;
      MOVBND.MOTPER = T;
      MOVBND.MOTVOL = V;
      MOVBND.MOTI8 = c.MODSCL;
      Mesh m(grid());
      m.TIME = c.t;
      m.NSTAC = NSTAC;
      m.run();
      const double rate = (f(c.t) - f(c.t - m.DT)) / m.DT;
      for (int n = 1; n <= m.NP; ++n) {
        const double ax = m.X0(n) + 0.0215, ay = m.Y0(n);
        EXPECT_NEAR(m.X(n), c.x ? ax * f(c.t) - 0.0215 : m.X0(n), 1e-14);
        EXPECT_NEAR(m.Y(n), c.y ? ay * f(c.t) : m.Y0(n), 1e-14);
        EXPECT_NEAR(m.WX(n), c.x ? ax * rate : 0.0, 1e-12);
        EXPECT_NEAR(m.WY(n), c.y ? ay * rate : 0.0, 1e-12);
        EXPECT_EQ(XYZ(m.CCORD.data(), 3, n), 7.0);
      }
    }
}

TEST_F(Motion2D, TabulatedInflowWritesTheFirstAndTheLastButOneNodes) {
  MOVBND.MOTCODE = 1;
  MOVBND.MOTPER = 4.0;
  MOVBND.MOTI7 = 1;
  MOVBND.MOTI4 = 3;
  Mesh m(grid());
  m.ZADVR = {1.0, 2.0, 3.0};
  m.TIME = 0.5;
  const Mesh before = m;
  m.run();
  const double s = std::sin(2 * kPi * 0.5 / 4.0);
  const int NP = m.NP;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ(m.VY(i), i * s);
    EXPECT_DOUBLE_EQ(m.VY(NP - 4 + i), i * s);
  }
  EXPECT_EQ(m.VY(NP), -5.0);
  EXPECT_EQ(m.CCORD, before.CCORD);
  EXPECT_EQ(m.VMESH, before.VMESH);
}

TEST_F(Motion2D, CyclicWallRampsInAndOutOverOneHundredSteps) {
  MOVBND.MOTCODE = 11;
  // Node 3 is the first with both velocities prescribed: groups of 3 nodes,
  // wall nodes 3, 6, 9, 12. The mesh velocity is the law's displacement over
  // the step, whatever positions the mesh stood at (here x = 0.5); a restart
  // KSTART steps into the law goes on at its step KSTART + KKORAK.
  struct Case {
    int step, KSTART;
    double scale;  // position / X0
    double speed;  // wall velocity in units of 0.4 X0 / (20 DT)
    double mesh;   // mesh velocity in the same units
  };
  for (const Case c :
       {Case{1, 0, 0.98, -1.0, -1.0}, Case{100, 0, 1.0, -1.0, 0.0}, Case{10, 0, 0.8, -1.0, -1.0},
        Case{20, 0, 0.6, -1.0, -1.0}, Case{21, 0, 0.62, 1.0, 1.0}, Case{30, 0, 0.8, 1.0, 1.0},
        Case{40, 0, 1.0, 1.0, 1.0}, Case{41, 0, 1.0, -0.10000000149011612, 0.0},
        Case{99, 0, 1.0, -0.10000000149011612, 0.0}, Case{6, 95, 0.98, -1.0, -1.0},
        Case{1, 20, 0.62, 1.0, 1.0}, Case{1, 40, 1.0, -0.10000000149011612, 0.0}}) {
    SCOPED_TRACE(::testing::Message() << "step " << c.step << ", KSTART " << c.KSTART);
    Mesh m(grid());
    m.fix_velocities(3);
    m.KKORAK = c.step;
    m.KSTART = c.KSTART;
    m.RESTART = c.KSTART > 0;
    for (int n = 1; n <= m.NP; ++n) XYZ(m.CCORD.data(), 1, n) = 0.5;
    m.run();
    for (int n = 1; n <= m.NP; ++n) {
      const double unit = 0.4 * m.X0(n) / 20.0 / m.DT;
      EXPECT_NEAR(m.X(n), c.scale * m.X0(n), 1e-14);
      EXPECT_EQ(m.Y(n), m.Y0(n));
      EXPECT_NEAR(m.WX(n), c.mesh * unit, 1e-12);
      EXPECT_EQ(m.WY(n), 0.0);
      if (n % 3 == 0) EXPECT_NEAR(m.VX(n), c.speed * unit, 1e-14) << " node " << n;
      else EXPECT_EQ(m.VX(n), -5.0);
    }
  }
}

// Under the split-step numbering the ID rows hold no velocity codes (all 0,
// so every node would look held); the cyclic wall reads the three words per
// node of that numbering instead and finds node 3 as its group size.
TEST_F(Motion2D, CyclicWallReadsTheSplitStepVelocityCodes) {
  MOVBND.MOTCODE = 11;
  Mesh m(grid());
  std::fill(m.ID.begin(), m.ID.end(), 0);
  std::vector<int32_t> IDSPL(3 * m.NP, 1);
  IDSPL[3 * 2] = IDSPL[3 * 2 + 1] = 0;
  m.KKORAK = 100;
  Motion2DArgs a = m.args();
  a.codes = VelocityCodes{IDSPL.data(), 3};
  MOTION2D(a);
  for (int n = 1; n <= m.NP; ++n) {
    if (n % 3 == 0) EXPECT_NEAR(m.VX(n), -0.4 * m.X0(n) / 20.0 / m.DT, 1e-14) << n;
    else EXPECT_EQ(m.VX(n), -5.0) << n;
  }
}

TEST_F(Motion2D, InflowLinesCarryAParabolaAlongTheirNormal) {
  // NBIN 4: line 1 is nodes 3..7 (NP 12), line 2 nodes 8..12; line 1 lies
  // on x = 0 from y = 0 to y = 4.
  std::vector<std::pair<double, double>> p(12, {5.0, 5.0});
  for (int i = 0; i <= 4; ++i) p[2 + i] = {0.0, 4.0 - i};
  MOVBND.MOTCODE = 3;
  MOVBND.MOTPER = 2.0;
  MOVBND.MOTI1 = 4;
  MOVBND.MOTD02 = 30.0;
  MOVBND.MOTD04 = 1.5;
  MOVBND.MOTD05 = 0.5;
  MOVBND.MOTD06 = 90.0;
  MOVBND.MOTD07 = 0.0;
  Mesh m(p);
  m.TIME = 0.25;
  const Mesh before = m;
  m.run();
  const double w = kPi, th = kPi / 6;
  // Interior nodes a = 4, 5, 6 at y = 3, 2, 1 (r = 0.5, 0, 0.5); b = 9, 10, 11.
  const double q[] = {0.75, 1.0, 0.75};
  for (int i = 0; i < 3; ++i) {
    const double U1 = 1.5 * q[i] * std::sin(w * 0.25 + kPi / 2);
    const double U2 = 0.5 * q[i] * std::sin(w * 0.25);
    EXPECT_NEAR(m.VX(4 + i), -U1 * std::sin(th), 1e-14);
    EXPECT_NEAR(m.VY(4 + i), -U1 * std::cos(th), 1e-14);
    EXPECT_NEAR(m.VX(9 + i), U2 * std::sin(th), 1e-14);
    EXPECT_NEAR(m.VY(9 + i), -U2 * std::cos(th), 1e-14);
  }
  for (int n : {1, 2, 3, 7, 8, 12}) EXPECT_EQ(m.VX(n), -5.0) << n;
  EXPECT_EQ(m.CCORD, before.CCORD);
  EXPECT_EQ(m.VMESH, before.VMESH);

  // One node per line writes nothing.
  MOVBND.MOTI1 = 1;
  Mesh one(p);
  one.run();
  EXPECT_EQ(one.GNODE, before.GNODE);
}

// Runs in a folder of its own holding "CONST.TXT" with TEXT (none when null).
class ArcWall : public Motion2D {
 protected:
  void SetUp() override {
    Motion2D::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("zirf_arcwall_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    set_console(&con);
  }
  void TearDown() override {
    set_console(nullptr);
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
    Motion2D::TearDown();
  }
  void constants(const char* text) { std::ofstream(dir / "CONST.TXT") << text; }
  std::filesystem::path dir, old;
  std::ostringstream con;
};

// Every node moves at the velocity of the law at the time of the step, and
// so does the mesh there, whatever the positions at the start of the step;
// the held node 1 is a wall with that velocity. A second call of the step
// (the motion runs before every assembly) writes the same positions, mesh
// velocity and wall velocities.
TEST_F(ArcWall, WithoutArcsEveryNodeScalesWithTheChannel) {
  constants("1.0\n2.0\n3.0\n4.0\n");
  MOVBND.MOTCODE = 5;
  MOVBND.MOTPER = 2.0;
  MOVBND.MOTVOL = 0.4;
  Mesh m(grid());
  m.fix_velocities(1);
  m.TIME = 0.3;
  m.run();
  const double a = amplitude(0.4), w = kPi;
  const double g = 1.0 + a * std::sin(w * 0.3), co = std::cos(w * 0.3);
  for (int n = 1; n <= m.NP; ++n) {
    EXPECT_NEAR(m.X(n), m.X0(n) * g, 1e-14);
    EXPECT_NEAR(m.Y(n), m.Y0(n) * g, 1e-14);
    EXPECT_NEAR(m.WX(n), m.X0(n) * a * w * co, 1e-14);
    EXPECT_NEAR(m.WY(n), m.Y0(n) * a * w * co, 1e-14);
  }
  EXPECT_EQ(m.VX(1), m.WX(1));
  EXPECT_EQ(m.VY(1), m.WY(1));
  EXPECT_EQ(m.VX(2), -5.0);
  const std::vector<double> x = m.CCORD, wmesh = m.VMESH, values = m.GNODE;
  m.run();
  EXPECT_EQ(m.CCORD, x);
  EXPECT_EQ(m.VMESH, wmesh);
  EXPECT_EQ(m.GNODE, values);
}

TEST_F(ArcWall, WallNodesOfAnArcFollowTheLawOfTheirClass) {
  constants("0.5 first\n2.0\n3.0\n4.0\nnot read\n");
  MOVBND.MOTCODE = 5;
  MOVBND.MOTPER = 1.0;
  MOVBND.MOTVOL = 0.2;
  MOVBND.MOTD12 = 1.0125;  // XWALL: the arc circle is about (1 + R, YARC0)
  MOVBND.MOTR = 0.5;
  MOVBND.MOTI5 = 1;
  MOVBND.MOTD18 = 2.0;
  // On the circle (class 1), on the line D = I + R beyond 2R (class 2), inside.
  Mesh m({{1.0, 2.0}, {2.5, 2.5}, {0.2, 0.3}});
  m.fix_velocities(1);
  m.fix_velocities(2);
  m.TIME = 0.1;
  m.run();
  const double w = 2 * kPi, a = amplitude(0.2), s = std::sin(w * 0.1), g = 1.0 + a * s;
  const double co = std::cos(w * 0.1);
  const double k1 = 0.5 * 1.0 + 2.0 / 1.0, k2 = 3.0 * 2.5 + 4.0 / 2.5;
  EXPECT_NEAR(m.X(1), 1.0 + a * 1.0125 * k1 * s, 1e-14);
  EXPECT_NEAR(m.X(2), 2.5 + a * 1.0125 * k2 * s, 1e-14);
  EXPECT_NEAR(m.X(3), 0.2 * g, 1e-14);
  EXPECT_NEAR(m.WX(1), a * 1.0125 * k1 * w * co, 1e-14);
  EXPECT_NEAR(m.WX(2), a * 1.0125 * k2 * w * co, 1e-14);
  EXPECT_NEAR(m.WX(3), 0.2 * a * w * co, 1e-14);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_NEAR(m.Y(n), m.Y0(n) * g, 1e-14);
    EXPECT_NEAR(m.WY(n), m.Y0(n) * a * w * co, 1e-14);
  }
  // The two walls move with their mesh.
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(m.VX(n), m.WX(n)) << n;
    EXPECT_EQ(m.VY(n), m.WY(n)) << n;
  }
}

TEST_F(ArcWall, AMissingOrShortConstantsFileStopsNamingFileAndLine) {
  MOVBND.MOTCODE = 5;
  MOVBND.MOTPER = 1.0;
  Mesh m(grid());
  zirf::testing::expect_stop([&] { m.run(); });
  EXPECT_NE(con.str().find("CONST.TXT"), std::string::npos) << con.str();
  con.str("");
  constants("1.0\n2.0\n3.0\n");
  zirf::testing::expect_stop([&] { m.run(); });
  EXPECT_NE(con.str().find("CONST.TXT, line 4"), std::string::npos) << con.str();
  con.str("");
  constants("1.0\n2.0\n\n4.0\n");
  zirf::testing::expect_stop([&] { m.run(); });
  EXPECT_NE(con.str().find("CONST.TXT, line 3"), std::string::npos) << con.str();
}

// Columns of NC + 1 nodes along x at y = 0 and y = 1, X0 = 0 .. 2.
Mesh columns(int NC) {
  std::vector<std::pair<double, double>> p;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i <= NC; ++i) p.push_back({2.0 * i / NC, double(j)});
  return Mesh(p);
}

TEST_F(Motion2D, GrowingColumnsStartSteadyThenStretchFromTheClockReset) {
  MOVBND.MOTCODE = 2;
  MOVBND.MOTI4 = 4;
  MOVBND.MOTD19 = 3.0;
  Mesh m = columns(4);
  const double growth = 3.0 * m.ANU;
  // Step 1: steady, the top velocity at both levels, nothing moves.
  m.KKORAK = 1;
  m.TIME = 0.1;
  const Mesh before = m;
  m.run();
  EXPECT_EQ(m.NSTAC, 1);
  EXPECT_EQ(m.CCORD, before.CCORD);
  for (int k : {5, 10}) {
    EXPECT_DOUBLE_EQ(m.VX(k), growth / 2.0);
    EXPECT_DOUBLE_EQ(PREVVAL(m.GNODE.data(), 1, k), growth / 2.0);
  }
  // Step 2: transient, the clock restarts at 0, so h = X0, and the surface
  // and its mesh move at dh/dt = D nu / h.
  m.KKORAK = 2;
  m.TIME = 0.2;
  m.run();
  EXPECT_EQ(m.NSTAC, 0);
  EXPECT_EQ(m.TIME, 0.0);
  EXPECT_DOUBLE_EQ(m.X(5), 2.0);
  EXPECT_DOUBLE_EQ(m.WX(5), growth / 2.0);
  // Step 3 at t = DT: h^2 = X0^2 + 2 D nu t; the nodes between follow, their
  // mesh velocity in proportion.
  m.KKORAK = 3;
  m.TIME = m.DT;
  m.run();
  const double h = std::sqrt(4.0 + 2.0 * growth * m.DT);
  for (int j : {0, 1}) {
    const int k = 5 * (j + 1);
    EXPECT_NEAR(m.X(k), h, 1e-14);
    EXPECT_NEAR(m.VX(k), growth / h, 1e-14);
    EXPECT_EQ(m.WX(k), m.VX(k));
    EXPECT_EQ(m.WY(k), 0.0);
    for (int pos = 2; pos <= 4; ++pos) {
      const int n = k - 5 + pos;
      EXPECT_NEAR(m.X(n), (pos - 1) * h / 4, 1e-14);
      EXPECT_NEAR(m.WX(n), (pos - 1) * growth / h / 4, 1e-14);
    }
    EXPECT_EQ(m.X(k - 4), 0.0);  // the bottom node stays
  }
}

// A restart's state lies past the steady first step and the clock reset: its
// first and second steps are steps in time on the clock of the state, the
// surface where the stretching puts it then, the first step's level 1 left
// as the state gave it.
TEST_F(Motion2D, GrowingColumnsOfARestartGoOnInTimeOnTheClockOfItsState) {
  MOVBND.MOTCODE = 2;
  MOVBND.MOTI4 = 4;
  MOVBND.MOTD19 = 3.0;
  for (const int step : {1, 2}) {
    SCOPED_TRACE(step);
    Mesh m = columns(4);
    m.RESTART = true;
    m.KKORAK = step;
    m.NSTAC = 1;
    m.TIME = 0.3;
    m.run();
    EXPECT_EQ(m.NSTAC, 0);
    EXPECT_EQ(m.TIME, 0.3);
    const double growth = 3.0 * m.ANU, h = std::sqrt(4.0 + 2.0 * growth * 0.3);
    for (int k : {5, 10}) {
      EXPECT_NEAR(m.X(k), h, 1e-14);
      EXPECT_NEAR(m.VX(k), growth / h, 1e-14);
      EXPECT_EQ(m.WX(k), m.VX(k));
      EXPECT_EQ(PREVVAL(m.GNODE.data(), 1, k), -5.0);
    }
  }
}

TEST_F(Motion2D, AColumnOnTheAxisIsSkippedFromTheFirstStep) {
  MOVBND.MOTCODE = 2;
  MOVBND.MOTI4 = 1;
  MOVBND.MOTD19 = 1.0;
  Mesh m({{0.0, 0.0}, {0.0, 1.0}, {0.0, 2.0}, {1.0, 2.0}});
  const Mesh before = m;
  for (int step : {1, 2, 3}) {
    m.KKORAK = step;
    m.TIME = 0.1 * step;
    m.run();
    EXPECT_EQ(m.VX(2), -5.0) << step;
    EXPECT_EQ(m.X(2), 0.0) << step;
    EXPECT_TRUE(std::isfinite(m.VX(4))) << step;
  }
  EXPECT_EQ(XYZ(m.VMESH.data(), 1, 2), -9.0);
}

// A second call in the same step writes the same positions and the same mesh
// velocity: the law's velocity at the time of the step, or its displacement
// over the step.
TEST_F(Motion2D, ASecondCallOfAStepGivesTheSameMeshVelocity) {
  struct Case {
    int code, MODSCL, step;
  };
  for (const Case c :
       {Case{1, 0, 3}, Case{1, 1, 3}, Case{1, 2, 3}, Case{2, 0, 3}, Case{11, 0, 7}}) {
    reset_records();
    MOVBND.MOTCODE = c.code;
    MOVBND.MOTPER = 1.0;
    MOVBND.MOTVOL = 0.5;
    MOVBND.MOTI8 = c.MODSCL;
    MOVBND.MOTI4 = 4;
    MOVBND.MOTD19 = 1.0;
    Mesh m = columns(4);
    m.fix_velocities(2);
    m.KKORAK = c.step;
    m.TIME = 0.37;
    m.run();
    const std::vector<double> x = m.CCORD, w = m.VMESH;
    EXPECT_NE(w, std::vector<double>(w.size(), 0.0));
    m.run();
    EXPECT_EQ(m.CCORD, x) << c.code;
    EXPECT_EQ(m.VMESH, w) << c.code;
  }
}

TEST_F(ArcWall, TheRoutinesOfOneCodeEqualTheirBranch) {
  constants("1.0\n2.0\n3.0\n4.0\n");
  struct Case {
    int code;
    std::function<void(Motion2DArgs&)> routine;
  };
  const std::vector<Case> cases = {
      {11, WALLCYC2D}, {2, SURFGROW2D}, {5, ARCWALL2D}, {3, [](Motion2DArgs& a) {
                                                           INFLOW2D(a.GNODE, a.CORD, a.TIME, a.NP);
                                                         }}};
  for (const Case& c : cases) {
    reset_records();
    MOVBND.MOTCODE = c.code;
    MOVBND.MOTPER = 1.5;
    MOVBND.MOTVOL = 0.3;
    MOVBND.MOTI1 = 3;
    MOVBND.MOTD04 = MOVBND.MOTD05 = 1.0;
    MOVBND.MOTI4 = 3;
    MOVBND.MOTD19 = 2.0;
    Mesh a = columns(3), b = columns(3);
    for (Mesh* m : {&a, &b}) {
      m->fix_velocities(2);
      m->KKORAK = 5;
      m->TIME = 0.4;
      m->NSTAC = 1;  // the branch is entered whatever NSTAC is
    }
    a.run();
    Motion2DArgs args = b.args();
    c.routine(args);
    EXPECT_EQ(a.CCORD, b.CCORD) << c.code;
    EXPECT_EQ(a.VMESH, b.VMESH) << c.code;
    EXPECT_EQ(a.GNODE, b.GNODE) << c.code;
  }
}

// The motions that give their walls the law's velocity give it only where no
// card prescribes that velocity: a card's value (here the -5 PRESVAL would
// have written) stays, component by component, and everything else is what
// the same mesh without the cards gets. Code 5 on held nodes, code 2 on the
// surface nodes at its steady first step (both levels) and later, code 11 on
// its wall nodes.
TEST(MotionOfGivenVelocities, KeepsTheCardsValuesAndMovesTheRest) {
  struct Case {
    const char* name;
    int code, step;
    std::function<Mesh()> mesh;              // the held nodes marked
    std::vector<std::pair<int, int>> given;  // node, DOF kind
  };
  auto constants = [] { std::ofstream("CONST.TXT") << "0.\n0.\n0.\n0.\n"; };
  const Case cases[] = {
      {"code 5: u of one held node, v of another",
       5,
       2,
       [] {
         Mesh m(grid());
         m.fix_velocities(1), m.fix_velocities(2), m.fix_velocities(12);
         return m;
       },
       {{1, 2}, {2, 1}}},
      {"code 2: the surface of one column, steady first step",
       2,
       1,
       [] { return columns(4); },
       {{5, 1}}},
      {"code 2: the surface of one column, in time", 2, 3, [] { return columns(4); }, {{10, 1}}},
      {"code 11: one wall node of three",
       11,
       5,
       [] {
         Mesh m(grid());
         m.fix_velocities(3);
         return m;
       },
       {{6, 1}}},
  };
  const std::filesystem::path here = std::filesystem::current_path();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zirf_given_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  constants();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    MOVBND.MOTCODE = c.code, MOVBND.MOTPER = 2.0, MOVBND.MOTVOL = 0.4;
    MOVBND.MOTI4 = 4, MOVBND.MOTD19 = 3.0;
    Mesh twin = c.mesh(), m = c.mesh();
    for (const auto& [n, K] : c.given) m.give(n, K);
    for (Mesh* x : {&twin, &m}) {
      x->KKORAK = c.step, x->TIME = 0.3;
      x->run();
    }
    EXPECT_EQ(m.CCORD, twin.CCORD);
    EXPECT_EQ(m.VMESH, twin.VMESH);
    for (int n = 1; n <= m.NP; ++n)
      for (int K = 1; K <= 2; ++K)
        for (int level = 1; level <= 2; ++level) {
          const double got =
              level == 1 ? PREVVAL(m.GNODE.data(), K, n) : CURVAL(m.GNODE.data(), K, n);
          const double law =
              level == 1 ? PREVVAL(twin.GNODE.data(), K, n) : CURVAL(twin.GNODE.data(), K, n);
          const bool given =
              std::find(c.given.begin(), c.given.end(), std::pair{n, K}) != c.given.end();
          if (!given) {
            EXPECT_EQ(got, law) << "node " << n << " kind " << K << " level " << level;
            continue;
          }
          EXPECT_EQ(got, -5.0) << "node " << n << " kind " << K << " level " << level;
          // Without the card the law writes the current level.
          if (level == 2) {
            EXPECT_NE(law, -5.0) << "node " << n << " kind " << K;
          }
        }
  }
  reset_records();
  std::filesystem::current_path(here);
  std::filesystem::remove_all(dir);
}

TEST(Dist2d, DistanceOfTwoPoints) { EXPECT_DOUBLE_EQ(DIST2D(1, 2, 4, 6), 5.0); }

}  // namespace
