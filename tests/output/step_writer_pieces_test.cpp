// The pieces of the step writers that stand as routines of their own: the
// opening of a step file, the 3D element records, the 3D cells and the
// output count of the prescribed motion.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "output/graphics_mesh.h"
#include "output/hex_model.h"
#include "output/step_results.h"
#include "output/vtk_legacy.h"
#include "support/result_files.h"

using namespace zirf;
using zirf::testing::captured;
using zirf::testing::HexModel;
using zirf::testing::read_file;

namespace {

const std::string kHeading = "STEP FILE OPENING";

class StepOpening : public zirf::testing::OutputFolder {
 protected:
  int open(int step) {
    int iunit = 59;
    STAGOPEN(iunit, step, m_.CORD.data(), m_.ID.data(), m_.NP, m_.NEL.data(), m_.NDIM, m_.NET, 1, 3,
             m_.CCORD.data());
    return iunit;
  }
  // The step file that STAGP1 leaves for the same step, up to its first result line.
  std::string stagp1_head(int step, int indvtk, const std::string& name,
                          const std::string& marker) {
    int iunit = 59;
    ILANG = 1;
    STAGP1(m_.GNODE.data(), kHeading, 1.0, step, 1, m_.NP, iunit, 1, m_.NET, m_.NEL.data(),
           m_.PRESEL.data(), m_.CCORD.data(), m_.CORD.data(), m_.NDIM, 3, 1.0e8, 1, m_.NDVEC.data(),
           m_.WSHEAR.data(), m_.ID.data(), indvtk);
    close_all_channels();
    const std::string text = read_file(name);
    return text.substr(0, text.find(marker));
  }
  HexModel m_;
};

TEST_F(StepOpening, OpensTheFileOfStagp1AndClosesThePreviousOutputStep) {
  CTLOUT.NPRINT = 5;
  for (int indvtk : {0, 1}) {
    SCOPED_TRACE(indvtk);
    CTLOUT.INDVTK = indvtk;
    const std::string ext = indvtk ? ".vtk" : ".UNV";
    const int first = open(5);
    const int second = open(10);
    EXPECT_NE(first, second);
    // The file of step 5 was closed by the opening of step 10: complete on disk.
    const std::string five = read_file("ZIRF0005" + ext);
    EXPECT_FALSE(five.empty());
    // The channel handed back is the file's own: a result line lands in it.
    chan(second) << "RESULT LINE\n";
    close_all_channels();
    const std::string ten = read_file("ZIRF0010" + ext);
    EXPECT_EQ(ten, five + "RESULT LINE\n");
    const std::string marker = indvtk ? "POINT_DATA" : "    -1\n    55\n";
    EXPECT_EQ(five, stagp1_head(5, indvtk, "ZIRF0005" + ext, marker));
  }
}

TEST_F(StepOpening, NothingWithNprintZero) {
  CTLOUT.NPRINT = 0;
  EXPECT_EQ(open(3), 59);
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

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

TEST_F(StepOpening, Vtkcells3dGivesEachRowItsOwnCellAsMeshioReadsIt) {
  MixedRows m;
  const int ch = 7;
  const std::string cells3d =
      captured(ch, [&] { VTKCELLS3D(m.NEL.data(), 8, 3, 1, ch, 8, m.CORD.data()); });
  const std::string cells =
      captured(ch, [&] { VTKCELLS(m.NEL.data(), 8, 3, 1, ch, 3, 8, m.CORD.data()); });
  EXPECT_EQ(cells3d, cells);
  // A planar group given to the 3D writer is still written as 3D cells.
  EXPECT_NE(captured(ch, [&] { VTKCELLS3D(m.NEL.data(), 8, 3, 1, ch, 8, m.CORD.data()); }),
            captured(ch, [&] { VTKCELLS(m.NEL.data(), 8, 3, 1, ch, 2, 8, m.CORD.data()); }));

  std::vector<double> gnode(22 * m.NP), wshear(3 * m.NP);
  for (int i = 0; i < m.NP; ++i) gnode[22 * i + 7] = 100.0 + i;  // pressures
  ASSERT_TRUE(open_output(ch, "mixed.vtk"));
  TGRAFC_VTK(m.CORD.data(), m.NP, ch);
  VTKCELLS3D(m.NEL.data(), 8, 3, 1, ch, 8, m.CORD.data());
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

TEST(ElementRecords, OtherNamesOfUnvelem2dWriteItsRecords) {
  const std::vector<int32_t> nine = {1,  2,  3,  4,  5,  6,  7,  8,  9,  1,
                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 1};
  const int ch = 7;
  const std::string text =
      captured(ch, [&] { UNVELEM2D(nine.data(), 9, 1, 2, 1, ch, nullptr, 9); });
  for (auto* writer : {&UNVELEM2D2, &UNVELEM2D3, &UNVELEM2D4})
    EXPECT_EQ(captured(ch, [&] { (*writer)(nine.data(), 9, 1, 2, 1, ch, nullptr, 9); }), text);
  const auto el = testsupport::unv_elements(testsupport::unv_datasets(text).at(0));
  ASSERT_EQ(el.size(), 2u);
  EXPECT_EQ(el[1].descriptor, 45);
  EXPECT_EQ(el[1].nodes, (std::vector<int>{11, 15, 12, 16, 13, 17, 14, 18}));
}

TEST(MotionOutputCount, OutputStepsCountedAndB7Scaled) {
  struct Case {
    int first, last, interval;
    int b6;
    double b7;
  } cases[] = {
      {10, 100, 10, 10, 25.0},                         // steps 10, 20, ..., 100
      {1, 7, 3, 3, 7.5},                               // 1, 4, 7
      {5, 5, 2, 1, 5.0},       {10, 100, 0, 99, 2.5},  // no interval: nothing changes
      {10, 100, -5, 99, 2.5},
  };
  for (const auto& c : cases) {
    reset_records();
    RSTDAT.NOUTF = c.first, RSTDAT.NOUTL = c.last, RSTDAT.NOUTIV = c.interval;
    MOVBND.MOTI3 = 99;
    MOVBND.MOTC = 2.5;
    MOTOUTCNT();
    EXPECT_EQ(MOVBND.MOTI3, c.b6) << c.first << " " << c.last << " " << c.interval;
    EXPECT_EQ(MOVBND.MOTC, c.b7) << c.first << " " << c.last << " " << c.interval;
  }
  reset_records();
}

}  // namespace
