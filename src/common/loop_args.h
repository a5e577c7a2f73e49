#pragma once
// The argument lists that the step driver hands to the element loops: the
// constants and work arrays that every list shares, and the words of each
// family's own list. Arrays are pointers to their first item in the work
// array. The material words (GUSM, CC, AKT, AMI) come in as RPAR holds them; a
// loop that takes an element's material hands the words of the last element
// back in its result, and the driver writes them into RPAR, as the step relies
// on. The driver builds a fresh list for every call; nothing in a list
// outlives the call.
//
// The loops take their list (by reference: a loop may use the words that the
// driver does not read, such as NBREL, as its own) and then the further
// positions of their own, of which a loop may leave out those it never reads:
//   FLUHEX8   (const LOOPARGS3D&, double ALFA, int IKEEPK, int ISYMSK, int ITER, int KKORAK,
//              double* ONEW)
//   FLUHEX9   (const LOOPARGS3D&, double ALFA, int IKEEPK, int ISYMSK, int ITER, int KKORAK,
//              int NCORN)                       NCORN = 8, the corner nodes
//   FLUHEXALE (const LOOPARGS3D&, int IKEEPK, int ISYMSK, int ITER)
//   FLUSPLIT3D(const LOOPARGS3D&, double* AMASS, double* VMESH, double* CCORD, double* VSPL,
//              int32_t* IDSPL)                  the list up to IASSEM; VMESH and IALE unused
//   WFORCE8   (const LOOPARGS3D&, int INDFL)
//   TETCOUP   (const LOOPARGSTET&, int METOD, int NPASS)
//   TETSEGR   (const LOOPARGSTET&, int METOD, int NPASS, int32_t* ID2)
//   TETSPLIT8 (const LOOPARGSTET&, int KKORAK, int NPASS, int METOD)
//   TETSPLIT6 (const LOOPARGSTET&, int KKORAK, int NPASS, int METOD, int32_t* ID2)
//   TETFORCE  (const LOOPARGSTET&, int METOD, int NPASS)
//   COUP2D    (const LOOPARGS2D&, double* VMESH, int IALE, double ALFA, int32_t* INDEL,
//              int IKEEPK, int ISYMSK, int32_t* NZAD, double* ZADVR, double* ONEW)
//   SEGR2D    (const LOOPARGS2D&, double* VMESH, int IALE, double ALFA, int32_t* INDEL,
//              int IKEEPK, int ISYMSK, int32_t* NZAD, double* ZADVR, int IPMASK, int NPASS,
//              int METOD)
//   ALE2D     (const LOOPARGS2D&, AleArrays{VMESH, CCORD, CORDST, VALE2, VALE1, INDEL})
//   SPLIT2D   (const LOOPARGS2D&, SplitArrays{AMASS, VMESH, CCORD, VSPL, IDSPL})
//   FORCE2D   (const LOOPARGS2D&, double* VMESH, int IALE)
#include <cstdint>
#include <string_view>

namespace zirf {

// The words every loop list carries and that are the same for every element
// of one loop call.
struct LoopConstants {
  int NGAUSS;   // integration order per direction
  double GUSM;  // density (RPAR)
  double CC;    // specific heat (RPAR)
  double AKT;   // conductivity (RPAR)
  int IIZLAZ;   // listing channel
  double AMI;   // viscosity (RPAR)
  int INDAMI;
  double BETA;
  double TETAO;
  double FB2;
  double FB3;
  int NUMZAD;
  int NP;
  int NDIM;
  int MAXSIL;
  int NEQ;  // equations of the current numbering
  int NWK;  // skyline terms of the current numbering
  int NET;
  int NDES;
  int IDPRIT;
  int IFORM;
  int NPER;
  int NTABFT;
  double PENALT;
  int NSTAC;
  double TIME;  // time of the step
  double DT;
  int IASSEM;  // assembly flag, 1 (the hexahedral loops read it as their upwind switch)
};

// The work arrays every loop list carries.
struct LoopArrays {
  double* GNODE;    // node values, 22 per node
  double* SKYA;     // upper skyline array with the diagonal, or the symmetric skyline
  double* SKYL;     // lower skyline array of the nonsymmetric solver
  double* RHSX;     // right-hand side
  int32_t* NEL;     // element rows, NDIM + 1 words
  int32_t* ID;      // equation numbers of the current numbering, 11 per node
  int32_t* NGPSIL;  // surface-traction list, 8 words per surface
  int32_t* MAXA;    // skyline diagonal addresses of the current numbering
  double* SKE;      // element matrix work area, NDES x NDES
  double* NDVEC;    // nodal vector of IPAR slot LNDVEC, NETIP per node (cleared every iteration)
  int32_t* ITFMAX;  // points of each time function
  double* TABF;     // time-function tables
  double* VNOD3;    // nodal 3-vector accumulated by the loops (cleared every iteration)
};

// The words of the 3D lists alone.
struct Hex3DWords {
  double* CCORD;   // current coordinates, 3 per node
  double* PRESEL;  // element pressures, IDPRIT per element
  int32_t* INDEL;  // per-node wall-face counts
  double* ZADVR;
  int32_t* NZAD;
  double* VMESH;  // mesh velocities, 3 per node
  int NETIP;
  int IALE;
};

// The list of the 3D hexahedral loops (and the first part of the tetrahedral
// list).
struct LOOPARGS3D : LoopConstants, LoopArrays, Hex3DWords {};

// The list of the tetrahedral loops.
struct LOOPARGSTET : LOOPARGS3D {
  double ALFA;  // time-integration factor
  int IKEEPK;   // keep-matrix switch of SOLVCTL
  int ISYMSK;   // symmetric-solver switch of SOLVCTL
  int ITER;     // iteration of the pass, from 0
  int IPMASK;   // pass mask: 0 pressure, 1 to 3 velocity components
};

// The words of the 2D list alone.
struct Planar2DWords {
  double* CORD;           // the current coordinates CCORD
  int NBREL;              // element counter of the loop (the driver does not read it)
  int KKORAK;             // step number
  std::string_view HEAD;  // problem heading, 130 characters
  double PRESPT;          // point pressure word of the loop (the driver does not read it)
  int INDAX;
  int ITER;
};

// The list of the 2D loops.
struct LOOPARGS2D : LoopConstants, LoopArrays, Planar2DWords {};

}  // namespace zirf
