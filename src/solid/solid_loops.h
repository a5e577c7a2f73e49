#pragma once
// The seam between the solid step and its element loops.
//
// SOLIDSTEP (solid_step.h) numbers the solid unknowns, reserves the solid
// system and then, in every iteration, hands one SOLIDLOOPARGS to the element
// loop that solid_loop() selects for the step's model, the space dimension
// and the solid node count NDIMS:
//
//   model  NETIP  NDIMS  loop
//   1      3      8, 9   SOLHEX8  linear elastic hexahedra (elastic_elements.h)
//   1      3      4, 5   SOLTET   linear elastic tetrahedra (elastic_elements.h)
//   16     any    4      the heart-material tetrahedra (HOLZTET4)
//   16     any    8      the heart-material hexahedra (HOLZHEX8)
//
// A loop's contract: on entry the right-hand side is cleared; the loop clears
// the skyline matrix itself (SK is nullptr and NWK 0 with the sparse solver,
// ISPARS 1, which has no skyline: the loop then starts the sparse assembler
// with sparse_init(0) and adds its element matrices with sparse_add), and
// assembles every solid element (domain word 2) with the location vector
// LM(3(n-1)+k) = IDS(k, node n). The step then adds the interface load,
// solves, and, for model 16, updates TRANS and VELOS and tests equilibrium.
//
// The model-16 rows of kSolidLoops (solid_step.cpp) are the heart material's
// loops, HOLZTET4 and HOLZHEX8; SOLIDSTEP runs the calcium activation
// (CALCACT, when SOLPTR.ICALCIUM is 1) right after the numbering. Tests plug
// stand-in loops in with register_solid_loop.
#include <cstdint>

namespace zirf {

// Everything a solid element loop is handed, in the order of the heart loops'
// list; the linear elastic loops read IDS, CORD, NEL, MAXA, SK, RHS, NET,
// NDIMS, NEQS, NWK, NDIM, IIZLAZ and ISPARS only.
struct SOLIDLOOPARGS {
  double* GNODE;          // node values, 22 per node
  int32_t* ID2;           // input codes, 11 per node (word 11: node kind)
  const int32_t* IDS;     // solid equation numbers, 3 per node (the step's IDSW)
  const double* CORD;     // input coordinates, the reference of every displacement
  double* CCORD;          // current coordinates
  const int32_t* NEL;     // element rows: NDIM node words and the domain word
  const int32_t* MAXA;    // diagonal addresses of the solid skyline (NEQS + 1)
  double* SK;             // solid skyline matrix, NWK reals; nullptr with ISPARS 1
  double* RHS;            // right-hand side, NEQS reals, cleared on entry
  const double* NDVEC;    // fluid force per node, NETIP per node
  const double* PARAMS;   // parameter block of MATMODEL: set s, parameter p at s + (p-1) NMATSET
  double* TRANS;          // solid translations, 3 per node
  double* VELOS;          // solid velocities, 3 per node
  const double* TRANS0;   // translations added to the updated velocities times DT
  double* SOLV5;          // the fifth solid nodal vector, 3 per node
  const double* FIBDIR;   // fibre directions (NP x NFIB x 3, node fastest) or nullptr
  const double* NORMALS;  // nodal normals (NP x 3, node fastest) or nullptr
  int32_t* HLIST1;        // the two heart-material node lists or nullptr
  int32_t* HLIST2;
  int MODEL;             // the model of this step: 1 or 16
  int NMATPAR, NMATSET;  // of MATMODEL
  int NFIB;
  int NP, NET, NDIMS;
  int32_t* MHT;  // skyline heights (holds a copy of MAXA after the sizing)
  int NEQS, NWK, NETIP;
  double FTIME;  // time function 1 at TIME
  int NDIM, IIZLAZ, KKORAK;
  double EPSTR;
  int MAXIT;
  double TIME, DT;
  int IFIBMOD;  // fibre mode: 2 nodal fibre and normal vectors present
  int ISPARS;   // 1 sparse solver, 0 skyline
  int ITER;     // equilibrium iteration of the step, from 0
};

using SolidLoop = void (*)(SOLIDLOOPARGS&);

// The loop of the table above, a registered stand-in first; nullptr when none.
SolidLoop solid_loop(int MODEL, int NETIP, int NDIMS);

// Tests: LOOP replaces the loop of MODEL on rows of NDIMS nodes (any NETIP);
// nullptr takes the replacement back.
void register_solid_loop(int MODEL, int NDIMS, SolidLoop LOOP);
void clear_registered_solid_loops();

}  // namespace zirf
