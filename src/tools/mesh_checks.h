#pragma once
// The tools address particular meshes by fixed node and element counts and
// read fixed node words of every row. Before a tool opens anything, these
// checks stop the run (input status) with a message naming the tool, what it
// needs and what the mesh gives, instead of letting it read past an array.
// Counts are checked by tool_needs (tools/tool_checks.h).
#include <cstdint>
#include <string_view>

namespace zirf {

// Node words 1..WORDS of the first ROWS element rows (NDIM words and a domain
// word each) must name nodes 1..NP; with EMPTY_ALLOWED a word may also be 0,
// the empty word of a row with fewer nodes, which such a tool skips.
void require_nodes_in_range(std::string_view routine, const int32_t* NEL, int NDIM, int ROWS,
                            int WORDS, int NP, bool empty_allowed = false);

// Every entry of the prescribed-value list must name a node 1..NP.
void require_listed_nodes_in_range(std::string_view routine, const int32_t* NZAD, int NUMZAD,
                                   int NP);

// The layered meshes of the tube tools: hexahedra numbered layer by layer,
// 116 nodes and 100 hexahedra a layer. Hexahedron 100 (L - 1) + e joins node
// layer L (nodes 116 (L - 1) + 1 .. 116 L) to layer L + 1, each corner of the
// one face joined by its edge to the corner 116 numbers above it on the other,
// so that node i + 116 lies above node i and nodes 1-116 and the last 116 are
// the end layers. FACES_BELOW: the face w5-w8 lies on layer L, w1-w4 above it
// (the face cards of the first element layer name w5-w8 as the first node
// layer's face); otherwise either face may. With LAYERS > 0 the mesh has
// exactly that many element layers, else at least one.
struct NodeLayers {
  static constexpr int kNodes = 116;
  static constexpr int kRows = 100;
  bool faces_below = false;
  int layers = 0;
};
void require_node_layers(std::string_view routine, const int32_t* NEL, int NDIM, int NP, int NET,
                         NodeLayers layout);

// The domain word of every row must be 1 (fluid) or 2 (solid).
void require_fluid_or_solid(std::string_view routine, const int32_t* NEL, int NDIM, int NET);

}  // namespace zirf
