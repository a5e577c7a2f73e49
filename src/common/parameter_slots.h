#pragma once
// Slot names of the parameter lists that carry the model from the input phase
// to every step: IPAR (46 four-byte integers) and RPAR (11 eight-byte reals),
// placed in the work array right after the header AHEAD and the heading codes
// IHEAD. The header's words 3 and 4 give their word indices; slots are 1-based.
//
//   int32_t* ipar = A.ints(A.word(3));   ipar[LNEL - 1]  is the pointer of NEL
//   double*  rpar = A.reals(A.word(4));  rpar[AMI - 1]   is the viscosity

namespace zirf {

// Fixed head of the work array: words 1-4 AHEAD, 5-84 IHEAD, 85-130 IPAR,
// 131-152 RPAR; the model arrays start at word 153.
constexpr int kAheadWords = 4;
constexpr int kIheadWords = 80;
constexpr int kIparSlots = 46;
constexpr int kRparSlots = 11;

enum IparSlot : int {
  LVREME = 1,   // VREME: time step DT of each period (NPER reals)
  LNTABF = 2,   // NTABF: number of steps of each period (NPER integers)
  LID = 3,      // ID: 11 integers per node (codes, then equation numbers)
  LCORD = 4,    // CORD: X, Y, Z per node
  LNEL = 5,     // NEL: NET rows of NDIM+1 integers of element group 1
  LNZAD = 6,    // NZAD: node, DOF kind, time function per prescribed value
  LZADVR = 7,   // ZADVR: factor per prescribed value
  LTABF = 8,    // TABF: time-function points, 2 x NTABFT x MAXTFT reals
  LITFMA = 9,   // ITFMAX: points of each time function
  LNGPSI = 10,  // NGPSIL: 8 integers per surface-traction surface
  LMAXA = 11,   // MAXA: NEQF+1 skyline diagonal addresses
  LMHT = 12,    // MHT: NEQF+1 skyline column heights
  LTT1 = 13,    // TT1: NEQF reals
  LTT10 = 14,   // TT10: NEQF reals
  LCCORD = 15,  // CCORD: current coordinates, NP x 3 reals
  LSPAR1 = 16,  // top after CCORD; no storage of its own
  LAKc = 17,    // same value as LSPAR1
  LIKc = 18,    // same value as LSPAR1
  LROW = 19,    // same value as LSPAR1
  LINDEL = 20,  // INDEL: wall-face count per node
  LNDVEC = 21,  // nodal vector of NP x NETIP reals
  LMAX = 22,    // first free word of A after the input phase
  NTOT = 23,    // size of A in words; the limit of every reservation
  MAXIT = 24,   // maximum number of equilibrium iterations
  NETIP = 25,   // element type of group 1: 2 planar, 3 spatial
  IULAZ = 26,   // channel of the main input file (57)
  IIZLAZ = 27,  // channel of the listing file (56)
  INDAMI = 28,  // viscosity law of the last fluid material
  NUMZAD = 29,  // number of prescribed nodal values
  NPT = 30,     // number of nodes NP
  NDIM = 31,    // node words per element row
  MAXSIL = 32,  // number of surface-traction surfaces NUMST
  NEQF = 33,    // number of fluid equations
  NWKF = 34,    // number of terms of the fluid skyline matrix
  NET = 35,     // number of elements of group 1
  NPER = 36,    // number of periods
  NTABFT = 37,  // number of time functions
  NDES = 38,    // length of the element vector
  IDPRIT = 39,  // pressure points per element
  IFORM = 40,   // print format of results: 0 D13.5, 1 F10.3
  NSTAC = 41,   // 1 steady, 0 transient
  INDAX = 42,   // 1 axisymmetric planar elements
  KKORAK = 43,  // current step number (0 after the input phase)
  IPENAL = 44,  // 0 mixed, 1 penalty formulation
  LIDSPL = 45,  // IDSPL: split-step velocity numbering (or the top, no storage)
  LGNODE = 46,  // GNODE: 22 reals per node (previous and current value per DOF kind)
};

enum RparSlot : int {
  GUSM = 1,     // fluid density
  CC = 2,       // specific heat
  AKT = 3,      // conduction coefficient
  EPSTR = 4,    // relative iteration tolerance
  AMI = 5,      // dynamic viscosity
  BETA = 6,     // thermal expansion coefficient
  TETAO = 7,    // reference temperature
  FB2 = 8,      // gravity X
  FB3 = 9,      // gravity Y
  PENALT = 10,  // penalty factor of the element group
  VVREME = 11,  // 0 after the input; the step keeps its time in the driver's argument list
};

}  // namespace zirf
