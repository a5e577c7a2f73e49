/*
 * Keeps one pending inversion note and one orientation sign for the whole program, in
 * function-local statics that start at zero.
 */
#include "elements/element_inversion.h"

#include "common/records.h"

namespace zirf {
namespace {

InvertedElement& noted() {
  static InvertedElement e;
  return e;
}

int& orientation() {
  static int sign = 0;
  return sign;
}

}  // namespace

void note_inverted_element(int IEL, double DET) {
  // IEL 0 marks the slot empty: if 7 and then 9 are noted, 7 stays until it is taken.
  if (noted().IEL == 0) noted() = {IEL, DET};
}

InvertedElement take_inverted_element() {
  const InvertedElement e = noted();
  noted() = {};
  return e;
}

bool mesh_moves() { return CTLGEN.IALE != 0 || MOVBND.MOTCODE != 0 || ELCTL.INDFL == 3; }

void watch_tetrahedron_orientation(int SIGN) { orientation() = SIGN; }

int watched_tetrahedron_orientation() { return orientation(); }

}  // namespace zirf
