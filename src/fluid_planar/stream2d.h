#pragma once
// The stream function of a planar (or axisymmetric) velocity field, solved on
// the mesh of the flow model in work space of its own, stored as DOF kind 6 and
// written to the graphics file as the dataset " NODAL STREAMLINES".
#include <cstdint>
#include <string_view>

#include "common/work_array.h"

namespace zirf {

// psi is the least-squares fit of grad psi = (v, -u), or (x v, -x u) when
// INDAX is 1, with psi = 0 at node NP; so u = -dpsi/dy and v = dpsi/dx in
// planar models. Solved with the symmetric skyline in space reserved at LMAX
// (limit NTOT) and given back on return. The current value of kind 6 of every
// node becomes psi; the console gets "ITER_S= " and the norm report of psi
// (CONVCHK, in the language of ILANG).
// With INDSC 0 the dataset (title: the first 80 characters of HEAD) is
// appended to the graphics channel 59; with INDSC 1 nothing is written there.
// Sets INDFOR to 2 and IDEBUG to 0.
void STREAM2D(WorkArray& WA, double* GNODE, const double* CCORD, const int32_t* NEL, int NDIM,
              int NET, int& LMAX, int NP, int NTOT, std::string_view HEAD, int KKORAK, double TIME,
              int INDSC, int INDAX);

}  // namespace zirf
