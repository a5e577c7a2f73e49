// Tetrahedral meshes whose faces do not match are refused by the program at
// the connectivity card of an element (status 2), before the mesh reaches the
// graphics file: hexahedra cut by one corner list each, so that neighbours cut
// their shared face along crossing diagonals, for every kind of tetrahedral
// row, and prisms of the segregated scheme that cut their shared face so; the
// same hexahedra turned where their neighbours need it (a chess board on a
// box) pass. Overlapping elements and 10-node rows with two nodes in the
// middle of one edge are refused as well.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/run_program.h"
#include "tools/hex_mesh.h"
#include "tools/hex_splits.h"
#include "tools/tool_deck.h"

namespace zirf {
namespace {

using testsupport::ProgramRun;
using testsupport::run_program;
using tooltest::Mesh;
using tooltest::Point;

// A refusal of the input (status 2) that says WHAT, on the console and in the
// listing, and writes no mesh to the graphics file and no step file.
void expect_refused(const ProgramRun& r, const std::string& what) {
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.console().find(what), std::string::npos) << r.console();
  EXPECT_NE(r.read("zirf.lst").find(what), std::string::npos);
  EXPECT_EQ(r.read("zirf.unv"), "");
  EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
}

// The tetrahedra of the hexahedra of a block M cut by SPLIT; with CHESS the
// rows of every other cell (by the parity of its indices) read from their next
// corner on both faces.
std::vector<std::array<int32_t, 4>> cut(const Mesh& m, std::span<const TetCorners> split,
                                        bool chess) {
  std::vector<std::array<int32_t, 4>> tets;
  for (int e = 1; e <= m.NET; ++e) {
    int32_t w[8];
    for (int k = 0; k < 8; ++k) w[k] = m.word(e, k + 1);
    const Point c = m.node(w[0]);
    if (chess && (int(c[0] + 0.5) + int(c[1] + 0.5) + int(c[2] + 0.5)) % 2 == 1) {
      std::rotate(w, w + 1, w + 4);
      std::rotate(w + 4, w + 5, w + 8);
    }
    for (const TetCorners& t : split)
      tets.push_back({w[t[0] - 1], w[t[1] - 1], w[t[2] - 1], w[t[3] - 1]});
  }
  return tets;
}

// A check-only deck of the tetrahedra TETS on the nodes of M as rows of N
// words: 4 (penalty form), 5 (a bubble node at each centroid), 10 (a node in
// the middle of every edge, one per edge of the mesh).
// EDIT may change the mesh before its cards are written.
std::string deck(const Mesh& m, const std::vector<std::array<int32_t, 4>>& tets, int N,
                 const std::function<void(Mesh&)>& edit = {}) {
  Mesh t;
  t.NDIM = N;
  t.CORD = m.CORD;
  t.ID = m.ID;
  t.NP = m.NP;
  std::map<std::pair<int, int>, int> edge_nodes;
  auto mid = [&](std::initializer_list<int> nodes) {
    Point p{0, 0, 0};
    for (int n : nodes)
      for (int j = 0; j < 3; ++j) p[size_t(j)] += t.node(n)[size_t(j)] / double(nodes.size());
    t.add_node(p);
    return t.NP;
  };
  for (const auto& c : tets) {
    std::vector<int32_t> row(c.begin(), c.end());
    if (N == 5) row.push_back(mid({c[0], c[1], c[2], c[3]}));
    if (N == 10)
      for (const auto& [a, b] : {std::pair{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}}) {
        const auto key = std::minmax(c[size_t(a)], c[size_t(b)]);
        auto it = edge_nodes.find(key);
        if (it == edge_nodes.end())
          it = edge_nodes.insert({key, mid({key.first, key.second})}).first;
        row.push_back(it->second);
      }
    t.add_row(row);
  }
  if (edit) edit(t);
  tooltest::ToolDeck d;
  d.IREST = 0;
  d.IPENAL = N == 5 ? 0 : 1;
  d.PENALT = N == 5 ? 0.0 : 1.0e6;
  std::vector<std::vector<int>> codes(size_t(t.NP), {0, 0, 0, N == 5 ? 0 : 1, 1});
  for (int n = m.NP + 1; n <= t.NP && N == 5; ++n) codes[size_t(n - 1)][3] = 1;
  d.set_nodes(t, codes);
  d.set_elements(t);
  return d.text();
}

TEST(TetFaces, CrossingCutsAreRefusedAndTurnedOnesPass) {
  const Mesh box = tooltest::block(2, 2, 1);
  const struct {
    const char* name;
    std::span<const TetCorners> split;
    int N;
  } cases[] = {{"five-split, 4 functions", five_split(), 4},
               {"five-split, 5 functions", five_split(), 5},
               {"six-split, 10 functions", six_split(), 10},
               {"mirrored six-split, 5 functions", mirrored_six_split(), 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun r = run_program("tet_faces_across", deck(box, cut(box, c.split, false), c.N));
    expect_refused(r, "is met by no other element, and neither are the other faces of the nodes");
    EXPECT_NE(r.console().find("cut the face they share along crossing diagonals"),
              std::string::npos);
    // The y-neighbours 1 and 3 share the face of nodes 4, 5, 14, 13 (the
    // first tetrahedron of hexahedron 1 holds the half 4 5 13).
    if (c.N == 4)
      expect_refused(r,
                     "in file zirf.dat, line 28: element 1 (nodes 1 5 13 4): its face 4 5 13 "
                     "is met by no other element, and neither are the other faces of the "
                     "nodes 4 5 13 14, which no element fills");
    const ProgramRun turned =
        run_program("tet_faces_turned", deck(box, cut(box, c.split, true), c.N));
    EXPECT_EQ(turned.status, 0) << turned.console();
  }
}

// A tetrahedron given twice is named as such, though its faces are faces of
// three tetrahedra; given again with a node of its own at the place of one
// corner (no twin: their corners differ) it makes the face of its other
// corners a face of three tetrahedra (the later row is named); a 10-node row
// with a node of its own in the middle of an edge of a face it shares has
// faces that do not match.
TEST(TetFaces, OverlapsAndUnsharedMidsideNodesAreRefused) {
  const Mesh box = tooltest::block(2, 1, 1);
  auto tets = cut(box, five_split(), true);
  tets.push_back(tets[3]);  // the central tetrahedron of hexahedron 1 again
  expect_refused(run_program("tet_faces_twice", deck(box, tets, 4)),
                 "line 32: element 11 (nodes 1 5 8 10) has the corners of element 4 (nodes 1 5 "
                 "8 10): one element given twice");
  const std::string overlap = deck(box, tets, 4, [](Mesh& t) {
    t.add_node(t.node(t.word(11, 4)));
    t.NEL[size_t(5) * size_t(10) + size_t(3)] = t.NP;
  });
  expect_refused(run_program("tet_faces_overlap", overlap),
                 "element 11 (nodes 1 5 8 13): its face 1 5 8 is a face of 3 tetrahedra (of "
                 "elements 2, 4 too): the elements overlap there");

  // A tetrahedron of hexahedron 2 with a face on the face X = 1 it shares
  // with hexahedron 1 gets a node of its own, at the same point, in the
  // middle of the first edge of that face.
  int edited = 0;
  const std::string text = deck(box, cut(box, five_split(), true), 10, [&](Mesh& t) {
    for (int e = 6; e <= 10 && !edited; ++e)
      for (const auto& [a, b, word] :
           {std::tuple{1, 2, 5}, {2, 3, 6}, {1, 3, 7}, {1, 4, 8}, {2, 4, 9}, {3, 4, 10}}) {
        int on_plane = 0;
        for (int k = 1; k <= 4; ++k) on_plane += t.node(t.word(e, k))[0] == 1.0;
        if (on_plane < 3 || t.node(t.word(e, a))[0] != 1.0 || t.node(t.word(e, b))[0] != 1.0)
          continue;
        t.add_node(t.node(t.word(e, word)));
        t.NEL[size_t(11) * size_t(e - 1) + size_t(word - 1)] = t.NP;
        edited = e;
        break;
      }
  });
  ASSERT_GT(edited, 0);
  EXPECT_EQ(edited, 6);
  expect_refused(run_program("tet_faces_midside", text),
                 "line 59: element 6 (nodes 3 5 8 2 31 44 32 33 22 20): on its face 2 5 8, "
                 "shared with element 2, its node 44 in the middle of the edge 5-8 is not the "
                 "node 23 that element has there: the faces do not match");
}

// The segregated scheme cuts each prism row into three tetrahedra, its side
// face of corners wi, wj (i < j) along the diagonal from wi to the corner
// above wj: a unit cube as two prisms on the triangles (1, 2, 4) and
// (1, 4, 3) agrees on the face 1-4-8-5; the second listed from its corner 4,
// (4, 3, 1), cuts that face along 4-5 and is refused.
TEST(TetFaces, PrismRowsMustAgreeOnTheirSideFaces) {
  const Mesh cube = tooltest::block(1, 1, 1);
  for (const bool agree : {true, false}) {
    SCOPED_TRACE(agree ? "agreeing" : "crossing");
    Mesh m = cube;
    m.NEL.clear();
    m.NET = 0;
    m.add_row({1, 2, 4, 4, 5, 6, 8, 8});
    if (agree) m.add_row({1, 4, 3, 3, 5, 8, 7, 7});
    else m.add_row({4, 3, 1, 1, 8, 7, 5, 5});
    tooltest::ToolDeck d;
    d.IREST = 0;
    d.METOD = 4;
    d.IPENAL = 1;
    d.PENALT = 1.0;
    d.set_nodes(m, std::vector<std::vector<int>>(8, {0, 0, 0, 1, 1}));
    d.set_elements(m);
    const ProgramRun r = run_program("tet_faces_prisms", d.text());
    if (agree) EXPECT_EQ(r.status, 0) << r.console();
    else
      expect_refused(r,
                     "line 18: element 1 (nodes 1 2 4 4 5 6 8 8): its face 1 4 8 is met by no "
                     "other element, and neither are the other faces of the nodes 1 4 8 5, "
                     "which no element fills");
  }
}

}  // namespace
}  // namespace zirf
