/*
 * Tests whether the nodes on a boundary card form a side or face of the element it names, and
 * words the refusal when they do not. The entry function finds the element's row in NEL, then
 * picks the side, hexahedral or tetrahedral test from NETIP and NDIM; combinations without a test
 * pass unchecked. The tests compare node numbers with the row, so coordinates play no part.
 * Nothing is kept between calls, and a default-constructed result means no fault.
 */
#include "input/face_cards.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "elements/hex_face.h"

namespace zirf {
namespace {

std::string list(const int32_t* nodes, int n, const char* gap = " ") {
  std::string s;
  for (int k = 0; k < n; ++k) s += (k ? gap : "") + std::to_string(nodes[k]);
  return s;
}

// The position of NODE among the first N words of ROW, or -1.
int word_of(const int32_t* row, int n, int32_t node) {
  for (int k = 0; k < n; ++k)
    if (row[k] == node) return k;
  return -1;
}

FaceCardFault fault(FaceCardFault::Kind kind, const int32_t* REC, int nodes, std::string what) {
  return {kind, "names the nodes " + list(REC + 1, nodes) + ", which " + what};
}

FaceCardFault side(const int32_t* REC, const int32_t* row) {
  const int a = word_of(row, 4, REC[1]), b = word_of(row, 4, REC[2]);
  // Corner positions run round the quadrilateral, so neighbours differ by 1, or by 3 across the
  // closing side: in row 10 20 30 40, nodes 40 and 10 sit at 3 and 0. A difference of 2 is a
  // diagonal, 0 a node given twice.
  const int d = std::abs(a - b);
  if (a >= 0 && b >= 0 && (d == 1 || d == 3)) return {};
  std::string sides;
  for (int k = 0; k < 4; ++k)
    sides += (k ? ", " : "") + std::to_string(row[k]) + "-" + std::to_string(row[(k + 1) % 4]);
  return fault(FaceCardFault::NOT_A_FACE, REC, 2,
               "are not the two ends of a side of the element (its sides: " + sides + ")");
}

FaceCardFault hexahedral_face(const int32_t* REC, const int32_t* row) {
  // The card's distinct nodes, and the faces whose corners hold them all.
  int32_t distinct[4];
  int n = 0;
  for (int k = 1; k <= 4; ++k)
    if (std::find(distinct, distinct + n, REC[k]) == distinct + n) distinct[n++] = REC[k];
  int holding = -1, count = 0;
  std::string faces;
  for (int f = 0; f < 6; ++f) {
    int32_t corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = row[HEX_FACES[f][k] - 1];
    faces += (f ? ", " : "") + list(corners, 4);
    int on = 0;
    for (int k = 0; k < n; ++k) on += word_of(corners, 4, distinct[k]) >= 0;
    if (on == n) {
      holding = f;
      ++count;
    }
  }
  if (n == 4 && count > 0) return {};
  int32_t corners[4] = {}, fourth = 0;
  // A missing corner can be named only when a single face holds the three nodes. If that face
  // itself repeats a node, fourth stays 0 and the general refusal below applies.
  if (n == 3 && count == 1) {
    for (int k = 0; k < 4; ++k) corners[k] = row[HEX_FACES[holding][k] - 1];
    for (int32_t c : corners)
      if (word_of(distinct, 3, c) < 0) fourth = c;
  }
  if (fourth != 0)
    return fault(FaceCardFault::REPEATED_NODE, REC, 4,
                 "name a node twice: a face of a hexahedron is named by its four corners, and the "
                 "three given lie on the face " +
                     list(corners, 4) + ", whose fourth corner is node " + std::to_string(fourth) +
                     " (the loops would load that whole face): give the four corners");
  return fault(FaceCardFault::NOT_A_FACE, REC, 4,
               "are not the four corners of a face of the element (its faces: " + faces + ")");
}

FaceCardFault tetrahedral_face(const int32_t* REC, const int32_t* row) {
  const int a = word_of(row, 4, REC[1]), b = word_of(row, 4, REC[2]), c = word_of(row, 4, REC[3]);
  if (a < 0 || b < 0 || c < 0 || a == b || b == c || a == c)
    return fault(FaceCardFault::NOT_A_FACE, REC, 3,
                 "are not three corners of the element (its corners: " + list(row, 4) + ")");
  // A repeat of one of the three corners adds no new node, so it passes just as 0 does.
  if (REC[4] != 0 && REC[4] != REC[1] && REC[4] != REC[2] && REC[4] != REC[3])
    return fault(
        FaceCardFault::FOURTH_NODE, REC, 4,
        "name a fourth node, but a face of a tetrahedron is three of its corners (leave the "
        "fourth word 0)");
  return {};
}

}  // namespace

FaceCardFault face_card_fault(const int32_t* REC, const int32_t* NEL, int NETIP, int NDIM) {
  // Element numbers start at 1 and a row has NDIM + 1 words: with NDIM 8, element 3 starts at
  // offset 18. REC[0] is not range-checked here, so the caller must pass a valid element.
  const int32_t* row = NEL + static_cast<int64_t>(NDIM + 1) * (REC[0] - 1);
  if (NETIP == 2) return side(REC, row);
  if (NETIP != 3) return {};
  if (NDIM == 8 || NDIM == 9 || NDIM == 21) return hexahedral_face(REC, row);
  if (NDIM == 4 || NDIM == 5 || NDIM == 10 || NDIM == 11) return tetrahedral_face(REC, row);
  return {};
}

}  // namespace zirf
