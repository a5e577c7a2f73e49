#pragma once
// Moving-mesh terms of one volume point of a hexahedron: how the momentum and
// continuity integrals change when the element moves with the mesh over one
// step. The moving-mesh loop does not use them yet: they are formed on their
// own for a caller that adds them.
#include <cstdint>

namespace zirf {

// E (N x 3, E(i, a) = E[(a - 1) N + (i - 1)]) receives, for node i of element
// IEL (row of NDIM + 1 words in NEL, N = NDIM nodes) and direction a, the
// point's terms with the volume weight W: with m the mesh velocities VMESH,
// r the reference nodal array REF, u the current velocities of GNODE, and the
// point values vm = sum N_i (m - r), vrel = sum N_i (u - m), wm = sum N_i m,
// G1 = DT grad m, G2 = grad u2, G3 = grad (u2 - u1) (u2, u1 the current and
// previous element values U2, U1 in x, y, z blocks of N, then the pressures)
// and p~ = 3 sum over the first NP4 nodes of N_i p_i:
//   rho W N_i tr(G1) X_a
//   + rho W N_i sum_k [vrel_k (tr(G1) G2(a,k) - (G2 G1)(a,k)) - 3 vm_k G2(a,k) - G3(a,k) wm_k]
//   + W p~ sum_m (dN_i/dx_m G1(m,a) - G1(m,m) dN_i/dx_a)
//   + W sum_n,m [(G1(m,m) G2(a,n) - G2(a,m) G1(m,n)) dN_i/dx_n - G2(a,n) G1(m,n) dN_i/dx_m]
// and, for the first NP4 nodes j, W WT_j (tr(G1) G2(a,a) - (G2 G1)(a,a)).
// PJ holds dN_i/dx_a at PJ[3 (i - 1) + (a - 1)], H the shape functions, WT
// the weighting functions. NETIP and IEL are not read.
void ALEPT3D(double* E, const double* PJ, const int32_t* NEL, int NDIM, const double* GNODE,
             const double* VMESH, const double* REF, const double* U2, const double* H, int NP4,
             int NETIP, double GUSM, double W, const double* WT, double DT, int IEL,
             const double* X, const double* U1);

}  // namespace zirf
