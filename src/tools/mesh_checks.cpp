/*
 * Tests mesh arrays before a tool uses them, reading them without changing them. Each check
 * returns when the mesh fits and otherwise stops the run through tool_refuse at the first entry
 * that does not, so the message names one culprit. require_node_layers builds on the range check
 * and then compares the numbering of each hexahedron with the fixed layer pattern.
 */
#include "tools/mesh_checks.h"

#include <string>

#include "tools/tool_checks.h"

namespace zirf {
namespace {

// Joins the words for a message, as in "1, 2, 3, 4"; a count of 0 gives an empty string.
std::string words_text(const int32_t* w, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i == 0 ? "" : ", ") + std::to_string(w[i]);
  return s;
}

}  // namespace

void require_nodes_in_range(std::string_view routine, const int32_t* NEL, int NDIM, int ROWS,
                            int WORDS, int NP, bool empty_allowed) {
  for (int e = 1; e <= ROWS; ++e)
    for (int w = 1; w <= WORDS; ++w) {
      // The stride is the full row of NDIM + 1 words even when only the first WORDS are tested.
      const int32_t n = NEL[int64_t{NDIM + 1} * (e - 1) + (w - 1)];
      // The exemption covers 0 alone; a negative word is refused even with empty_allowed.
      if ((n < 1 || n > NP) && !(empty_allowed && n == 0))
        tool_refuse(routine, "node word " + std::to_string(w) + " of element " + std::to_string(e) +
                                 " is " + std::to_string(n) + ", not a node 1.." +
                                 std::to_string(NP));
    }
}

void require_listed_nodes_in_range(std::string_view routine, const int32_t* NZAD, int NUMZAD,
                                   int NP) {
  for (int j = 1; j <= NUMZAD; ++j) {
    // An entry is three integers with the node first; an empty list passes.
    const int32_t n = NZAD[3 * int64_t{j - 1}];
    if (n < 1 || n > NP)
      tool_refuse(routine, "prescribed value " + std::to_string(j) + " names node " +
                               std::to_string(n) + ", not a node 1.." + std::to_string(NP));
  }
}

void require_node_layers(std::string_view routine, const int32_t* NEL, int NDIM, int NP, int NET,
                         NodeLayers layout) {
  constexpr int N = NodeLayers::kNodes, R = NodeLayers::kRows;
  // Eight words must exist in a row before w[0] to w[7] are read, here and in the range check.
  tool_needs(routine, "node words per element row", 8, NDIM);
  require_nodes_in_range(routine, NEL, NDIM, NET, 8, NP);
  for (int e = 1; e <= NET; ++e) {
    const int32_t* w = NEL + int64_t{NDIM + 1} * (e - 1);
    // The face on the lower node layer and the step up to the other face.
    const int step = w[0] - w[4];
    // All four edges must have the same step of 116 or, unless faces_below, -116: w1 = 117 with w5
    // = 1 gives 116.
    bool layered = step == N || (!layout.faces_below && step == -N);
    for (int k = 1; k < 4; ++k) layered = layered && w[k] - w[k + 4] == step;
    if (!layered)
      tool_refuse(routine,
                  "needs node layers of " + std::to_string(N) + ", every corner w1-w4 of a " +
                      "hexahedron " + std::to_string(N) + " node numbers " +
                      (layout.faces_below ? "above" : "above or below") +
                      " the corner w5-w8 it is joined to; hexahedron " + std::to_string(e) +
                      " has w1-w4 " + words_text(w, 4) + " and w5-w8 " + words_text(w + 4, 4));
    // A positive step means w1-w4 lie above, so w5-w8 are the lower face.
    const int32_t* lower = step > 0 ? w + 4 : w;
    // Hexahedron 101 has layer 1, so its lower face must use nodes 117 to 232.
    const int layer = (e - 1) / R;  // element layer, from 0
    for (int k = 0; k < 4; ++k)
      if (lower[k] <= N * layer || lower[k] > N * (layer + 1))
        tool_refuse(routine, "needs " + std::to_string(R) +
                                 " hexahedra a layer, each joining the node layers of its "
                                 "element layer: hexahedron " +
                                 std::to_string(e) + " (element layer " +
                                 std::to_string(layer + 1) + ") should join nodes " +
                                 std::to_string(N * layer + 1) + " to " +
                                 std::to_string(N * (layer + 1)) + " to the next layer; it has " +
                                 words_text(lower, 4) + " on its lower face");
  }
  // NET = 0 skips the loop above and is caught here; 250 hexahedra leave a remainder of 50 and are
  // refused.
  if (NET == 0 || NET % R != 0)
    tool_refuse(routine, "needs whole layers of " + std::to_string(R) + " hexahedra; " +
                             std::to_string(NET) + " given");
  const int layers = NET / R;
  if (layout.layers > 0 && layers != layout.layers)
    tool_refuse(routine, "needs " + std::to_string(layout.layers) + " layers of " +
                             std::to_string(R) + " hexahedra, " +
                             std::to_string(layout.layers * R) + "; " + std::to_string(NET) +
                             " given");
  // One more node layer than element layers: 200 hexahedra make 2 layers and need 116 * 3 = 348
  // nodes.
  if (NP != N * (layers + 1))
    tool_refuse(routine, "needs " + std::to_string(N) + " nodes on each of its " +
                             std::to_string(layers + 1) + " node layers, " +
                             std::to_string(N * (layers + 1)) + "; " + std::to_string(NP) +
                             " given");
}

void require_fluid_or_solid(std::string_view routine, const int32_t* NEL, int NDIM, int NET) {
  for (int e = 1; e <= NET; ++e) {
    // The domain word follows the NDIM node words, hence offset NDIM in the row.
    const int32_t d = NEL[int64_t{NDIM + 1} * (e - 1) + NDIM];
    if (d != 1 && d != 2)
      tool_refuse(routine, "needs domain words 1 (fluid) and 2 (solid); element " +
                               std::to_string(e) + " has " + std::to_string(d));
  }
}

}  // namespace zirf
