// The card file of the plane z = 0, the wall-face shells and the unrolled
// wall of a layered tube.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "output/hex_model.h"
#include "outside/output/section_cards.h"
#include "outside/output/wall_unv.h"
#include "support/result_files.h"

using namespace zirf;
using zirf::testing::captured;
using zirf::testing::read_file;
namespace ts = zirf::testsupport;

namespace {

// Two hexahedra side by side on the plane z = 0 (nodes 1-6; node 6 lies
// 1E-12 above it) under a top layer at z = 1 (nodes 7-12). Corners 1-4 of a
// row are on top, 5-8 below.
struct TwoBlocks {
  static constexpr int NP = 12, NET = 2, NDIM = 8;
  std::vector<double> CORD = std::vector<double>(3 * NP), GNODE = std::vector<double>(22 * NP);
  std::vector<int32_t> NEL = {11, 10, 7, 8, 5, 4, 1, 2, 1,  //
                              12, 11, 8, 9, 6, 5, 2, 3, 1};
  std::vector<int32_t> ID = std::vector<int32_t>(11 * NP);
  TwoBlocks() {
    for (int n = 1; n <= NP; ++n) {
      const int i = (n - 1) % 3, j = ((n - 1) / 3) % 2, k = (n - 1) / 6;
      double* x = &CORD[3 * (n - 1)];
      x[0] = i, x[1] = j, x[2] = k;
      GNODE[22 * (n - 1) + 1] = 0.1 * n;
      GNODE[22 * (n - 1) + 3] = -0.05 * n;
    }
    CORD[3 * 5 + 2] = 1.0e-12;
  }
};

class SideFiles : public zirf::testing::OutputFolder {
 protected:
  void SetUp() override {
    OutputFolder::SetUp();
    set_console(&console_);
  }
  void TearDown() override {
    set_console(nullptr);
    OutputFolder::TearDown();
  }
  std::ostringstream console_;
};

TEST_F(SideFiles, SectionCardFileGolden) {
  TwoBlocks m;
  std::vector<int32_t> newnum(m.NP, -1);
  STREDAT(m.NP, m.NET, m.GNODE.data(), m.NEL.data(), m.NDIM, m.CORD.data(), newnum.data(), 7);
  EXPECT_EQ(newnum, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0}));
  zirf::testing::expect_golden("STRE0007.DAT", read_file("STRE0007.DAT"));
}

TEST_F(SideFiles, WallFacesAllAndOnTheCylinder) {
  // Two hexahedra; row 1's top face (words 1-4) lies on the cylinder of radius
  // 2.5E-4, row 2's words 5-8 form a wall face off the cylinder. Every other
  // node keeps a velocity equation.
  const int NP = 16;
  std::vector<double> cord(3 * NP);
  std::vector<int32_t> id(11 * NP, 7);
  const double r = 2.5e-4;
  for (int k = 0; k < 4; ++k) {  // nodes 1-4 on the cylinder, wall
    cord[3 * k] = r * std::cos(0.1 * k), cord[3 * k + 1] = r * std::sin(0.1 * k);
    for (int a = 0; a < 3; ++a) id[11 * k + a] = 0;
  }
  for (int k = 12; k < 16; ++k) {  // nodes 13-16 at radius 1E-3, wall
    cord[3 * k] = 1e-3 * std::cos(0.1 * k), cord[3 * k + 1] = 1e-3 * std::sin(0.1 * k);
    for (int a = 0; a < 3; ++a) id[11 * k + a] = 0;
  }
  id[11 * 4 + 1] = 0;  // node 5 has no Y velocity equation only: not a wall node
  const std::vector<int32_t> nel = {1, 2,  3,  4,  5,  6,  7,  8,  1,  //
                                    9, 10, 11, 12, 13, 14, 15, 16, 1};
  const int ch = 9;
  const auto sets = ts::unv_datasets(
      captured(ch, [&] { UNVWALLFACE(nel.data(), 2, ch, 8, id.data(), cord.data()); }));
  ASSERT_EQ(sets.size(), 2u);
  const auto all = ts::unv_elements(sets[0]), cylinder = ts::unv_elements(sets[1]);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].label, 1);
  EXPECT_EQ(all[0].fe_id, 5);
  EXPECT_EQ(all[0].descriptor, 94);
  EXPECT_EQ(all[0].nodes, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(all[1].label, 2);
  EXPECT_EQ(all[1].nodes, (std::vector<int>{13, 14, 15, 16}));
  ASSERT_EQ(cylinder.size(), 1u);
  EXPECT_EQ(cylinder[0].nodes, (std::vector<int>{1, 2, 3, 4}));
}

// A tube of L = 3 layers of c = 32 nodes numbered so that the first row's
// words 1, 5, 8 are 33, 1, 3 (c = 32, d = 2); its wall runs in layer 1 are
// 1, 3, 5 / 11, 13, 15 / 19, 21. Layer A lies at z = 0.5 (A - 1); nodes 1 and
// 3 are 0.5 apart in X-Y.
struct LayeredTube {
  static constexpr int NP = 96;
  std::vector<double> CORD = std::vector<double>(3 * NP), SHEAR = std::vector<double>(3 * NP);
  std::vector<int32_t> NEL = {33, 34, 35, 36, 1, 2, 3, 3, 1};
  LayeredTube() {
    for (int n = 1; n <= NP; ++n) {
      CORD[3 * (n - 1) + 2] = 0.5 * ((n - 1) / 32);
      SHEAR[3 * (n - 1)] = n, SHEAR[3 * (n - 1) + 1] = -n, SHEAR[3 * (n - 1) + 2] = 0.5;
    }
    CORD[0] = 1.0, CORD[3 * 2] = 1.0, CORD[3 * 2 + 1] = 0.5;
  }
};

TEST_F(SideFiles, UnrolledWallOfALayeredTube) {
  LayeredTube t;
  NEWCOORDUNV(t.NEL.data(), t.CORD.data(), t.NP, t.SHEAR.data());
  close_all_channels();
  const auto sets = ts::unv_datasets(read_file("newcoord.unv"));
  ASSERT_EQ(sets.size(), 3u);
  const std::vector<int> layer1 = {1, 3, 5, 11, 13, 15, 19, 21};
  const auto nodes = ts::unv_nodes(sets[0]);
  ASSERT_EQ(nodes.size(), 24u);
  for (int A = 1; A <= 3; ++A)
    for (int k = 0; k < 8; ++k) {
      const auto& n = nodes[8 * (A - 1) + k];
      EXPECT_EQ(n.number, layer1[k] + 32 * (A - 1));
      EXPECT_NEAR(n.x, 0.5 * (k + 1), 1e-5);  // arc length: one step of 0.5 per node
      EXPECT_NEAR(n.y, 0.5 * A, 1e-5);        // height A dz, dz = 1.0 / 2
      EXPECT_EQ(n.z, 0.0);
    }
  const auto shells = ts::unv_elements(sets[1]);
  ASSERT_EQ(shells.size(), 20u);  // per band 8 run quadrilaterals and 2 that close the runs
  EXPECT_EQ(shells[0].nodes, (std::vector<int>{1, 3, 35, 33}));
  EXPECT_EQ(shells[8].nodes, (std::vector<int>{5, 11, 43, 37}));
  EXPECT_EQ(shells[9].nodes, (std::vector<int>{15, 19, 51, 47}));
  EXPECT_EQ(shells[19].label, 20);
  EXPECT_EQ(shells[19].nodes, (std::vector<int>{47, 51, 83, 79}));
  EXPECT_EQ(shells[0].fe_id, 5);
  EXPECT_EQ(shells[0].descriptor, 94);
  const auto shear = ts::unv_nodal_results(sets[2]);
  EXPECT_EQ(shear.heading, std::string(61, ' ') + "Pillar shear stress");
  EXPECT_EQ(shear.title, " SHEAR STRESSES");
  EXPECT_EQ(shear.record6, (std::vector<double>{2, 1, 1, 12, 2, 3}));
  EXPECT_EQ(shear.record7, (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(shear.time, 0.001);
  ASSERT_EQ(shear.nodes.size(), 24u);
  EXPECT_EQ(shear.nodes[9].first, 35);
  EXPECT_EQ(shear.nodes[9].second, (std::vector<double>{35, -35, 0.5}));
}

TEST_F(SideFiles, UnrolledWallRefusesMeshesOfAnotherStructure) {
  struct Case {
    const char* what;
    std::vector<int32_t> row;
    int np;
  } cases[] = {
      {"one layer (L = 1)", {33, 0, 0, 0, 1, 0, 0, 3, 1}, 32},
      {"NP not a multiple of c", {33, 0, 0, 0, 1, 0, 0, 3, 1}, 95},
      {"c below 1", {1, 0, 0, 0, 1, 0, 0, 3, 1}, 96},
      {"d below 1", {33, 0, 0, 0, 3, 0, 0, 3, 1}, 96},
      {"runs past the layer's nodes", {13, 0, 0, 0, 1, 0, 0, 3, 1}, 96},
  };
  LayeredTube t;
  for (const auto& c : cases) {
    console_.str("");
    NEWCOORDUNV(c.row.data(), t.CORD.data(), c.np, t.SHEAR.data());
    EXPECT_FALSE(std::filesystem::exists("newcoord.unv")) << c.what;
    EXPECT_NE(console_.str().find("NEWCOORDUNV"), std::string::npos) << c.what;
    EXPECT_NE(console_.str().find("NP =" + std::to_string(c.np)), std::string::npos)
        << c.what << ": " << console_.str();
  }
}

}  // namespace
