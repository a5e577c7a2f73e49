#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records.h"
#include "common/work_array.h"
#include "hex_mesh.h"
#include "input/input_driver.h"
#include "tool_deck.h"
#include "tool_fixture.h"
#include "tools/deck_mesh.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

// The tool read holds the work array it reads into and gives it back.
class DeckMeshRead : public ToolDir {
 protected:
  void SetUp() override {
    ToolDir::SetUp();
    reset_records();
  }
  void TearDown() override {
    A.release();
    ToolDir::TearDown();
  }
  DeckMesh read_deck(const std::string& text) {
    write("deck.dat", text);
    reset_records();
    DeckMesh m;
    EXPECT_EQ(run([&] { m = read_deck_mesh("deck.dat"); }), -1) << console_text();
    // The work array went back: the command's own arrays have its room.
    EXPECT_EQ(A.size(), 0);
    return m;
  }
};

// Two hexahedra: codes 1 on the plane x = 0, a prescribed value; the tool read
// hands back the arrays with the equations numbered (0 where a code was 1).
ToolDeck two_hexahedra(Mesh& m) {
  m = block(2, 1, 1);
  std::vector<std::vector<int>> codes;
  for (int n = 1; n <= m.NP; ++n) {
    const int c = m.node(n)[0] == 0.0 ? 1 : 0;
    codes.push_back({c, c, c, 0, 0});
  }
  m.add_value(1, 1, 1, 2.5);
  m.add_value(4, 3, 1, -1.0);
  ToolDeck d;
  d.set_nodes(m, codes);
  d.set_elements(m);
  d.set_values(m);
  return d;
}

TEST_F(DeckMeshRead, HandsBackTheModelArrays) {
  Mesh m;
  const ToolDeck d = two_hexahedra(m);
  const DeckMesh r = read_deck(d.text());
  EXPECT_EQ(r.NP, 12);
  EXPECT_EQ(r.NET, 2);
  EXPECT_EQ(r.NDIM, 8);
  EXPECT_EQ(r.NUMZAD, 2);
  EXPECT_EQ(r.CORD, m.CORD);
  EXPECT_EQ(r.NEL, m.NEL);
  EXPECT_EQ(r.NZAD, m.NZAD);
  EXPECT_EQ(r.ZADVR, m.ZADVR);
  ASSERT_EQ(r.ID.size(), 11u * 12);
  // Node 1 (x = 0) has no velocity equation; node 2 has three.
  EXPECT_EQ(r.ID[0], 0);
  EXPECT_EQ(r.ID[2], 0);
  EXPECT_GT(r.ID[11], 0);
  EXPECT_GT(r.ID[13], 0);
  const std::vector<int32_t> codes = code_table(r.ID);
  EXPECT_EQ(codes[0], 1);
  EXPECT_EQ(codes[11], 0);
}

// A check-only restart card does not stop the tool read, and a model the
// analysis refuses (11-function tetrahedra) is read all the same.
TEST_F(DeckMeshRead, ReadsWhatTheAnalysisWouldNotRun) {
  Mesh m;
  ToolDeck d = two_hexahedra(m);
  d.IREST = 0;
  EXPECT_EQ(read_deck(d.text()).NET, 2);

  Mesh t;
  const Mesh cube = block(1, 1, 1);
  for (int n = 1; n <= 8; ++n) t.add_node(cube.node(n));
  for (int i = 0; i < 3; ++i) t.add_node({0.5, 0.5, 0.1 * i});
  t.NDIM = 11;
  t.add_row({1, 2, 3, 5, 9, 10, 11, 4, 6, 7, 8});
  ToolDeck e;
  e.set_nodes(t, std::vector<std::vector<int>>(size_t(t.NP), {0, 0, 0, 0, 0}));
  e.set_elements(t);
  write("deck.dat", e.text());
  reset_records();
  InputOptions analysis;
  analysis.dialogue = false;
  analysis.deck = "deck.dat";
  int top = 1;
  A.allocate(8'000'000);
  EXPECT_EQ(run([&] { read_model(analysis, static_cast<int>(A.size()), top); }), 2);
  const DeckMesh r = read_deck(e.text());
  EXPECT_EQ(r.NDIM, 11);
  EXPECT_EQ(r.NEL[10], 8);
}

TEST_F(DeckMeshRead, BadCardsStopWithTheInputPhasesMessage) {
  Mesh m;
  ToolDeck d = two_hexahedra(m);
  Mesh bad = m;
  bad.NEL[9] = 99;  // node word 1 of element 2
  d.set_elements(bad);
  write("deck.dat", d.text());
  reset_records();
  EXPECT_EQ(run([&] { read_deck_mesh("deck.dat"); }), 2);
  EXPECT_NE(console_text().find("node number = 99"), std::string::npos) << console_text();
  EXPECT_EQ(run([&] { read_deck_mesh("none.dat"); }), 2);
  EXPECT_NE(console_text().find("CANNOT OPEN INPUT FILE"), std::string::npos);
}

}  // namespace
