#pragma once
// The forms of the local material frame of heart/fibre_stretch.h that no
// element routine calls: another construction of the current frame over 8
// nodes, a nodal scalar by the mirror rule, a shear in the local frame.
#include <cstdint>

namespace zirf {

// As FIBSTRETCH over 8 nodes always, storing nothing in HOLZWRK; the current
// sheet is normal to a and the mapped normal, so CN lies in their plane.
void FIBSTRETCH8(const double* FV, const double* NV, const double* FF, const double* H, double* a,
                 double* CS, double* CN, double& LF, double& LS, double& LN, int& IFF, int& IFS,
                 int& IFN, int MODEL, int IEL, int IPT);

// RESULT = sum over the N nodes of element IEL (rows of N + 1 words in NEL) of
// H_k V(node); with REF below 1 a result above 1 becomes 2 - result.
void PTVALMIR(const double* V, const double* H, const int32_t* NEL, double& RESULT, int IEL, int N,
              double REF);

// RESULT = |d(u . e_p)/d e_q| over 8 nodes: DHDX (3, 8) the global
// derivatives, U (3, 8) the nodal displacements, Q (3 x 3 by columns) the
// rotation whose rows are e_1, e_2, e_3.
void LOCSHEAR(const double* DHDX, const double* U, const double* Q, double& RESULT, int IP, int IQ);

}  // namespace zirf
