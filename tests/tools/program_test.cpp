#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "tools/command_table.h"

using namespace zirf;
using zirf::testsupport::ProgramRun;

namespace {

ProgramRun tools(const std::string& label, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& files = {},
                 const std::string& answers = "") {
  return zirf::testsupport::run_binary(label, ZIRF_TOOLS_BINARY, args, files, answers);
}

TEST(ToolsProgram, HelpListsEveryCommand) {
  for (const char* flag : {"help", "-h", "--help"}) {
    const ProgramRun r = tools("help", {flag});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << flag;
    const std::string text = r.console();
    for (const ToolCommand& c : tool_commands()) {
      EXPECT_NE(text.find("\n  " + std::string(c.name) + " " + std::string(c.usage) + "\n"),
                std::string::npos)
          << c.name;
    }
  }
}

// "help COMMAND" describes that command alone; a command it does not know is a
// wrong call.
TEST(ToolsProgram, HelpOfOneCommand) {
  const ProgramRun r = tools("help_one", {"help", "genchan2d"});
  EXPECT_EQ(r.status, 0);
  const std::string text = r.console();
  EXPECT_EQ(text.rfind("  genchan2d [FILE]\n      reads:  nothing\n      writes: FILE (default", 0),
            0u)
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
  const struct {
    std::vector<std::string> args;
    const char* what;
  } wrong[] = {
      {{"help", "genchan3d"}, "unknown command \"genchan3d\""},
      {{"help", "genchan2d", "nodcrd"}, "help takes [COMMAND]; 2 arguments were given"},
  };
  for (const auto& c : wrong) {
    const ProgramRun w = tools("help_wrong", c.args);
    EXPECT_EQ(w.status, 2) << c.what;
    EXPECT_NE(w.console().find(c.what), std::string::npos) << w.console();
  }
}

// Wrong calls print the usage on standard error with what was wrong: status 2.
TEST(ToolsProgram, WrongCallsGetTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* what;
  } cases[] = {
      {{}, "no command given"},
      {{"hex7tet3", "zirf.dat"}, "unknown command \"hex7tet3\""},
      {{"nodcrd", "cards.txt"}, "nodcrd takes CARDS NP; 1 argument was given"},
      {{"nodcrd", "cards.txt", "x"}, "nodcrd: NP must be a positive whole number, not \"x\""},
      {{"nodcrd", "cards.txt", "0"}, "NP must be a positive whole number, not \"0\""},
      {{"genchan2d", "a", "b"}, "genchan2d takes [FILE]; 2 arguments were given"},
      {{"potmesh2d"}, "potmesh2d takes FILE; 0 arguments were given"},
      {{"stripmesh", "a", "b"}, "stripmesh takes FILE; 2 arguments were given"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = tools("usage", c.args);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_NE(r.console().find(c.what), std::string::npos) << r.console();
    EXPECT_NE(r.console().find("usage: zirf-tools COMMAND"), std::string::npos);
  }
}

// An existing output file is replaced after Enter and kept after "N" or when
// the console input has ended (a script with its standard input closed), in
// which case nothing is written and the status is 2. A folder as the output
// file is a wrong call, refused before any question.
TEST(ToolsProgram, AsksBeforeOverwriting) {
  for (const char* answer : {"N\n", ""}) {
    const ProgramRun kept = tools("keep", {"genchan2d"}, {{"GENCHAN2D.DAT", "mine\n"}}, answer);
    EXPECT_EQ(kept.status, 2);
    EXPECT_EQ(kept.read("GENCHAN2D.DAT"), "mine\n");
    EXPECT_NE(kept.console().find("ALREADY EXISTS"), std::string::npos);
    EXPECT_NE(kept.console().find(*answer ? "\"GENCHAN2D.DAT\" IS KEPT"
                                          : "NO ANSWER ON THE CONSOLE: THE FILE \"GENCHAN2D.DAT\""),
              std::string::npos)
        << kept.console();
  }
  const ProgramRun replaced =
      tools("replace", {"genchan2d", "chan.dat"}, {{"chan.dat", "mine\n"}}, "\n");
  EXPECT_EQ(replaced.status, 0);
  EXPECT_EQ(replaced.read("chan.dat").substr(0, 9), " C NODES\n");

  const std::filesystem::path dir = zirf::testsupport::run_folder("folder_output");
  std::filesystem::create_directory(dir / "out");
  const ProgramRun folder =
      zirf::testsupport::run_binary_in_folder(dir, ZIRF_TOOLS_BINARY, {"potmesh2d", "out"}, "\n");
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.console().find("zirf-tools: potmesh2d: the output file \"out\" is a folder"),
            std::string::npos)
      << folder.console();
  EXPECT_EQ(folder.console().find("ALREADY EXISTS"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "out"));
}

// A device is written as it is, without a question, and nothing is left
// beside it or in the working folder.
TEST(ToolsProgram, DeviceOutputIsWrittenAsItIs) {
  const ProgramRun r = tools("device", {"genchan2d", "/dev/null"});
  EXPECT_EQ(r.status, 0) << r.console();
  EXPECT_EQ(r.console().find("ALREADY EXISTS"), std::string::npos);
  int files = 0;
  for (const auto& f : std::filesystem::directory_iterator(r.dir)) files += f.exists();
  EXPECT_EQ(files, 1);  // the console's
}

// An output file named in a folder that does not exist, under a file, or
// with no name at all is a wrong call (status 2), refused before anything is
// read or written, for every command that takes the name of its file.
TEST(ToolsProgram, OutputFileInNoFolderIsAWrongCall) {
  const struct {
    std::vector<std::string> before;  // the arguments before FILE
  } commands[] = {{{"cvorlist", "zirf.dat"}},
                  {{"tetbubble", "zirf.dat"}},
                  {{"genchan2d"}},
                  {{"genslab3d"}},
                  {{"potmesh2d"}},
                  {{"potmesh3d"}},
                  {{"stripmesh"}}};
  const struct {
    std::string file, what;
  } names[] = {
      {"nodir/mesh.dat",
       "the folder \"nodir\" of the output file \"nodir/mesh.dat\" does not exist"},
      {"plain/mesh.dat",
       "the folder \"plain\" of the output file \"plain/mesh.dat\" is not a folder"},
      {"", "the output file has an empty name"},
  };
  for (const auto& c : commands)
    for (const auto& n : names) {
      std::vector<std::string> args = c.before;
      args.push_back(n.file);
      SCOPED_TRACE(args[0] + " \"" + n.file + "\"");
      const ProgramRun r = tools("no_folder", args, {{"plain", "a file\n"}});
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.console().find("zirf-tools: " + args[0] + ": " + n.what + "\n"),
                std::string::npos)
          << r.console();
      EXPECT_NE(r.console().find("usage: zirf-tools COMMAND"), std::string::npos);
      EXPECT_EQ(r.read("plain"), "a file\n");
      EXPECT_FALSE(std::filesystem::exists(r.dir / "nodir"));
    }
}

// Under a file-size limit the write that passes it fails: the command names
// the file and fails instead of being killed by the signal. The job fails
// midway: an earlier file of that name stays as it was, whatever the answer
// to the question, and nothing of the new one is left in the folder.
TEST(ToolsProgram, FileSizeLimitFailsTheCommandNamingTheFile) {
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "an earlier file" : "no earlier file");
    const std::filesystem::path dir = zirf::testsupport::run_folder("tools_ulimit");
    if (earlier) std::ofstream(dir / "strip.dat") << "earlier\n";
    const ProgramRun r = zirf::testsupport::run_binary_in_folder(
        dir, "/bin/sh",
        {"-c", std::string("ulimit -f 64 && exec ") + ZIRF_TOOLS_BINARY + " stripmesh strip.dat"},
        "\n");
    ASSERT_TRUE(r.exited) << "the command was ended by a signal";
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.console().find(" *** WRITE ERROR ON FILE \"strip.dat\""), std::string::npos)
        << r.console();
    EXPECT_EQ(r.console().find("wrote"), std::string::npos);
    std::vector<std::string> left;
    for (const auto& f : std::filesystem::directory_iterator(dir))
      left.push_back(f.path().filename().string());
    std::sort(left.begin(), left.end());
    const std::vector<std::string> expected =
        earlier ? std::vector<std::string>{"console.txt", "strip.dat"}
                : std::vector<std::string>{"console.txt"};
    EXPECT_EQ(left, expected);
    if (earlier) {
      EXPECT_EQ(r.read("strip.dat"), "earlier\n");
    }
  }
}

// Fields too narrow for their value: asterisks in the output, a console line
// naming the file, the record and the value, status 1.
TEST(ToolsProgram, OverflowedFieldsEndWithStatusOne) {
  std::string cards;
  for (int n = 1; n <= 40; ++n)
    cards += std::string(5 - std::to_string(n).size(), ' ') + std::to_string(n) + "\n";
  const ProgramRun r = tools("overflow", {"nodcrd", "cards.txt", "40"}, {{"cards.txt", cards}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.console().find("   34 ******    0.000000"), std::string::npos);
  EXPECT_NE(
      r.console().find("*** 21 FIELDS TOO NARROW FOR THE VALUE WRITTEN AS ASTERISKS; THE FIRST IN "
                       "\"standard output\", RECORD 38, VALUE 100"),
      std::string::npos)
      << r.console();
  const ProgramRun ok = tools("nodcrd", {"nodcrd", "cards.txt", "3"}, {{"cards.txt", cards}});
  EXPECT_EQ(ok.status, 0);
  EXPECT_NE(ok.console().find("zirf-tools nodcrd: wrote the numbered table on standard output\n"),
            std::string::npos)
      << ok.console();
  const ProgramRun missing = tools("nodcrd", {"nodcrd", "none.txt", "3"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.console().find("CANNOT OPEN CARD FILE \"none.txt\""), std::string::npos);
}

// Lines of the section after the line " C NAME", up to the next such line.
size_t section_lines(const std::string& text, const std::string& name) {
  size_t at = text.find(" C " + name + "\n");
  if (at == std::string::npos) return 0;
  at = text.find('\n', at) + 1;
  size_t count = 0;
  while (at < text.size() && text.compare(at, 3, " C ") != 0) {
    ++count;
    at = text.find('\n', at) + 1;
  }
  return count;
}

// The section generators write the file named, created or rewritten from its
// start, and end with status 0.
TEST(ToolsProgram, GeneratorsWriteTheFileNamed) {
  struct Case {
    const char* command;
    bool existing;
    size_t nodes, elements;
    const char* third;
    size_t third_lines;
  } cases[] = {
      {"potmesh2d", false, 110, 100, "POTENTIAL", 11},
      {"potmesh3d", true, 216, 125, "POTENTIAL", 36},
      {"stripmesh", true, 110011, 100000, nullptr, 0},
  };
  const std::string old = std::string(3000000, 'x') + "\n";
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> files;
    if (c.existing) files.push_back({"mesh.dat", old});
    const ProgramRun r = tools(c.command, {c.command, "mesh.dat"}, files, "\n");
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << c.command << r.console();
    const std::string text = r.read("mesh.dat");
    // The command's last line says what it wrote.
    const std::string said = "zirf-tools " + std::string(c.command) + ": wrote \"mesh.dat\" (" +
                             std::to_string(std::count(text.begin(), text.end(), '\n')) +
                             " lines)\n";
    EXPECT_EQ(r.console().substr(r.console().size() - std::min(said.size(), r.console().size())),
              said)
        << r.console();
    EXPECT_EQ(text.substr(0, 9), " C NODES\n") << c.command;
    EXPECT_EQ(text.find('x'), std::string::npos) << c.command;
    EXPECT_EQ(text.back(), '\n') << c.command;
    EXPECT_EQ(section_lines(text, "NODES"), c.nodes) << c.command;
    EXPECT_EQ(section_lines(text, "ELEMENTS"), c.elements) << c.command;
    if (c.third) {
      EXPECT_EQ(section_lines(text, c.third), c.third_lines) << c.command;
    }
  }
}

}  // namespace
