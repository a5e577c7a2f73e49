// Reading a model into memory without the start-up dialogue: the same work
// array and parameter lists as the analysis' input phase, and only the files
// that the options name.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/parameter_slots.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

class ReadModelTest : public InputDir {
 protected:
  // The planar example with job execution on its restart card (line 6).
  static std::string job() { return with_line(example("check2d"), 6, "    1    0"); }

  // Words 1..top of A after a reading.
  static std::vector<int32_t> words(int top) {
    return std::vector<int32_t>(A.ints(1), A.ints(1) + top - 1);
  }
  static std::vector<std::string> files_here() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("."))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  void fresh() {
    close_all_channels();
    reset_records();
    A.allocate(4'000'000);
    console_.str("");
  }
};

TEST_F(ReadModelTest, WithoutDialogueFillsTheSameArraysAndWritesNoFile) {
  ASSERT_EQ(run_input(job()), -1);
  const int top = LMAX_;
  const std::vector<int32_t> analysis = words(top);
  std::filesystem::remove("zirf.lst");
  std::filesystem::remove("zirf.unv");
  std::filesystem::rename("zirf.dat", "deck.dat");

  fresh();
  answers("");  // a question would find no answer and read no deck
  InputOptions o;
  o.dialogue = false;
  o.deck = "deck.dat";
  int LMAX = 1;
  ReadModel m;
  ASSERT_EQ(stop_status([&] { m = read_model(o, static_cast<int>(A.size()), LMAX); }), -1);
  EXPECT_EQ(LMAX, top);
  EXPECT_EQ(words(top), analysis);
  EXPECT_EQ(A.ints(m.LIPAR)[NPT - 1], 15);
  EXPECT_EQ(m.HEAD.substr(0, 20), "Channel flow, two ni");
  EXPECT_EQ(files_here(), std::vector<std::string>{"deck.dat"});
  EXPECT_EQ(console_text().find("ENTER NAME"), std::string::npos);
}

TEST_F(ReadModelTest, NamedListingAndGraphicsMatchTheDialogueRun) {
  ASSERT_EQ(run_input(job()), -1);
  const std::string listing_text = listing();
  const std::string graphics_text = read_file("zirf.unv");

  fresh();
  InputOptions o;
  o.dialogue = false;
  o.deck = "zirf.dat";
  o.listing = "other.lst";
  o.graphics = "other.unv";
  int LMAX = 1;
  ASSERT_EQ(stop_status([&] { read_model(o, static_cast<int>(A.size()), LMAX); }), -1);
  EXPECT_EQ(read_file("other.lst"), listing_text);
  EXPECT_EQ(read_file("other.unv"), graphics_text);
}

TEST_F(ReadModelTest, AnalysisChecksAreOptions) {
  // The example as shipped asks for the input check only (IREST 0).
  write_file("deck.dat", example("check2d"));
  InputOptions o;
  o.dialogue = false;
  o.deck = "deck.dat";
  int LMAX = 1;
  EXPECT_EQ(stop_status([&] { read_model(o, static_cast<int>(A.size()), LMAX); }), kStopNormal);

  fresh();
  o.analysis = false;
  LMAX = 1;
  ReadModel m;
  ASSERT_EQ(stop_status([&] { m = read_model(o, static_cast<int>(A.size()), LMAX); }), -1);
  EXPECT_GT(A.ints(m.LIPAR)[LGNODE - 1], 0);
  EXPECT_EQ(A.ints(m.LIPAR)[zirf::LMAX - 1], LMAX);
}

TEST_F(ReadModelTest, MissingDeckStopsWithItsName) {
  InputOptions o;
  o.dialogue = false;
  o.deck = "nothing.dat";
  int LMAX = 1;
  EXPECT_EQ(stop_status([&] { read_model(o, static_cast<int>(A.size()), LMAX); }), kStopInput);
  EXPECT_NE(console_text().find("CANNOT OPEN INPUT FILE \"nothing.dat\""), std::string::npos);
}

}  // namespace
}  // namespace zirf::testing
