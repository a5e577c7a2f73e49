// Cut-section and plane universal files, read back with the test reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "output/hex_model.h"
#include "outside/output/plane_unv.h"
#include "outside/output/section_unv.h"
#include "support/result_files.h"

using namespace zirf;
using zirf::testing::captured;
using zirf::testing::read_file;
namespace ts = zirf::testsupport;

namespace {

// Runs small hand-made meshes through the section, bifurcation and plane writers, parses the
// universal files they leave and compares them with values worked out from the mesh formulas.
// Stack feeds SECTUNV and BIFURCUNV, PlaneMesh feeds PLANEUNV, PLANEELEM and PLANENODSEL. In both
// meshes the pressures and the first two velocity components grow with the element or node number,
// so an entry taken from the wrong place shows up as a wrong value. The SectionFiles fixture
// collects console messages, which the tests of refused sections search after checking which files
// exist.
const std::string kHeading = "SECTIONS OF A VESSEL";

class SectionFiles : public zirf::testing::OutputFolder {
 protected:
  void SetUp() override {
    OutputFolder::SetUp();
    ILANG = 1;
    set_console(&console_);
  }
  void TearDown() override {
    // The stream is a member of the fixture, so it is detached here, before the fixture is
    // destroyed and the pointer would dangle.
    set_console(nullptr);
    OutputFolder::TearDown();
  }
  std::ostringstream console_;
};

// Sections of 66 nodes and two elements each. Every row names nodes 1, 2, 3
// as its frame: e1 = X, n = Y, so a node sits at (x, z) and a velocity
// (u, v, w) reads (u, w, v); the last row of section 2 names 67, 68, 69:
// e1 = Y, n = -X, a node at (-y, z), a velocity at (v, w, -u).
struct Stack {
  int NP, NET;
  std::vector<double> CORD, GNODE, PRESEL;
  std::vector<int32_t> NEL;
  // Needs np of at least 69, because the frame points 67 to 69 are placed whatever the size. Each
  // node takes 3 words of CORD and 22 of GNODE, each element 2 of PRESEL and 9 of NEL.
  Stack(int np, int net)
      : NP(np), NET(net), CORD(3 * np), GNODE(22 * np), PRESEL(2 * net), NEL(9 * net) {
    for (int n = 1; n <= NP; ++n) {
      double* x = &CORD[3 * (n - 1)];
      x[0] = 0.01 * n, x[1] = 0.02 * n, x[2] = 0.03 * n;
      double* g = &GNODE[22 * (n - 1)];
      // The velocity sits in the second, fourth and sixth words of the node's 22: node 11 gets u =
      // 12, v = 22, w = -3.
      g[1] = 1.0 + n, g[3] = 2.0 * n, g[5] = -3.0;
    }
    auto place = [&](int n, double x, double y, double z) {
      CORD[3 * (n - 1)] = x, CORD[3 * (n - 1) + 1] = y, CORD[3 * (n - 1) + 2] = z;
    };
    // The frame points are placed after the loop because they overwrite its coordinates. Nodes 11
    // and 77, which the first test compares, keep the formula values.
    place(1, 0, 0, 0), place(2, 1, 0, 0), place(3, 0, 0, 1);
    place(67, 0, 0, 0), place(68, 0, 1, 0), place(69, 0, 0, 1);
    for (int e = 1; e <= NET; ++e) {
      const int32_t row[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
      std::copy(row, row + 9, &NEL[9 * (e - 1)]);
      // The second word is -1 for every element, so a pressure read from the wrong word cannot
      // match the expected 100 e.
      PRESEL[2 * (e - 1)] = 100.0 * e, PRESEL[2 * (e - 1) + 1] = -1.0;
    }
    // Row 4 starts at word 27 and is the last row of section 2 at two elements per section.
    // Smaller meshes have no such row, hence the guard.
    if (NET >= 4) NEL[9 * 3] = 67, NEL[9 * 3 + 1] = 68, NEL[9 * 3 + 2] = 69;
  }
  int write(int nsec, double penalt, int isw = 0) {
    // Starts at a value no section can have, so a count that SECTUNV failed to set would be
    // noticed.
    int nnode = -1;
    SECTUNV(GNODE.data(), NEL.data(), CORD.data(), 0.25, 3, PRESEL.data(), kHeading, 8, 2, 1,
            penalt, nsec, nnode, 2, isw, NP, NET);
    close_all_channels();
    return nnode;
  }
};

TEST_F(SectionFiles, TwoSectionsOfOneStepMakeTwoFilesInTheirOwnFrames) {
  Stack s(140, 4);
  EXPECT_EQ(s.write(2, 1.0e6), 66);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const auto sets = ts::unv_datasets(read_file("S0003C000" + std::to_string(k) + ".UNV"));
    ASSERT_EQ(sets.size(), 5u);
    EXPECT_EQ(sets[0].number, 15);
    EXPECT_EQ(sets[1].number, 71);
    EXPECT_EQ(sets[2].number, 55);
    EXPECT_EQ(sets[3].number, 57);
    EXPECT_EQ(sets[4].number, 55);
    // Sections follow each other in blocks of 66 nodes: section 1 starts at node 1, section 2 at
    // 67.
    const int n1 = 66 * (k - 1) + 1;
    const auto nodes = ts::unv_nodes(sets[0]);
    ASSERT_EQ(nodes.size(), 66u);
    EXPECT_EQ(nodes.front().number, n1);
    EXPECT_EQ(nodes.back().number, n1 + 65);
    // Entry 10 of a list is the eleventh node of the section, so node 11 or 77 is followed through
    // coordinates and velocities.
    const int n = n1 + 10;
    const double x = 0.01 * n, y = 0.02 * n, z = 0.03 * n;
    const double u = 1.0 + n, v = 2.0 * n, w = -3.0;
    // Section 2 has -y here but +v as its first velocity component. The coordinate follows from
    // the normal as in SECTXY, where n = (-1, 0) gives 0 x - 1 y, while the velocity is projected
    // on e1 = Y.
    EXPECT_NEAR(nodes[10].x, k == 1 ? x : -y, 1e-5);
    EXPECT_NEAR(nodes[10].y, z, 1e-5);
    EXPECT_EQ(nodes[10].z, 0.0);
    const auto shells = ts::unv_elements(sets[1]);
    ASSERT_EQ(shells.size(), 2u);
    EXPECT_EQ(shells[0].label, 2 * k - 1);
    EXPECT_EQ(shells[0].fe_id, 27);
    EXPECT_EQ(shells[0].descriptor, 44);
    const auto vel = ts::unv_nodal_results(sets[2]);
    EXPECT_EQ(vel.title, "NODAL VELOSITIES AND ANGLE VELOSITIES");
    EXPECT_EQ(vel.record6, (std::vector<double>{1, 1, 3, 11, 3, 2}));
    EXPECT_EQ(vel.record7, (std::vector<double>{1, 1, 3}));
    EXPECT_EQ(vel.time, 0.25);
    ASSERT_EQ(vel.nodes.size(), 66u);
    EXPECT_EQ(vel.nodes[10].first, n);
    const std::vector<double> section_v =
        k == 1 ? std::vector<double>{u, w, v} : std::vector<double>{v, w, -u};
    for (int a = 0; a < 3; ++a)
      EXPECT_NEAR(vel.nodes[10].second[a], section_v[a], 1e-12 + 1e-5 * std::abs(section_v[a]));
    const auto pressures = ts::unv_element_pressures(sets[3]);
    ASSERT_EQ(pressures.size(), 2u);
    EXPECT_EQ(pressures[1].first, 2 * k);
    // Entry 1 is element 2k, whose pressure 100 e is 200 for section 1 and 400 for section 2,
    // repeated four times.
    EXPECT_EQ(pressures[1].second, std::vector<double>(4, 200.0 * k));
    const auto last = ts::unv_nodal_results(sets[4]);
    EXPECT_EQ(last.record6, (std::vector<double>{1, 1, 3, 8, 3, 6}));
    EXPECT_EQ(last.time, 0.0);
    // Of the velocity only the component along the normal is left in this last dataset: 22 at node
    // 11, -78 at node 77.
    EXPECT_NEAR(last.nodes[10].second[2], section_v[2], 1e-5 * std::abs(section_v[2]));
    EXPECT_EQ(last.nodes[10].second[0], 0.0);
  }
}

TEST_F(SectionFiles, NoPenaltyNoElementPressuresAndTheLongerSectionsOfTheSwitch) {
  // Ten sections of 66 nodes, then one of 71 and one of 72, make 803 nodes; 24 elements are two
  // for each of the 12 sections.
  Stack s(66 * 10 + 71 + 72, 24);
  // The returned count is that of the last section, 72, not the 66 of the first ten.
  EXPECT_EQ(s.write(12, 1.0, 1), 72);
  EXPECT_TRUE(ts::unv_element_pressures(ts::unv_datasets(read_file("S0003C0001.UNV"))[3]).empty());
  const auto eleventh = ts::unv_nodes(ts::unv_datasets(read_file("S0003C0011.UNV"))[0]);
  ASSERT_EQ(eleventh.size(), 71u);
  // Section 11 covers nodes 661 to 731, so section 12 runs from 732 to 803, the last node of the
  // mesh.
  EXPECT_EQ(eleventh.front().number, 661);
  const auto twelfth = ts::unv_nodes(ts::unv_datasets(read_file("S0003C0012.UNV"))[0]);
  ASSERT_EQ(twelfth.size(), 72u);
  EXPECT_EQ(twelfth.back().number, 803);
}

TEST_F(SectionFiles, SectionsPastTheMeshOrWithoutAFrameMakeNoFile) {
  Stack s(140, 6);
  // Section 2's frame row names its second point twice: no normal.
  s.NEL[9 * 3 + 2] = 68;
  // With points 67, 68, 68 both edges of section 2's frame are the same vector and their cross
  // product is zero. Section 1 must still be written.
  s.write(3, 2.0);
  EXPECT_TRUE(std::filesystem::exists("S0003C0001.UNV"));
  EXPECT_FALSE(std::filesystem::exists("S0003C0002.UNV"));
  EXPECT_FALSE(std::filesystem::exists("S0003C0003.UNV"));  // nodes 133-198 of 140
  const std::string msg = console_.str();
  EXPECT_NE(msg.find("SECTUNV"), std::string::npos) << msg;
  EXPECT_NE(msg.find("ZERO LENGTH"), std::string::npos) << msg;
  // The message has to give both the last node the section needs and the number the mesh has.
  EXPECT_NE(msg.find("198"), std::string::npos) << msg;
  EXPECT_NE(msg.find("140"), std::string::npos) << msg;
}

TEST_F(SectionFiles, BifurcationSectionsOfTheFixedRanges) {
  // Exactly large enough: section C starts at 1981 and its 66 nodes end at 2046.
  Stack s(2046, 1550);
  BIFURCUNV(s.NEL.data(), s.CORD.data(), 8, 1, s.NP, s.NET);
  close_all_channels();
  const std::pair<const char*, int> files[] = {
      {"BIFURCA.A", 661}, {"BIFURCA.B", 1321}, {"BIFURCA.C", 1981}};
  for (const auto& [name, first] : files) {
    const auto sets = ts::unv_datasets(read_file(name));
    ASSERT_EQ(sets.size(), 2u) << name;
    const auto nodes = ts::unv_nodes(sets[0]);
    ASSERT_EQ(nodes.size(), 66u) << name;
    EXPECT_EQ(nodes.front().number, first) << name;
    EXPECT_EQ(ts::unv_elements(sets[1]).size(), 50u) << name;
  }
  // One node fewer: section C passes the mesh and is refused.
  for (const char* name : {"BIFURCA.A", "BIFURCA.B", "BIFURCA.C"}) std::filesystem::remove(name);
  // Only the NP argument shrinks, the arrays keep their size. The first run's files are gone by
  // now, so the existence checks speak for this call alone.
  BIFURCUNV(s.NEL.data(), s.CORD.data(), 8, 1, 2045, s.NET);
  close_all_channels();
  EXPECT_TRUE(std::filesystem::exists("BIFURCA.B"));
  EXPECT_FALSE(std::filesystem::exists("BIFURCA.C"));
  EXPECT_NE(console_.str().find("BIFURCUNV"), std::string::npos);
}

TEST(SectionFrame, FrameVectorsAndTransforms) {
  const std::vector<double> cord = {1, 1, 1, 3, 1, 1, 1, 1, 4, 2, 5, 7};
  const std::vector<int32_t> row = {1, 2, 3, 4, 1};
  double ve[3], vn[3];
  // The return value is the length of the cross product before scaling, while ve and vn come back
  // as unit vectors. Here the product is (0, 6, 0), so vn is Y.
  EXPECT_DOUBLE_EQ(SECTFRAME(row.data(), 4, 1, cord.data(), ve, vn), 6.0);  // |(0,0,3) x (2,0,0)|
  EXPECT_EQ(ve[0], 1.0);
  EXPECT_EQ(vn[1], 1.0);
  double xy[2];
  const double n2[2] = {0.6, 0.8};
  // Point 4 is (2, 5, 7); its X and Y are turned by the normal's two components into (4.6, 2.8),
  // and Z plays no part.
  SECTXY(4, cord.data(), n2, xy);
  EXPECT_DOUBLE_EQ(xy[0], 0.8 * 2 + 0.6 * 5);
  EXPECT_DOUBLE_EQ(xy[1], -0.6 * 2 + 0.8 * 5);
  // The 9s fill the other word of each pair and would spoil r if SECTVEC read them.
  const double v[12] = {9, 1, 9, 2, 9, 3, 0, 0, 0, 0, 0, 0};  // node 1: current (1, 2, 3)
  const double n[3] = {0, 0.6, 0.8}, e1[3] = {1, 0, 0};
  double r[3];
  SECTVEC(1, n, e1, r, v);
  EXPECT_DOUBLE_EQ(r[0], 1.0);
  EXPECT_DOUBLE_EQ(r[1], 3.0);
  // The third component is the projection on the normal, 1.2 + 2.4 = 3.6; the second is plain Z
  // velocity.
  EXPECT_DOUBLE_EQ(r[2], 0.6 * 2 + 0.8 * 3);
  const std::vector<int32_t> flat = {1, 1, 3, 4, 1};
  // Points 1 and 2 coincide, so the first edge vanishes. The result must be exactly zero, the sign
  // that there is no frame.
  EXPECT_EQ(SECTFRAME(flat.data(), 4, 1, cord.data(), ve, vn), 0.0);
}

// Two hexahedra on z = 0 as in the section card fixture, node 5 raised by
// 2E-8 (off the plane for the node lists, on it for the elements), and a
// third row with only three plane nodes.
struct PlaneMesh {
  static constexpr int NP = 12, NET = 3;
  std::vector<double> CORD = std::vector<double>(3 * NP), GNODE = std::vector<double>(22 * NP),
                      PRESEL = {11.0, 22.0, 33.0};
  std::vector<int32_t> NEL = {11, 10, 7, 8, 5, 4,  1,  2,  1,  //
                              12, 11, 8, 9, 6, 5,  2,  3,  1,  //
                              1,  2,  4, 7, 8, 10, 11, 12, 1};
  PlaneMesh() {
    for (int n = 1; n <= NP; ++n) {
      // Nodes count along X in threes, then Y in twos, then the layer: node 5 gives i = 1, j = 1,
      // k = 0.
      const int i = (n - 1) % 3, j = ((n - 1) / 3) % 2, k = (n - 1) / 6;
      CORD[3 * (n - 1)] = i, CORD[3 * (n - 1) + 1] = j, CORD[3 * (n - 1) + 2] = k;
      // Component a goes to word 2a of the node, so node 6 holds 16, 26, 36, 46.
      for (int a = 1; a <= 4; ++a) GNODE[22 * (n - 1) + 2 * a - 1] = 10.0 * a + n;
    }
    CORD[3 * 4 + 2] = 2.0e-8;
  }
};

TEST_F(SectionFiles, PlaneFileLeavesOutWhatIsNotOnThePlane) {
  PlaneMesh m;
  PLANEUNV(m.GNODE.data(), m.NEL.data(), m.CORD.data(), 1.5, 17, m.PRESEL.data(), kHeading, 8, 1, 3,
           1.0e6, m.NP, m.NET);
  const auto sets = ts::unv_datasets(read_file("PLANE0017.UNV"));
  ASSERT_EQ(sets.size(), 5u);
  std::vector<int> node_numbers;
  for (const auto& n : ts::unv_nodes(sets[0])) node_numbers.push_back(n.number);
  EXPECT_EQ(node_numbers, (std::vector<int>{1, 2, 3, 4, 6}));
  const auto el = ts::unv_elements(sets[1]);
  ASSERT_EQ(el.size(), 2u);
  EXPECT_EQ(el[0].label, 1);
  EXPECT_EQ(el[0].nodes, (std::vector<int>{5, 4, 2, 1}));  // plane nodes 5, 4, 1, 2 of the row
  EXPECT_EQ(el[1].nodes, (std::vector<int>{6, 5, 3, 2}));
  const auto vel = ts::unv_nodal_results(sets[2]);
  ASSERT_EQ(vel.nodes.size(), 5u);
  EXPECT_EQ(vel.nodes[4].first, 6);
  // Only the X and Y components are written for the plane, 10 + 6 and 20 + 6.
  EXPECT_EQ(vel.nodes[4].second, (std::vector<double>{16.0, 26.0}));
  const auto pressures = ts::unv_element_pressures(sets[3]);
  ASSERT_EQ(pressures.size(), 2u);
  EXPECT_EQ(pressures[1].second, std::vector<double>(4, 22.0));
  const auto kinds = ts::unv_nodal_results(sets[4]);
  EXPECT_EQ(kinds.nodes[0].second, (std::vector<double>{11.0, 21.0, 31.0, 0.0, 0.0, 0.0}));
}

TEST_F(SectionFiles, PlaneElementsWriteAsManyNodesAsTheirHeadsDeclare) {
  // One row of 21 words with a face of eight nodes on the plane and one 8-word
  // row with a face of four: as NDIM 21 and NDIM 8 groups.
  std::vector<double> cord(3 * 30);
  // Nodes 1 to 8 are on the plane; in the long row they fill words 5 to 8 and 13 to 16.
  for (int n = 1; n <= 30; ++n) cord[3 * (n - 1) + 2] = n <= 8 ? 0.0 : 1.0;
  const std::vector<int32_t> row21 = {9,  10, 11, 12, 1, 2,  3,  4,  17, 18, 19,
                                      20, 5,  6,  7,  8, 21, 22, 23, 24, 25, 1};
  const int ch = 9;
  const auto el21 = ts::unv_elements(ts::unv_datasets(
      captured(ch, [&] { PLANEELEM(row21.data(), 21, 1, 1, ch, 21, 0.0, cord.data()); }))[0]);
  ASSERT_EQ(el21.size(), 1u);
  EXPECT_EQ(el21[0].descriptor, 45);
  EXPECT_EQ(el21[0].nodes, (std::vector<int>{9, 1, 10, 2, 11, 3, 12, 4}));
  PlaneMesh m;
  const auto el8 = ts::unv_elements(ts::unv_datasets(
      captured(ch, [&] { PLANEELEM(m.NEL.data(), 8, 1, 3, ch, 8, 0.0, m.CORD.data()); }))[0]);
  // Three rows go in and two elements come out, since the third row has too few plane nodes for a
  // face.
  ASSERT_EQ(el8.size(), 2u);
  EXPECT_EQ(el8[0].descriptor, 44);
  EXPECT_EQ(el8[0].nodes, (std::vector<int>{5, 4, 2, 1}));
  int32_t list[8];
  int count = -1;
  // Picks the plane nodes of row 3 in row order, giving 1, 2, 4. The list has room for all eight
  // words of a row.
  PLANENODSEL(m.NEL.data(), 8, m.CORD.data(), 0.0, list, count, 3);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(list[2], 4);
}

}  // namespace
