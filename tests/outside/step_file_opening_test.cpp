// The opening of an output step by itself: the file STAGP1 begins its step
// with, on a channel the caller writes its results to.
#include "outside/output/step_file_opening.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/channels.h"
#include "common/records.h"
#include "output/hex_model.h"
#include "output/step_results.h"

using namespace zirf;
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

}  // namespace
