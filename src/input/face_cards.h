#pragma once
// Whether a boundary-side or boundary-face card names a side or face of its
// element. The element loops find the face of a card by its corner nodes and
// integrate the load over it: a card whose nodes are no face of the element
// would be dropped unannounced, and one that names a face of a hexahedron by
// three corners and a repeat would load the whole face while it names none.
#include <cstdint>
#include <string>

namespace zirf {

struct FaceCardFault {
  enum Kind {
    NONE,           // the card names a side or face of its element
    NOT_A_FACE,     // its nodes are no side or face of the element
    REPEATED_NODE,  // a hexahedral face named by three of its corners and a repeat
    FOURTH_NODE,    // a tetrahedral face with a fourth node (the face is three corners)
  } kind = NONE;
  // The refusal's rule for the card's element number: the nodes the card
  // names, what is wrong with them and the element's sides, faces or corners.
  std::string what;
};

// REC: the card's words, the element number and its nodes (2 of a planar
// side, 4 of a face; on a tetrahedron the fourth 0); NEL: rows of NDIM node
// words and the domain word. A planar side is two neighbouring corners of its
// quadrilateral; a hexahedral face (rows of 8, 9 or 21 words) the four
// distinct corners of a face; a tetrahedral face (rows of 4, 5, 10 or 11)
// three distinct corners, the fourth word 0 or one of them. Rows of other
// counts (6-word split rows, whose loops load no face) are not checked.
FaceCardFault face_card_fault(const int32_t* REC, const int32_t* NEL, int NETIP, int NDIM);

}  // namespace zirf
