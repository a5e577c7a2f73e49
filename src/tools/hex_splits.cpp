#include "tools/hex_splits.h"

#include <vector>

#include "tools/merge_file.h"
#include "tools/mesh_checks.h"
#include "tools/split_turns.h"
#include "tools/tool_checks.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

constexpr int kLayerNodes = NodeLayers::kNodes;
constexpr int kLayerHexahedra = NodeLayers::kRows;

// The four corner words of tetrahedron k (0-based) of element E.
struct Tet {
  int a, b, c, d;
};
Tet tet_of(const int32_t* NEL, int NDIM, int E, std::span<const TetCorners> split, int k) {
  const TetCorners& t = split[k];
  return {hex_corner(NEL, NDIM, E, t[0]), hex_corner(NEL, NDIM, E, t[1]),
          hex_corner(NEL, NDIM, E, t[2]), hex_corner(NEL, NDIM, E, t[3])};
}

// The four corners of each tetrahedron as the connectivity card of a 4-node
// tetrahedron reads them (13I10), with the domain word of its hexahedron, so
// that the section stands as the element cards of a deck; in BRICK form the
// eight words a, b, c, c, d, d, d, d in 11I5 instead. Every writer splits the
// rows of rows_for_matching_splits, whose shared faces are cut alike.
[[noreturn]] void write_corner_tets(const char* routine, const int32_t* ROWS, int NDIM, int NET,
                                    std::span<const TetCorners> split, bool brick) {
  tool_needs(routine, "node words per element row", 8, NDIM);
  const std::vector<int32_t> rows = rows_for_matching_splits(routine, ROWS, NDIM, NET);
  const int32_t* NEL = rows.data();
  open_merge_file();
  merge_comment("c tethra4 elements");
  const int T = static_cast<int>(split.size());
  for (int e = 1; e <= NET; ++e)
    for (int k = 0; k < T; ++k) {
      const Tet t = tet_of(NEL, NDIM, e, split, k);
      const int n = T * (e - 1) + k + 1;
      if (brick) merge_ints("(11I5)", {n, t.a, t.b, t.c, t.c, t.d, t.d, t.d, t.d});
      else merge_ints("(13I10)", {n, t.a, t.b, t.c, t.d, hex_corner(NEL, NDIM, e, NDIM + 1)});
    }
  end_tool_run();
}

[[noreturn]] void write_tets_with_extra_node(const char* routine, const int32_t* ROWS, int NDIM,
                                             int NP, int NET, std::span<const TetCorners> split) {
  tool_needs(routine, "node words per element row", 8, NDIM);
  const std::vector<int32_t> rows = rows_for_matching_splits(routine, ROWS, NDIM, NET);
  const int32_t* NEL = rows.data();
  open_merge_file();
  const int T = static_cast<int>(split.size());
  merge_comment("c nodes");
  for (int j = 1; j <= T * NET; ++j)
    merge_node(NodeCard::N1, NP + j, {1, 1, 1, 0, 1}, 0.0, 0.0, 0.0);
  merge_comment("c tethra41 elements");
  for (int e = 1; e <= NET; ++e)
    for (int k = 0; k < T; ++k) {
      const Tet t = tet_of(NEL, NDIM, e, split, k);
      const int n = T * (e - 1) + k + 1;
      merge_ints("(11I5)", {n, t.a, t.b, t.c, t.d, NP + n});
    }
  end_tool_run();
}

}  // namespace

void HEX5BRICK(const int32_t* NEL, int NDIM, int /*NP*/, int NET) {
  write_corner_tets("HEX5BRICK", NEL, NDIM, NET, five_split(), true);
}

void HEX5TET4(const int32_t* NEL, int NDIM, int /*NP*/, int NET) {
  write_corner_tets("HEX5TET4", NEL, NDIM, NET, five_split(), false);
}

void HEX6TETP(const int32_t* ROWS, int NDIM, int NP, int NET) {
  require_node_layers("HEX6TETP", ROWS, NDIM, NP, NET, {.faces_below = true});
  // A turned hexahedron keeps its face w5-w8 on its lower node layer.
  const std::vector<int32_t> rows = rows_for_matching_splits("HEX6TETP", ROWS, NDIM, NET);
  const int32_t* NEL = rows.data();
  open_merge_file();
  merge_comment("c tethra4 elements");
  for (int e = 1; e <= NET; ++e)
    for (int k = 0; k < 6; ++k) {
      const Tet t = tet_of(NEL, NDIM, e, six_split(), k);
      merge_ints("(11I5)", {6 * (e - 1) + k + 1, t.a, t.b, t.c, t.d});
    }
  merge_comment("C numzad pressure");
  for (int n = 1; n <= kLayerNodes; ++n) merge_value(n, 4, 1, 1.0);
  merge_comment("C boundary conditions pressure");
  for (int e = 1; e <= kLayerHexahedra; ++e) {
    auto w = [&](int k) { return hex_corner(NEL, NDIM, e, k); };
    merge_ints("(5I5)", {6 * e - 3, w(6), w(5), w(7)});
    merge_ints("(5I5)", {6 * e - 2, w(7), w(5), w(8)});
  }
  end_tool_run();
}

void HEX6TET41(const int32_t* NEL, int NDIM, int NP, int NET) {
  write_tets_with_extra_node("HEX6TET41", NEL, NDIM, NP, NET, six_split());
}

void HEX5TET41(const int32_t* NEL, int NDIM, int NP, int NET) {
  write_tets_with_extra_node("HEX5TET41", NEL, NDIM, NP, NET, five_split());
}

}  // namespace zirf
