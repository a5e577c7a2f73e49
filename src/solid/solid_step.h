#pragma once
// The solid step of 3D fluid-solid problems: once per time step, after the
// fluid iterations and the wall-force pass, it classifies the nodes, numbers
// the solid unknowns, loads the solid with the fluid force of the interface
// nodes and moves the solid nodes in CCORD by the solution.
//
// The material of element group 1 decides the loop (solid_loops.h): MATMODEL
// 16, the heart material, runs linear elastic in steps 1 to 4 and from step 5
// on iterates to equilibrium with the heart loops (the update, the "VTOT "
// report lines, the iteration limit and the displacement table of
// solid_update.h), its step being KKORAK + KSTART (a restart's steps go on
// from its initial state's); every other model runs linear elastic at every
// step. A linear elastic solve gives the displacement from CORD under the
// current load: CCORD of every solid unknown becomes CORD plus the solution.
// A model-16 iteration adds its correction to CCORD.
#include <cstdint>

namespace zirf {

struct SOLIDSTEPARGS {
  double* GNODE;       // node values, 22 per node (passed to the heart loops)
  int32_t* ID2;        // input codes, 11 per node: words 6-8 the solid codes; word 11 the node kind
  int32_t* IDSW;       // solid equation numbers, 3 per node, refilled here
  const double* CORD;  // input coordinates
  double* CCORD;       // current coordinates
  const int32_t* NEL;  // element rows: NDIM node words and the domain word (1 fluid, 2 solid)
  int32_t* MAXA;       // diagonal addresses of the solid skyline, 3 NP + 1 integers
  int NP, NET;
  int NDIMS;            // NDIM with 9 taken as 8 and 5 as 4
  int32_t* MHT;         // skyline heights, 3 NP + 1 integers
  const double* NDVEC;  // fluid force per node, NETIP per node
  int NETIP;
  int LMAX;      // top of A: the step's work arrays lie above it and are given back
  int NTOT;      // reservation limit
  double FTIME;  // time function 1 at TIME
  int NDIM, IIZLAZ, KKORAK;
  double EPSTR;
  int MAXIT;
  double TIME, DT;
  int ISPARS;  // 1 sparse solver, 0 skyline
  // The steps of a restart's initial state: the heart material's steps count
  // on from them, so that a restart takes the model of the uninterrupted run.
  int KSTART = 0;
};

// Node kinds written into ID2 word 11.
inline constexpr int kFluidNode = 0;      // of fluid elements only
inline constexpr int kSolidOnlyNode = 1;  // of no fluid element
inline constexpr int kInterfaceNode = 2;  // of a fluid and a solid element

// The step from step 1 on which the heart material iterates.
inline constexpr int kHeartFirstStep = 5;

// One solid step. Reads SOLPTR (the solid nodal vectors TRANS, VELOS, TRANS0,
// the step sum USOL of NEQS reals, the node flags ISOLF, NFIB and the fibres),
// ELGRP.MATMODEL of group 1 and SOLMTAB. With no free solid unknown nothing is
// solved. Stops the run when the model-16 iterations exceed MAXIT or a norm is
// not a number (after the iteration-limit lines), and when no element loop
// serves the model and node count.
void SOLIDSTEP(const SOLIDSTEPARGS& a);

// The top after the system that a solid step reserves from TOP (TOP itself
// without a free solid unknown), found from the solid codes of ID2 and the
// rows NEL without changing either; NWK receives its skyline terms (0 with
// the sparse solver, ISPARS 1).
int64_t solid_step_top(int64_t TOP, const int32_t* ID2, const int32_t* NEL, int NP, int NET,
                       int NDIM, int ISPARS, int& NWK);

}  // namespace zirf
