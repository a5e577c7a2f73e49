
#include "outside/tools/bezier_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "solvers/scratch_dir.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

constexpr int kLog = 70;

// Nodes with their coordinates and current velocities; element rows of 8
// node words and a domain word.
struct LineMesh {
  std::vector<double> cord, gnode;
  std::vector<int32_t> nel;
  int np;
  explicit LineMesh(int n) : cord(3 * n), gnode(22 * n), np(n) {
    for (int i = 1; i <= n; ++i) {
      // A bent line, so that smoothing moves its nodes.
      cord[3 * (i - 1)] = i;
      cord[3 * (i - 1) + 1] = (i % 3) * 0.5;
      cord[3 * (i - 1) + 2] = 0.1 * i * i;
      set_speed(i, 1.0);
    }
  }
  void set_speed(int node, double v) { gnode[22 * (node - 1) + 1] = v; }
  int elements() const { return static_cast<int>(nel.size() / 9); }
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The two numbers of the log's "DU1= DU2= " record.
std::pair<double, double> logged_interval(const std::string& log) {
  const auto at = log.find("DU1= DU2= ");
  EXPECT_NE(at, std::string::npos) << log;
  std::istringstream in(log.substr(at + 10));
  double a = kNaN, b = kNaN;
  in >> a >> b;
  return {a, b};
}

// Runs BEZLINE on NODES in layer IL of NL and returns its log.
std::string bezline(const LineMesh& m, const std::vector<int32_t>& nodes,
                    std::vector<double>& cord2, int IL, int NL) {
  std::ostringstream log;
  attach_output(kLog, log);
  double out = 7.0;
  BEZLINE(nodes.data(), m.nel.data(), m.gnode.data(), m.cord.data(), cord2.data(),
          static_cast<int>(nodes.size()), out, kLog, 8, m.elements(), IL, NL);
  close_chan(kLog);
  EXPECT_EQ(out, 0.0);
  return log.str();
}

}  // namespace

TEST(Bezline, ThreeNodesInTheFirstLayerMoveTheMiddleNode) {
  LineMesh m(3);
  std::vector<double> cord2(9, kNaN);
  const std::string log = bezline(m, {1, 2, 3}, cord2, 1, 10);
  EXPECT_NE(log.find("velocities: "), std::string::npos);
  EXPECT_NE(log.find("CHOOSEN NODES"), std::string::npos);
  EXPECT_EQ(logged_interval(log), std::make_pair(0.0, 1.0));
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(cord2[j], m.cord[j]);
    EXPECT_NEAR(cord2[6 + j], m.cord[6 + j], 1e-15);
    EXPECT_NEAR(cord2[3 + j], 0.25 * m.cord[j] + 0.5 * m.cord[3 + j] + 0.25 * m.cord[6 + j], 1e-15);
  }
}

TEST(Bezline, StartOfTheIntervalGrowsInTheLastLayers) {
  LineMesh m(4);
  struct Case {
    int IL, NL;
    double DU1;
  };
  for (const Case c : {Case{10, 10, 0.256}, Case{5, 10, 0.0}, Case{6, 10, 0.064}}) {
    std::vector<double> cord2(12, kNaN);
    const auto [du1, du2] = logged_interval(bezline(m, {1, 2, 3, 4}, cord2, c.IL, c.NL));
    EXPECT_NEAR(du1, c.DU1, 1e-15) << "layer " << c.IL;
    EXPECT_EQ(du2, 1.0);
    // The last node always lands on the last control point; the first sits at DU1.
    EXPECT_NEAR(cord2[9], m.cord[9], 1e-12);
    const double t = c.DU1, s = 1 - t;
    EXPECT_NEAR(cord2[0], s * s * s * 1 + 3 * s * s * t * 2 + 3 * s * t * t * 3 + t * t * t * 4,
                1e-12);
  }
}

TEST(Bezline, OneNodeLineIsLoggedAndLeftAlone) {
  LineMesh m(1);
  std::vector<double> cord2(3, kNaN);
  const std::string log = bezline(m, {1}, cord2, 1, 1);
  EXPECT_NE(log.find("V= "), std::string::npos);
  EXPECT_EQ(log.find("CHOOSEN NODES"), std::string::npos);
  EXPECT_TRUE(std::isnan(cord2[0]));
}

namespace {

std::string bezline2(const LineMesh& m, const std::vector<int32_t>& nodes,
                     std::vector<double>& cord2, double VT) {
  std::ostringstream log;
  attach_output(kLog, log);
  BEZLINE2(nodes.data(), m.nel.data(), m.gnode.data(), m.cord.data(), cord2.data(),
           static_cast<int>(nodes.size()), VT, kLog, 8, m.elements());
  close_chan(kLog);
  return log.str();
}

}  // namespace

TEST(Bezline2, WholeLineAboveTheThresholdSmoothsAsTheFixedInterval) {
  LineMesh m(5);
  std::vector<double> fixed(15, kNaN), threshold(15, kNaN);
  bezline(m, {1, 2, 3, 4, 5}, fixed, 1, 10);
  EXPECT_EQ(logged_interval(bezline2(m, {1, 2, 3, 4, 5}, threshold, 0.5)),
            std::make_pair(0.0, 1.0));
  EXPECT_EQ(threshold, fixed);
}

TEST(Bezline2, IntervalStartsWhereTheSpeedCrossesTheThreshold) {
  LineMesh m(5);
  const double v[] = {0.0, 1.0, 3.0, 5.0, 2.0};
  for (int i = 0; i < 5; ++i) m.set_speed(i + 1, v[i]);
  std::vector<double> cord2(15, kNaN);
  // Nodes 3-5 reach 2; between nodes 2 and 3 the speed is 2 half-way, so
  // DU1 = 2/4 - (1 - 1/2)/5.
  const auto [du1, du2] = logged_interval(bezline2(m, {1, 2, 3, 4, 5}, cord2, 2.0));
  EXPECT_NEAR(du1, 0.4, 1e-15);
  EXPECT_EQ(du2, 1.0);
  EXPECT_NEAR(cord2[12], m.cord[12], 1e-12);
}

TEST(Bezline2, EqualSpeedsAtTheChosenEdgeGiveNoNaN) {
  // No node of the line reaches 2, so the elements decide: element 2 holds
  // nodes 2-5 with four fast nodes (mean 5.5), element 1 holds node 1 with
  // slow ones. Node 1 and node 2 have the same speed.
  LineMesh m(16);
  for (int n = 13; n <= 16; ++n) m.set_speed(n, 10.0);
  m.nel = {1, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 13, 14, 15, 16, 1};
  std::vector<double> cord2(48, kNaN);
  const std::string log = bezline2(m, {1, 2, 3, 4, 5}, cord2, 2.0);
  EXPECT_EQ(logged_interval(log), std::make_pair(0.25, 1.0));
  for (int j = 0; j < 15; ++j) EXPECT_TRUE(std::isfinite(cord2[j])) << j;
}

namespace {

// Element 1 of a layered mesh of two layers of K nodes with lines of five
// nodes: NEL(5,1) = 1, NEL(8,1) = 6, NEL(1,1) = K + 1.
LineMesh layered(int K) {
  LineMesh m(2 * K);
  m.nel = {K + 1, 2, 3, 4, 1, 7, 8, 6, 1};
  return m;
}

}  // namespace

TEST(BezLayers, PatchesOfFiveNodeLinesStartAtTheirOffsets) {
  zirf::testing::ScratchDir dir;
  const int K = 210;
  LineMesh m = layered(K);
  std::vector<double> cord2(3 * m.np, kNaN);
  BEZLAYERS(m.gnode.data(), m.cord.data(), cord2.data(), m.np, m.nel.data(), 8, 1);
  // Nine lines of five nodes from 1, 86 and 166 in each layer.
  for (int n = 1; n <= m.np; ++n) {
    const int local = (n - 1) % K + 1;
    const bool smoothed = local <= 45 || (local >= 86 && local <= 130) || local >= 166;
    EXPECT_EQ(std::isfinite(cord2[3 * (n - 1)]), smoothed) << "node " << n;
  }
  std::ifstream in("ANG3D.TXT");
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find("NLAYER = "), std::string::npos);
  EXPECT_NE(log.str().find("PATCH = "), std::string::npos);
}

TEST(BezLayers, ThresholdDriverDoesNothingWhenSwitchedOff) {
  zirf::testing::ScratchDir dir;
  LineMesh m = layered(210);
  std::vector<double> cord2(3 * m.np, kNaN);
  BEZLAYERS2(m.gnode.data(), m.cord.data(), cord2.data(), m.np, 1, m.nel.data(), 8, 0, 1);
  BEZLAYERS2(m.gnode.data(), m.cord.data(), cord2.data(), m.np, 0, m.nel.data(), 8, 1, 1);
  EXPECT_FALSE(std::filesystem::exists("ANG3D.TXT"));
  for (double x : cord2) EXPECT_TRUE(std::isnan(x));
  BEZLAYERS2(m.gnode.data(), m.cord.data(), cord2.data(), m.np, 0, m.nel.data(), 8, 0, 1);
  EXPECT_TRUE(std::filesystem::exists("ANG3D.TXT"));
}

TEST(BezLayers, LayoutsThatDoNotFitStopBeforeAnyFile) {
  zirf::testing::ScratchDir dir;
  LineMesh small = layered(100);  // lines reach node 210 of a layer of 100
  std::vector<double> cord2(3 * small.np, kNaN);
  expect_stop([&] {
    BEZLAYERS(small.gnode.data(), small.cord.data(), cord2.data(), small.np, small.nel.data(), 8,
              1);
  });
  LineMesh flat = layered(210);
  flat.nel[7] = 1;  // a line of no nodes
  expect_stop([&] {
    BEZLAYERS2(flat.gnode.data(), flat.cord.data(), cord2.data(), flat.np, 0, flat.nel.data(), 8, 0,
               1);
  });
  EXPECT_FALSE(std::filesystem::exists("ANG3D.TXT"));
}
