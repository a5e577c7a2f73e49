/*
 * Looks for the first row whose inner node is shared with another row or, for 5-node rows, stands
 * off its centroid, and turns it into a refusal at that row's connectivity card. The group's
 * NETIP, NDIM and SPLIT decide which of the two searches runs, if either. Each search first passes
 * over all rows to tabulate which rows name each node, then walks the rows in order and stops at
 * the first fault. Rows and nodes count from 1, so an element of 0 in a result means that nothing
 * was found.
 */
#include "mesh_checks/bubble_nodes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/card_input.h"
#include "common/card_places.h"
#include "common/node_rows.h"

namespace zirf {

namespace {

// Per node, the first row that names it and another one, if any (rows of
// NODES node words and the domain word).
struct NodeRows {
  // Indexed by node number, hence NP + 1 entries; 0 stands for no row. Node words are used as
  // indices unchecked, so they must lie within 0..NP.
  std::vector<int32_t> first, second;
  NodeRows(const int32_t* NEL, int NET, int NODES, int NP)
      : first(size_t(NP) + 1, 0), second(size_t(NP) + 1, 0) {
    for (int E = 1; E <= NET; ++E)
      for (int k = 0; k < NODES; ++k) {
        const int32_t n = NEL[int64_t{NODES + 1} * (E - 1) + k];
        // A node repeated within one row does not count as shared. Two rows are enough to answer
        // for any E: if rows 3, 7 and 9 name a node, first is 3 and second 7, so other gives 7 for
        // row 3 and 3 for rows 7 and 9.
        if (first[size_t(n)] == 0) first[size_t(n)] = E;
        else if (first[size_t(n)] != E && second[size_t(n)] == 0) second[size_t(n)] = E;
      }
  }
  // A row other than E that names node N, or 0.
  int32_t other(int32_t N, int E) const {
    return first[size_t(N)] != E ? first[size_t(N)] : second[size_t(N)];
  }
};

}  // namespace

BubbleFault find_bubble_fault(const int32_t* NEL, int NET, int NP, const double* CORD) {
  constexpr int kWords = 6;  // five nodes and the domain word
  auto row = [NEL](int E) { return NEL + int64_t{kWords} * (E - 1); };
  const NodeRows rows(NEL, NET, 5, NP);
  for (int E = 1; E <= NET; ++E) {
    const int32_t* w = row(E);
    // Measured from the first corner, so that where the element lies in
    // space changes nothing but the rounding of its own coordinates.
    auto from_first = [&](int c, int32_t n) { return XYZ(CORD, c, n) - XYZ(CORD, c, w[0]); };
    // The centroid is relative to the first corner, as is the fifth node's place below, so the two
    // can be subtracted directly.
    double centroid[3] = {0, 0, 0}, size = 0.0;
    for (int k = 0; k < 4; ++k)
      for (int c = 1; c <= 3; ++c) centroid[c - 1] += 0.25 * from_first(c, w[k]);
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b)
        size = std::max(size, std::hypot(XYZ(CORD, 1, w[a]) - XYZ(CORD, 1, w[b]),
                                         XYZ(CORD, 2, w[a]) - XYZ(CORD, 2, w[b]),
                                         XYZ(CORD, 3, w[a]) - XYZ(CORD, 3, w[b])));
    const int32_t b = w[4];
    const double off = std::hypot(from_first(1, b) - centroid[0], from_first(2, b) - centroid[1],
                                  from_first(3, b) - centroid[2]);
    // With all four corners at one place there is no edge to divide by, and the plain distance is
    // reported.
    const double offset = size > 0.0 ? off / size : off;
    // Tested before sharing, so other = 0 in a returned fault means a misplaced node. With a
    // largest edge of 0.02 the node may stand 0.00002 off.
    if (off > kBubbleOffset * size) return {E, b, 0, offset};
    const int32_t other = rows.other(b, E);
    if (other != 0) return {E, b, other, offset};
  }
  return {};
}

SharedCentre find_shared_centre(const int32_t* NEL, int NET, int NP) {
  // All nine node words are tabulated, so a centre node that serves as a corner elsewhere is found
  // too.
  const NodeRows rows(NEL, NET, 9, NP);
  for (int E = 1; E <= NET; ++E) {
    // Row 3 starts at word 20, so its centre node is word 28.
    const int32_t centre = NEL[int64_t{10} * (E - 1) + 8];
    const int32_t other = rows.other(centre, E);
    if (other != 0) return {E, centre, other};
  }
  return {};
}

namespace {

// The mean of the nodes' places, as "(x, y, z)".
std::string point_text(const double* CORD, std::initializer_list<int32_t> nodes) {
  std::string s = "(";
  for (int c = 1; c <= 3; ++c) {
    double x = 0.0;
    // A single node gives its own place, four corners their centroid, here in the mesh's
    // coordinates.
    for (int32_t n : nodes) x += XYZ(CORD, c, n) / double(nodes.size());
    s += value_text(x) + (c < 3 ? ", " : ")");
  }
  return s;
}

// Refuses a 9-node hexahedron whose centre node another row names.
void check_centre_nodes(const int32_t* NEL, int NET, int NP) {
  const SharedCentre f = find_shared_centre(NEL, NET, NP);
  if (f.element == 0) return;
  auto row = [NEL](int E) {
    std::string s;
    for (int k = 0; k < 9; ++k)
      s += (k ? " " : "") + std::to_string(NEL[int64_t{10} * (E - 1) + k]);
    return s;
  };
  const CardPlace p = element_card(f.element);
  refuse_at(p.file, p.line,
            "element " + std::to_string(f.element) + " (nodes " + row(f.element) +
                ") and element " + std::to_string(f.other) + " (nodes " + row(f.other) +
                ") share node " + std::to_string(f.node) +
                ", the centre node of the first: it carries that element's own pressure and "
                "lies inside it, so no other row may name it (two rows sharing it tie their "
                "continuity into one equation, and the iterations do not converge); give each "
                "9-node hexahedron a centre node of its own");
}

}  // namespace

void check_bubble_nodes(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT, int NP,
                        const double* CORD) {
  // Rows cut into tetrahedra skip the centre check; SPLIT has no bearing on 5-node rows.
  if (NETIP == 3 && NDIM == 9 && !SPLIT) check_centre_nodes(NEL, NET, NP);
  if (NETIP != 3 || NDIM != 5) return;
  const BubbleFault f = find_bubble_fault(NEL, NET, NP, CORD);
  if (f.element == 0) return;
  const int32_t* w = NEL + int64_t{6} * (f.element - 1);
  std::string what = "element " + std::to_string(f.element) + " (nodes";
  for (int k = 0; k < 5; ++k) what += " " + std::to_string(w[k]);
  what += "): its fifth node " + std::to_string(f.node);
  if (f.other != 0)
    what += " is a node of element " + std::to_string(f.other) +
            " too, but the fifth node of a 5-node row carries the velocities of its element's "
            "bubble alone";
  else
    what += " lies at " + point_text(CORD, {f.node}) + ", " + value_text(f.offset) +
            " times the element's largest edge from the centroid " +
            point_text(CORD, {w[0], w[1], w[2], w[3]}) +
            " of its corners, where the node of its volume bubble belongs (elsewhere it bends "
            "the element's derivatives)";
  what +=
      ". Give each element a node of its own at its centroid: `zirf-tools tetbubble` writes "
      "the rows and their centroid nodes for a deck of the same tetrahedra as 4-node rows (the "
      "extra nodes of `hex5tet41` and `hex6tet41`, at the origin, are no bubble nodes)";
  const CardPlace p = element_card(f.element);
  refuse_at(p.file, p.line, what);
}

}  // namespace zirf
