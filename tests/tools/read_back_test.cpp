// The sections the tools write for the main input file, pasted into a deck
// (section lines removed) and read back by the tool read of the input phase:
// the coordinates, codes, rows and domain words come back as written.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/records.h"
#include "hex_mesh.h"
#include "tool_deck.h"
#include "tool_fixture.h"
#include "tools/centre_node_lists.h"
#include "tools/deck_mesh.h"
#include "tools/hex_splits.h"
#include "tools/input_section_writers.h"
#include "tools/test_grids.h"
#include "tools/tube_layers.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

// The tool read holds the work array it reads into and gives it back.
class ReadBack : public ToolDir {
 protected:
  // Runs a writer that ends the run.
  template <class F>
  void write_sections(F f) {
    ASSERT_EQ(run(f), 0);
  }
  // Reads DECK through the tool read; STATUS is the stop it must end with
  // (-1: none).
  DeckMesh read_back(const std::string& deck, int status = -1) {
    write("deck.dat", deck);
    reset_records();
    DeckMesh m;
    EXPECT_EQ(run([&] { m = read_deck_mesh("deck.dat"); }), status) << console_text();
    return m;
  }
  static double x(const DeckMesh& m, int j, int n) {
    return m.CORD[3 * size_t(n - 1) + size_t(j - 1)];
  }
  static int id(const DeckMesh& m, int k, int n) {
    return m.ID[11 * size_t(n - 1) + size_t(k - 1)];
  }
  static int word(const DeckMesh& m, int e, int k) {
    return m.NEL[size_t(m.NDIM + 1) * (e - 1) + size_t(k - 1)];
  }
};

TEST_F(ReadBack, LayeredSlab) {
  open_tool_file(47, "slab.dat");
  write_sections([] { GENSLAB3D(47); });
  const std::string text = read("slab.dat");
  ToolDeck d;
  d.INDFL = 2;
  d.NP = 31 * 6 * 101;
  d.NET = 15000;
  d.nodes = section_text(text, "C NODES");
  d.elements = section_text(text, "C ELEMENTS");
  d.materials = {{1.0, 1.0, 1.0, 1.0}, {1.0, 2.0, 1.0, 1.0}, {1.0, 5.0, 1.0, 1.0}};
  const DeckMesh m = read_back(d.text());
  ASSERT_EQ(m.NP, 18786);
  for (int c : {0, 1, 17, 30})
    for (int e : {0, 3, 5})
      for (int i : {0, 1, 57, 100}) {
        const int n = 606 * c + 101 * e + i + 1;
        EXPECT_EQ(x(m, 1, n), 10.0 * i);
        EXPECT_EQ(x(m, 2, n), 10.0 * e);
        EXPECT_EQ(x(m, 3, n), 1000.0 - 10.0 * c);
        // The temperature is held (no equation) on the top and bottom only.
        EXPECT_EQ(id(m, 5, n) == 0, c == 0 || c == 30) << n;
      }
  EXPECT_EQ((std::vector<int>{word(m, 1, 1), word(m, 1, 3), word(m, 1, 8), word(m, 1, 9)}),
            (std::vector<int>{1, 103, 708, 1}));
  EXPECT_EQ(word(m, 2501, 9), 2);
  EXPECT_EQ(word(m, 5001, 9), 3);
  EXPECT_EQ(word(m, 15000, 9), 1);
}

TEST_F(ReadBack, PlaneChannel) {
  open_tool_file(47, "chan.dat");
  write_sections([] { GENCHAN2D(47); });
  const std::string text = read("chan.dat");
  const DeckMesh m = read_back(channel_deck(text, 1.0e6).text());
  ASSERT_EQ(m.NP, 1687);
  EXPECT_NEAR(x(m, 1, 4), 1.0002, 1e-12);  // X as written: 0.10002E+01
  EXPECT_NEAR(x(m, 2, 1687), 40.0, 1e-12);
  for (int n : {1, 4, 7, 8, 1687}) EXPECT_EQ(id(m, 1, n), 0) << n;  // walls and inflow held
  EXPECT_GT(id(m, 1, 11), 0);
  EXPECT_GT(id(m, 2, 11), 0);
  EXPECT_EQ((std::vector<int>{word(m, 1440, 1), word(m, 1440, 2), word(m, 1440, 3),
                              word(m, 1440, 4), word(m, 1440, 5)}),
            (std::vector<int>{1679, 1680, 1687, 1686, 1}));
  ASSERT_EQ(m.NUMZAD, 5);
  EXPECT_EQ((std::vector<int>{m.NZAD[6], m.NZAD[7], m.NZAD[8]}), (std::vector<int>{4, 2, 1}));
  EXPECT_NEAR(m.ZADVR[2], 1.0, 1e-12);
}

// The five-split tetrahedra of HEX5TET4 pasted as they stand after the
// element group card of 4-node tetrahedra: the connectivity reader takes each
// card as the tetrahedron written, with its hexahedron's domain word.
TEST_F(ReadBack, FiveSplitTetrahedraAsConnectivityCards) {
  Mesh m = block(3, 2, 2);
  for (int e = 1; e <= m.NET; ++e) m.NEL[9 * size_t(e - 1) + 8] = e % 2 + 1;
  write_sections([&] { HEX5TET4(m.CORD.data(), m.NEL.data(), 8, m.NP, m.NET); });
  ToolDeck d;
  d.NDIM = 4;
  d.IPENAL = 1;
  d.PENALT = 1.0e6;
  d.materials.resize(2);
  d.set_nodes(m, std::vector<std::vector<int>>(size_t(m.NP), {0, 0, 0, 1, 1}));
  d.NET = 5 * m.NET;
  d.elements = section_text(read("MERGE.DAT"), "c tethra4 elements");
  const auto written = tetrahedra_of(section(lines("MERGE.DAT"), "c tethra4 elements"), 10);
  const DeckMesh r = read_back(d.text());
  ASSERT_EQ(r.NET, 5 * m.NET);
  ASSERT_EQ(r.NDIM, 4);
  for (int e = 1; e <= m.NET; ++e)
    for (int k = 0; k < 5; ++k) {
      const int t = 5 * (e - 1) + k + 1;
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(word(r, t, c + 1), written[size_t(t - 1)][size_t(c)]) << t;
        // A corner of its hexahedron.
        const int n = word(r, t, c + 1);
        bool corner = false;
        for (int w = 1; w <= 8; ++w) corner = corner || m.word(e, w) == n;
        EXPECT_TRUE(corner) << t;
      }
      EXPECT_EQ(word(r, t, 5), e % 2 + 1) << t;
    }
}

// A mesh and its reflected copy in one deck: each copy lists its faces the
// other way round and keeps the volume of its hexahedron and its sign.
TEST_F(ReadBack, MirroredCopy) {
  Mesh m = sheared_block(2, 1, 1);
  std::vector<std::vector<int>> codes;
  for (int n = 1; n <= m.NP; ++n) {
    const int c = n % 3 == 0 ? 1 : 0;
    codes.push_back({c, 0, c, 1, 1});
    if (c) m.id(1, n) = m.id(3, n) = 0;
  }
  write_sections([&] { MIRRORY(m.CORD.data(), m.NEL.data(), 8, m.NP, m.NET, m.ID.data()); });
  ToolDeck d;
  d.set_nodes(m, codes);
  d.set_elements(m);
  const auto copy = lines("fort.777");
  for (size_t i = 0; i < copy.size(); ++i)
    (i < size_t(m.NP) ? d.nodes : d.elements) += copy[i] + "\n";
  d.NP = 2 * m.NP;
  d.NET = 2 * m.NET;
  const DeckMesh r = read_back(d.text());
  for (int n = 1; n <= m.NP; ++n) {
    EXPECT_NEAR(x(r, 1, m.NP + n), m.node(n)[0], 1e-5 * std::fabs(m.node(n)[0]) + 1e-12);
    EXPECT_NEAR(x(r, 2, m.NP + n), -m.node(n)[1], 1e-5 * std::fabs(m.node(n)[1]) + 1e-12);
    EXPECT_EQ(id(r, 1, m.NP + n) == 0, n % 3 == 0);
    EXPECT_GT(id(r, 2, m.NP + n), 0);
  }
  Mesh both;
  for (int n = 1; n <= r.NP; ++n) both.add_node({x(r, 1, n), x(r, 2, n), x(r, 3, n)});
  for (int e = 1; e <= r.NET; ++e) {
    std::vector<int32_t> w;
    for (int k = 1; k <= 8; ++k) w.push_back(word(r, e, k));
    both.add_row(w);
  }
  constexpr int kReflected[8] = {1, 4, 3, 2, 5, 8, 7, 6};
  for (int e = 1; e <= m.NET; ++e) {
    for (int k = 1; k <= 8; ++k)
      EXPECT_EQ(word(r, m.NET + e, k), m.word(e, kReflected[k - 1]) + m.NP);
    // A parallelepiped's Jacobian is the same throughout: the copy's is its
    // hexahedron's, sign and all.
    const double own = hex_jacobians(m, e)[0];
    EXPECT_NEAR(std::fabs(own), 1.5 / 8, 1e-12);
    for (double det : hex_jacobians(both, m.NET + e)) EXPECT_NEAR(det, own, 1e-5) << e;
  }
  EXPECT_EQ(word(r, 2 * m.NET, 9), 1);
}

// Node cards and the temperature plane; a negative X runs into the field
// before it and the input refuses that card.
TEST_F(ReadBack, TemperaturePlane) {
  Mesh m = block(2, 1, 1, {{0.005062, 0, 0}, {0, 0.001, 0}, {0, 0, 0.001}});
  write_sections([&] { SECTTEMP(m.CORD.data(), m.NP, m.ID.data()); });
  const std::string text = read("INPUT.DAT");
  ToolDeck d;
  d.INDFL = 2;
  d.NP = m.NP;
  d.nodes = text.substr(0, text.find(" C NNODE"));
  d.set_elements(m);
  d.values = text.substr(text.find('\n', text.find(" C NNODE")) + 1);
  d.NUMZAD = 4;
  d.functions.push_back({{0.0, 1.0}, {1000.0, 1.0}});
  const DeckMesh r = read_back(d.text());
  for (int n = 1; n <= m.NP; ++n) {
    EXPECT_NEAR(x(r, 1, n), m.node(n)[0], 6e-6);  // four digits of 1P,E10.3
    EXPECT_EQ(id(r, 5, n) == 0, std::fabs(m.node(n)[0] - 0.005062) < 1e-4) << n;
  }
  ASSERT_EQ(r.NUMZAD, 4);
  EXPECT_EQ((std::vector<int>{r.NZAD[0], r.NZAD[1], r.NZAD[2]}), (std::vector<int>{2, 5, 2}));

  Mesh left = block(1, 1, 1, {{-0.001, 0, 0}, {0, 0.001, 0}, {0, 0, 0.001}});
  write_sections([&] { SECTTEMP(left.CORD.data(), left.NP, left.ID.data()); });
  const std::string neg = read("INPUT.DAT");
  EXPECT_NE(neg.find("    2    0    0    1    1    0-1.000E-03"), std::string::npos) << neg;
  d.NP = left.NP;
  d.nodes = neg.substr(0, neg.find(" C NNODE"));
  d.set_elements(left);
  d.values.clear();
  d.NUMZAD = 0;
  read_back(d.text(), 2);
  EXPECT_NE(console_text().find("in file deck.dat, line 9"), std::string::npos) << console_text();
}

// The layered tube as written by both writers, read as a fluid-solid deck.
TEST_F(ReadBack, LayeredTube) {
  Mesh m = tube_mesh();
  // Node 354 (layer 3, a fluid position) has free velocities.
  for (int k = 1; k <= 3; ++k) m.ID[11 * 353 + size_t(k - 1)] = 7;
  for (const bool nine : {false, true}) {
    SCOPED_TRACE(nine ? "TUBELAY9" : "TUBELAY8");
    write_sections([&] {
      if (nine) TUBELAY9(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), 8, m.NET);
      else TUBELAY8(m.CORD.data(), m.ID.data(), m.NEL.data(), 8, m.NP, m.NET);
    });
    const std::string text = read("INPUT.DAT");
    ToolDeck d;
    d.INDFL = 3;
    d.NP = nine ? 21716 : 11716;
    d.NET = 10000;
    d.NDIM = nine ? 9 : 8;
    d.nodes = section_text(text, "NODES");
    d.elements = section_text(text, "ELEMENTS");
    const DeckMesh r = read_back(d.text());
    ASSERT_EQ(r.NP, d.NP);
    EXPECT_NEAR(x(r, 3, 116 * 3 + 10), nine ? 1.2 : 0.0012, 1e-12);
    EXPECT_NEAR(x(r, 1, 116 * 3 + 10), nine ? 600.0 : 0.6, 1e-9);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_GT(id(r, k, 354), 0);  // free, as written
      EXPECT_EQ(id(r, k, 353), 0);  // held
      EXPECT_EQ(id(r, k, 358), 0);  // a wall position
    }
    EXPECT_EQ(word(r, 5, d.NDIM + 1), 1);
    EXPECT_EQ(word(r, 3, d.NDIM + 1), 2);
    EXPECT_EQ(word(r, 9180, d.NDIM + 1), 2);
    EXPECT_EQ(word(r, 10000, 5), m.word(10000, 5));
    if (nine) {
      EXPECT_EQ(word(r, 10000, 9), 21716);
    }
  }
}

}  // namespace
