#pragma once
// Element rows cut into linear tetrahedra (the split-row loops): rows of 8
// node words w1..w8 and rows of 6, each followed by the domain word.
//
// An 8-word row with a zero fifth word is the tetrahedron (w1, w2, w3, w4).
// Otherwise it is a prism written as a degenerate hexahedron, bottom triangle
// w1, w2, w3 (w4 repeating w3), top triangle w5, w6, w7 (w8 repeating w7),
// side edges w1-w5, w2-w6, w3-w7; its corners follow the hexahedral corner
// numbering (corner i is word wi) for the wall faces. A 6-word row with a zero
// fifth word is the tetrahedron (w1, w2, w3, w4); otherwise the prism
// (w1, w2, w3)-(w4, w5, w6), taken as the 8-word row
// (w1, w2, w3, w3, w4, w5, w6, w6).
#include <cstdint>

namespace zirf {

// The eight corner words of a split row of NDIM (6 or 8) node words; a
// tetrahedron has w5..w8 = 0. Nothing past the row's NDIM words is read.
inline void split_row_corners(const int32_t* row, int NDIM, int32_t* W8) {
  if (NDIM == 8) {
    for (int k = 0; k < 8; ++k) W8[k] = row[k];
  } else if (row[4] == 0) {
    for (int k = 0; k < 8; ++k) W8[k] = k < 4 ? row[k] : 0;
  } else {
    const int32_t w[8] = {row[0], row[1], row[2], row[2], row[3], row[4], row[5], row[5]};
    for (int k = 0; k < 8; ++k) W8[k] = w[k];
  }
}

inline bool split_row_is_prism(const int32_t* W8) { return W8[4] != 0; }

// The three tetrahedra that fill the prism of corner words W8, each with the
// orientation of the first: (w1, w2, w3, w7), (w1, w5, w6, w7), (w1, w2, w7, w6).
inline void prism_tetrahedra(const int32_t* W8, int32_t (&TETS)[3][4]) {
  static constexpr int kCut[3][4] = {{1, 2, 3, 7}, {1, 5, 6, 7}, {1, 2, 7, 6}};
  for (int t = 0; t < 3; ++t)
    for (int v = 0; v < 4; ++v) TETS[t][v] = W8[kCut[t][v] - 1];
}

// Rows of tetrahedra: 3D rows of 4, 5, 10 or 11 node words, and split rows.
inline bool tetrahedral_rows(int NETIP, int NDIM, bool SPLIT) {
  return NETIP == 3 && (SPLIT || NDIM == 4 || NDIM == 5 || NDIM == 10 || NDIM == 11);
}

// The tetrahedra a row of a tetrahedral group stands for, into TETS; returns
// their count: its first four words, or for a split row (SPLIT) its
// tetrahedron or the three of its prism.
inline int row_tetrahedra(const int32_t* row, int NDIM, bool SPLIT, int32_t (&TETS)[3][4]) {
  int32_t W8[8];
  if (SPLIT) split_row_corners(row, NDIM, W8);
  if (SPLIT && split_row_is_prism(W8)) {
    prism_tetrahedra(W8, TETS);
    return 3;
  }
  for (int v = 0; v < 4; ++v) TETS[0][v] = SPLIT ? W8[v] : row[v];
  return 1;
}

// Null when the corner words W8 of a split row can be cut (nodes 1..NP):
// a tetrahedron needs four distinct nodes w1..w4, a prism nodes in all eight
// words and six distinct nodes w1-w3, w5-w7. Otherwise what is wrong.
const char* split_row_fault(const int32_t* W8, int NP);

}  // namespace zirf
