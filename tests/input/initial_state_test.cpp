// Wall-face counts of hexahedral meshes and the initial temperatures read
// from "INITIAL.UNV".
#include "input/initial_state.h"

#include "common/card_places.h"
#include "input/node_cards.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

using InitialState = InputDir;

// A 2 x 2 x 1 block of hexahedra (18 nodes, node (i, j, k) = 1 + i + 3j + 9k)
// whose bottom nodes (k = 0) are wall nodes.
struct Block {
  static int node(int i, int j, int k) { return 1 + i + 3 * j + 9 * k; }
  Block() {
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
          if (k == 1) id_word(ID.data(), 1, node(i, j, k)) = node(i, j, k);
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        const int row[9] = {node(i, j, 0),         node(i + 1, j, 0), node(i + 1, j + 1, 0),
                            node(i, j + 1, 0),     node(i, j, 1),     node(i + 1, j, 1),
                            node(i + 1, j + 1, 1), node(i, j + 1, 1), 1};
        NEL.insert(NEL.end(), row, row + 9);
      }
  }
  std::vector<int32_t> ID = std::vector<int32_t>(11 * 18, 0);
  std::vector<int32_t> NEL;
};

struct Arrays {
  explicit Arrays(int NP) : CORD(3 * NP, 1.5), CCORD(3 * NP), GNODE(22 * NP, 7.0), INDEL(NP, 9) {}
  std::vector<double> CORD, CCORD, GNODE, VNDVEC = std::vector<double>(54, 3.0),
                                          TT1 = std::vector<double>(4, 2.0);
  std::vector<int32_t> INDEL;
};

void run_initunv(Arrays& a, const Block& b, int NETIP, int NP) {
  int KKORAK = 5;
  double VVREME = 5.0;
  INITUNV(a.CORD.data(), a.CCORD.data(), b.NEL.data(), a.TT1.data(), a.INDEL.data(),
          a.VNDVEC.data(), 4, NP, 4, 8, KKORAK, VVREME, NETIP, a.GNODE.data(), b.ID.data());
  EXPECT_EQ(KKORAK, 0);
  EXPECT_EQ(VVREME, 0.0);
}

TEST_F(InitialState, WallFacesOfHexahedraMeetingInAFlatWall) {
  Block b;
  Arrays a(18);
  run_initunv(a, b, 3, 18);
  // The centre of the bottom wall lies in four wall faces, its edge midpoints
  // in two, its corners in one; nodes off the wall in none.
  EXPECT_EQ(a.INDEL[Block::node(1, 1, 0) - 1], 4);
  EXPECT_EQ(a.INDEL[Block::node(1, 0, 0) - 1], 2);
  EXPECT_EQ(a.INDEL[Block::node(0, 0, 0) - 1], 1);
  EXPECT_EQ(a.INDEL[Block::node(1, 1, 1) - 1], 0);
  EXPECT_EQ(a.CCORD, a.CORD);
  for (int n = 0; n < 18; ++n) {
    for (int w = 0; w < 12; ++w) EXPECT_EQ(a.GNODE[22 * n + w], 0.0);
    EXPECT_EQ(a.GNODE[22 * n + 12], 7.0);  // DOF kinds above 6 are kept
  }
  EXPECT_EQ(a.TT1, std::vector<double>(4, 0.0));
  EXPECT_EQ(a.VNDVEC, std::vector<double>(54, 0.0));
}

TEST_F(InitialState, AHexahedronOfWallNodesCountsThreeFacesAtEveryNode) {
  Block b;
  std::fill(b.ID.begin(), b.ID.end(), 0);
  Arrays a(18);
  b.NEL.resize(9);  // the first element only
  int KKORAK = 0;
  double VVREME = 0;
  INITUNV(a.CORD.data(), a.CCORD.data(), b.NEL.data(), a.TT1.data(), a.INDEL.data(),
          a.VNDVEC.data(), 1, 18, 4, 8, KKORAK, VVREME, 3, a.GNODE.data(), b.ID.data());
  for (int k = 0; k < 8; ++k) EXPECT_EQ(a.INDEL[b.NEL[k] - 1], 3) << k;
}

TEST_F(InitialState, InitialTemperaturesFromTheFile) {
  RSTDAT.INITST = 1;
  // Line 1 may give the steps the run had made after the time; the
  // temperatures are read alike in every number form, those of universal
  // files (1PE13.2 of old, 1PE13.5) among them; blank lines may end the file.
  struct Form {
    const char* text;
    double T1, T2;
    int steps;
  };
  for (const Form& f : {
           Form{"  2.5\n         2\n 37.5\n         1\n 36.0\n", 36.0, 37.5, -1},
           Form{"  2.5 5\n         2\n 37.5\n         1\n 36.0\n", 36.0, 37.5, 5},
           Form{"2.5,0\n         1\n     3.60E+01\n         2\n     3.75E+01\n\n  \n", 36.0, 37.5,
                0},
           Form{"2.5\n         1\n  3.60125E+01\n         2\n -3.75125E-01\n", 36.0125, -0.375125,
                -1},
       }) {
    SCOPED_TRACE(f.text);
    write_file("INITIAL.UNV", f.text);
    std::vector<double> GNODE(44, 0.0);
    double TIME = 0.0;
    int steps = 99;
    INITRD(GNODE.data(), 2, TIME, &steps);
    EXPECT_EQ(TIME, 2.5);
    EXPECT_EQ(steps, f.steps);
    EXPECT_EQ(node_value(GNODE.data(), 1, 5, 1), f.T1);
    EXPECT_EQ(node_value(GNODE.data(), 2, 5, 1), f.T1);
    EXPECT_EQ(node_value(GNODE.data(), 2, 5, 2), f.T2);
    EXPECT_EQ(node_value(GNODE.data(), 2, 4, 2), 0.0);
  }
}

// A file that does not give every node of the mesh once, as one written for
// another mesh or edited by hand, would start a node at 0 or drop values
// without a word: each is refused at the line that shows it.
TEST_F(InitialState, AFileThatDoesNotFitTheMeshIsRefusedAtItsLine) {
  struct Bad {
    const char* text;
    const char* said;
  };
  for (const Bad& b : {
           Bad{"1.0\n         1\n 1.0\n         2\n 2.0\n         2\n 2.5\n",
               "line 6: node 2 is given again (first on line 4), so node 3 is missing"},
           Bad{"1.0\n         3\n 3.0\n         3\n 3.5\n         1\n 1.0\n",
               "line 4: node 3 is given again (first on line 2), so node 2 is missing"},
           Bad{"1.0\n         1\n 1.0\n         2\n 2.0\n         3\n 3.0\n         4\n",
               "line 8: a record past the pairs of the mesh's 3 nodes: the file gives more "
               "nodes than the mesh has"},
           Bad{"1.0\n         1\n 1.0\n         2\n 2.0\n         3\n 3.0\n\n 4.0\n",
               "line 9: a record past the pairs of the mesh's 3 nodes"},
           Bad{"1.0\n         1\n 1.0\n         4\n 2.0\n         3\n 3.0\n",
               "line 4: node number = 4 is outside 1..3"},
           Bad{"1.0 -2\n         1\n 1.0\n         2\n 2.0\n         3\n 3.0\n",
               "line 1: the step count of the initial state = -2 is outside 0.."},
       }) {
    SCOPED_TRACE(b.text);
    write_file("INITIAL.UNV", b.text);
    std::vector<double> GNODE(66, 0.0);
    double TIME = 0.0;
    EXPECT_EQ(stop_status([&] { INITRD(GNODE.data(), 3, TIME); }), kStopInput);
    EXPECT_NE(console_text().find(std::string("in file INITIAL.UNV, ") + b.said), std::string::npos)
        << console_text();
    close_all_channels();
  }
}

TEST_F(InitialState, FileNodeOutsideTheMeshOrMissingPairsStop) {
  std::vector<double> GNODE(44, 0.0);
  double TIME = 0.0;
  write_file("INITIAL.UNV", "  2.5\n         3\n 37.5\n");
  EXPECT_EQ(stop_status([&] { INITRD(GNODE.data(), 2, TIME); }), kStopInput);
  EXPECT_NE(console_text().find("in file INITIAL.UNV, line 2: node number = 3 is outside 1..2"),
            std::string::npos)
      << console_text();
  close_all_channels();
  write_file("INITIAL.UNV", "  2.5\n         1\n 37.5\n");
  EXPECT_EQ(stop_status([&] { INITRD(GNODE.data(), 2, TIME); }), kStopInput);
  EXPECT_NE(console_text().find("in file INITIAL.UNV, line 4: end of file where the node number "
                                "of initial value 2 of 2 was expected"),
            std::string::npos);
  close_all_channels();
  // A missing file (or a folder in its place) is named with the reason and
  // the restart card that asked for it.
  std::filesystem::remove("INITIAL.UNV");
  note_card("restart card", "deck.dat", 11);
  EXPECT_EQ(stop_status([&] { INITRD(GNODE.data(), 2, TIME); }), kStopInput);
  EXPECT_NE(console_text().find("CANNOT OPEN INITIAL STATE FILE \"INITIAL.UNV\": DOES NOT EXIST"),
            std::string::npos)
      << console_text();
  EXPECT_NE(console_text().find("INITST = 1 ON THE RESTART CARD (file deck.dat, line 11)"),
            std::string::npos)
      << console_text();
  std::filesystem::create_directory("INITIAL.UNV");
  EXPECT_EQ(stop_status([&] { INITRD(GNODE.data(), 2, TIME); }), kStopInput);
  EXPECT_NE(console_text().find("\"INITIAL.UNV\": IS A FOLDER"), std::string::npos);
  std::filesystem::remove("INITIAL.UNV");
  forget_card_places();
}

}  // namespace
}  // namespace zirf::testing
