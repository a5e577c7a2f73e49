#pragma once
// Elements that a shape routine found inverted (a Jacobian determinant of 0
// or less) while the element loops assembled. The routines print their lines
// and go on; the step driver of a moving-mesh run takes the note afterwards
// and stops the run, since such an element's terms enter with the wrong sign.
namespace zirf {

struct InvertedElement {
  int IEL = 0;  // 0: no element was inverted
  double DET = 0.0;
};

// Notes element IEL with determinant DET, unless an element is noted already.
void note_inverted_element(int IEL, double DET);

// The element noted since the last call, which forgets it.
InvertedElement take_inverted_element();

}  // namespace zirf
