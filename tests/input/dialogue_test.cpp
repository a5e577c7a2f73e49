// The start-up dialogue through the console: default names, names derived
// from the input name, and the overwrite question.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>
#include <vector>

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
  // The dialogue of a run, from the input name to the opening of the files.
  int open_all(const std::string& typed) {
    answers(typed);
    return stop_status([&] { ask_and_open_files(57, 56, 59, name_, lst_, gra_, len_); });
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

TEST_F(Dialogue, OverwriteAnswerDAgreesAnyOtherCharacterKeeps) {
  // An empty answer, "D" and "d" agree to the replacement; anything else
  // keeps the file. Blanks before the answer are not part of it.
  const struct {
    const char* answer;
    bool agrees;
  } cases[] = {{"D", true},   {"d", true},  {"", true},   {"   ", true},  {" d", true},
               {" N", false}, {"N", false}, {"y", false}, {"x D", false}, {"\tn", false}};
  for (const auto& c : cases) {
    answers(std::string(c.answer) + "\n");
    EXPECT_EQ(ask_overwrite("old.txt"), c.agrees) << c.answer;
  }
}

// The end of the console input at any question is no answer: the run stops
// with the input status, and because no file is opened or deleted before the
// last answer, every file stays as it was, those already agreed to be
// replaced included.
TEST_F(Dialogue, EndOfConsoleInputAtAnyQuestionKeepsEveryFile) {
  const struct {
    const char* typed;
    const char* question;  // the last line on the console
  } cases[] = {
      {"", "   ENTER NAME OF INPUT FILE / \"zirf.dat\" :\n"},
      {"\n", "    ENTER NAME OF OUTPUT FILE /\"zirf.lst\"\n"},
      {"\n\n", "                 KEY   \"N\"     TO BYPASS\n"},
      {"\n\n\n", "  ENTER NAME OF OUTPUT FILE FOR GRAPHICS /\"zirf.unv\"\n"},
      {"\n\n\n\n", "                 KEY   \"N\"     TO BYPASS\n"},
      {"\n\n\n\n\n", "                 KEY   \"N\"     TO STOP THE RUN\n"},
  };
  const std::vector<std::pair<std::string, std::string>> files = {{"zirf.dat", "deck\n"},
                                                                  {"zirf.lst", "old listing"},
                                                                  {"zirf.unv", "old graphics"},
                                                                  {"ZIRF0001.vtk", "old step"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    close_all_channels();
    console_.str("");
    for (const auto& [name, text] : files) write_file(name, text);
    EXPECT_EQ(open_all(c.typed), kStopInput);
    const std::string text = console_text();
    const size_t last = text.rfind(c.question);
    ASSERT_NE(last, std::string::npos) << text;
    EXPECT_NE(text.find("NO ANSWER ON THE CONSOLE", last), std::string::npos) << text;
    for (const auto& [name, content] : files) EXPECT_EQ(read_file(name), content) << name;
  }
}

// The files an earlier run left in the folder under the run's own names (its
// results and its step files) get one question with the listing's and the
// graphics file's: "N" stops the run with nothing deleted, Enter deletes every
// one of them (universal and VTK) when the files are opened. A link to a
// device is written as it is and is not asked about.
TEST_F(Dialogue, FilesOfAnEarlierRunAreReplacedOnlyOnConsent) {
  const std::vector<std::string> earlier = {"fort.98",      "sparse.bin",   "pvDiagram.csv",
                                            "ZIRF0002.vtk", "ZIRF0004.vtk", "ZIRF10000.UNV"};
  const auto make_folder = [&] {
    close_all_channels();
    console_.str("");
    for (const char* f : {"zirf.lst", "zirf.unv"}) std::filesystem::remove(f);
    write_file("zirf.dat", "deck\n");
    write_file("mine.vtk", "not a step file");
    for (const std::string& f : earlier) write_file(f, "earlier run");
    for (const char* f : {"ZIRF0001.vtk", "fort.777"}) {
      std::filesystem::remove(f);
      std::filesystem::create_symlink("/dev/null", f);
    }
  };
  make_folder();
  EXPECT_EQ(open_all("\n\n\nN\n"), kStopInput);
  EXPECT_NE(console_text().find("   THE FOLDER HOLDS 6 FILES OF AN EARLIER RUN: fort.98, "
                                "pvDiagram.csv, sparse.bin, ZIRF0002.vtk ... ZIRF10000.UNV\n"),
            std::string::npos)
      << console_text();
  EXPECT_NE(console_text().find("THE FILES ARE KEPT: THE RUN STOPS AND NOTHING IS DELETED"),
            std::string::npos);
  for (const std::string& f : earlier) EXPECT_EQ(read_file(f), "earlier run") << f;
  EXPECT_FALSE(std::filesystem::exists("zirf.lst"));

  make_folder();
  EXPECT_EQ(open_all("\n\n\n\n"), -1);
  for (const std::string& f : earlier) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  for (const char* f : {"ZIRF0001.vtk", "fort.777"}) EXPECT_TRUE(std::filesystem::is_symlink(f));
  EXPECT_EQ(read_file("mine.vtk"), "not a step file");
  EXPECT_TRUE(std::filesystem::exists("zirf.lst"));

  // One file gets the question in the singular; without any there is none.
  make_folder();
  for (size_t k = 1; k < earlier.size(); ++k) std::filesystem::remove(earlier[k]);
  EXPECT_EQ(open_all("\n\n\n\n"), -1);
  EXPECT_NE(console_text().find("   THE FOLDER HOLDS 1 FILE OF AN EARLIER RUN: fort.98\n\n"
                                "                 PRESS \"ENTER\" TO DELETE IT OR\n"),
            std::string::npos)
      << console_text();
  make_folder();
  for (const std::string& f : earlier) std::filesystem::remove(f);
  EXPECT_EQ(open_all("\n\n\n"), -1);
  EXPECT_EQ(console_text().find("OF AN EARLIER RUN"), std::string::npos) << console_text();
}

// Names that would destroy a file of the run or a folder, or that the run
// could only cut, are refused and asked again: the input file as the listing,
// the listing as the graphics file (under another spelling too), a folder, a
// file the run writes under its own name, a name longer than 20 characters (a
// default derived from a long input name too); the deck, the folder and the
// listing survive, and no file is opened under a cut name.
TEST_F(Dialogue, RefusedNamesAreAskedAgain) {
  const struct {
    const char* typed;
    const char* refused;
  } cases[] = {
      {"\nzirf.dat\n\n\n", "\"zirf.dat\" IS THE INPUT FILE: GIVE ANOTHER NAME"},
      {"\n./zirf.dat\n\n\n", "\"./zirf.dat\" IS THE INPUT FILE: GIVE ANOTHER NAME"},
      {"\n\nzirf.lst\n\n", "\"zirf.lst\" IS THE LISTING FILE: GIVE ANOTHER NAME"},
      {"\n\n./zirf.lst\n\n", "\"./zirf.lst\" IS THE LISTING FILE: GIVE ANOTHER NAME"},
      {"\nempty\n\n\n", "\"empty\" IS A FOLDER: GIVE ANOTHER NAME"},
      {"\nfort.98\n\n\n", "\"fort.98\" IS A FILE THE RUN WRITES UNDER ITS OWN NAME: GIVE"},
      {"\n\nZIRF0001.UNV\n\n", "\"ZIRF0001.UNV\" IS A FILE THE RUN WRITES UNDER ITS OWN NAME"},
      {"\nempty/../sparse.bin\n\n\n", "\"empty/../sparse.bin\" IS A FILE THE RUN WRITES UNDER"},
      {"\nno/such.lst\n\n\n", "\"no/such.lst\" IS IN A FOLDER THAT DOES NOT EXIST: GIVE"},
      {"abcdefghijklmnopqrstu.dat\n\n\n\n", "\"abcdefghijklmnopqrstu.dat\" IS LONGER THAN 20"},
      {"\nabcdefghijklmnopqrstu\n\n\n",
       "\"abcdefghijklmnopqrstu\" IS LONGER THAN 20 CHARACTERS, THE LONGEST NAME TAKEN: GIVE"},
      {"\n\nabcdefghijklmnopqrstuv.unv\n\n", "\"abcdefghijklmnopqrstuv.unv\" IS LONGER THAN 20"},
      // The 17-character stem gives a 21-character default listing name.
      {"abcdefghijklmnopq.d\n\nzirf.lst\nzirf.unv\n", "\"abcdefghijklmnopq.lst\" IS LONGER THAN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    close_all_channels();
    console_.str("");
    for (const char* f : {"zirf.lst", "zirf.unv"}) std::filesystem::remove(f);
    write_file("zirf.dat", "deck\n");
    write_file("abcdefghijklmnopq.d", "deck\n");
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
    for (const char* cut :
         {"abcdefghijklmnopqrst", "abcdefghijklmnopq.ls", "abcdefghijklmnopqrst.u"})
      EXPECT_FALSE(std::filesystem::exists(cut)) << cut;
  }
  // At the end of the console input the refused default cannot be asked again.
  close_all_channels();
  write_file("a.lst", "deck\n");
  EXPECT_EQ(open_all("a.lst\n"), kStopInput);
  EXPECT_EQ(read_file("a.lst"), "deck\n");
}

// A deck under a name the run writes itself would be replaced by that output:
// it is refused and the name asked again, under any spelling, through a link
// or a second (hard) link.
TEST_F(Dialogue, InputNamedAsAFileTheRunWritesIsAskedAgain) {
  const struct {
    const char* file;   // the deck's file in the folder
    const char* typed;  // the name given
    const char* link;   // made a link to FILE first, when not null
  } cases[] = {
      {"fort.98", "fort.98", nullptr},
      {"fort.99", "fort.99", nullptr},
      {"fort.777", "fort.777", nullptr},
      {"vFAI.txt", "vFAI.txt", nullptr},
      {"pvDiagram.csv", "pvDiagram.csv", nullptr},
      {"sparse.bin", "./sparse.bin", nullptr},
      {"ZIRF0001.vtk", "ZIRF0001.vtk", nullptr},
      {"ZIRF0012.UNV", "ZIRF0012.UNV", nullptr},
      {"zirf.lock", "zirf.lock", nullptr},
      {"fort.98", "deck.dat", "symbolic"},
      {"fort.777", "deck.dat", "hard"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    close_all_channels();
    console_.str("");
    std::filesystem::remove("deck.dat");
    write_file(c.file, "deck\n");
    if (c.link && std::string(c.link) == "hard") std::filesystem::create_hard_link(c.file, c.typed);
    else if (c.link) std::filesystem::create_symlink(c.file, c.typed);
    EXPECT_EQ(open_all(std::string(c.typed) + "\n"), kStopInput);
    EXPECT_NE(console_text().find(std::string("   \"") + c.typed +
                                  "\" IS A FILE THE RUN WRITES UNDER ITS OWN NAME: GIVE ANOTHER "
                                  "NAME\n   ENTER NAME OF INPUT FILE"),
              std::string::npos)
        << console_text();
    EXPECT_EQ(read_file(c.file), "deck\n");
    std::filesystem::remove(c.file);
  }
  // Names that only look alike are decks like any other.
  for (const char* name : {"fort.97", "ZIRF001.vtk", "ZIRF0001.vtk.dat", "zirf0001.vtk"}) {
    SCOPED_TRACE(name);
    close_all_channels();
    console_.str("");
    write_file(name, "deck\n");
    EXPECT_EQ(open_all(std::string(name) + "\n\n\n"), -1);
    EXPECT_EQ(console_text().find("WRITES UNDER ITS OWN NAME"), std::string::npos);
  }
}

// An output in another folder takes that folder's run lock, held until the
// run ends: a folder whose lock another run holds is refused and the name
// asked again.
TEST_F(Dialogue, OutputInAnotherFolderTakesItsLock) {
  const auto lock_of = [](const char* folder) {
    const int fd = ::open((std::string(folder) + "/zirf.lock").c_str(), O_RDWR | O_CREAT, 0644);
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    return std::make_pair(fd, locked);
  };
  write_file("zirf.dat", "deck\n");
  std::filesystem::create_directory("busy");
  std::filesystem::create_directory("free");
  write_file("busy/zirf.lst", "the other run's listing");
  const auto [busy, locked] = lock_of("busy");
  ASSERT_TRUE(locked);
  EXPECT_EQ(open_all("\nbusy/zirf.lst\n\nfree/zirf.unv\n"), -1);
  ::close(busy);
  EXPECT_NE(console_text().find("   \"busy/zirf.lst\" IS IN A FOLDER WHERE ANOTHER RUN IS WORKING "
                                "(IT HOLDS \"zirf.lock\" THERE): GIVE ANOTHER NAME\n"),
            std::string::npos)
      << console_text();
  EXPECT_EQ(console_text().find("ALREADY EXISTS"), std::string::npos);
  close_all_channels();
  EXPECT_EQ(read_file("busy/zirf.lst"), "the other run's listing");
  EXPECT_TRUE(std::filesystem::exists("zirf.lst"));
  EXPECT_TRUE(std::filesystem::exists("free/zirf.unv"));
  // The graphics file's folder is this run's now: another run cannot lock it.
  const auto [other, other_locked] = lock_of("free");
  EXPECT_FALSE(other_locked);
  ::close(other);
}

// An input name that cannot be read is refused with its reason and asked
// again; the end of the answers stops the run with no file opened.
TEST_F(Dialogue, UnreadableInputIsRefusedWithItsReasonAndAskedAgain) {
  write_file("zirf.dat", "deck\n");
  write_file("secret.dat", "deck\n");
  std::filesystem::permissions("secret.dat", std::filesystem::perms::none);
  std::filesystem::create_directory("cases");
  const struct {
    const char* typed;
    const char* why;
  } cases[] = {
      {"absent.dat", "DOES NOT EXIST"},
      {"no/such.dat", "DOES NOT EXIST"},
      {"zirf.dat/x", "DOES NOT EXIST"},
      {"cases", "IS A FOLDER"},
      {"/dev/null", "IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)"},
      {"secret.dat", "CANNOT BE READ: NO PERMISSION"},
  };
  // The superuser reads any file: the test reads as another user.
  const bool root = ::geteuid() == 0;
  const std::string prompt = "   ENTER NAME OF INPUT FILE / \"zirf.dat\" :\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    close_all_channels();
    console_.str("");
    if (root) {
      ASSERT_EQ(::seteuid(65534), 0);
    }
    const int status = open_all(std::string(c.typed) + "\n");
    if (root) {
      ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_EQ(status, kStopInput);
    EXPECT_EQ(console_text(), prompt + "    \"" + c.typed + "\" " + c.why +
                                  ": GIVE ANOTHER NAME\n" + prompt +
                                  " NO ANSWER ON THE CONSOLE: THE INPUT FILE \"zirf.dat\" " +
                                  "IS NOT OPENED AND NOTHING IS DELETED\n");
    EXPECT_FALSE(chan_is_open(57));
  }
  // The next answer is taken.
  close_all_channels();
  EXPECT_EQ(open_all("absent.dat\n\n\n\n"), -1);
  EXPECT_TRUE(chan_is_open(57));
  EXPECT_EQ(name_, "zirf.unv            ");
}

// Every question is answered before the cards are read: a deck that ends
// before its format card has been asked all its names, and its listing holds
// the banner and the heading.
TEST_F(Dialogue, EveryQuestionComesBeforeTheCards) {
  EXPECT_EQ(run_input("C a comment\nA heading\n"), kStopInput);
  const std::string text = console_text();
  const size_t graphics = text.find("ENTER NAME OF OUTPUT FILE FOR GRAPHICS");
  ASSERT_NE(graphics, std::string::npos) << text;
  EXPECT_LT(graphics, text.find("line 3: end of file where the format card was expected"));
  EXPECT_NE(listing().find("\nA heading"), std::string::npos);
}

TEST_F(Dialogue, BannerLayout) {
  std::ostringstream out;
  attach_output(56, out);
  ILANG = 1;
  BANNER(56);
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
