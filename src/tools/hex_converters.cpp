/*
 * Converts a layered mesh of eight-node hexahedra into 21-node hexahedra or into tetrahedra of
 * several node counts, and writes the result as a merge file. Each converter checks the rows,
 * lists the new points of a hexahedron, has the shared refinement create and number them, then
 * writes nodes, elements and, where it has them, boundary sections. The order of the point list is
 * the contract between these steps: point i of the list is read back as word 8 + i of the refined
 * row. The tetrahedral converters work on turned copies of the rows, and their face cards depend
 * on the order of the tetrahedra in the split.
 */
#include "tools/hex_converters.h"

#include <span>
#include <string_view>
#include <vector>

#include "tools/hex_refine.h"
#include "tools/hex_splits.h"
#include "tools/merge_file.h"
#include "tools/mesh_checks.h"
#include "tools/split_turns.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

// The pressure and face sections address layers by number alone: the first layer is nodes
// 1..kLayerNodes and hexahedra 1..kLayerHexahedra, the last one the same counts at the end of the
// mesh.
constexpr int kLayerNodes = NodeLayers::kNodes;
constexpr int kLayerHexahedra = NodeLayers::kRows;

// The check every converter makes before it opens anything: the first node
// layer takes the codes of the second and the pressures, the last layer its
// pressure codes; where face sections are written, the face w5-w8 of the
// first element layer must lie on the first node layer (and w1-w4 of the
// last on the last).
void check_mesh(const char* routine, const int32_t* NEL, int NDIM, int NP, int NET,
                bool writes_faces) {
  require_node_layers(routine, NEL, NDIM, NP, NET, {.faces_below = writes_faces});
}

// The checked mesh's rows as the splitting converters cut them: turned where
// the neighbours need it (a turned row keeps its faces on their layers), so
// that the corners, new nodes and face cards of every hexahedron are those
// of the row its tetrahedra are cut from.
std::vector<int32_t> rows_to_split(const char* routine, const int32_t* NEL, int NDIM, int NP,
                                   int NET, bool writes_faces) {
  check_mesh(routine, NEL, NDIM, NP, NET, writes_faces);
  return rows_for_matching_splits(routine, NEL, NDIM, NET);
}

// Edges take places 1..12 and faces 13..18, hence row words 9..20 and 21..26. midside_words relies
// on this order, so further points may only be appended.
std::vector<HexPoint> edges_and_faces() {
  std::vector<HexPoint> p;
  for (int k = 1; k <= 12; ++k) p.push_back(edge_point(k));
  for (int k = 1; k <= 6; ++k) p.push_back(face_point(k));
  return p;
}

// One point per tetrahedron in split order, so that the centroid of tetrahedron k (0-based) is
// found k places after the first centroid.
std::vector<HexPoint> centroids(std::span<const TetCorners> split) {
  std::vector<HexPoint> p;
  for (const TetCorners& t : split) p.push_back(tet_centroid(t));
  return p;
}

// Runs the shared procedure, opens the file and writes the node section.
RefinedMesh convert_nodes(const double* CORD, const int32_t* NEL, int NDIM, int& NP, int NET,
                          const int32_t* ID, const RefineRule& rule, NodeCard layout) {
  RefinedMesh m = refine_hexahedra(CORD, NEL, NDIM, NP, NET, ID, rule);
  // The caller's NP becomes the refined node count here; a converter that still needs the old
  // count must save it before this call.
  NP = m.N;
  open_merge_file();
  write_refined_nodes(m, layout);
  return m;
}

// The renumbered corners of tetrahedron k (0-based) of hexahedron e.
struct TetWords {
  int c[4];
};
TetWords tet_words(const RefinedMesh& m, int e, const TetCorners& t) {
  return {{m.row(e, t[0]), m.row(e, t[1]), m.row(e, t[2]), m.row(e, t[3])}};
}

// The six midside nodes of a quadratic tetrahedron, edges (a,b), (b,c),
// (a,c), (a,d), (b,d), (c,d), where the converter's new nodes begin with
// E1..E12, F1..F6 (and C).
void midside_words(const RefinedMesh& m, int e, const TetCorners& t, int out[6]) {
  // The order of the pairs is the order of the midside nodes on the element card.
  static constexpr int kTetEdges[6][2] = {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};
  for (int i = 0; i < 6; ++i)
    out[i] = m.row(e, 8 + midside_label(t[kTetEdges[i][0]], t[kTetEdges[i][1]]));
}

// Tetrahedra are numbered through the mesh, T to a hexahedron: with T = 6, the first of hexahedron
// 2 is 6 * 1 + 0 + 1 = 7. With a centroid, the row must hold 19 points before the centroids, the
// centre being the 19th; tetrahedron k then finds its own in word 28 + k, words 28..33 for a split
// into six.
void write_quadratic_tets(const RefinedMesh& m, int NET, std::span<const TetCorners> split,
                          std::string_view layout, bool with_centroid) {
  merge_comment("c tethra elements");
  const int T = static_cast<int>(split.size());
  for (int e = 1; e <= NET; ++e)
    for (int k = 0; k < T; ++k) {
      const TetWords w = tet_words(m, e, split[k]);
      int s[6];
      midside_words(m, e, split[k], s);
      const int n = T * (e - 1) + k + 1;
      if (with_centroid)
        merge_ints(layout, {n, w.c[0], w.c[1], w.c[2], w.c[3], s[0], s[1], s[2], s[3], s[4], s[5],
                            m.row(e, 8 + 19 + k + 1)});
      else
        merge_ints(layout, {n, w.c[0], w.c[1], w.c[2], w.c[3], s[0], s[1], s[2], s[3], s[4], s[5]});
    }
}

// Expects the centroids to be the only new points of the row: the third tetrahedron (k = 2) takes
// word 8 + 2 + 1 = 11.
void write_centroid_tets(const RefinedMesh& m, int NET, std::span<const TetCorners> split,
                         std::string_view layout) {
  merge_comment("c tethra elements");
  const int T = static_cast<int>(split.size());
  for (int e = 1; e <= NET; ++e)
    for (int k = 0; k < T; ++k) {
      const TetWords w = tet_words(m, e, split[k]);
      merge_ints(layout,
                 {T * (e - 1) + k + 1, w.c[0], w.c[1], w.c[2], w.c[3], m.row(e, 8 + k + 1)});
    }
}

// Gives every node of the first layer the value 1.0 under code 4. Only the layer's original nodes
// get a card, not the midside or centroid nodes added on it.
void write_first_layer_pressures() {
  merge_comment("C numzad pressure");
  for (int n = 1; n <= kLayerNodes; ++n) merge_value(n, 4, 1, 1.0);
}

// The two triangles of face w5-w8 of the first element layer, by the
// tetrahedra that own them: the five-split cuts along w6-w8, the mirrored
// six-split along w5-w7.
void write_five_split_faces(const int32_t* NEL, int NDIM, std::string_view layout) {
  // The card numbers must agree with those of the element section: 5 * e - 2 is the third and 5 *
  // e the fifth tetrahedron of hexahedron e, so hexahedron 2 gives 8 and 10. A change in the order
  // of the split has to be followed here.
  for (int e = 1; e <= kLayerHexahedra; ++e) {
    auto w = [&](int k) { return hex_corner(NEL, NDIM, e, k); };
    merge_ints(layout, {5 * e - 2, w(5), w(8), w(6)});
    merge_ints(layout, {5 * e, w(6), w(8), w(7)});
  }
}

// Here the owners are the third and fourth tetrahedra of the hexahedron: for e = 2 the numbers are
// 9 and 10.
void write_six_split_faces(const int32_t* NEL, int NDIM, std::string_view layout) {
  for (int e = 1; e <= kLayerHexahedra; ++e) {
    auto w = [&](int k) { return hex_corner(NEL, NDIM, e, k); };
    merge_ints(layout, {6 * e - 3, w(6), w(5), w(7)});
    merge_ints(layout, {6 * e - 2, w(7), w(5), w(8)});
  }
}

}  // namespace

void HEX5TET10(const double* CORD, const int32_t* ROWS, int NDIM, int& NP, int NET,
               const int32_t* ID) {
  const std::vector<int32_t> rows = rows_to_split("HEX5TET10", ROWS, NDIM, NP, NET, true);
  // The refinement and the face cards must both read the turned rows; with the caller's ROWS a
  // face could be cut along the other diagonal than its tetrahedra. The vector has to live as long
  // as NEL is used.
  const int32_t* NEL = rows.data();
  const RefineRule rule{edges_and_faces(), 26, 2.5e-5, false};
  const RefinedMesh m = convert_nodes(CORD, NEL, NDIM, NP, NET, ID, rule, NodeCard::N3);
  write_quadratic_tets(m, NET, five_split(), "(11I10)", false);
  write_first_layer_pressures();
  merge_comment("C boundary conditions pressure");
  write_five_split_faces(NEL, NDIM, "(5I10)");
  end_tool_run();
}

void HEX21GEN(const double* CORD, const int32_t* NEL, int NDIM, int& NP, int NET,
              const int32_t* ID) {
  // Nothing is cut into tetrahedra, so the rows are checked but not turned.
  check_mesh("HEX21GEN", NEL, NDIM, NP, NET, true);
  // Saved because convert_nodes overwrites NP, while the outlet pressures below count back from
  // the last original node.
  const int NP0 = NP;
  std::vector<HexPoint> points;
  for (int k = 1; k <= 12; ++k) points.push_back(edge_point(k));
  // The centre follows the twelve edges directly, without face points, and so becomes word 21 of
  // the element.
  points.push_back(centre_point());
  const RefineRule rule{points, 26, 1.5e-5, false};
  const RefinedMesh m = convert_nodes(CORD, NEL, NDIM, NP, NET, ID, rule, NodeCard::N2);
  merge_comment("c 21-node elements");
  for (int e = 1; e <= NET; ++e) {
    auto w = [&](int k) { return m.row(e, k); };
    // An element takes two cards: its number with the eight corners, then the thirteen new nodes.
    merge_ints("(13I5)", {e, w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8)});
    merge_ints("(13I5)", {w(9), w(10), w(11), w(12), w(13), w(14), w(15), w(16), w(17), w(18),
                          w(19), w(20), w(21)});
  }
  write_first_layer_pressures();
  // The last layer is held at 0.0 against 1.0 on the first, from node NP0 down to NP0 -
  // kLayerNodes + 1.
  for (int i = 0; i < kLayerNodes; ++i) merge_value(NP0 - i, 4, 1, 0.0);
  merge_comment("C boundary conditions pressure");
  for (int e = 1; e <= kLayerHexahedra; ++e) {
    auto w = [&](int k) { return hex_corner(NEL, NDIM, e, k); };
    merge_ints("(5I5)", {e, w(5), w(6), w(7), w(8)});
  }
  // The last element layer shows its opposite face, w1-w4, to the outside.
  for (int e = NET - kLayerHexahedra + 1; e <= NET; ++e) {
    auto w = [&](int k) { return hex_corner(NEL, NDIM, e, k); };
    merge_ints("(5I5)", {e, w(1), w(2), w(3), w(4)});
  }
  end_tool_run();
}

void HEX6TET10(const double* CORD, const int32_t* ROWS, int NDIM, int& NP, int NET,
               const int32_t* ID) {
  const std::vector<int32_t> rows = rows_to_split("HEX6TET10", ROWS, NDIM, NP, NET, true);
  const int32_t* NEL = rows.data();
  std::vector<HexPoint> points = edges_and_faces();
  // The centre must come 19th, after edges and faces, where midside_words looks for it in word 27.
  points.push_back(centre_point());
  const RefineRule rule{points, 27, 2.5e-5, false};
  const RefinedMesh m = convert_nodes(CORD, NEL, NDIM, NP, NET, ID, rule, NodeCard::N2);
  write_quadratic_tets(m, NET, mirrored_six_split(), "(11I5)", false);
  write_first_layer_pressures();
  merge_comment("C boundary conditions pressure");
  write_six_split_faces(NEL, NDIM, "(5I5)");
  end_tool_run();
}

void HEX6TET5(const double* CORD, const int32_t* ROWS, int NDIM, int& NP, int NET,
              const int32_t* ID) {
  const std::vector<int32_t> rows = rows_to_split("HEX6TET5", ROWS, NDIM, NP, NET, true);
  const int32_t* NEL = rows.data();
  const RefineRule rule{centroids(mirrored_six_split()), 14, 2.5e-5, false};
  const RefinedMesh m = convert_nodes(CORD, NEL, NDIM, NP, NET, ID, rule, NodeCard::N4);
  write_centroid_tets(m, NET, mirrored_six_split(), "(11I10)");
  write_first_layer_pressures();
  merge_comment("C boundary conditions pressure inlet");
  write_six_split_faces(NEL, NDIM, "(5I10)");
  merge_comment("C boundary conditions pressure outlet");
  // On the last layer the face w1-w4 belongs to the first two tetrahedra of each hexahedron: 6 * e
  // - 5 and 6 * e - 4, or 7 and 8 for e = 2.
  for (int e = NET - kLayerHexahedra + 1; e <= NET; ++e) {
    auto w = [&](int k) { return hex_corner(NEL, NDIM, e, k); };
    merge_ints("(5I10)", {6 * e - 5, w(1), w(4), w(2)});
    merge_ints("(5I10)", {6 * e - 4, w(2), w(4), w(3)});
  }
  end_tool_run();
}

void HEX5TET5(const double* CORD, const int32_t* ROWS, int NDIM, int& NP, int NET,
              const int32_t* ID) {
  const std::vector<int32_t> rows = rows_to_split("HEX5TET5", ROWS, NDIM, NP, NET, true);
  const int32_t* NEL = rows.data();
  const RefineRule rule{centroids(five_split()), 13, 2.5e-5, false};
  const RefinedMesh m = convert_nodes(CORD, NEL, NDIM, NP, NET, ID, rule, NodeCard::N2);
  write_centroid_tets(m, NET, five_split(), "(11I5)");
  write_first_layer_pressures();
  merge_comment("C boundary conditions pressure");
  write_five_split_faces(NEL, NDIM, "(5I5)");
  end_tool_run();
}

void HEX6TET8(const double* CORD, const int32_t* ROWS, int NDIM, int& NP, int NET,
              const int32_t* ID) {
  // No pressure or face section is written here, so the check for faces on the layers is not asked
  // for.
  const std::vector<int32_t> rows = rows_to_split("HEX6TET8", ROWS, NDIM, NP, NET, false);
  const int32_t* NEL = rows.data();
  // Four face points per tetrahedron, listed tetrahedron by tetrahedron; a face shared by two
  // tetrahedra of the split is therefore listed twice.
  std::vector<HexPoint> points;
  for (const TetCorners& t : mirrored_six_split())
    for (int f = 1; f <= 4; ++f) points.push_back(tet_face_centroid(t, f));
  const RefineRule rule{points, 32, 2.5e-5, true};
  const RefinedMesh m = convert_nodes(CORD, NEL, NDIM, NP, NET, ID, rule, NodeCard::N4);
  merge_comment("c tethra elements");
  for (int e = 1; e <= NET; ++e)
    for (int k = 0; k < 6; ++k) {
      const TetWords w = tet_words(m, e, kMirroredSixSplit[k]);
      // Face f of tetrahedron k: the third face of the third tetrahedron (k = 2) is word 8 + 8 + 3
      // = 19. This holds only while the points above are listed in the order of kMirroredSixSplit.
      auto g = [&](int f) { return m.row(e, 8 + 4 * k + f); };
      merge_ints("(9I10)",
                 {6 * (e - 1) + k + 1, w.c[0], w.c[1], w.c[2], w.c[3], g(1), g(2), g(3), g(4)});
    }
  end_tool_run();
}

void HEX6TET11(const double* CORD, const int32_t* ROWS, int NDIM, int& NP, int NET,
               const int32_t* ID) {
  const std::vector<int32_t> rows = rows_to_split("HEX6TET11", ROWS, NDIM, NP, NET, true);
  const int32_t* NEL = rows.data();
  std::vector<HexPoint> points = edges_and_faces();
  points.push_back(centre_point());
  // The centroids come last, after the 19 points that the midside nodes use, as
  // write_quadratic_tets expects when it writes a twelfth column.
  for (const HexPoint& p : centroids(mirrored_six_split())) points.push_back(p);
  const RefineRule rule{points, 33, 2.5e-5, false};
  const RefinedMesh m = convert_nodes(CORD, NEL, NDIM, NP, NET, ID, rule, NodeCard::N3);
  write_quadratic_tets(m, NET, mirrored_six_split(), "(12I10)", true);
  write_first_layer_pressures();
  merge_comment("C boundary conditions pressure");
  write_six_split_faces(NEL, NDIM, "(5I5)");
  // Free nodes of the plane Z = 0 get a prescribed Z velocity.
  merge_comment("C boundary conditions velocity");
  for (int P = 1; P <= m.N; ++P) {
    // P is a place in the refined order and O the node standing there; coordinates and codes are
    // looked up by O, while the card carries its new number. Nodes without a positive new number
    // are passed over.
    const int O = m.order(P);
    // Z is compared exactly, without a tolerance, and one nonzero code among the three is enough
    // to leave the node out.
    if (m.new_of(O) > 0 && m.xyz(3, O) == 0.0 && m.kod(1, O) == 0 && m.kod(2, O) == 0 &&
        m.kod(3, O) == 0)
      merge_value(m.new_of(O), 3, 1, 1.0);
  }
  end_tool_run();
}

}  // namespace zirf
