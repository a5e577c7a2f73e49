/*
 * Tells whether a split row's corner words can be cut into tetrahedra, testing the node range
 * before distinctness and returning the first fault found.
 */
#include "fluid_tet/split_rows.h"

namespace zirf {

namespace {

bool distinct(const int32_t* w, int n) {
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      if (w[a] == w[b]) return false;
  return true;
}

bool nodes(const int32_t* w, int n, int NP) {
  for (int a = 0; a < n; ++a)
    if (w[a] < 1 || w[a] > NP) return false;
  return true;
}

}  // namespace

const char* split_row_fault(const int32_t* W8, int NP) {
  if (!split_row_is_prism(W8)) {
    if (!nodes(W8, 4, NP)) return "a tetrahedron needs nodes in its first four words";
    if (!distinct(W8, 4)) return "a tetrahedron needs four distinct nodes";
    return nullptr;
  }
  if (!nodes(W8, 8, NP)) return "a prism needs nodes in all its corner words";
  // Words 4 and 8 are left out because they repeat words 3 and 7 in a prism row; comparing all
  // eight would reject it.
  const int32_t six[6] = {W8[0], W8[1], W8[2], W8[4], W8[5], W8[6]};
  if (!distinct(six, 6)) return "a prism needs six distinct nodes (w1-w3, w5-w7)";
  return nullptr;
}

}  // namespace zirf
