// How the program starts: it takes no arguments but the request for help,
// and asks again for an input name it cannot open, saying why.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fluid_planar/planar_deck.h"
#include "support/run_program.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

// Plane Couette flow on two 9-node elements: u = y at the nodes.
std::string couette_deck() {
  PlanarDeck d;
  d.N = 9, d.NX = 2, d.NY = 1, d.LX = 2.0, d.LY = 1.0, d.AMI = 0.5;
  d.build();
  auto walls = [](double, double y) { return on_line(y, 0) || on_line(y, 1); };
  d.fix(1, walls, [](double, double y) { return on_line(y, 1) ? 1.0 : 0.0; });
  d.fix(2, walls);
  return d.text();
}

size_t files_in(const std::filesystem::path& dir) {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename() != "console.txt") ++n;
  return n;
}

// "--help" and "-h" print what the program asks and where the cards are
// described, and end at once; any other argument is refused (a user who
// types the deck's name learns that the program asks for it). Neither opens,
// locks or reads a file.
TEST(ProgramStart, HelpIsPrintedAndOtherArgumentsAreRefused) {
  const struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"--help"}, 0, "docs/input-cards.md"},
      {{"-h"}, 0, "asks on the console for"},
      {{"zirf.dat"},
       2,
       "zirf: \"zirf.dat\" is not taken: the program takes no arguments and asks for its files "
       "on the console"},
      {{"--version"}, 2, "zirf: \"--version\" is not taken"},
      {{"--help", "zirf.dat"}, 2, "zirf: \"--help zirf.dat\" is not taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const std::filesystem::path dir = run_folder("arguments");
    std::ofstream(dir / "zirf.dat", std::ios::binary) << couette_deck();
    const ProgramRun r = run_binary_in_folder(dir, ZIRF_BINARY, c.args, "\n\n\n");
    EXPECT_EQ(r.status, c.status) << r.console();
    EXPECT_NE(r.console().find(c.says), std::string::npos) << r.console();
    EXPECT_EQ(r.console().find("ENTER NAME OF INPUT FILE"), std::string::npos) << r.console();
    EXPECT_EQ(files_in(dir), 1u);  // the deck alone: no lock, no listing
  }
}

// A mistyped input name is refused with its reason and asked again; the next
// answer runs the deck. At the end of the answers the run stops (status 2).
TEST(ProgramStart, InputNameThatCannotBeOpenedIsAskedAgain) {
  const std::filesystem::path dir = run_folder("mistyped");
  std::ofstream(dir / "zirf.dat", std::ios::binary) << couette_deck();
  std::filesystem::create_directory(dir / "cases");
  ProgramRun r = run_in_folder(dir, "chan\ncases\n\n\n\n");
  EXPECT_EQ(r.status, 0) << r.console();
  const std::string prompt = "   ENTER NAME OF INPUT FILE / \"zirf.dat\" :\n";
  EXPECT_NE(r.console().find(prompt + "    \"chan\" DOES NOT EXIST: GIVE ANOTHER NAME\n" + prompt +
                             "    \"cases\" IS A FOLDER: GIVE ANOTHER NAME\n" + prompt),
            std::string::npos)
      << r.console();
  EXPECT_NE(r.console().find("END OF CALCULATION"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "zirf.lst"));
  EXPECT_FALSE(std::filesystem::exists(dir / "chan.lst"));

  const std::filesystem::path other = run_folder("mistyped_only");
  r = run_in_folder(other, "chan\n");
  EXPECT_EQ(r.status, 2) << r.console();
  EXPECT_NE(r.console().find("\"chan\" DOES NOT EXIST: GIVE ANOTHER NAME"), std::string::npos);
  EXPECT_NE(r.console().find("NO ANSWER ON THE CONSOLE: THE INPUT FILE"), std::string::npos);
  EXPECT_EQ(files_in(other), 1u);  // the lock
}

}  // namespace
