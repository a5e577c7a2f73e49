// The deck commands of zirf-tools run as a user runs them: the built program
// in a fresh folder, the deck beside it, the answers on standard input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hex_mesh.h"
#include "support/memory_limit.h"
#include "support/run_program.h"
#include "tool_deck.h"
#include "tools/command_table.h"

using namespace zirf;
using namespace zirf::tooltest;
using zirf::testsupport::named_limit_kb;
using zirf::testsupport::ProgramRun;

namespace {

ProgramRun tools(const std::string& label, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& answers = "") {
  return zirf::testsupport::run_binary(label, ZIRF_TOOLS_BINARY, args, files, answers);
}

// The files in the folder after a run, but the console's, each with its text.
std::map<std::string, std::string> folder_files(const ProgramRun& r) {
  std::map<std::string, std::string> files;
  for (const auto& f : std::filesystem::directory_iterator(r.dir))
    if (f.path().filename() != "console.txt")
      files[f.path().filename().string()] = r.read(f.path().filename().string());
  return files;
}

// The deck of M, walls (codes 1) on the plane X = 0, a value prescribed at
// node 1 (velocity), node 2 (temperature); NETIP 2 for planar rows.
std::string deck_of(Mesh m, int IREST = 1, int NETIP = 3) {
  std::vector<std::vector<int>> codes;
  for (int n = 1; n <= m.NP; ++n) {
    const int c = m.node(n)[0] == 0.0 ? 1 : 0;
    codes.push_back({c, c, c, 0, 1});
  }
  m.add_value(1, 1, 1, 1.5);
  m.add_value(2, 5, 1, 20.0);
  ToolDeck d;
  d.IREST = IREST;
  d.NETIP = NETIP;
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

// One 9-node quadrilateral: its first card (13I10) with the corners and the
// first mid-side node, its second (13I5) with the five mid-side and centre nodes.
std::string quadrilateral_deck() {
  Mesh m;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) m.add_node({0.5 * i, 0.5 * j, 0.0});
  ToolDeck d;
  d.NETIP = 2;
  d.NDIM = 9;
  d.set_nodes(m, std::vector<std::vector<int>>(9, {0, 0, 1, 0, 1}));
  d.NET = 1;
  d.elements =
      "         1         1         3         9         7         2\n"
      "    2    6    8    4    5\n";
  return d.text();
}

// A deck of the segregated scheme whose 8-word row is a prism cut into tetrahedra.
std::string split_row_deck() {
  Mesh m = block(1, 1, 1);
  m.NEL = {1, 2, 4, 4, 5, 6, 8, 8, 1};
  ToolDeck d;
  d.METOD = 4;
  d.set_nodes(m, std::vector<std::vector<int>>(8, {0, 0, 0, 0, 1}));
  d.set_elements(m);
  return d.text();
}

// Rows of 7 node words, which no element takes: their cards are not decoded.
std::string seven_word_deck() {
  Mesh m = block(1, 1, 1);
  m.NDIM = 7;
  m.NEL = {1, 2, 3, 4, 5, 6, 7, 1};
  ToolDeck d;
  d.set_nodes(m, std::vector<std::vector<int>>(8, {0, 0, 0, 0, 1}));
  d.set_elements(m);
  return d.text();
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
  Mesh quads;
  quads.NDIM = 4;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) quads.add_node({double(i), double(j), 0.0});
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      quads.add_row({3 * j + i + 1, 3 * j + i + 2, 3 * j + i + 5, 3 * j + i + 4});
  const std::map<std::string, std::string> decks = {
      {"hex", deck_of(block(2, 2, 2))},
      {"layered", deck_of(layered_mesh(3))},
      {"straddling", deck_of(block(2, 1, 2, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, -1}))},
      {"tube", deck_of(tube_mesh())},
      {"rows", deck_of(many_rows())},
      {"tets", deck_of(tetrahedra())},
      {"quads", deck_of(quads, 1, 2)},
  };
  const std::map<std::string, std::string> deck_of_command = {
      {"hex6tetp", "layered"},    {"hex5tet10", "layered"}, {"hex21gen", "layered"},
      {"hex6tet10", "layered"},   {"hex6tet5", "layered"},  {"hex5tet5", "layered"},
      {"hex6tet8", "layered"},    {"hex6tet11", "layered"}, {"hextet5", "layered"},
      {"halfmesh", "straddling"}, {"tubelay8", "tube"},     {"tubelay9", "tube"},
      {"cvorlist", "tube"},       {"circedge", "rows"},     {"tetbubble", "tets"},
      {"ogrhex8t", "tube"},       {"ogrquad4", "quads"},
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
}

// Every command that reads element rows takes the kinds of rows it was made
// for; a deck of another kind is refused before any file is written (status
// 2), naming the kinds the command takes and the kind the deck holds. Every
// such command meets 9-node quadrilaterals; a few meet the kinds closest to
// theirs.
TEST(ToolsProgramDecks, DecksOfAnotherKindAreRefused) {
  const std::string kHex = "8-node hexahedra";
  const std::string kAnyHex = "8-node hexahedra, 9-node hexahedra or 21-node hexahedra";
  const std::string kDecoded = "element rows of any kind the input reads";
  const std::map<std::string, std::string> needs = {
      {"hex5brick", kHex},
      {"hex5tet4", kHex},
      {"hex6tetp", kHex},
      {"hex6tet41", kHex},
      {"hex5tet41", kHex},
      {"hex5tet10", kHex},
      {"hex21gen", kHex},
      {"hex6tet10", kHex},
      {"hex6tet5", kHex},
      {"hex5tet5", kHex},
      {"hex6tet8", kHex},
      {"hex6tet11", kHex},
      {"ogrhex8z", kHex},
      {"ogrface", kHex},
      {"ogrhex8t", kHex},
      {"ogrhex8s", kHex},
      {"halfmesh", kHex},
      {"mirrory", kHex},
      {"sectcent", kHex},
      {"sectcentf", kHex},
      {"tubelay8", kHex},
      {"tubelay9", kHex},
      {"hextet5", kHex},
      {"cvorlist", kHex},
      {"face3d", kAnyHex},
      {"shellout", kAnyHex},
      {"ogrquad4", "4-node quadrilaterals"},
      {"tetbubble", "4-node tetrahedra"},
      {"nodmerge", kDecoded},
      {"circedge", kDecoded},
  };
  struct Case {
    std::string command, deck, holds;
  };
  std::vector<Case> cases;
  for (const auto& [command, kinds] : needs)
    if (kinds != kDecoded)
      cases.push_back({command, quadrilateral_deck(), "9-node quadrilaterals"});
  const std::string split =
      "8-word rows cut into tetrahedra (prisms and tetrahedra of the "
      "segregated scheme)";
  const std::string seven = "spatial rows of 7 node words, which no element takes";
  cases.push_back({"tetbubble", deck_of(block(1, 1, 1)), "8-node hexahedra"});
  cases.push_back({"hex5tet4", split_row_deck(), split});
  cases.push_back({"face3d", deck_of(tetrahedra()), "4-node tetrahedra"});
  cases.push_back({"ogrquad4", deck_of(block(1, 1, 1)), "8-node hexahedra"});
  cases.push_back({"nodmerge", seven_word_deck(), seven});
  cases.push_back({"circedge", seven_word_deck(), seven});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const ToolCommand* cmd = nullptr;
    for (const ToolCommand& t : tool_commands())
      if (t.name == c.command) cmd = &t;
    ASSERT_NE(cmd, nullptr);
    const ProgramRun r = tools(c.command, {c.command, "zirf.dat"}, {{"zirf.dat", c.deck}});
    EXPECT_EQ(r.status, 2);
    std::string routine = c.command;
    for (char& ch : routine) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_NE(r.console().find(" " + routine + ": needs " + needs.at(c.command) +
                               "; the deck holds " + c.holds + "\n"),
              std::string::npos)
        << r.console();
    for (const std::string& f : cmd->outputs({"zirf.dat"}))
      EXPECT_FALSE(std::filesystem::exists(r.dir / f)) << f;
  }
  // The deck commands that read no row: fluxcrd, ogrtemp, secttemp, sectfib4.
  int deck_commands = 0;
  for (const ToolCommand& t : tool_commands()) deck_commands += t.usage.rfind("DECK", 0) == 0;
  EXPECT_EQ(deck_commands, int(needs.size()) + 4);
}

// The commands written for the layered meshes of the tube take only a mesh
// numbered layer by layer with 116 nodes and 100 hexahedra a layer. Hexahedra
// of 21 nodes a layer would take the prescribed pressures of five and a half
// layers: refused, naming the corners found, before anything is written.
TEST(ToolsProgramDecks, MeshesOfAnotherLayoutAreRefused) {
  const std::string deck = deck_of(block(2, 6, 11));  // 21 nodes and 12 hexahedra a layer
  const std::string found = "hexahedron 1 has w1-w4 1, 2, 5, 4 and w5-w8 22, 23, 26, 25";
  for (const char* command :
       {"hex6tetp", "hex5tet10", "hex21gen", "hex6tet10", "hex6tet5", "hex5tet5", "hex6tet8",
        "hex6tet11", "hextet5", "tubelay8", "tubelay9", "cvorlist"}) {
    SCOPED_TRACE(command);
    const ProgramRun r = tools(command, {command, "zirf.dat"}, {{"zirf.dat", deck}});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.console().find(": needs node layers of 116, every corner w1-w4 of a hexahedron 116 "
                               "node numbers above"),
              std::string::npos)
        << r.console();
    EXPECT_NE(r.console().find(found), std::string::npos) << r.console();
    for (const char* f : {"MERGE.DAT", "INPUT.DAT", "NODES.TXT", "ELEMENTS.TXT"})
      EXPECT_FALSE(std::filesystem::exists(r.dir / f)) << f;
  }
  // The mesh of the heated wall and the fluid and solid rows.
  ProgramRun r = tools("heated", {"ogrhex8t", "zirf.dat"}, {{"zirf.dat", deck_of(block(2, 2, 2))}});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.console().find(" OGRHEX8T: needs 1594 nodes, 27 given"), std::string::npos);
  Mesh m = block(2, 2, 2);
  m.NEL[9 * 3 + 8] = 3;
  ToolDeck d;
  d.materials.resize(3);
  d.set_nodes(m, std::vector<std::vector<int>>(27, {0, 0, 0, 0, 1}));
  d.set_elements(m);
  for (const char* command : {"sectcent", "sectcentf"}) {
    r = tools(command, {command, "zirf.dat"}, {{"zirf.dat", d.text()}});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.console().find(": needs domain words 1 (fluid) and 2 (solid); element 4 has 3"),
              std::string::npos)
        << r.console();
    EXPECT_FALSE(std::filesystem::exists(r.dir / "INPUT.DAT"));
  }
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

// Every question comes before any file is replaced: "N" for the second file
// of a command keeps the first one too, and nothing of the job is left.
TEST(ToolsProgramDecks, KeptSecondFileKeepsTheFirst) {
  const std::string deck = deck_of(layered_mesh(2));
  const ProgramRun r =
      tools("two_files", {"hextet5", "zirf.dat"},
            {{"zirf.dat", deck}, {"NODES.TXT", "my nodes\n"}, {"ELEMENTS.TXT", "mine\n"}}, "\nN\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.read("NODES.TXT"), "my nodes\n");
  EXPECT_EQ(r.read("ELEMENTS.TXT"), "mine\n");
  EXPECT_NE(r.console().find("\"ELEMENTS.TXT\" IS KEPT: hextet5 WRITES NOTHING"), std::string::npos)
      << r.console();
  EXPECT_EQ(folder_files(r).size(), 3u);
}

// A refused job leaves every file of an earlier run as it was, byte for
// byte, and asks nothing: the whole job (the deck, the kind of its rows, its
// layout, a mesh the split cannot cut alike) is read and checked before any
// question, whatever the answers would have been. Every deck command meets a
// deck that does not exist, and each command that reads rows a deck of
// 9-node quadrilaterals; the layered commands a block, the splits a ring of
// five hexahedra beside a hexahedron with a node given as two corners, which
// they cannot cut from its smallest corner either.
TEST(ToolsProgramDecks, RefusedJobsLeaveEveryEarlierFile) {
  Mesh ring = tooltest::ring(5);
  for (int k = 0; k < 8; ++k)
    ring.add_node({5.0 + (k % 4 == 1 || k % 4 == 2), double(k % 4 >= 2), k < 4 ? 1.0 : 0.0});
  ring.add_row({21, 22, 23, 23, 25, 26, 27, 27});
  const std::string quads = quadrilateral_deck(), blocky = deck_of(block(2, 6, 11)),
                    odd = deck_of(ring);
  // Rows of no kind, or of any kind the input reads.
  const std::set<std::string> any_rows = {"fluxcrd", "ogrtemp", "secttemp", "sectfib4", "nodmerge"};
  const std::set<std::string> layered = {"hex6tetp", "hex5tet10", "hex21gen", "hex6tet10",
                                         "hex6tet5", "hex5tet5",  "hex6tet8", "hex6tet11",
                                         "hextet5",  "tubelay8",  "tubelay9", "cvorlist"};
  const std::set<std::string> splits = {"hex5brick", "hex5tet4", "hex6tet41", "hex5tet41"};
  int refused = 0;
  for (const ToolCommand& c : tool_commands()) {
    if (c.usage.rfind("DECK", 0) != 0) continue;
    std::vector<const std::string*> decks = {nullptr};
    if (!any_rows.count(c.name)) decks.push_back(&quads);
    if (layered.count(c.name)) decks.push_back(&blocky);
    if (splits.count(c.name)) decks.push_back(&odd);
    for (const std::string* deck : decks) {
      SCOPED_TRACE(c.name + (deck ? "" : " (no deck)"));
      std::vector<std::pair<std::string, std::string>> files;
      for (const std::string& f : c.outputs({"zirf.dat"}))
        files.push_back({f, "earlier " + f + "\n"});
      if (deck) files.push_back({"zirf.dat", *deck});
      const std::map<std::string, std::string> before(files.begin(), files.end());
      const ProgramRun r = tools(c.name, {c.name, "zirf.dat"}, files, "\n\n\n\n");
      EXPECT_EQ(r.status, 2) << r.console();
      EXPECT_EQ(r.console().find("ALREADY EXISTS"), std::string::npos) << r.console();
      if (deck == &odd) {
        EXPECT_NE(r.console().find("does not serve: hexahedron 6 has the node 23 twice"),
                  std::string::npos)
            << r.console();
      }
      EXPECT_EQ(folder_files(r), before);
      ++refused;
    }
  }
  EXPECT_GT(refused, 70);
}

// Runs the command ARGS in DIR as a user without the superuser's licence to
// write anywhere (the tests may run as root, who writes in any folder).
ProgramRun as_user(const std::filesystem::path& dir, const std::vector<std::string>& args,
                   const std::string& answers) {
  std::string command = "exec ";
  if (::geteuid() == 0) command += "setpriv --inh-caps=-all --bounding-set=-all ";
  command += ZIRF_TOOLS_BINARY;
  for (const std::string& a : args) command += " '" + a + "'";
  return zirf::testsupport::run_binary_in_folder(dir, "/bin/sh", {"-c", command}, answers);
}

// In a folder nobody may write in, every kind of command (a generator, a
// deck command, a deck command with a file of its own) says so in one line
// and stops before it reads anything (status 2), whether or not its file
// exists and whatever the deck: the earlier file is whole and nothing else is
// there. A deck the folder would take is refused for what it is.
TEST(ToolsProgramDecks, ReadOnlyFolderIsTheOneCause) {
  const std::string deck = deck_of(block(1, 1, 1));
  const std::string wrong_deck = quadrilateral_deck();
  const struct {
    std::vector<std::string> args;
    std::string file;
  } commands[] = {
      {{"genchan2d"}, "GENCHAN2D.DAT"},
      {{"hex5tet4", "zirf.dat"}, "MERGE.DAT"},
      {{"cvorlist", "zirf.dat"}, "INPUT.DAT"},
      {{"cvorlist", "zirf.dat", "out.dat"}, "out.dat"},
  };
  for (const auto& c : commands)
    for (const bool earlier : {false, true})
      for (const std::string* d : {&deck, &wrong_deck}) {
        SCOPED_TRACE(c.args.back() + (earlier ? " over an earlier file" : "") +
                     (d == &deck ? "" : ", a deck of quadrilaterals"));
        const std::filesystem::path dir = zirf::testsupport::run_folder("read_only");
        std::ofstream(dir / "zirf.dat") << *d;
        if (earlier) std::ofstream(dir / c.file) << "earlier\n";
        std::filesystem::permissions(
            dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const ProgramRun r = as_user(dir, c.args, "\n");
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.console(), "zirf-tools: " + c.args[0] +
                                   ": cannot write in the folder \".\" of its output file: "
                                   "Permission denied; nothing is read or written\n");
        std::map<std::string, std::string> expected{{"zirf.dat", *d}};
        if (earlier) expected[c.file] = "earlier\n";
        EXPECT_EQ(folder_files(r), expected);
      }
  // Where it can write, cvorlist refuses the deck before it opens its file.
  const ProgramRun r =
      tools("cvorlist_deck", {"cvorlist", "zirf.dat", "out.dat"}, {{"zirf.dat", deck}});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.console().find(" CVORLIST: "), std::string::npos) << r.console();
}

// A file that cannot be created where the folder takes others (its hidden
// name beside it is longer than a name may be) stops the job with that one
// cause (status 1); a deck the command refuses is refused as such first.
TEST(ToolsProgramDecks, FileThatCannotBeCreatedIsOneMessage) {
  const std::string name(240, 'n');
  const ProgramRun r = tools("long_name", {"genchan2d", name}, {});
  const std::string said = r.console();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(said.find("WRITE ERROR"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(
      said.rfind(" CANNOT OPEN FILE \"" + name + "\" FOR WRITING (AS \"." + name + ".zirf-tools.",
                 0),
      0u)
      << said;
  EXPECT_NE(said.find("UNTIL THE JOB ENDS): File name too long\n"), std::string::npos) << said;
  EXPECT_TRUE(folder_files(r).empty());
  const ProgramRun deck = tools("long_name_deck", {"cvorlist", "zirf.dat", name},
                                {{"zirf.dat", deck_of(block(1, 1, 1))}});
  EXPECT_EQ(deck.status, 2);
  EXPECT_NE(deck.console().find(" CVORLIST: "), std::string::npos) << deck.console();
  EXPECT_EQ(deck.console().find("CANNOT OPEN"), std::string::npos) << deck.console();
}

// A "MERGE.DAT" that is a symbolic link is written through: after the
// question its target holds the new sections and the link stays a link; a
// link to nothing yet gets its target. A link whose target would be in a
// folder that does not exist is a wrong call. Nothing hidden is left in
// either folder.
TEST(ToolsProgramDecks, MergeDatLinkIsWrittenThrough) {
  const std::string deck = deck_of(block(1, 1, 1));
  for (const bool target_exists : {true, false}) {
    SCOPED_TRACE(target_exists ? "a link to a file" : "a link to nothing");
    const std::filesystem::path dir = zirf::testsupport::run_folder("link");
    std::filesystem::create_directory(dir / "kept");
    std::ofstream(dir / "zirf.dat") << deck;
    if (target_exists) std::ofstream(dir / "kept" / "mesh.txt") << "earlier\n";
    std::filesystem::create_symlink("kept/mesh.txt", dir / "MERGE.DAT");
    const ProgramRun r = zirf::testsupport::run_binary_in_folder(dir, ZIRF_TOOLS_BINARY,
                                                                 {"hex5tet4", "zirf.dat"}, "\n");
    EXPECT_EQ(r.status, 0) << r.console();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "MERGE.DAT"));
    EXPECT_EQ(std::filesystem::read_symlink(dir / "MERGE.DAT"), "kept/mesh.txt");
    const std::string text = r.read("kept/mesh.txt");
    EXPECT_EQ(text.substr(0, 20), " c tethra4 elements\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
    std::set<std::string> names;
    for (const auto& f : folder_files(r)) names.insert(f.first);
    EXPECT_EQ(names, (std::set<std::string>{"MERGE.DAT", "kept", "zirf.dat"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "kept"), {}), 1);
  }
  const std::filesystem::path dir = zirf::testsupport::run_folder("link_nowhere");
  std::ofstream(dir / "zirf.dat") << deck;
  std::filesystem::create_symlink("gone/mesh.txt", dir / "MERGE.DAT");
  const ProgramRun r = zirf::testsupport::run_binary_in_folder(dir, ZIRF_TOOLS_BINARY,
                                                               {"hex5tet4", "zirf.dat"}, "\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.console().find("zirf-tools: hex5tet4: the output file \"MERGE.DAT\" is a link to "
                             "\"gone/mesh.txt\", whose folder does not exist\n"),
            std::string::npos)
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

// A deck whose counts need more memory than the work array holds (NP
// 2147483647) stops at the read with the message of the analysis and status
// 1, and leaves the earlier file as it was.
TEST(ToolsProgramDecks, DeckTooLargeForMemoryEndsWithStatusOne) {
  std::string deck = deck_of(block(1, 1, 1));
  const size_t basic = deck.find("         8    1");
  ASSERT_NE(basic, std::string::npos) << deck;
  deck.replace(basic, 10, "2147483647");
  const ProgramRun r = tools("no_memory", {"halfmesh", "zirf.dat"},
                             {{"zirf.dat", deck}, {"OGRANIC.DAT", "earlier\n"}}, "\n\n");
  EXPECT_EQ(r.status, 1) << r.console();
  EXPECT_NE(r.console().find(" NO MEMORY FOR SOLVING THE PROBLEM!!!"), std::string::npos)
      << r.console();
  EXPECT_NE(r.console().find("THIS MODEL NEEDS AT LEAST 94489.3 MB"), std::string::npos)
      << r.console();
  EXPECT_EQ(r.read("OGRANIC.DAT"), "earlier\n");
}

namespace {

// Runs zirf-tools ARGS on DECK in a fresh folder under an address-space
// limit of LIMIT_KB (0: none).
ProgramRun tools_limited(const std::string& label, const std::vector<std::string>& args,
                         const std::string& deck, long limit_kb) {
  const std::filesystem::path dir = zirf::testsupport::run_folder(label);
  std::ofstream(dir / "zirf.dat", std::ios::binary) << deck;
  std::string command = limit_kb > 0 ? "ulimit -v " + std::to_string(limit_kb) + " && " : "";
  command += "exec " + std::string(ZIRF_TOOLS_BINARY);
  for (const std::string& a : args) command += " " + a;
  return zirf::testsupport::run_binary_in_folder(
      dir, "timeout",
      {std::to_string(zirf::testsupport::kHangGuardSeconds), "/bin/sh", "-c", command}, "");
}

}  // namespace

// A stop named the limit plus the one allocation it was refused: each run
// under the limit named stopped again at the next allocation (the layered
// tube took four raises). The limit named now serves the whole command:
// every deck command, stopped for want of memory on a mesh of about a
// megabyte of cards, runs under the limit it named and writes the files it
// writes without a limit.
TEST(ToolsProgramDecks, TheLimitAMemoryStopNamesServesTheWholeCommand) {
  if (!zirf::testsupport::kAddressSpaceLimitsWork)
    GTEST_SKIP() << "no address-space limit under a sanitizer";
  Mesh quads;
  quads.NDIM = 4;
  constexpr int kSide = 150;
  for (int j = 0; j <= kSide; ++j)
    for (int i = 0; i <= kSide; ++i) quads.add_node({double(i), double(j), 0.0});
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) {
      const int n = (kSide + 1) * j + i + 1;
      quads.add_row({n, n + 1, n + kSide + 2, n + kSide + 1});
    }
  const Mesh hex = block(20, 20, 20);
  Mesh tets;
  tets.NDIM = 4;
  tets.CORD = hex.CORD;
  tets.ID = hex.ID;
  tets.NP = hex.NP;
  for (int e = 1; e <= hex.NET; ++e)
    tets.add_row({hex.word(e, 1), hex.word(e, 2), hex.word(e, 4), hex.word(e, 5)});
  const std::map<std::string, std::string> decks = {
      {"hex", deck_of(hex)},          {"layered", deck_of(layered_mesh(100))},
      {"tube", deck_of(tube_mesh())}, {"rows", deck_of(block(40, 40, 40))},
      {"tets", deck_of(tets)},        {"quads", deck_of(quads, 1, 2)},
  };
  const std::map<std::string, std::string> deck_of_command = {
      {"hex6tetp", "layered"},  {"hex5tet10", "layered"}, {"hex21gen", "layered"},
      {"hex6tet10", "layered"}, {"hex6tet5", "layered"},  {"hex5tet5", "layered"},
      {"hex6tet8", "layered"},  {"hex6tet11", "layered"}, {"hextet5", "layered"},
      {"tubelay8", "tube"},     {"tubelay9", "tube"},     {"cvorlist", "tube"},
      {"ogrhex8t", "tube"},     {"circedge", "rows"},     {"tetbubble", "tets"},
      {"ogrquad4", "quads"},
  };
  // Below what any of these meshes needs, above what the program needs to start.
  constexpr long kTooSmallKb = 25000;
  for (const ToolCommand& c : tool_commands()) {
    if (c.usage.rfind("DECK", 0) != 0) continue;
    SCOPED_TRACE(c.name);
    const auto it = deck_of_command.find(c.name);
    const std::string& deck = decks.at(it == deck_of_command.end() ? "hex" : it->second);
    const ProgramRun stopped =
        tools_limited(c.name + "_stopped", {c.name, "zirf.dat"}, deck, kTooSmallKb);
    ASSERT_TRUE(stopped.exited);
    ASSERT_EQ(stopped.status, 1) << stopped.console();
    const long named = named_limit_kb(stopped.console());
    ASSERT_GT(named, kTooSmallKb) << stopped.console();
    const ProgramRun served = tools_limited(c.name + "_served", {c.name, "zirf.dat"}, deck, named);
    ASSERT_TRUE(served.exited);
    EXPECT_EQ(served.status, 0) << served.console();
    const ProgramRun whole = tools_limited(c.name + "_whole", {c.name, "zirf.dat"}, deck, 0);
    ASSERT_EQ(whole.status, 0) << whole.console();
    for (const std::string& f : c.outputs({"zirf.dat"})) {
      EXPECT_FALSE(std::filesystem::exists(stopped.dir / f)) << f;
      EXPECT_EQ(served.read(f), whole.read(f)) << f;
    }
  }
}
