#include "output/step_results.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "output/hex_model.h"

using namespace zirf;
using zirf::testing::HexModel;
using zirf::testing::read_file;

namespace {

constexpr int kGraphics = 59;
const std::string kHeading = "CHANNEL FLOW BETWEEN PLATES, 2 X 2 X 2 HEXAHEDRA";

class StepResults : public zirf::testing::InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    reset_records();
    attach_output(kGraphics, graphics_);
  }
  void TearDown() override {
    close_all_channels();
    InTempDir::TearDown();
  }
  // One output step of the model as the step driver passes it; returns the
  // channel word as STAGP1 leaves it.
  int step(int kkorak, int indvtk, int ilang = 1, double penalt = 1.0e8) {
    int iunit = kGraphics;
    ILANG = ilang;
    STAGP1(m_.GNODE.data(), kHeading, 0.125 * kkorak, kkorak, 1, m_.NP, iunit, 1, m_.NET,
           m_.NEL.data(), m_.PRESEL.data(), m_.CCORD.data(), m_.CORD.data(), m_.NDIM, 3, penalt, 1,
           m_.NDVEC.data(), m_.WSHEAR.data(), m_.ID.data(), indvtk);
    return iunit;
  }
  static std::string golden(const std::string& name) {
    return read_file(std::filesystem::path(ZIRF_SOURCE_DIR) / "tests/output/golden" / name);
  }
  HexModel m_;
  std::ostringstream graphics_;
};

TEST(NUMTXT4, FourDigitsUpTo9999AndAllDigitsBeyond) {
  const std::pair<int, const char*> cases[] = {
      {0, "0000"}, {5, "0005"}, {42, "0042"}, {9999, "9999"}, {10000, "10000"}, {123456, "123456"}};
  for (const auto& [k, text] : cases) EXPECT_EQ(NUMTXT4(k), text) << k;
}

// A universal step file is the mesh of the graphics file followed by the seven datasets.
TEST_F(StepResults, UniversalStepFileGoldenInBothLanguages) {
  CTLOUT.NPRINT = 1;
  for (const auto& [ilang, name] :
       {std::pair{1, "results_en.unv"}, std::pair{0, "results_sr.unv"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(step(42, 0, ilang), 142);
    close_all_channels();
    const std::string file = read_file("ZIRF0042.UNV");
    const std::string mesh = golden("mesh_hex8.unv");
    ASSERT_EQ(file.substr(0, mesh.size()), mesh);
    zirf::testing::expect_golden(name, file.substr(mesh.size()));
  }
}

TEST_F(StepResults, VtkStepFileGolden) {
  CTLOUT.NPRINT = 1;
  EXPECT_EQ(step(7, 1), 107);
  close_all_channels();
  zirf::testing::expect_golden("step_hex8.vtk", read_file("ZIRF0007.vtk"));
}

// The VTK file as a real reader sees it.
TEST_F(StepResults, VtkStepFileReadsBackWithMeshio) {
  CTLOUT.NPRINT = 1;
  step(3, 1);
  close_all_channels();
  const std::string script =
      "import meshio, sys\n"
      "m = meshio.read('ZIRF0003.vtk')\n"
      "print(len(m.points), sum(len(c.data) for c in m.cells),"
      " ' '.join(c.type for c in m.cells))\n"
      "print('%.6f %.6f %.6f' % tuple(m.point_data['Velocities'][4]))\n"
      "print('%.6f' % m.point_data['Pressures'][1], '%.4f' % "
      "m.point_data['Displacements'][26][2])\n"
      "print(' '.join(str(v) for v in m.cells[0].data[0]))\n"
      // VTK's hexahedron has a positive volume when its base face turns
      // towards the opposite face: (p1 - p0) x (p3 - p0) . (p4 - p0) > 0.
      "import numpy as np\n"
      "p = m.points\n"
      "print(all(np.dot(np.cross(p[c[1]] - p[c[0]], p[c[3]] - p[c[0]]), p[c[4]] - p[c[0]]) > 0"
      " for c in m.cells[0].data))\n";
  std::string out, err;
  ASSERT_TRUE(zirf::testing::run_python(script, out, err)) << err;
  // Node 5 is the centre of the bottom layer: u = 1 on the channel axis, v = 0.005, w = 0.
  EXPECT_EQ(out,
            "27 8 hexahedron\n"
            "1.000000 0.005000 -0.000000\n"
            "1184.500000 0.2700\n"
            "4 3 0 1 13 12 9 10\n"
            "True\n");
}

TEST_F(StepResults, StepFilesOpenAndCloseOnTheOutputSteps) {
  CTLOUT.NPRINT = 5;
  const std::string vtk = golden("step_hex8.vtk");
  EXPECT_EQ(step(5, 1), 105);
  EXPECT_EQ(step(10, 1), 110);
  // Opening the file of step 10 closed the file of step 5: it is complete on disk.
  EXPECT_EQ(read_file("ZIRF0005.vtk"), vtk);
  EXPECT_EQ(step(15, 1), 115);
  EXPECT_EQ(read_file("ZIRF0010.vtk"), vtk);
  close_all_channels();
  EXPECT_EQ(read_file("ZIRF0015.vtk"), vtk);
  EXPECT_EQ(graphics_.str(), "") << "the graphics file gets nothing with NPRINT positive";
}

TEST_F(StepResults, DebugTraceNamesTheWriters) {
  CTLOUT.NPRINT = 1;
  IDEBUG = 1;
  std::ostringstream console_text;
  set_console(&console_text);
  step(1, 1);
  step(2, 0);
  set_console(nullptr);
  EXPECT_EQ(console_text.str(), " TGRAFC_VTK\n STAGP1\n TGRAFC\n TGRBFC\n STAGP1\n");
}

TEST_F(StepResults, StepNumbersFrom10000GetLongerNames) {
  CTLOUT.NPRINT = 1;
  EXPECT_EQ(step(10000, 0), 10100);
  close_all_channels();
  EXPECT_TRUE(std::filesystem::exists("ZIRF10000.UNV"));
}

// The step file of step 42 and a file the run keeps on channel 142 stay apart.
TEST_F(StepResults, StepFileOf42KeepsClearOfChannel142) {
  CTLOUT.NPRINT = 1;
  ASSERT_TRUE(open_output(142, "vFAI.txt"));
  chan(142) << "monitor line 1\n";
  EXPECT_EQ(step(42, 1), 142);
  chan(142) << "monitor line 2\n";
  close_all_channels();
  EXPECT_EQ(read_file("vFAI.txt"), "monitor line 1\nmonitor line 2\n");
  EXPECT_EQ(read_file("ZIRF0042.vtk"), golden("step_hex8.vtk"));
}

// NPRINT 0: every step appends universal datasets to the graphics file, also
// when VTK files were asked for, and no step file is made.
TEST_F(StepResults, NprintZeroAppendsUniversalDatasetsToTheGraphicsFile) {
  CTLOUT.NPRINT = 0;
  for (int indvtk : {0, 1}) {
    SCOPED_TRACE(indvtk);
    graphics_.str("");
    EXPECT_EQ(step(1, indvtk), kGraphics);
    EXPECT_EQ(step(2, indvtk), kGraphics);
    const std::string text = graphics_.str();
    const std::string results = golden("results_en.unv");
    EXPECT_EQ(text.find("POINT_DATA"), std::string::npos);
    EXPECT_EQ(text.rfind("    -1\n    55\n", 0), 0u) << "starts with a velocity dataset";
    // Two steps of the same seven datasets, told apart by their step fields.
    EXPECT_EQ(text.size(), 2 * results.size());
    EXPECT_NE(text.find("LOAD CASE         :         1\n"), std::string::npos);
    EXPECT_GT(text.find("LOAD CASE         :         2\n"),
              text.find("LOAD CASE         :         1\n"));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_)) << "no step file with NPRINT 0";
}

}  // namespace
