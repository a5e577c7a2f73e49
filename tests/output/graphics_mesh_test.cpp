/*
 * Checks the text that the mesh writers put on a graphics channel: nodes, degree-of-freedom sets
 * and element records, each dataset framed by lines holding -1. The fixture ties channel 59 to a
 * string stream, and one test compares the joint output of three writers with a golden file. The
 * other tests take the channel over, either through captured(), which attaches its own stream and
 * closes the channel afterwards, or by opening a real file on it. The motion data reach TGRAFC
 * through global records instead of arguments, so they must be set before the call.
 */
#include "output/graphics_mesh.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "output/hex_model.h"

using namespace zirf;
using zirf::testing::captured;
using zirf::testing::HexModel;

namespace {

constexpr int kGraphics = 59;

class GraphicsMesh : public zirf::testing::InTempDir {
 protected:
  // The base goes first so that files a test opens land in the scratch folder; the reset then
  // clears what an earlier test left in the global records.
  void SetUp() override {
    InTempDir::SetUp();
    reset_records();
    attach_output(kGraphics, out_);
  }
  void TearDown() override {
    // Channels close while out_ still exists and before the folder goes, since a channel may hold
    // that stream or a file in the folder.
    close_all_channels();
    InTempDir::TearDown();
  }
  std::ostringstream out_;
};

TEST_F(GraphicsMesh, HexBlockGolden) {
  HexModel m;
  // All three calls append to one stream, so their order is the order of the datasets in the
  // golden file. The step results test expects its universal step files to begin with this same
  // golden text, so a change to it reaches that test too.
  TGRAFC(m.CORD.data(), m.NP, kGraphics);
  TGRBFC(m.CORD.data(), m.NP, kGraphics, m.ID.data());
  UNVELEM(m.NEL.data(), m.NDIM, m.NET, 1, kGraphics, 3, m.NDIM);
  zirf::testing::expect_golden("mesh_hex8.unv", out_.str());
}

TEST_F(GraphicsMesh, MotionBlockPrecedesTheNodes) {
  const double one_node[3] = {1.0, 2.0, 3.0};
  const std::string nodes =
      "    -1\n    15\n"
      "         1         0         0         8  0.10000000000000E+01  0.20000000000000E+01"
      "  0.30000000000000E+01\n    -1\n";
  struct Case {
    int code;
    std::string block;
  };
  // Codes 0 and 11 leave only the node dataset. The first word of a block is not always the code
  // itself: code 1 writes 1, but code 3 writes 2.
  const Case cases[] = {
      {0, ""},
      {11, ""},
      {1,
       "    1\n"
       " 0.3000000 0.4000000 0.5000000 0.6000000 0.7000000    1    2 0.8000000    8\n"
       " 0.9000000    10.000 0.2000000    6    11.000    12.500 0.130E+01    9    0\n"
       "    5   50    5\n"},
      {3,
       "    2\n"
       "    12.500    6 0.1100000 0.1300000 0.150E-02\n"
       " 0.0100000 0.0200000 0.0300000    1    2 0.0900000 0.1000000 0.1100000\n"
       " 0.0400000 0.0500000 0.0600000 0.0700000\n"
       "    5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Each case starts from reset records, so no motion word set for the previous code can leak
    // into this block.
    reset_records();
    MovBnd& b = MOVBND;
    b.MOTCODE = c.code;
    // Cards A and B of codes 1, 2, 4, 5: A1..A8, B1..B10.
    b.MOTPER = 12.5, b.MOTVOL = 0.2, b.MOTD12 = 0.3, b.MOTR = 0.4, b.MOTD14 = 0.5;
    b.MOTD15 = 0.6, b.MOTD16 = 0.7, b.MOTI8 = 8;
    b.MOTI4 = 1, b.MOTI5 = 2, b.MOTD17 = 0.8, b.MOTD18 = 0.9, b.MOTD19 = 10.0;
    // The values on the two cards of code 1 all differ, so two fields written in each other's
    // place would show.
    b.MOTI3 = 6, b.MOTC = 11.0, b.MOTD23 = 1.3, b.MOTI6 = 9, b.MOTI7 = 10;
    // Both layouts use these two words, but code 3 prints MOTD23 in another format: 1.3 appears as
    // 0.130E+01 under code 1, and 0.13 as 0.1300000 under code 3.
    if (c.code == 3) b.MOTC = 0.11, b.MOTD23 = 0.13;
    // The code-3 cards: C5, D1..D8, E1..E4.
    b.MOTD08 = 0.0015;
    b.MOTD01 = 0.01, b.MOTD02 = 0.02, b.MOTD03 = 0.03, b.MOTI1 = 1, b.MOTI2 = 2;
    b.MOTD09 = 0.09, b.MOTD10 = 0.10, b.MOTD11 = 0.11;
    b.MOTD04 = 0.04, b.MOTD05 = 0.05, b.MOTD06 = 0.06, b.MOTD07 = 0.07;
    // The closing line of a block comes from these: 5 50 5 under code 1, a lone 5 under code 3.
    RSTDAT.NOUTF = 5, RSTDAT.NOUTL = 50, RSTDAT.NOUTIV = 5;
    EXPECT_EQ(captured(kGraphics, [&] { TGRAFC(one_node, 1, kGraphics); }), c.block + nodes);
  }
}

// TGRAFC has to discard what the file already holds, while TGRBFC has to append, so dataset 757
// follows dataset 15. With IDEBUG at 1 each writer also prints its name on the console, which
// shows the order of the calls.
TEST_F(GraphicsMesh, RewritesAGraphicsFileFromItsStart) {
  ASSERT_TRUE(open_output(kGraphics, "g.unv"));
  chan(kGraphics) << "stale text from an earlier write that must not survive\n";
  const double one_node[3] = {0.0, 0.0, 0.0};
  IDEBUG = 1;
  std::ostringstream console_text;
  set_console(&console_text);
  TGRAFC(one_node, 1, kGraphics);
  TGRBFC(one_node, 1, kGraphics, std::vector<int32_t>(11, 0).data());
  // The console must let go of the local stream before the test returns and destroys it.
  set_console(nullptr);
  // Closing flushes the file, so the read below sees the complete text.
  close_chan(kGraphics);
  EXPECT_EQ(zirf::testing::read_file("g.unv"),
            "    -1\n    15\n"
            "         1         0         0         8  0.00000000000000E+00  0.00000000000000E+00"
            "  0.00000000000000E+00\n    -1\n"
            "    -1\n   757\n         2\n  DOF SET         2\n"
            "         1         7 1 1 1 1 1 1\n    -1\n");
  EXPECT_EQ(console_text.str(), " TGRAFC\n TGRBFC\n");
}

// Dataset 71 for rows of every kind; the domain word (last of each row) is never written.
TEST_F(GraphicsMesh, ElementRecordsByKind) {
  struct Case {
    const char* what;
    // netip is the space dimension, which picks the 2D or 3D records; ndim is the number of node
    // words in a row, without the domain word.
    int netip, ndim;
    std::vector<int32_t> rows;  // ndim node words and the domain word per row
    std::string records;
  };
  // The contents of an eight-word row decide its kind: 13 14 15 15 16 17 18 18 repeats words 3 and
  // 7, so it becomes a wedge with the six nodes 13 to 18. A five-node row 1 to 5 splits into 1 2 3
  // 5, 1 2 4 5, 1 3 4 5 and 2 3 4 5, so the second element starts at label 5.
  const Case cases[] = {
      {"8-word rows: hexahedron, tetrahedron (word 5 zero), wedge (words 3 and 4 equal)",
       3,
       8,
       {1, 2, 3, 4, 5, 6, 7, 8, 1, 9, 10, 11, 12, 0, 0, 0, 0, 1, 13, 14, 15, 15, 16, 17, 18, 18, 1},
       "         1        19       115         1         1         8         8\n"
       "         1         2         3         4         5         6         7         8\n"
       "         2        19       116         1         1         8         4\n"
       "         9        10        11        12\n"
       "         3        19       117         1         1         8         6\n"
       "        13        14        15        16        17        18\n"},
      {"5-node rows: four tetrahedra per element, labels running on",
       3,
       5,
       {1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 10, 1},
       "         1        19       116         1         1         8         4\n"
       "         1         2         3         5\n"
       "         2        19       116         1         1         8         4\n"
       "         1         2         4         5\n"
       "         3        19       116         1         1         8         4\n"
       "         1         3         4         5\n"
       "         4        19       116         1         1         8         4\n"
       "         2         3         4         5\n"
       "         5        19       116         1         1         8         4\n"
       "         6         7         8        10\n"
       "         6        19       116         1         1         8         4\n"
       "         6         7         9        10\n"
       "         7        19       116         1         1         8         4\n"
       "         6         8         9        10\n"
       "         8        19       116         1         1         8         4\n"
       "         7         8         9        10\n"},
      {"21-node rows are written as their eight corners",
       3,
       21,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 0},
       "         1        19       115         1         1         8         8\n"
       "         1         2         3         4         5         6         7         8\n"},
      {"10-node tetrahedra: all words, eight to a line",
       3,
       10,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1},
       "         1        19       115         1         1         8        10\n"
       "         1         2         3         4         5         6         7         8\n"
       "         9        10\n"},
      {"4-node tetrahedra",
       3,
       4,
       {4, 3, 2, 1, 1},
       "         1        19       116         1         1         8         4\n"
       "         4         3         2         1\n"},
      {"2D 9-node rows: corners and mid-sides alternate, centre left out",
       2,
       9,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 1},
       "         1        28        45         1         1         8         8\n"
       "         1         5         2         6         3         7         4         8\n"},
      {"2D 4-node rows",
       2,
       4,
       {1, 2, 3, 4, 1, 2, 5, 6, 3, 1},
       "         1        27        44         1         1         8         4\n"
       "         1         2         3         4\n"
       "         2        27        44         1         1         8         4\n"
       "         2         5         6         3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows must be complete, because the division drops a remainder: 27 words in rows of 8 + 1
    // give 3 elements.
    const int net = static_cast<int>(c.rows.size()) / (c.ndim + 1);
    EXPECT_EQ(captured(kGraphics,
                       [&] { UNVELEM(c.rows.data(), c.ndim, net, 1, kGraphics, c.netip, c.ndim); }),
              "    -1\n    71\n" + c.records + "    -1\n");
  }
  // Even the framing lines are left out here, so the captured text is empty and not a dataset
  // without records.
  const int32_t row[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  EXPECT_EQ(captured(kGraphics, [&] { UNVELEM(row, 8, 1, 1, kGraphics, 1, 8); }), "")
      << "a space dimension other than 2 or 3 writes nothing";
}

}  // namespace
