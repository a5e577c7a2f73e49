#pragma once
// Loaded boundary faces of tetrahedral elements: the surface records of an
// element, and the traction integral over each of its listed faces.
#include <cstdint>
#include "elements/surface_index.h"
#include "fluid_tet/tet_element.h"

namespace zirf {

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
void tet_face_loads(const TetElement& E, const SurfaceIndex& index, const int32_t* NGPSIL,
                    const double* CCORD, double AMI, double* T, TetDetReport& REP);

}  // namespace zirf
