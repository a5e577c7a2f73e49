#include "outside/input/overwrite_question.h"

#include <filesystem>
#include <sstream>

#include "common/channels.h"
#include "input/input_fixture.h"

namespace zirf::testing {
namespace {

class OverwriteQuestion : public InputDir {
 protected:
  void SetUp() override {
    InputDir::SetUp();
    ILANG = 1;
  }
};

// The channel is closed whatever the answer; consent deletes the file (its
// name blank-padded as the dialogue keeps names) and gives 1, a refusal keeps
// it and gives 2.
TEST_F(OverwriteQuestion, ConsentDeletesTheFileARefusalKeepsIt) {
  const struct {
    const char* answer;
    int result;
  } cases[] = {{"D", 1}, {"", 1}, {"N", 2}, {"x D", 2}};
  for (const auto& c : cases) {
    write_file("old.txt", "x");
    std::ostringstream held;
    attach_output(56, held);
    int result = 0;
    answers(std::string(c.answer) + "\n");
    BRIS("old.txt    ", 56, result);
    EXPECT_EQ(result, c.result) << c.answer;
    EXPECT_EQ(std::filesystem::exists("old.txt"), c.result == 2) << c.answer;
    EXPECT_FALSE(chan_is_open(56)) << c.answer;
  }
  EXPECT_NE(console_.str().find("   FILE    old.txt"), std::string::npos);
}

}  // namespace
}  // namespace zirf::testing
