/*
 * Finds the first fluid row of 5-node tetrahedra whose fifth node is misplaced or shared, and
 * turns the finding into a message at that element's card. The search first records which rows
 * name each node, then tests the rows in order. It indexes its tables and the coordinates directly
 * by node number, so the numbers in NEL must already lie in 1..NP.
 */
#include "input/bubble_nodes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/card_input.h"
#include "common/card_places.h"
#include "common/node_rows.h"
#include "elements/fluid_material.h"

namespace zirf {

BubbleFault find_bubble_fault(const int32_t* NEL, int NET, int NP, const double* CORD) {
  constexpr int kWords = 6;  // five nodes and the domain word
  auto row = [NEL](int E) { return NEL + int64_t{kWords} * (E - 1); };
  // The first row that names each node and another one, if any.
  std::vector<int32_t> first(size_t(NP) + 1, 0), second(size_t(NP) + 1, 0);
  // Solid rows are counted as well, so a fifth node shared with one is found. Two rows per node
  // are enough: for a node in rows 3, 7 and 9, row 3 finds 7 and the others find 3. A node
  // repeated within one row does not count as shared.
  for (int E = 1; E <= NET; ++E)
    for (int k = 0; k < 5; ++k) {
      const int32_t n = row(E)[k];
      if (first[size_t(n)] == 0) first[size_t(n)] = E;
      else if (first[size_t(n)] != E && second[size_t(n)] == 0) second[size_t(n)] = E;
    }
  for (int E = 1; E <= NET; ++E) {
    const int32_t* w = row(E);
    if (solid_row(w[5])) continue;
    double centroid[3] = {0, 0, 0}, size = 0.0, reach = 0.0;
    for (int k = 0; k < 4; ++k)
      for (int c = 1; c <= 3; ++c) {
        centroid[c - 1] += 0.25 * XYZ(CORD, c, w[k]);
        reach = std::max(reach, std::fabs(XYZ(CORD, c, w[k])));
      }
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b)
        size = std::max(size, std::hypot(XYZ(CORD, 1, w[a]) - XYZ(CORD, 1, w[b]),
                                         XYZ(CORD, 2, w[a]) - XYZ(CORD, 2, w[b]),
                                         XYZ(CORD, 3, w[a]) - XYZ(CORD, 3, w[b])));
    const int32_t b = w[4];
    const double off = std::hypot(XYZ(CORD, 1, b) - centroid[0], XYZ(CORD, 2, b) - centroid[1],
                                  XYZ(CORD, 3, b) - centroid[2]);
    // If all corners coincide there is no edge to divide by, and the plain distance is reported.
    const double offset = size > 0.0 ? off / size : off;
    // With a largest edge of 1 and a largest coordinate of 9 the node may be off by 0.01. This
    // test comes before the one for sharing, so a node that is both is reported as misplaced.
    if (off > 1.0e-3 * (size + reach)) return {E, b, 0, offset};
    const int32_t other = first[size_t(b)] != E ? first[size_t(b)] : second[size_t(b)];
    if (other != 0) return {E, b, other, offset};
  }
  return {};
}

namespace {

// The mean of the nodes' places, as "(x, y, z)".
std::string point_text(const double* CORD, std::initializer_list<int32_t> nodes) {
  std::string s = "(";
  for (int c = 1; c <= 3; ++c) {
    double x = 0.0;
    // A single node gives its own coordinates and the four corners give their centroid, so one
    // routine serves both places in the message.
    for (int32_t n : nodes) x += XYZ(CORD, c, n) / double(nodes.size());
    s += value_text(x) + (c < 3 ? ", " : ")");
  }
  return s;
}

}  // namespace

void check_bubble_nodes(const int32_t* NEL, int NET, int NETIP, int NDIM, int NP,
                        const double* CORD) {
  // This has to come before the search, whose row length of 6 words holds for NDIM 5 alone.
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
