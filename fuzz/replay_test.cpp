// Replays the inputs kept in fuzz/kept/<target>/ through the fuzz target they
// once broke (a crash, a sanitizer report, a hang of the decoder or the input
// phase): each must now end as bad input ends, with a refusal or a stop.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(KeptFuzzInputs, EachEndsAsBadInputEnds) {
  const std::filesystem::path dir = ZIRF_KEPT_INPUTS;
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
              0);
    ++replayed;
  }
  EXPECT_GT(replayed, 0) << "no kept input in " << dir;
}

}  // namespace
