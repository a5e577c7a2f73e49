#pragma once
// Loaded boundary faces of tetrahedral elements: the surface records of an
// element, and the traction integral over each of its listed faces.
#include <cstdint>
#include <vector>

#include "fluid_tet/tet_element.h"

namespace zirf {

// The surface records (NGPSIL, 8 words each; word 1 the element, words 2-4 the
// face nodes) grouped by element, built once per loop call so that each
// element looks only at its own records. Records of elements outside 1..NET
// belong to none.
class TetFaceIndex {
 public:
  TetFaceIndex(const int32_t* NGPSIL, int MAXSIL, int NET);
  // Record numbers (1-based) of element IEL, in list order: [begin, end).
  const int32_t* begin(int IEL) const { return records_.data() + start_[IEL - 1]; }
  const int32_t* end(int IEL) const { return records_.data() + start_[IEL]; }

 private:
  std::vector<int32_t> start_;    // NET + 1 offsets
  std::vector<int32_t> records_;  // record numbers by element
};

// Integrates the traction over every listed face of E and adds, for every
// function i and component a, N_i t_a A / 3 at each of the three face points
// to T(a, i) = T[(a - 1) * N + (i - 1)] (A the face area).
//
// A record is a face of E when exactly three comparisons of E's vertices
// (in vertex order) with its three nodes succeed; the face list follows the
// vertex order. The traction is t = AMI (grad u) n - p n, p from the pressure
// functions and E's current pressures, with n the unit normal pointing away
// from the vertex off the face; it enters with the sign of the kind's volume
// factor, like the volume integrals, so that a pressure pushes inward on
// every face whatever the local numbering.
void tet_face_loads(const TetElement& E, const TetFaceIndex& index, const int32_t* NGPSIL,
                    const double* CCORD, double AMI, double* T, TetDetReport& REP);

}  // namespace zirf
