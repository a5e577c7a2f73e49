#pragma once
// Listed boundary faces of tetrahedral elements: open outlets. A listed face
// keeps the traction of the current velocities, AMI (grad v) n, in the
// momentum equations, so that no condition is put on how the flow leaves,
// and is loaded by the pressure held at its nodes, -p n. The viscous part
// depends on the unknowns, so a Newton iteration needs its derivative in the
// element matrix as well as its value in the residual.
#include <cstdint>

#include "elements/surface_index.h"
#include "fluid_tet/tet_element.h"

namespace zirf {

// What the face pass of one element reads besides the element.
struct TetFaces {
  const SurfaceIndex& index;
  const int32_t* NGPSIL;
  const double* CCORD;
  // The pressures held at the element's four vertices (their prescribed
  // values, 0 where no card gives one). The pressures of the element
  // vector are not read: in the penalty form they are the last step's
  // recovered pressures, which would feed the outlet their own scatter.
  const double* PHELD;
};

// The loads of an element's listed faces and their derivatives; i, j over
// the element's functions, a over the components.
struct TetFaceTerms {
  bool listed = false;                            // whether the element has a listed face
  double T[3 * kTetMaxFunctions];                 // T(a, i) = T[(a - 1) N + i - 1]
  double DU[kTetMaxFunctions][kTetMaxFunctions];  // dT(a, i) / du_a(j), the same for every a
};

// Integrates the traction over every listed face of E: for every function i
// and component a, N_i t_a A / 3 at each of the three face points goes to
// T(a, i) (A the face area), and the derivative of the viscous part by the
// velocities of the same component to DU. Entries are written for E's N
// functions; LISTED tells whether any face was integrated.
//
// A record is a face of E when exactly three comparisons of E's vertices
// (in vertex order) with its three nodes succeed; the face list follows the
// vertex order. The traction is t = AMI (grad u) n - p n, p interpolated from
// the held pressures, with n the unit normal pointing away from the vertex
// off the face; it enters with the sign of the kind's volume factor, like the
// volume integrals, so that a pressure pushes inward on every face whatever
// the local numbering.
void tet_face_loads(const TetElement& E, const TetFaces& FACES, double AMI, TetFaceTerms& FT,
                    TetDetReport& REP);

}  // namespace zirf
