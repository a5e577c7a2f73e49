#pragma once
// A one-dimensional test of the flow solver on a line of nodes: reference
// solutions of linear advection-diffusion and of the viscous Burgers
// equation, initial profiles, a prescribed motion of the interior nodes, a
// profile listing and two equation-numbering helpers. The test variable is DOF
// kind 1 (the X velocity), x the node's X coordinate.
//
// Arrays: ID 11 words per node (equation numbers), CORD and VMESH 3 reals per
// node, GNODE 22 reals per node, U the solution vector by equation number.
#include <cstdint>

namespace zirf {

// sin(2 (x - t)) exp(-4 t), a solution of u_t + u_x = u_xx.
double EXACTAD(double x, double t);

// The Cole-Hopf solution of u_t + u u_x = u_xx for the potential
// 1 + 0.5 exp(-4 pi^2 t) cos 2 pi x + 0.25 exp(-pi^2 t) cos pi x; 0 at x = 0 and x = 1.
double EXACTBURG(double x, double t);

// Nodes with a kind-1 equation e get EXACTBURG(x, 0) in U(e) and in their current kind-1 value.
void INITBURG(double* U, const int32_t* ID, int NP, const double* CORD, double* GNODE);

// The same with the step 1.0 for x <= 0.28, else 0.0.
void INITSTEP(double* U, const int32_t* ID, int NP, const double* CORD, double* GNODE);

// Moves the interior nodes NB + 1..NP - NB by d = 0.75 A / 50 (by -d after step
// 50) and gives them the mesh velocity d / DT; a DT of 0 or below stops.
void MOVE1D(int NP, double* CORD, double DT, int KSTEP, double* VMESH, double A, int NB);

// One line "x, current kind-1 value" (1P,E13.5) for nodes 1, 4, 7, ... up to NP.
void PRT1D(const double* CORD, const double* GNODE, int NP, int IUNIT);

// Renumbers the kind-K equations (K = 1..3) in order of decreasing coordinate
// K; nodes without one keep 0. Component K of CORD is then set from SAVED.
void NUMSORT(int32_t* ID, const double* SAVED, int NP, int K, double* CORD);

// Codes (3 per node) of a line whose only unknowns are the first codes of all
// nodes but the last; numbers them and returns the count in NEQ.
void NUM1D(int32_t* ICODE, int NP, int& NEQ);

}  // namespace zirf
