#pragma once
// Elements that a shape routine found inverted while the element loops
// assembled. The quadrilateral and hexahedral routines print their lines for
// a Jacobian determinant of 0 or less and go on; the tetrahedral routines
// take the signed volume, so a tetrahedron is inverted when its corners turn
// to the other orientation than its group had in the input mesh. The step
// driver of a run whose mesh moves takes the note after the assembly and
// stops the run, since such an element's terms enter with the wrong sign.
namespace zirf {

struct InvertedElement {
  int IEL = 0;  // 0: no element was inverted
  double DET = 0.0;
};

// Notes element IEL with determinant DET, unless an element is noted already.
void note_inverted_element(int IEL, double DET);

// The element noted since the last call, which forgets it.
InvertedElement take_inverted_element();

// Whether the mesh of the model moves: IALE, a prescribed motion or the
// pseudo-solid of a fluid-solid run (INDFL 3).
bool mesh_moves();

// The orientation the tetrahedra of the group keep (the sign of the triple
// product of their corners 1-4 in the input mesh); 0: nothing is watched.
// The input sets it for a group of tetrahedra whose mesh moves.
void watch_tetrahedron_orientation(int SIGN);
int watched_tetrahedron_orientation();

}  // namespace zirf
