#pragma once
// The global records of the model: named groups of scalars and small tables
// shared by every subsystem. All are zero when the run starts; the input phase
// fills them, the analysis reads them and changes a few words.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zirf {

constexpr int MAXFLUMAT = 20;   // fluid materials
constexpr int MAXSOLMOD = 50;   // solid material models
constexpr int MAXGROUPS = 300;  // element groups (only group 1 is read)
constexpr int MAXPERIODS = 100;

// Analysis control.
struct CtlGen {
  int IALE;   // moving-mesh switch (1 used; the analysis also acts on 2)
  int METOD;  // 1 implicit, 2 explicit-implicit, 3 explicit, 4 segregated
  int IALFA;  // time-integration method
};

// Output control.
struct CtlOut {
  int NPRINT;  // result files every NPRINT-th step; 0 every step into the graphics file
  int INDVTK;  // 1 VTK step files, 0 universal step files
};

struct CtlSol {
  int ISOLVE;  // 0 velocities, 1 displacements (solid only)
};

struct CtlBnd {
  int IBOUND;  // 1 specific boundary conditions used
  int NCNORM;  // components of a nodal normal
  int NDIMH;   // space dimension handed to the heart material reader
};

struct SolvCtl {
  int INDSC;   // results in all nodes (0) or prescribed nodes (1); restart card layout
  int IKEEPK;  // 1 the matrix of the first iteration is reused
  int ISYMSK;  // 1 symmetric skyline, otherwise nonsymmetric
};

// The lumped outlet model.
struct Outlet {
  int IOUTLT;
  double OUTA, OUTB, OUTC;
  double OUTE;    // state of the model
  double POUTLT;  // outlet pressure of the current step
};

// Element control.
struct ElCtl {
  double SEGW1, SEGW2, SEGW3;  // words of the segregated update
  double RELAXF;               // relaxation factor of the segregated update
  double WSH2D1, WSH2D2;       // wall values of the 2D Jacobian routine for wall shear
  int INDFL;                   // analysis kind of the basic-data card
  int LID2;                    // pointer of ID2
};

// Fluid materials, indexed by material number 1..NMATT.
struct FluMTab {
  int NMATT;
  double DENS[MAXFLUMAT + 1];
  double AMI[MAXFLUMAT + 1];
  double CONDUC[MAXFLUMAT + 1];
  double SPECH[MAXFLUMAT + 1];
};

// Solid material models, indexed by model number 1..50.
struct SolMTab {
  int NMATPAR[MAXSOLMOD + 1];
  int NMATSET[MAXSOLMOD + 1];
  int LMATP[MAXSOLMOD + 1];
};

struct SolMatX {
  int IFIBTAB;
  int IMOD18;
  int IMIX18;
};

// Element groups, indexed 1..300.
struct ElGrp {
  int NGET;
  int NMATSOL;
  int NET[MAXGROUPS + 1];
  int MATMODEL[MAXGROUPS + 1];
  int IGRSPR[MAXGROUPS + 1];
  int LNEL[MAXGROUPS + 1];
};

// Pointers and counts of the solid, muscle, heart and fluid-solid arrays.
struct SolPtr {
  int LGNODE;
  int ICALCIUM, NCALCTF, NCALCTFMX, LCALTAB, LCALNPT;
  double SACT1, SACT2;
  double MYOF1, MYOF2;  // used only by the myofilament routines
  int LSOLV1, LSOLV2, LSOLV3;
  int LIFCNOD, LIFCVEC, NCONN;
  int LSOLRHS, LNODFLG, LSOLEQ;
  int LSOLV4, LSOLV5;
  int NEQS;
  int LNDVEC;
  int ISPARS;
  int ISPUN1, ISPUN2;
  double ESOLID;
  double PRESOFF;
  int IDEBUG;
  int NFIB, IFIBMOD, LFIBDIR;
};

// Prescribed boundary and mesh motion; the numbered parameters are read by the
// motion routines, which give them their roles.
struct MovBnd {
  double MOTD01, MOTD02, MOTD03;
  double MOTD04, MOTD05, MOTD06, MOTD07;
  int MOTI1, MOTI2;
  double MOTD08;
  double MOTD09, MOTD10, MOTD11;
  double MOTD12;
  double MOTR;
  double MOTD14, MOTD15, MOTD16;
  double MOTD17, MOTD18, MOTD19;
  double MOTVOL;
  double MOTC;
  double MOTPER;
  double MOTD23;
  int MOTI3;
  int MOTI4, MOTI5;
  int MOTI6, MOTI7;
  int MOTI8;
  int MOTCODE;
};

// Restart and initial state.
struct RstDat {
  int INITST;
  double TINIT;
  int KSTATE = -1;  // the steps the file's line 1 gives after TINIT, -1 when it gives none
  int KINIT;        // the steps up to TINIT: where a model counting steps goes on
  int NOUTIV, NOUTF, NOUTL;
};

// The heart-wall material (model 16): switches, table sizes and the pointers
// of its curve tables in A, filled by the input phase and read by name.
struct HeartC {
  int INDHEART;     // heart model switch of the main control card
  int ISTRTYPE;     // 1 hysteretic stretch curves (reverse curves read), 2 none
  int NLEVELSTR;    // stretch levels
  int NCURVESTR;    // largest number of curves at one stretch level
  int NPTMAXSTR;    // largest number of points of one stretch curve
  int ISHRTYPE;     // 1 hysteretic shear curves (reverse curves read), 2 none
  int NLEVELSH;     // shear levels
  int NPTMAXSH;     // largest number of points of one shear curve
  int LSTRCURV;     // loading stretch curves (2, NL, NC, NP, 2)
  int LSTRCURVR;    // reverse stretch curves
  int LSTRETCHMAX;  // largest stretch of each level
  int LSTRNPT;      // point counts of the loading stretch curves (2, NL, NC)
  int LSHRCURV;     // loading shear curves (NLS, NCS, NPS, 2)
  int LSHRCURVR;    // reverse shear curves
  int LSHEARMAX;    // largest shear of each level
  int LSHRNPT;      // point counts of the loading shear curves (NLS, NCS)
  int LNCURVLEV;    // curves of each stretch level
  int LSTRNPTR;     // point counts of the reverse stretch curves
  int LSHRNPTR;     // point counts of the reverse shear curves
  int NCOMPONSH;    // shear components: 3 or 6 in 3D
  int LSTRRATIO;    // curve ratios (2, NL, NC, 2)
  int IRATCONV;     // 1: the curve ratios are strain ratios
};

// Options of the heart-wall material.
struct HolzOpt {
  int IPENALTYH;      // 0 none, 1 penalty, -1 and -2 deviatoric forms
  int ICOMPRESH;      // 1 compressible material
  double PENALTYFAH;  // penalty factor
  double POISSONH;    // Poisson ratio (echoed only)
  int MIXHOLZ;        // 0 no, 1 all components, 2 normal strain from incompressibility
  int NPTMAXC;        // points of the compressibility curve
  int LCOMPCURV;      // compressibility curve (2, NPTMAXC)
  int IPOISSON;       // 0 compressibility curve, 1 Poisson ratio
};

// Stress at zero shear of every loading shear curve, (level 1..5, component 1..6).
constexpr int kShearLevelsMax = 5;
constexpr int kShearComponentsMax = 6;
struct Shear0 {
  double S[kShearLevelsMax * kShearComponentsMax];
  double& operator()(int L, int K) { return S[(L - 1) + kShearLevelsMax * (K - 1)]; }
};

struct HeartD {
  double DFIMUSCLE;
  double HWORK[5];
  int IWORK;
  int INORMALH;
  int LNORMH;
  int NCYCLESH, NSTEPLOADH, NSTEPREVH;
  double TIMELOADH, TIMEREVH, TIMETOTH, DTLOADH, DTREVH;
  int IPHASEH;
  int LM16B, LM16A, LM16C, LM16D;
  int INDMOD16;
  int ITAB20[20];
  int ITAB60[60];
};

struct HeartF {
  double TPHASEH;
  int ILREGH;
};

struct MuscWrk {
  int IMOD13;
  double AFIB[3];  // current unit fibre direction of the last nodal-results point
};

// Pressure-volume table of fluid-solid problems and the pressure monitor.
// The step-indexed tables are indexed by step number K (0 unused) and grow
// with the run: the step driver sizes VOLA and VOLB for step K when it
// measures the fluid after the step's wall move.
struct PvTab {
  double PMAX1;              // largest absolute nodal pressure at step 1
  std::vector<double> VOLA;  // fluid volume after the wall move of step K
  std::vector<double> VOLB;  // integral of step K's pressure over that volume
  std::vector<double> CH;    // percentage change of the X extent at step K

  // Grows VOLA and VOLB (with zeros) to hold the entries of step K.
  void hold_step(int K) {
    if (VOLA.size() <= static_cast<size_t>(K)) VOLA.resize(static_cast<size_t>(K) + 1, 0.0);
    if (VOLB.size() <= static_cast<size_t>(K)) VOLB.resize(static_cast<size_t>(K) + 1, 0.0);
  }
};

// State of the array work files: the direct-access store read block by block
// and the node-matching file of the interface transfer.
struct WrkFile {
  int IDIRU;   // channel of the direct-access work file
  int IRECNO;  // number of the last record read
  int IBLOCK;  // current block in the caller's table of first records
  int NITEMS;  // item count of the interface-motion block reads
  int NPWRK;   // nodes of the model kept in the work file
  int IPRTU;   // channel of the WRRL and IWRR prints
  int LRECL;   // record length of the direct-access file in bytes
  int IBSW;    // which stored block the interface-motion reader takes
  int IMATU;   // channel of the node-matching file
  int NMATCH;  // interface nodes of the node-matching file
};

// Words of the Casson viscosity law and of planar routines outside the
// analysis; nothing in the analysis sets the counts, so N stays 0 there.
struct Visc2D {
  int NUMZAD;   // prescribed values
  int N;        // nodes per element of the Casson sums
  int NEQ;      // equation rows
  int IUNIT;    // channel of the Casson trace line
  double AMI;   // Casson viscosity, written by VISCASSON
  int ICASSON;  // 1: evaluate the Casson law at every full-rule point
};

// Constants of the row-wise planar flow-heat family (its Newton matrix and
// element matrix), which nothing in the analysis calls: the caller fills them.
// VE receives the element values of the last element formed.
struct Flu2dCom {
  int NDES;       // element unknowns, 3N + 4; leading dimension of the element matrix
  double VE[36];  // element values u(N), v(N), p(4), T(N)
  int NTABFT;     // time functions of the prescribed values
  double DENS;    // density
  double SPECH;   // specific heat
  double CONDUC;  // conductivity
  double PENALT;  // penalty factor
  double PRESPT;  // point pressure of the shape routine (not read)
  int NSTAC;      // 0 transient (time terms), otherwise steady
  double BETA;    // thermal expansion
  double GX, GY;  // gravity
};

extern CtlGen CTLGEN;
extern CtlOut CTLOUT;
extern CtlSol CTLSOL;
extern CtlBnd CTLBND;
extern int INDCYCLES;
extern SolvCtl SOLVCTL;
extern int ILANG;
extern int INDFOR;
extern Outlet OUTLET;
extern ElCtl ELCTL;
extern FluMTab FLUMTAB;
extern SolMTab SOLMTAB;
extern SolMatX SOLMATX;
extern ElGrp ELGRP;
extern SolPtr SOLPTR;
extern MovBnd MOVBND;
extern RstDat RSTDAT;
extern HeartC HEARTC;
extern HolzOpt HOLZOPT;
extern Shear0 SHEAR0;
extern HeartD HEARTD;
extern HeartF HEARTF;
extern MuscWrk MUSCWRK;
extern WrkFile WRKFILE;
extern PvTab PVTAB;
extern Visc2D VISC2D;
extern Flu2dCom FLU2DCOM;

// The debug trace switch lives in SOLPTR; this is the word every utility reads.
inline int& IDEBUG = SOLPTR.IDEBUG;

// Sets every record back to its start value (all zero): a run starts so, and
// every test that runs a piece of the program starts so. State that lives in
// the libraries above common (element kinematics, the sparse assembler, the
// solid's reference norm) is cleared by the hooks those libraries register.
void reset_records();

// Adds a hook that reset_records() calls after the records; returns true so
// that a library can register from the initialiser of a namespace-scope
// constant of the file that owns the state.
using ResetHook = void (*)();
bool register_reset(ResetHook hook);

}  // namespace zirf
