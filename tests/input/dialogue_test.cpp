// The start-up dialogue through the console: default names, names derived
// from the input name, and the overwrite question.
#include "input/dialogue_files.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

class Dialogue : public InputDir {
 protected:
  void SetUp() override {
    InputDir::SetUp();
    ILANG = 1;
  }
  // OTVORI, OTVIZL and OTVGRA in the order of the input phase.
  int open_all(const std::string& typed) {
    answers(typed);
    return stop_status([&] {
      OTVORI( 57, 56, name_, lst_, gra_, len_);
      OTVIZL( 56, name_, lst_, gra_, len_);
      OTVGRA(name_, lst_, gra_, len_, 59);
    });
  }
  std::string name_, lst_, gra_;
  int len_ = 0;
};

TEST_F(Dialogue, EmptyAnswersOpenTheDefaultFiles) {
  write_file("zirf.dat", "deck\n");
  EXPECT_EQ(open_all("\n\n\n"), -1);
  EXPECT_EQ(len_, 8);
  EXPECT_EQ(console_text(),
            "   ENTER NAME OF INPUT FILE / \"zirf.dat\" :\n"
            "    ENTER NAME OF OUTPUT FILE /\"zirf.lst\"\n"
            "  ENTER NAME OF OUTPUT FILE FOR GRAPHICS /\"zirf.unv\"\n");
  chan(56) << "listing";
  chan(59) << "graphics";
  close_all_channels();
  EXPECT_EQ(read_file("zirf.lst"), "listing");
  EXPECT_EQ(read_file("zirf.unv"), "graphics");
  EXPECT_EQ(name_, "zirf.unv            ");
}

TEST_F(Dialogue, DefaultNamesDerivedFromTheInputName) {
  const struct {
    const char* typed;
    const char* lst;
    const char* gra;
    int len;
  } cases[] = {
      {"model", "model.lst", "model.unv", 9},
      {".x", ".lst", ".unv", 4},
      {"my model.dat", "my model.lst", "my model.unv", 12},
      {"a.b.c", "a.lst", "a.unv", 5},
      {"abcdefghijklmnopq.d", "abcdefghijklmnopq.lst", "abcdefghijklmnopq.unv", 21},
      {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst.lst", "abcdefghijklmnopqrst.unv", 24},
  };
  for (const auto& c : cases) {
    std::string lst, gra;
    int len = 0;
    NAMDER(c.typed, lst, gra, len);
    EXPECT_EQ(lst, (std::string(c.lst) + std::string(24, ' ')).substr(0, 24)) << c.typed;
    EXPECT_EQ(gra, (std::string(c.gra) + std::string(24, ' ')).substr(0, 24)) << c.typed;
    EXPECT_EQ(len, c.len) << c.typed;
  }
}

TEST_F(Dialogue, SeventeenCharacterStemOpensTheListingCutToTwentyCharacters) {
  write_file("abcdefghijklmnopq.d", "deck\n");
  EXPECT_EQ(open_all("abcdefghijklmnopq.d\n\n\n"), -1);
  EXPECT_NE(console_text().find("/\"abcdefghijklmnopq.lst\"\n"), std::string::npos);
  close_all_channels();
  EXPECT_TRUE(std::filesystem::exists("abcdefghijklmnopq.ls"));
  EXPECT_TRUE(std::filesystem::exists("abcdefghijklmnopq.un"));
}

TEST_F(Dialogue, ExistingListingKeptWithNAndDeletedWithEnter) {
  write_file("zirf.dat", "deck\n");
  write_file("zirf.lst", "old listing");
  write_file("zirf.unv", "old graphics");
  // Listing: default name, "N" keeps it, then a new name. Graphics: default
  // name, Enter deletes and recreates it.
  EXPECT_EQ(open_all("\n\nN\nother.lst\n\n\n"), -1);
  close_all_channels();
  EXPECT_EQ(read_file("zirf.lst"), "old listing");
  EXPECT_TRUE(std::filesystem::exists("other.lst"));
  EXPECT_EQ(read_file("zirf.unv"), "");
  const std::string text = console_text();
  const std::string question =
      "   FILE    zirf.lst             ALREADY EXISTS\n"
      "\n"
      "                 PRESS \"ENTER\" TO DELETE OR\n"
      "                 KEY   \"N\"     TO BYPASS\n";
  EXPECT_NE(text.find(question), std::string::npos) << text;
  EXPECT_NE(text.find("   FILE    zirf.unv             ALREADY EXISTS\n"), std::string::npos);
  // The listing prompt is asked again after the kept file.
  const std::string prompt = "    ENTER NAME OF OUTPUT FILE /\"zirf.lst\"\n";
  EXPECT_NE(text.find(prompt, text.find(prompt) + 1), std::string::npos);
}

TEST_F(Dialogue, OverwriteAnswerDDeletesAnyOtherCharacterKeeps) {
  // An empty answer, "D" and "d" delete; anything else keeps. Blanks before
  // the answer are not part of it.
  const struct {
    const char* answer;
    int result;
  } cases[] = {{"D", 1}, {"d", 1}, {"", 1},   {"   ", 1}, {" d", 1},
               {" N", 2}, {"N", 2}, {"y", 2}, {"x D", 2}, {"\tn", 2}};
  for (const auto& c : cases) {
    write_file("old.txt", "x");
    int result = 0;
    answers(std::string(c.answer) + "\n");
    BRIS("old.txt", 56, result);
    EXPECT_EQ(result, c.result) << c.answer;
    EXPECT_EQ(std::filesystem::exists("old.txt"), c.result == 2) << c.answer;
  }
}

// The end of the console input at the overwrite question is no consent: the
// run stops with the input status and every existing file stays as it was.
TEST_F(Dialogue, EndOfConsoleInputKeepsExistingFilesAndStops) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"", "zirf.lst"}, {"\n\n", "zirf.lst"}, {"\n\n\n", "zirf.unv"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    close_all_channels();
    console_.str("");
    write_file("zirf.dat", "deck\n");
    write_file("zirf.lst", "old listing");
    if (std::string(c.kept) == "zirf.unv") std::filesystem::remove("zirf.lst");
    write_file("zirf.unv", "old graphics");
    EXPECT_EQ(open_all(c.typed), kStopInput);
    EXPECT_EQ(read_file("zirf.dat"), "deck\n");
    if (std::string(c.kept) == "zirf.lst") {
      EXPECT_EQ(read_file("zirf.lst"), "old listing");
    }
    EXPECT_EQ(read_file("zirf.unv"), "old graphics");
    EXPECT_NE(console_text().find("NO ANSWER ON THE CONSOLE"), std::string::npos)
        << console_text();
  }
}

// Names that would destroy a file of the run or a folder are refused and asked
// again: the input file as the listing, the listing as the graphics file (under
// another spelling too), a folder; the deck, the folder and the listing survive.
TEST_F(Dialogue, OutputNameOfTheInputTheListingOrAFolderIsAskedAgain) {
  const struct {
    const char* typed;
    const char* refused;
  } cases[] = {
      {"\nzirf.dat\n\n\n", "\"zirf.dat\" IS THE INPUT FILE: GIVE ANOTHER NAME"},
      {"\n./zirf.dat\n\n\n", "\"./zirf.dat\" IS THE INPUT FILE: GIVE ANOTHER NAME"},
      {"\n\nzirf.lst\n\n", "\"zirf.lst\" IS ALREADY OPEN FOR THIS RUN: GIVE ANOTHER NAME"},
      {"\n\n./zirf.lst\n\n", "\"./zirf.lst\" IS ALREADY OPEN FOR THIS RUN: GIVE ANOTHER NAME"},
      {"\nempty\n\n\n", "\"empty\" IS A FOLDER: GIVE ANOTHER NAME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    close_all_channels();
    console_.str("");
    for (const char* f : {"zirf.lst", "zirf.unv"}) std::filesystem::remove(f);
    write_file("zirf.dat", "deck\n");
    std::filesystem::create_directory("empty");
    EXPECT_EQ(open_all(c.typed), -1);
    EXPECT_NE(console_text().find(c.refused), std::string::npos) << console_text();
    chan(56) << "listing";
    chan(59) << "graphics";
    close_all_channels();
    EXPECT_EQ(read_file("zirf.dat"), "deck\n");
    EXPECT_TRUE(std::filesystem::is_directory("empty"));
    EXPECT_EQ(read_file("zirf.lst"), "listing");
    EXPECT_EQ(read_file("zirf.unv"), "graphics");
  }
  // At the end of the console input the refused default cannot be asked again.
  close_all_channels();
  write_file("a.lst", "deck\n");
  EXPECT_EQ(open_all("a.lst\n"), kStopInput);
  EXPECT_EQ(read_file("a.lst"), "deck\n");
}

TEST_F(Dialogue, MissingInputFileStopsWithAMessage) {
  EXPECT_EQ(open_all("absent.dat\n"), kStopInput);
  EXPECT_NE(console_text().find("CANNOT OPEN INPUT FILE \"absent.dat\""), std::string::npos);
}

TEST_F(Dialogue, GraphicsFileIsNamedOnlyAfterTheHeadingAndFormatCards) {
  // The deck ends before its format card: the listing was opened and holds
  // the banner and the heading, the graphics file was never asked for.
  EXPECT_EQ(run_input("C a comment\nA heading\n"), kStopInput);
  EXPECT_NE(console_text().find("ENTER NAME OF OUTPUT FILE /"), std::string::npos);
  EXPECT_EQ(console_text().find("FOR GRAPHICS"), std::string::npos);
  EXPECT_NE(console_text().find("line 3: end of file where the format card was expected"),
            std::string::npos);
  EXPECT_NE(listing().find("\nA heading"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("zirf.unv"));
}

TEST_F(Dialogue, BannerLayout) {
  std::ostringstream out;
  attach_output(56, out);
  ILANG = 1;
  BANNER( 56);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 56u);  // the count the golden listings mask
  EXPECT_EQ(lines[0], "1");
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(lines[i], "");
  EXPECT_EQ(lines[9].find_first_not_of(' '), 33u);
  for (int i = 12; i < 25; ++i) EXPECT_EQ(lines[i], "") << i;
  for (int i = 25; i < 35; ++i) {
    EXPECT_EQ(lines[i].substr(0, 11), std::string(11, ' ')) << i;
    EXPECT_GT(lines[i].size(), 11u) << i;
  }
  for (int i = 35; i < 41; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(lines[41].substr(0, 4), "   -");
  EXPECT_EQ(lines[42], "");
  EXPECT_EQ(lines[43], "");
  for (int i = 44; i < 51; ++i) EXPECT_EQ(lines[i].find_first_not_of(' '), 30u) << i;
  for (int i = 51; i < 56; ++i) EXPECT_EQ(lines[i], "") << i;
}

}  // namespace
}  // namespace zirf::testing
