// Eight-word rows that hold other elements than hexahedra, in the 3D element
// records (a routine of their own) and in the cells of a VTK file as a reader
// sees them; the other names of the 2D element records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/channels.h"
#include "output/graphics_mesh.h"
#include "output/hex_model.h"
#include "output/vtk_legacy.h"
#include "support/result_files.h"

using namespace zirf;
using zirf::testing::captured;

namespace {

// Rows of eight node words holding a hexahedron, a tetrahedron (word 5
// empty) and a wedge (words 3 and 4 equal, 7 and 8 equal), on 16 points.
struct MixedRows {
  static constexpr int NP = 16, NET = 3, NDIM = 8;
  std::vector<double> CORD = std::vector<double>(3 * NP);
  std::vector<int32_t> NEL = {1,  2,  3,  4,  5,  6,  7, 8, 1,   // hexahedron
                              9,  10, 11, 12, 0,  0,  0, 0, 1,   // tetrahedron
                              13, 14, 15, 15, 16, 12, 9, 9, 1};  // wedge
  MixedRows() {
    const double corner[8][3] = {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1},
                                 {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    for (int i = 0; i < 8; ++i)
      for (int a = 0; a < 3; ++a) CORD[3 * i + a] = corner[i][a];
    const double rest[8][3] = {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}, {2, 0, 1},
                               {4, 0, 1}, {5, 0, 1}, {4, 1, 1}, {5, 1, 0}};
    for (int i = 0; i < 8; ++i)
      for (int a = 0; a < 3; ++a) CORD[3 * (8 + i) + a] = rest[i][a];
  }
};

// The file is written in a folder of its own.
class VtkCells : public zirf::testing::OutputFolder {};

TEST_F(VtkCells, EachEightWordRowGivesItsOwnCellAsMeshioReadsIt) {
  MixedRows m;
  const int ch = 7;
  std::vector<double> gnode(22 * m.NP), wshear(3 * m.NP);
  for (int i = 0; i < m.NP; ++i) gnode[22 * i + 7] = 100.0 + i;  // pressures
  ASSERT_TRUE(open_output(ch, "mixed.vtk"));
  TGRAFC_VTK(m.CORD.data(), m.NP, ch);
  VTKCELLS(m.NEL.data(), 8, 3, 1, ch, 3, 8, m.CORD.data());
  write_vtk_point_data(gnode.data(), m.NP, ch, 3, wshear.data(), m.CORD.data(), m.CORD.data(),
                       m.NEL.data(), 8, 3, 0.0);
  close_chan(ch);
  std::string out, err;
  ASSERT_TRUE(zirf::testing::run_python(
      "import meshio\n"
      "m = meshio.read('mixed.vtk')\n"
      "print(len(m.points), ' '.join('%s:%d' % (c.type, len(c.data)) for c in m.cells))\n"
      "print(' '.join(' '.join(str(v) for v in c.data[0]) for c in m.cells))\n"
      "print('%.1f' % m.point_data['Pressures'][15])\n",
      out, err))
      << err;
  // meshio keeps wedges with the triangles turned the other way: VTK's
  // 12 13 14 / 15 11 8 comes back as 12 14 13 / 15 8 11.
  EXPECT_EQ(out,
            "16 hexahedron:1 tetra:1 wedge:1\n"
            "4 5 6 7 0 1 2 3 8 9 10 11 12 14 13 15 8 11\n"
            "115.0\n");
}

TEST(ElementRecords, Unvelem3dIsTheThreeDimensionalBranchOfUnvelem) {
  MixedRows m;
  const int ch = 7;
  const std::string text = captured(ch, [&] { UNVELEM3D(m.NEL.data(), 8, 3, 1, ch, 8); });
  EXPECT_EQ(text, captured(ch, [&] { UNVELEM(m.NEL.data(), 8, 3, 1, ch, 3, 8); }));
  const auto sets = testsupport::unv_datasets(text);
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_EQ(sets[0].number, 71);
  const auto el = testsupport::unv_elements(sets[0]);
  ASSERT_EQ(el.size(), 3u);
  EXPECT_EQ(el[0].descriptor, 115);
  EXPECT_EQ(el[0].nodes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(el[1].descriptor, 116);
  EXPECT_EQ(el[1].nodes, (std::vector<int>{9, 10, 11, 12}));
  EXPECT_EQ(el[2].descriptor, 117);
  EXPECT_EQ(el[2].nodes, (std::vector<int>{13, 14, 15, 16, 12, 9}));

  // Five-node rows: four tetrahedra each; 21-node rows: their eight corners.
  const std::vector<int32_t> five = {1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 10, 1};
  const std::string t5 = captured(ch, [&] { UNVELEM3D(five.data(), 5, 2, 1, ch, 5); });
  EXPECT_EQ(t5, captured(ch, [&] { UNVELEM(five.data(), 5, 2, 1, ch, 3, 5); }));
  const auto el5 = testsupport::unv_elements(testsupport::unv_datasets(t5).at(0));
  ASSERT_EQ(el5.size(), 8u);
  EXPECT_EQ(el5[7].label, 8);
  EXPECT_EQ(el5[7].nodes, (std::vector<int>{7, 8, 9, 10}));
  std::vector<int32_t> row21(22);
  for (int k = 0; k < 21; ++k) row21[k] = 30 + k;
  const std::string t21 = captured(ch, [&] { UNVELEM3D(row21.data(), 21, 1, 1, ch, 21); });
  const auto el21 = testsupport::unv_elements(testsupport::unv_datasets(t21).at(0));
  EXPECT_EQ(el21.at(0).nodes, (std::vector<int>{30, 31, 32, 33, 34, 35, 36, 37}));
}

// Rows of nine node words give 8-node records, corners and mid-sides alternating.
TEST(ElementRecords, NineNodeRowsWriteCornersAndMidSidesInTurn) {
  const std::vector<int32_t> nine = {1,  2,  3,  4,  5,  6,  7,  8,  9,  1,
                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 1};
  const int ch = 7;
  const std::string text =
      captured(ch, [&] { UNVELEM2D(nine.data(), 9, 1, 2, 1, ch, nullptr, 9); });
  const auto el = testsupport::unv_elements(testsupport::unv_datasets(text).at(0));
  ASSERT_EQ(el.size(), 2u);
  EXPECT_EQ(el[1].descriptor, 45);
  EXPECT_EQ(el[1].nodes, (std::vector<int>{11, 15, 12, 16, 13, 17, 14, 18}));
}

}  // namespace
