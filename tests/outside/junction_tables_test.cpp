
#include "outside/tools/junction_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "outside/hex_box_mesh.h"
#include "solvers/scratch_dir.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;
using zirf::testing::HexBoxMesh;
using zirf::testing::read_table;

namespace {

// A three-branch layout with lines of m = 3 nodes: element 1 has node words
// 5 = 1, 8 = 4 and 1 = 258, so layers of 256 nodes and, with 768 nodes and
// more, two element layers of 48 elements. Within a layer the blocks of the
// branches are the local elements 9-16, 25-32 and 41-48 (four rows of two).
// Every element is a box far out along X; block 3 boxes have side 2 (section
// face 4), the others side 1. Pressures: branch k has p[k], the rest 0.
HexBoxMesh junction(double p1, double p2, double p3) {
  HexBoxMesh m;
  for (int e = 1; e <= 96; ++e) {
    const int l = (e - 1) % 48 + 1;
    const int block = l >= 9 && l <= 16 ? 1 : l >= 25 && l <= 32 ? 2 : l >= 41 && l <= 48 ? 3 : 0;
    const double p = block == 1 ? p1 : block == 2 ? p2 : block == 3 ? p3 : 0.0;
    std::array<int, 8> words{};
    if (e == 1) words = {258, 2, 3, 5, 1, 6, 7, 4};
    m.box(1000.0 + 10 * e, 5.0, 0.0, block == 3 ? 2.0 : 1.0, p, words);
  }
  // Element 9 (block 1, row 0: upstream on every line): top face, |shear| 5, force 5.
  m.wall(9, {5, 6, 7, 8}, 5.0);
  // Element 31 (block 2, row 3: counted on line 3 only): bottom face, force 1.
  m.wall(31, {1, 2, 3, 4}, 1.0);
  // Element 68 (layer 2, outside the blocks): bottom face, force 2.
  m.wall(68, {1, 2, 3, 4}, 2.0);
  // Element 50: a top face of fixed nodes moving backwards (VX -0.5).
  m.wall(50, {5, 6, 7, 8}, 7.0, -0.5);
  return m;
}

}  // namespace

TEST(JunctionTables, SectionsAndWallsOfEachLine) {
  zirf::testing::ScratchDir dir;
  const HexBoxMesh m = junction(1.0, 5.0, 2.0);
  JUNCTAB(m.state());
  const auto rows = read_table("ANG3D.TXT");
  ASSERT_EQ(rows.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(rows[i].size(), 5u);
    // Strip 2 ends at element 74 + 2i, whose node 2 lies at X = 1000 + 10 e + 1.
    EXPECT_EQ(rows[i][0], 1000.0 + 10 * (74 + 2 * i) + 1);
    EXPECT_EQ(rows[i][1], 2 * 16 * ((5.0 - 1.0) - 2.0));
    EXPECT_EQ(rows[i][2], i < 3 ? 14.0 : 16.0);
    EXPECT_EQ(rows[i][3], 5.0);
    EXPECT_EQ(rows[i][4], i < 3 ? 10.0 : 12.0);
  }
}

TEST(JunctionTables, BranchesAt120DegreesSumNodalForces) {
  zirf::testing::ScratchDir dir;
  HexBoxMesh m = junction(1.0, 5.0, 2.0);
  const std::vector<int32_t> id = m.id;
  JUNCTAB120(m.state());
  EXPECT_EQ(m.id, id);
  auto rows = read_table("ANG3D.TXT");
  ASSERT_EQ(rows.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(rows[i].size(), 6u);
    EXPECT_EQ(rows[i][0], 2.0 * (1000.0 + 10 * (74 + 2 * i)));
    EXPECT_NEAR(rows[i][1], 2 * 16 * (-1.5 + 5.0), 1e-4);
    EXPECT_NEAR(rows[i][2], 2 * 0.8660254037844387 * 16, 1e-3);  // five digits
    EXPECT_EQ(rows[i][3], 0.0);
    EXPECT_EQ(rows[i][4], 0.0);
    // Unit forces: the backward-moving fixed nodes of element 50 count here.
    EXPECT_EQ(rows[i][5], i < 3 ? 12.0 : 16.0);
  }
  // Equal branch pressures: no in-plane pressure force.
  const HexBoxMesh equal = junction(3.0, 3.0, 3.0);
  JUNCTAB120(equal.state());
  rows = read_table("ANG3D.TXT");
  for (const auto& r : rows) {
    EXPECT_NEAR(r[1], 0.0, 1e-12);
    EXPECT_EQ(r[2], 0.0);
  }
}

TEST(JunctionTables, BandBetweenTwoTriangles) {
  zirf::testing::ScratchDir dir;
  HexBoxMesh m = junction(1.0, 5.0, 2.0);
  // Nodes on the plane Y = 0 give XMAX 1 and XMIN -8: r = 2.02 (i + 1).
  const int xmax = m.node(m.np + 1, 1.0, 0.0, 0.0);
  m.node(m.np + 1, -8.0, 0.0, 0.0);
  // Element 60 centred at (1.5, 0): outside T(1), inside T(r); its top face has force 5.
  for (int k = 0; k < 8; ++k) {
    const int n = m.nel[9 * 59 + k];
    m.cord[3 * (n - 1)] -= 1000.0 + 600 - 1;
    m.cord[3 * (n - 1) + 1] -= 5.5;
  }
  m.wall(60, {5, 6, 7, 8}, 5.0);
  // Line 0's strip 2 ends at element 74: node 2 at X 0.5 makes s = 1, so
  // element 60 lies outside T(s) too.
  for (int k = 0; k < 8; ++k) {
    const int n = m.nel[9 * 73 + k];
    m.cord[3 * (n - 1)] -= 1000.0 + 740 + 0.5;
    m.cord[3 * (n - 1) + 1] += 100.0;
  }
  JUNCTAB33(m.state());
  auto rows = read_table("ANG3D33.TXT");
  ASSERT_EQ(rows.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(rows[i].size(), 4u);
    EXPECT_NEAR(rows[i][0], 0.5 * 2.02 * (i + 1), 1e-12);
    EXPECT_EQ(rows[i][1], 64.0);
    EXPECT_EQ(rows[i][2], 10.0);
    EXPECT_EQ(rows[i][3], 10.0);
  }
  // XMAX beyond every r: no element in the band.
  m.cord[3 * (xmax - 1)] = 100.0;
  JUNCTAB33(m.state());
  rows = read_table("ANG3D33.TXT");
  for (const auto& r : rows) {
    EXPECT_EQ(r[2], 0.0);
    EXPECT_EQ(r[3], 0.0);
  }
}

TEST(JunctionTables, LayoutsWithoutLinesOrLayers) {
  zirf::testing::ScratchDir dir;
  // Lines of one node: the file is written with no record.
  HexBoxMesh one;
  one.box(0, 0, 0, 1, 0, {4, 5, 6, 7, 1, 8, 3, 2});
  JUNCTAB(one.state());
  EXPECT_TRUE(std::filesystem::exists("ANG3D.TXT"));
  EXPECT_TRUE(read_table("ANG3D.TXT").empty());
  std::filesystem::remove("ANG3D.TXT");

  // No layer, a line of no node, and strips past the last element.
  HexBoxMesh flat;
  flat.box(0, 0, 0, 1, 0, {2, 3, 4, 5, 1, 6, 7, 8});  // layers of 0 nodes
  expect_stop([&] { JUNCTAB(flat.state()); });
  HexBoxMesh back;
  back.box(0, 0, 0, 1, 0, {4, 5, 6, 7, 2, 8, 3, 1});  // a line of -1 nodes
  expect_stop([&] { JUNCTAB33(back.state()); });
  HexBoxMesh short_mesh = junction(1, 1, 1);
  short_mesh.net = 90;  // layers of 45: the strips of layer 2 reach element 93
  expect_stop([&] { JUNCTAB120(short_mesh.state()); });
  EXPECT_FALSE(std::filesystem::exists("ANG3D.TXT"));
  EXPECT_FALSE(std::filesystem::exists("ANG3D33.TXT"));
}
