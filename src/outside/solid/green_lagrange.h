#pragma once
// Green-Lagrange strain of a 3D solid element at one point, in the
// total-Lagrangian form, from its linear strain-displacement matrix and nodal
// displacements. The solid elements of the analysis work with linear strains;
// this is kept beside them for the large-strain forms.
#include <cstdint>

namespace zirf {

// The displacement gradient of the last nonlinear NLSTRAIN call, row by row:
// ux,x ux,y ux,z, uy,x uy,y uy,z, uz,x uz,y uz,z.
struct DispGrad {
  double G[9];
};
extern DispGrad DISPGRAD;

inline constexpr int kLinearStrain = 3;  // NLSTRAIN switch: E = B U, B untouched

// B: 6 x 3N, rows xx, yy, zz, xy, yz, zx (engineering shears), node j in
// columns 3j-2..3j; U: 3N displacements in the same order; E: 6 strains out.
// NELT: node-word rows of LROW words; node j takes part when word j of row
// IEL is not 0. FLAGS: three per element node (node j, direction k at
// 3(j-1)+k-1); a direction enters the gradient only when its flag is not 0.
// Switch kLinearStrain gives E = B U. Otherwise: the displacement gradient of
// the nodes taking part into DISPGRAD, their columns of B replaced by the
// nonlinear matrix dE/dU, and E = the Green-Lagrange strain. N <= 0 gives
// E = 0 (and a zero DISPGRAD in the nonlinear mode).
void NLSTRAIN(double* B, const int32_t* NELT, const int32_t* FLAGS, const double* U, double* E,
              int UNUSED, int LROW, int N, int IEL, int ISW);

}  // namespace zirf
