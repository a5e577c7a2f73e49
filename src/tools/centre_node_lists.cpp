/*
 * Writes node and element lists in which every hexahedron or tetrahedron gets a node of its own,
 * numbered after the NP mesh nodes. Each routine checks the mesh before it writes, writes the new
 * nodes and the rows that name them by the same numbering, and ends the run instead of returning.
 * HEXTET5 opens two files of its own, while the others write to the caller's unit U.
 */
#include "tools/centre_node_lists.h"

#include <array>

#include "tools/hex_tetrahedra.h"
#include "tools/mesh_checks.h"
#include "tools/tool_checks.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

constexpr int kLayerNodes = NodeLayers::kNodes;
constexpr int kSectionChannel = 45;

double x_of(const double* CORD, int j, int n) { return CORD[3 * int64_t{n - 1} + (j - 1)]; }
// Word k of row e, both from 1; k = M + 1 reads the domain word.
int32_t word_of(const int32_t* NEL, int M, int e, int k) {
  return NEL[int64_t{M + 1} * (e - 1) + (k - 1)];
}

// The mean of the coordinates of nodes A..D.
void centroid(const double* CORD, const int (&n)[4], double (&c)[3]) {
  for (int j = 0; j < 3; ++j)
    c[j] = 0.25 * (x_of(CORD, j + 1, n[0]) + x_of(CORD, j + 1, n[1]) + x_of(CORD, j + 1, n[2]) +
                   x_of(CORD, j + 1, n[3]));
}

}  // namespace

void HEXTET5(const double* CORD, int NP, int32_t* ID, const int32_t* ROWS, int M, int NET) {
  require_node_layers("HEXTET5", ROWS, M, NP, NET, {});
  require_nodes_in_range("HEXTET5", ROWS, M, NET, M, NP, true);
  require_fluid_or_solid("HEXTET5", ROWS, M, NET);
  // Its list cuts the faces as the five-tetrahedron list does: the rows are
  // turned where the neighbours need it.
  static constexpr int kTets[6][4] = {{5, 6, 8, 1}, {6, 7, 8, 1}, {6, 1, 2, 3},
                                      {8, 1, 3, 4}, {6, 7, 1, 3}, {7, 8, 1, 3}};
  // The cut is worked out before either file is opened.
  const HexTetrahedra tets("HEXTET5", CORD, ROWS, M, NP, NET, kTets);
  constexpr int nodes = 45, elements = 46;
  open_tool_file(nodes, "NODES.TXT");
  open_tool_file(elements, "ELEMENTS.TXT");
  // A reference into word 11 of the node's 11 words: HEXTET5 overwrites that word in the caller's
  // table.
  auto fluid = [&](int n) -> int32_t& { return ID[11 * int64_t{n - 1} + 10]; };
  auto id = [&](int k, int n) { return ID[11 * int64_t{n - 1} + (k - 1)]; };
  for (int I = 1; I <= NP; ++I) fluid(I) = 0;
  // One fluid row is enough to make a node fluid, so nodes shared with the solid count as fluid.
  for (int J = 1; J <= NET; ++J)
    if (word_of(ROWS, M, J, M + 1) == 1)
      for (int k = 1; k <= M; ++k)
        if (word_of(ROWS, M, J, k) != 0) fluid(word_of(ROWS, M, J, k)) = 1;

  constexpr const char* card = "(I10,8I5,1X,3E13.5)";
  for (int I = 1; I <= NP; ++I) {
    // The pressure is free (0) only at fluid nodes past the first layer; the fluid nodes of the
    // first layer are held and get their value under NUMZAD below.
    const int p = (fluid(I) == 1 && I > kLayerNodes) ? 0 : 1;
    put(nodes, card,
        {I, id(1, I), id(2, I), id(3, I), p, 1, id(6, I), id(7, I), id(8, I), x_of(CORD, 1, I),
         x_of(CORD, 2, I), x_of(CORD, 3, I)});
  }
  for (int J = 1; J <= NET; ++J) {
    const int t = word_of(ROWS, M, J, M + 1);
    // Centroid velocities are free in the fluid and held in the solid.
    const int u = t == 1 ? 0 : 1;
    for (int k = 1; k <= 6; ++k) {
      // With NP = 232, tetrahedron 3 of hexahedron 2 gets node 232 + 6 + 3 = 241, the number its
      // element card names as fifth node.
      const int a = NP + 6 * (J - 1) + k;
      const std::array<int32_t, 4> w = tets.tetrahedron(J, k - 1);
      const int n[4] = {w[0], w[1], w[2], w[3]};
      double c[3];
      centroid(CORD, n, c);
      put(nodes, card, {a, u, u, u, 1, 1, 1, 1, 1, c[0], c[1], c[2]});
      put(elements, "(7I10)", {6 * (J - 1) + k, n[0], n[1], n[2], n[3], a, t});
    }
  }
  put_line(nodes, {"NUMZAD"});
  // These cards give kind 4, time function 2 and value 1.0.
  for (int K = 1; K <= kLayerNodes; ++K)
    if (fluid(K) == 1) put(nodes, "(I10,2I5,E13.5)", {K, 4, 2, 1.0});
  end_tool_run();
}

void CVORLIST(const double* CORD, int NP, const int32_t* ID, const int32_t* NEL, int M, int NET,
              int U) {
  constexpr int layers = 101, per_layer = NodeLayers::kRows;
  require_node_layers("CVORLIST", NEL, M, NP, NET, {.layers = layers - 1});
  // Only the unit written is opened: another unit leaves "INPUT.DAT" alone.
  if (U == kSectionChannel) open_tool_file(kSectionChannel, "INPUT.DAT");
  // ID holds equation numbers here, so a 0, no equation, becomes constraint code 1 and any other
  // entry code 0.
  auto code = [&](int k, int n) { return ID[11 * int64_t{n - 1} + (k - 1)] == 0 ? 1 : 0; };
  constexpr const char* card = "(I10,5I5,3E13.5)";
  put_line(U, {"CVOROVI"});
  for (int k = 1; k <= layers; ++k) {
    for (int i = kLayerNodes * (k - 1) + 1; i <= kLayerNodes * k; ++i)
      put(U, card,
          {i, code(1, i), code(2, i), code(3, i), 1, 1, x_of(CORD, 1, i), x_of(CORD, 2, i),
           x_of(CORD, 3, i)});
    // The number equals NP + J of the hexahedron it belongs to: with 11,716 nodes, layer 2 and s =
    // 1 give 11,817, the node of row 101. Its coordinates are written as zeros and only its
    // pressure is free.
    if (k < layers)
      for (int s = 1; s <= per_layer; ++s)
        put(U, card, {NP + per_layer * (k - 1) + s, 1, 1, 1, 0, 1, 0.0, 0.0, 0.0});
  }
  put_line(U, {"ELEMENTS"});
  for (int J = 1; J <= NET; ++J) {
    auto w = [&](int k) { return word_of(NEL, M, J, k); };
    put(U, "(10I10)", {J, w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8), NP + J});
  }
  end_tool_run();
}

// Only the first four words of a row are used, and M may be larger.
void TETBUBBLE(const double* CORD, int NP, const int32_t* NEL, int M, int NET, int U) {
  tool_needs("TETBUBBLE", "node words per element row", 4, M);
  require_nodes_in_range("TETBUBBLE", NEL, M, NET, 4, NP);
  put_line(U, {"elements"});
  for (int J = 1; J <= NET; ++J)
    put(U, "(7I10)",
        {J, word_of(NEL, M, J, 1), word_of(NEL, M, J, 2), word_of(NEL, M, J, 3),
         word_of(NEL, M, J, 4), NP + J});
  // A second pass over the rows, since the element section comes first in the list.
  put_line(U, {"nodes"});
  for (int J = 1; J <= NET; ++J) {
    const int n[4] = {word_of(NEL, M, J, 1), word_of(NEL, M, J, 2), word_of(NEL, M, J, 3),
                      word_of(NEL, M, J, 4)};
    double c[3];
    centroid(CORD, n, c);
    // Centroid velocities are free, pressure and temperature held.
    put(U, "(I10,5I5,3E13.5)", {NP + J, 0, 0, 0, 1, 1, c[0], c[1], c[2]});
  }
  end_tool_run();
}

}  // namespace zirf
