// The deck commands of zirf-tools run as a user runs them: the built program
// in a fresh folder, the deck beside it, the answers on standard input.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hex_mesh.h"
#include "support/run_program.h"
#include "tool_deck.h"
#include "tools/command_table.h"

using namespace zirf;
using namespace zirf::tooltest;
using zirf::testsupport::ProgramRun;

namespace {

ProgramRun tools(const std::string& label, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& answers = "") {
  return zirf::testsupport::run_binary(label, ZIRF_TOOLS_BINARY, args, files, answers);
}

// The deck of M, walls (codes 1) on the plane X = 0, a value prescribed at
// node 1 (velocity), node 2 (temperature).
std::string deck_of(Mesh m, int IREST = 1) {
  std::vector<std::vector<int>> codes;
  for (int n = 1; n <= m.NP; ++n) {
    const int c = m.node(n)[0] == 0.0 ? 1 : 0;
    codes.push_back({c, c, c, 0, 1});
  }
  m.add_value(1, 1, 1, 1.5);
  m.add_value(2, 5, 1, 20.0);
  ToolDeck d;
  d.IREST = IREST;
  d.INDFL = 0;
  d.set_nodes(m, codes);
  d.set_elements(m);
  d.set_values(m);
  return d.text();
}

// 13,200 rows of one hexahedron, for the circle scan.
Mesh many_rows() {
  Mesh m = block(1, 1, 1);
  for (int e = 2; e <= 13200; ++e)
    m.add_row(std::vector<int32_t>(m.NEL.begin(), m.NEL.begin() + 8));
  return m;
}

Mesh tetrahedra() {
  Mesh m = block(1, 1, 1);
  Mesh t;
  t.NDIM = 4;
  t.CORD = m.CORD;
  t.ID = m.ID;
  t.NP = m.NP;
  t.add_row({1, 2, 4, 6});
  t.add_row({1, 4, 3, 7});
  return t;
}

// Every deck command of the table runs on a mesh it serves and writes its files.
TEST(ToolsProgramDecks, EveryDeckCommandRuns) {
  const std::map<std::string, std::string> decks = {
      {"hex", deck_of(block(2, 2, 2))},
      {"layered", deck_of(sheared_block(5, 5, 6))},
      {"straddling", deck_of(block(2, 1, 2, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, -1}))},
      {"tube", deck_of(tube_mesh())},
      {"rows", deck_of(many_rows())},
      {"tets", deck_of(tetrahedra())},
  };
  const std::map<std::string, std::string> deck_of_command = {
      {"hex6tetp", "layered"},    {"hex5tet10", "layered"}, {"hex21gen", "layered"},
      {"hex6tet10", "layered"},   {"hex6tet5", "layered"},  {"hex5tet5", "layered"},
      {"hex6tet8", "layered"},    {"hex6tet11", "layered"}, {"hextet5", "layered"},
      {"halfmesh", "straddling"}, {"tubelay8", "tube"},     {"tubelay9", "tube"},
      {"cvorlist", "tube"},       {"circedge", "rows"},     {"tetbubble", "tets"},
  };
  int ran = 0;
  for (const ToolCommand& c : tool_commands()) {
    if (c.usage.rfind("DECK", 0) != 0) continue;
    SCOPED_TRACE(c.name);
    const auto it = deck_of_command.find(c.name);
    const std::string deck = it == deck_of_command.end() ? "hex" : it->second;
    const ProgramRun r = tools(c.name, {c.name, "zirf.dat"}, {{"zirf.dat", decks.at(deck)}});
    EXPECT_EQ(r.status, 0) << r.console();
    // Every file is there; all hold records but the circle scan's, whose
    // mesh has no edge on a circle. The last line names them.
    const std::string said = r.console().substr(r.console().rfind("zirf-tools "));
    for (const std::string& f : c.outputs({"zirf.dat"})) {
      EXPECT_EQ(r.read(f).empty(), c.name == "circedge") << f;
      EXPECT_NE(said.find("\"" + f + "\" ("), std::string::npos) << said;
    }
    ++ran;
  }
  EXPECT_EQ(ran, 34);
}

TEST(ToolsProgramDecks, WrongCallsAndMissingDecks) {
  ProgramRun r = tools("nodeck", {"ogrface"}, {});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.console().find("ogrface takes DECK; 0 arguments were given"), std::string::npos);
  EXPECT_NE(r.console().find("usage: zirf-tools COMMAND"), std::string::npos);
  r = tools("missing", {"ogrface", "none.dat"}, {});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.console().find("CANNOT OPEN INPUT FILE"), std::string::npos);
  // A mesh the tool cannot serve: its message, nothing written.
  r = tools("small", {"hex6tetp", "zirf.dat"}, {{"zirf.dat", deck_of(block(2, 2, 2))}});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.console().find(" HEX6TETP: needs 100 hexahedra, 8 given"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(r.dir / "MERGE.DAT"));
}

// A deck that has the name of the command's output would be deleted by the
// overwrite question before it is read: the call is refused before any
// question, whatever the spelling.
TEST(ToolsProgramDecks, OutputNamedAsTheInputIsRefused) {
  const std::string deck = deck_of(block(1, 1, 1));
  const struct {
    std::vector<std::string> args;
    const char* deck_file;
    const char* what;
  } cases[] = {
      {{"nodmerge", "MERGE.DAT"},
       "MERGE.DAT",
       "nodmerge: the input file \"MERGE.DAT\" is the output file \"MERGE.DAT\" too"},
      {{"ogrface", "./OGRANIC.DAT"},
       "OGRANIC.DAT",
       "ogrface: the input file \"./OGRANIC.DAT\" is the output file \"OGRANIC.DAT\" too"},
      {{"cvorlist", "D", "D"}, "D", "cvorlist: the input file \"D\" is the output file \"D\" too"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* answers : {"\n", ""}) {
      const ProgramRun r = tools("same_name", c.args, {{c.deck_file, deck}}, answers);
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.console().find(c.what), std::string::npos) << r.console();
      EXPECT_EQ(r.console().find("ALREADY EXISTS"), std::string::npos);
      EXPECT_EQ(r.read(c.deck_file), deck);
    }
  }
}

// Every question comes before any file is deleted: "N" for the second file
// of a command keeps the first one too.
TEST(ToolsProgramDecks, KeptSecondFileKeepsTheFirst) {
  const std::string deck = deck_of(block(1, 1, 1));
  const ProgramRun r =
      tools("two_files", {"hextet5", "zirf.dat"},
            {{"zirf.dat", deck}, {"NODES.TXT", "my nodes\n"}, {"ELEMENTS.TXT", "mine\n"}}, "\nN\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.read("NODES.TXT"), "my nodes\n");
  EXPECT_EQ(r.read("ELEMENTS.TXT"), "mine\n");
  EXPECT_NE(r.console().find("\"ELEMENTS.TXT\" IS KEPT: hextet5 WRITES NOTHING"), std::string::npos)
      << r.console();
}

// "MERGE.DAT" exists: "N" keeps it (status 2), Enter replaces it.
TEST(ToolsProgramDecks, AsksBeforeReplacingMergeDat) {
  const std::string deck = deck_of(block(1, 1, 1));
  ProgramRun r =
      tools("keep", {"hex5tet4", "zirf.dat"}, {{"zirf.dat", deck}, {"MERGE.DAT", "mine\n"}}, "N\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.read("MERGE.DAT"), "mine\n");
  r = tools("replace", {"hex5tet4", "zirf.dat"}, {{"zirf.dat", deck}, {"MERGE.DAT", "mine\n"}},
            "\n");
  EXPECT_EQ(r.status, 0) << r.console();
  EXPECT_EQ(r.read("MERGE.DAT").substr(0, 20), " c tethra4 elements\n");
}

// The tool read takes a check-only deck.
TEST(ToolsProgramDecks, ReadsACheckOnlyDeck) {
  const ProgramRun r =
      tools("check", {"fluxcrd", "zirf.dat"}, {{"zirf.dat", deck_of(block(1, 1, 1), 0)}});
  EXPECT_EQ(r.status, 0) << r.console();
  EXPECT_EQ(r.read("FLUX.DAT").substr(0, 42), "  0.00000E+00   0.00000E+00   0.00000E+00\n");
}

// A coordinate of 100 does not fit F10.7: asterisks, the console line, status 1.
TEST(ToolsProgramDecks, OverflowingCoordinate) {
  const ProgramRun r =
      tools("overflow", {"nodmerge", "zirf.dat"},
            {{"zirf.dat", deck_of(block(1, 1, 1, {{100, 0, 0}, {0, 1, 0}, {0, 0, 1}}))}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      r.read("MERGE.DAT").find("    2    1    1    1    1    1********** 0.0000000 0.0000000"),
      std::string::npos);
  EXPECT_NE(
      r.console().find("*** 4 FIELDS TOO NARROW FOR THE VALUE WRITTEN AS ASTERISKS; THE FIRST IN "
                       "\"MERGE.DAT\", RECORD 3, VALUE 100"),
      std::string::npos)
      << r.console();
}

}  // namespace
