// The program itself on the two check-only example decks: status 0, and the
// listing (banner masked) and the graphics file equal to the golden files of
// the input phase.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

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
  const fs::path dir =
      fs::temp_directory_path() / ("zirf_input_check_" + deck + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(source / "examples" / deck / "zirf.dat", dir / "zirf.dat");
  const std::string command = "cd '" + dir.string() + "' && printf '\\n\\n\\n' | '" +
                              std::string(ZIRF_BINARY) + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << read_file(dir / "console.txt");
  EXPECT_EQ(WEXITSTATUS(status), 0) << read_file(dir / "console.txt");
  const fs::path golden = source / "tests" / "input" / "golden";
  EXPECT_EQ(mask_banner(read_file(dir / "zirf.lst")), read_file(golden / (deck + ".lst")));
  EXPECT_EQ(read_file(dir / "zirf.unv"), read_file(golden / (deck + ".unv")));
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Examples, InputCheck, ::testing::Values("check2d", "check3d"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
