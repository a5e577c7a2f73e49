#pragma once
// Terms of one integration point of a planar element that come from the
// motion of the mesh in the moving-mesh scheme. They enter only the velocity
// positions of a correction vector, which the loop subtracts from the element
// residual; they add nothing to the element matrix.
//
// They hold no term of the values' change over the step: the time derivative
// is the nodes' change over the step, and the nodes follow the mesh. (The
// change convected by the mesh once more, and the step's dilatation times the
// acceleration of the step before, were two further terms of first order in
// DT: the first took a channel carried across its flow off the same flow on a
// fixed mesh, by DT w . grad(du/dt); the second balanced it only in a mesh
// that strains at a steady rate.)
#include <cstdint>

namespace zirf {

// Adds the point's terms, weighted by W (det J times the rule weights), to A
// (element layout: u of the N nodes, then v; position (m - 1) N + i). HX, HY,
// H: derivatives and values of the weighting functions; HP the four pressure
// functions; U the current element vector (pressures of corner i at 2N + i);
// NEL rows of N + 1 words give the nodes of element IEL, whose mesh
// velocities are VMESH (3 per node), those of the step before VMESH0, and
// whose current velocities are GNODE's; DT the time step, by which the mesh
// velocity gradient is the mesh's strain over the step. P: pressure nodes (1
// for 4-node, 4 for 9-node elements); K: velocity components (2).
void ALEPT2D(double* A, const double* HX, const double* HY, const int32_t* NEL, int N,
             const double* GNODE, const double* VMESH, const double* VMESH0, const double* U,
             const double* H, int P, int K, double RHO, double W, const double* HP, int IEL,
             double DT);

}  // namespace zirf
