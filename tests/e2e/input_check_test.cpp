// The program itself on the two check-only example decks: status 0, and the
// listing (banner masked) and the graphics file equal to the golden files of
// the input phase.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace zirf::testsupport;

// The banner's layout fixes its length: 56 lines.
std::string mask_banner(const std::string& listing) {
  size_t pos = 0;
  for (int i = 0; i < 56 && pos != std::string::npos; ++i) pos = listing.find('\n', pos) + 1;
  return "<banner>\n" + listing.substr(pos);
}

class InputCheck : public ::testing::TestWithParam<const char*> {};

TEST_P(InputCheck, CheckOnlyRunEndsWithStatusZeroAndTheGoldenFiles) {
  ASSERT_TRUE(fs::exists(ZIRF_BINARY)) << "the program is not built: " << ZIRF_BINARY;
  const std::string deck = GetParam();
  const fs::path source = ZIRF_SOURCE_DIR;
  const ProgramRun run =
      run_program("input_check_" + deck, read_file(source / "examples" / deck / "zirf.dat"));
  ASSERT_TRUE(run.exited) << run.console();
  EXPECT_EQ(run.status, 0) << run.console();
  const fs::path golden = source / "tests" / "input" / "golden";
  // The input phase's listing, then the run's last line with the verdict.
  EXPECT_EQ(mask_banner(run.read("zirf.lst")),
            read_file(golden / (deck + ".lst")) +
                " THE RUN ENDED IN THE INPUT PHASE: THE INPUT WAS READ AND CHECKED WITHOUT AN "
                "ERROR (A CHECK-ONLY RUN, IREST 0; IREST 1 RUNS THE ANALYSIS). EXIT STATUS 0\n");
  EXPECT_EQ(run.read("zirf.unv"), read_file(golden / (deck + ".unv")));
}

INSTANTIATE_TEST_SUITE_P(Examples, InputCheck, ::testing::Values("check2d", "check3d"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
