#pragma once
// Routines of a 2D free-surface test: a solitary wave of height 2 in a tank
// of still-water depth 10, on a mesh numbered column by column, six nodes per
// column from the bottom up, so that every sixth node (6, 12, 18, ...) lies on
// the free surface. Nothing in the analysis calls them.
//
// Positions and mesh velocities have 3 reals per node (the first two used);
// GNODE holds the NODVAL rows (22 reals per node).
#include <cstdint>

namespace zirf {

// The wave at TIME: the surface nodes of XW get the surface height, and every
// node its current pressure (kind 4) ρg (η - y) from the position read, XR;
// the current u (v) where word 1 (2) of the node's row of IT (3 integers per
// node) is non-zero.
void SOLWAVE(double* GNODE, const int32_t* IT, const double* XR, double* XW, double TIME, int NP);

// With ISW 1 or 4: the pressure equation (IDROW word 4) of every surface
// node, when it has one, gets the diagonal 1.0E35 at MAXA(eq) of the skyline
// vector SK and a zero right-hand side, so that its increment is zero. Other
// switch values change nothing.
void SURFPFIX(double* SK, const int32_t* ID, double* RHS, const int32_t* MAXA, int ISW, int NP);

// Node positions X move with the fluid over one step: the mean of the
// previous and current velocities times DT.
void LAGMOVE(const double* GNODE, int NP, double* X, double DT);

// Each complete column of six nodes among the first N takes the first
// coordinate of its surface node in XT and is re-spaced evenly from 0 up to
// its surface node's second coordinate in X; VM receives the mesh velocity
// (new - old) / DT of every coordinate written, and 0 for the surface node's
// second component.
void COLSPACE(double* X, double* VM, int N, double DT, const double* XT);

// D1 = U(1..N) - V(1..N), D2 = U(N+1..2N) - V(N+1..2N), and the products
// Q.D1, Q.D2, R.D1, S.D2, S.D1, R.D2 into OUT1 .. OUT6.
void DIFFDOT(const double* U, const double* V, double& OUT1, double& OUT2, int N, const double* Q,
             double& OUT3, double& OUT4, double& OUT5, double& OUT6, const double* R,
             const double* S);

}  // namespace zirf
