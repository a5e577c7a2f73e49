/*
 * Turns each hexahedron into tetrahedra and writes them as cards of the merge file. Each writer
 * first builds a HexTetrahedra, which settles how every hexahedron is cut or stops the run, and
 * only then opens the file, so a refused mesh does not reach it. The cards take their corners from
 * that object rather than from NEL, because a row may have been turned. Every writer finishes
 * through end_tool_run and does not return.
 */
#include "tools/hex_splits.h"

#include "tools/hex_tetrahedra.h"
#include "tools/merge_file.h"
#include "tools/mesh_checks.h"
#include "tools/tool_checks.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

constexpr int kLayerNodes = NodeLayers::kNodes;
constexpr int kLayerHexahedra = NodeLayers::kRows;

// The four corners of each tetrahedron as the connectivity card of a 4-node
// tetrahedron reads them (13I10), with the domain word of its hexahedron, so
// that the section stands as the element cards of a deck; in BRICK form the
// eight words a, b, c, c, d, d, d, d in 11I5 instead.
[[noreturn]] void write_corner_tets(const char* routine, const double* CORD, const int32_t* NEL,
                                    int NDIM, int NP, int NET, std::span<const TetCorners> split,
                                    bool brick) {
  // Checked before the split is built, which reads corner words 1..8 of every row.
  tool_needs(routine, "node words per element row", 8, NDIM);
  const HexTetrahedra tets(routine, CORD, NEL, NDIM, NP, NET, split);
  open_merge_file();
  merge_comment("c tethra4 elements");
  // Ask the object, not the list: a five-split falls back to six when no choice of turns serves.
  // The first tetrahedron of hexahedron 3 is then element 13 instead of 11.
  const int T = tets.per_hexahedron();
  for (int e = 1; e <= NET; ++e)
    for (int k = 0; k < T; ++k) {
      const auto [a, b, c, d] = tets.tetrahedron(e, k);
      const int n = T * (e - 1) + k + 1;
      // In brick form the face w1-w4 shrinks to the triangle a, b, c and the face w5-w8 to the
      // point d. This form carries no domain word.
      if (brick) merge_ints("(11I5)", {n, a, b, c, c, d, d, d, d});
      else merge_ints("(13I10)", {n, a, b, c, d, tets.word(e, NDIM + 1)});
    }
  end_tool_run();
}

[[noreturn]] void write_tets_with_extra_node(const char* routine, const double* CORD,
                                             const int32_t* NEL, int NDIM, int NP, int NET,
                                             std::span<const TetCorners> split) {
  tool_needs(routine, "node words per element row", 8, NDIM);
  const HexTetrahedra tets(routine, CORD, NEL, NDIM, NP, NET, split);
  open_merge_file();
  const int T = tets.per_hexahedron();
  merge_comment("c nodes");
  // One node per tetrahedron, numbered in step with the elements: with NP = 232, element 7 refers
  // to node 239. The element loop below relies on this same NP + n.
  for (int j = 1; j <= T * NET; ++j)
    merge_node(NodeCard::N1, NP + j, {1, 1, 1, 0, 1}, 0.0, 0.0, 0.0);
  merge_comment("c tethra41 elements");
  for (int e = 1; e <= NET; ++e)
    for (int k = 0; k < T; ++k) {
      const auto [a, b, c, d] = tets.tetrahedron(e, k);
      const int n = T * (e - 1) + k + 1;
      merge_ints("(11I5)", {n, a, b, c, d, NP + n});
    }
  end_tool_run();
}

}  // namespace

void HEX5BRICK(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET) {
  write_corner_tets("HEX5BRICK", CORD, NEL, NDIM, NP, NET, five_split(), true);
}

void HEX5TET4(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET) {
  write_corner_tets("HEX5TET4", CORD, NEL, NDIM, NP, NET, five_split(), false);
}

void HEX6TETP(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET) {
  // The sections below address nodes 1-116 and hexahedra 1-100 by fixed number, so the layer
  // numbering has to hold before anything is written.
  require_node_layers("HEX6TETP", NEL, NDIM, NP, NET, {.faces_below = true});
  // A turned hexahedron keeps its face w5-w8 on its lower node layer.
  const HexTetrahedra tets("HEX6TETP", CORD, NEL, NDIM, NP, NET, six_split());
  open_merge_file();
  merge_comment("c tethra4 elements");
  const int T = tets.per_hexahedron();
  for (int e = 1; e <= NET; ++e)
    for (int k = 0; k < T; ++k) {
      const auto [a, b, c, d] = tets.tetrahedron(e, k);
      merge_ints("(11I5)", {T * (e - 1) + k + 1, a, b, c, d});
    }
  merge_comment("C numzad pressure");
  for (int n = 1; n <= kLayerNodes; ++n) merge_value(n, 4, 1, 1.0);
  merge_comment("C boundary conditions pressure");
  static constexpr int kLowerFace[4] = {5, 6, 7, 8};
  // Each hexahedron gives two triangles, cut along the diagonal its tetrahedra really use. The
  // tetrahedron index is 0-based, so adding 1 gives the number on the element card. With the
  // six-split list the diagonal is w5-w7, held by the third and fourth tetrahedra, so hexahedron 2
  // names elements 9 and 10.
  for (int e = 1; e <= kLayerHexahedra; ++e)
    for (const HexTetrahedra::Triangle& t : tets.face_triangles(e, kLowerFace))
      merge_ints("(5I5)", {T * (e - 1) + t.tetrahedron + 1, t.nodes[0], t.nodes[1], t.nodes[2]});
  end_tool_run();
}

void HEX6TET41(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET) {
  write_tets_with_extra_node("HEX6TET41", CORD, NEL, NDIM, NP, NET, six_split());
}

// Adds 5 NET extra nodes, or 6 NET when the cut is made from the smallest corners.
void HEX5TET41(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET) {
  write_tets_with_extra_node("HEX5TET41", CORD, NEL, NDIM, NP, NET, five_split());
}

}  // namespace zirf
