/*
 * Checks that a problem is saved as named text lines in DATA.FLU and array records in VECTOR.FLU,
 * and comes back from them. The fixture fills one work array in which the integer and real tables
 * lie inside the dumped block, so the block carries both tables too. The tests dump it and then
 * inspect the files, clear and read back, or cut the files short. Where a stop is expected, they
 * also check that files or arrays were left as they were.
 */
#include "outside/output/problem_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "output/hex_model.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;
using zirf::testing::read_file;

namespace {

constexpr int kText = 41, kRecords = 42;
constexpr int kBlock = 70000;  // three records of array values
const std::string kHeading =
    "DUMPED PROBLEM: A HEADING LONGER THAN EIGHTY CHARACTERS, OF WHICH THE DUMP KEEPS ONLY THE "
    "FIRST EIGHTY";

// A work array laid out as the input phase leaves it: IPAR at word 85, RPAR
// at 131, model values above; the dumped block starts at word 1.
class ProblemDump : public zirf::testing::OutputFolder {
 protected:
  void SetUp() override {
    OutputFolder::SetUp();
    // A real takes two words, so the block fills words 1 to 140000 and the other 100 leave room
    // for the guard value behind it.
    A_.allocate(2 * kBlock + 100);
    for (int i = 0; i < 46; ++i) ipar()[i] = 1000 * (i + 1) - 7 * i * i;
    ipar()[0] = 153;
    ipar()[42] = -12;
    const double r[11] = {1000.0, 0.5, -2.5e-3, 1.2345e10, 3.5e-3, 0.0,
                          37.0,   0.0, -9.81,   1.0e8,     0.125};
    for (int i = 0; i < 11; ++i) rpar()[i] = r[i];
    // The 11 reals from word 131 end at word 152, which is 76 reals from the start, so filling
    // from index 76 leaves both tables intact.
    for (int i = 76; i < kBlock; ++i) A_.reals(1)[i] = 0.001 * i - 1.0 / (i + 1);
    A_.reals(1)[kBlock] = 42.0;  // just past the block
    set_console(&console_);
  }
  void TearDown() override {
    // The console must be let go before the stream it points to is destroyed with the fixture.
    set_console(nullptr);
    OutputFolder::TearDown();
  }
  int32_t* ipar() { return A_.ints(85); }
  double* rpar() { return A_.reals(131); }
  // Holds one value more than the block, so comparisons also cover the guard behind it.
  std::vector<double> block() { return {A_.reals(1), A_.reals(1) + kBlock + 1}; }
  void dump() { DUMPFLU(kHeading, A_, ipar(), rpar(), kText, kRecords, 46, 11, kBlock); }
  void read(std::string& head) {
    READFLU(head, A_, ipar(), rpar(), kText, kRecords, 46, 11, kBlock);
  }

  WorkArray A_;
  std::ostringstream console_;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST_F(ProblemDump, NamedLinesAndArrayRecords) {
  dump();
  close_all_channels();
  const auto lines = lines_of(read_file("DATA.FLU"));
  ASSERT_EQ(lines.size(), 1u + 46 + 11);
  EXPECT_EQ(lines[0], kHeading.substr(0, 80));
  EXPECT_EQ(lines[1], "LVREME=       153");
  // Every line carries the name of its own slot.
  EXPECT_EQ(lines[21].substr(0, 7), "LNDVEC=");
  EXPECT_EQ(lines[22].substr(0, 7), "LMAX  =");
  // The heading is lines[0], so lines[k] shows ipar()[k - 1] up to 46; the reals start at
  // lines[47], which makes lines[50] rpar()[3].
  EXPECT_EQ(lines[43], "KKORAK=       -12");
  EXPECT_EQ(lines[44].substr(0, 7), "IPENAL=");
  EXPECT_EQ(lines[45].substr(0, 7), "LIDSPL=");
  EXPECT_EQ(lines[46].substr(0, 7), "LGNODE=");
  EXPECT_EQ(lines[47], "GUSM  =  0.10000D+04");
  EXPECT_EQ(lines[50], "EPSTR =  0.12345D+11");
  EXPECT_EQ(lines[57], "VVREME=  0.12500D+00");
  // Three records of 30,000, 30,000 and 10,000 values, each framed by its length.
  EXPECT_EQ(std::filesystem::file_size("VECTOR.FLU"), 8u * kBlock + 3 * 8);
}

TEST_F(ProblemDump, ItemsBeyondTheNamesGetBlankNames) {
  // One item more than there are names in each table. The 47th integer is the first half of the
  // first real, so only the names are checked, not the values.
  DUMPFLU(kHeading, A_, ipar(), rpar(), kText, kRecords, 47, 12, 0);
  close_all_channels();
  const auto lines = lines_of(read_file("DATA.FLU"));
  ASSERT_EQ(lines.size(), 1u + 47 + 12);
  EXPECT_EQ(lines[47].substr(0, 7), "      =");
  EXPECT_EQ(lines[59].substr(0, 7), "      =");
}

TEST_F(ProblemDump, ClearThenReadBringsTheProblemBack) {
  const std::vector<double> before = block();
  dump();
  std::string head = "X";
  CLEARFLU(head, A_, ipar(), rpar(), 46, 11, kBlock);
  EXPECT_EQ(head, std::string(130, ' '));
  EXPECT_EQ(ipar()[0], 0);
  EXPECT_EQ(rpar()[0], 0.0);
  EXPECT_EQ(A_.reals(1)[kBlock - 1], 0.0);
  EXPECT_EQ(A_.reals(1)[kBlock], 42.0) << "CLEARFLU cleared past the block";
  read(head);
  EXPECT_EQ(head, kHeading.substr(0, 80) + std::string(50, ' '));
  // The text lines keep five digits; the block comes back bit for bit.
  EXPECT_EQ(block(), before);
  EXPECT_EQ(ipar()[0], 153);
  EXPECT_EQ(rpar()[3], 1.2345e10);
  EXPECT_FALSE(chan_is_open(kText));
  EXPECT_FALSE(chan_is_open(kRecords));
}

TEST_F(ProblemDump, BlockLongerThanTheWorkArrayStopsBeforeAnythingIsWritten) {
  std::string head;
  // Half the words is the largest number of reals that fits, so this is the smallest length that
  // must stop.
  const int too_long = static_cast<int>(A_.size() / 2) + 1;
  expect_stop([&] { DUMPFLU(kHeading, A_, ipar(), rpar(), kText, kRecords, 46, 11, too_long); });
  EXPECT_FALSE(std::filesystem::exists("DATA.FLU"));
  expect_stop([&] { CLEARFLU(head, A_, ipar(), rpar(), 46, 11, too_long); });
  EXPECT_EQ(ipar()[0], 153);
  expect_stop([&] { READFLU(head, A_, ipar(), rpar(), kText, kRecords, 46, 11, too_long); });
  EXPECT_NE(console_.str().find("LONGER THAN THE WORK ARRAY"), std::string::npos);
}

TEST_F(ProblemDump, ShortDumpStopsBeforeTheArraysChange) {
  dump();
  close_all_channels();
  const std::string text = read_file("DATA.FLU"), records = read_file("VECTOR.FLU");
  const std::vector<double> before = block();
  struct Case {
    const char* what;
    std::string text, records;
    const char* named;
  } cases[] = {
      {"text cut after 40 lines", text.substr(0, 81 + 39 * 18), records, "DATA.FLU"},
      {"records cut in the last", text, records.substr(0, records.size() - 100), "VECTOR.FLU"},
  };
  for (const auto& c : cases) {
    { std::ofstream("DATA.FLU", std::ios::binary) << c.text; }
    { std::ofstream("VECTOR.FLU", std::ios::binary) << c.records; }
    ipar()[0] = -1;  // differs from the dump: must stay
    ASSERT_TRUE(open_input(kText, "DATA.FLU"));
    ASSERT_TRUE(open_input(kRecords, "VECTOR.FLU"));
    console_.str("");
    std::string head = "KEPT";
    expect_stop([&] { read(head); });
    EXPECT_NE(console_.str().find(c.named), std::string::npos) << c.what << ": " << console_.str();
    EXPECT_EQ(head, "KEPT") << c.what;
    EXPECT_EQ(ipar()[0], -1) << c.what;
    // IPAR lies inside the block, so its first word is put back before the whole block is
    // compared.
    ipar()[0] = 153;
    EXPECT_EQ(block(), before) << c.what;
    close_all_channels();
  }
}

}  // namespace
