/*
 * Runs one solid step from node classification to the moved coordinates. SOLIDSTEP marks the
 * nodes, turns the solid codes into equation numbers, picks an element loop, reserves the system
 * and then assembles and solves: once for the linear model, repeatedly for model 16 until SOLCONV
 * reports convergence. IDSW links the stages, since assembly, solve and update work from the
 * numbers written at the start. solid_step_top repeats just the numbering to find the room the
 * system takes.
 */
#include "solid/solid_step.h"

#include <vector>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "solid/calcium_activation.h"
#include "solid/elastic_elements.h"
#include "solid/heart_elements.h"
#include "solid/solid_loops.h"
#include "solid/solid_system.h"
#include "solid/solid_update.h"

namespace zirf {

namespace {

struct SolidLoopRow {
  int MODEL;
  int NETIP;  // 0: any
  int NDIMS;
  SolidLoop loop;
};

constexpr SolidLoopRow kSolidLoops[] = {
    {1, 3, 8, SOLHEX8}, {1, 3, 9, SOLHEX8},   {1, 3, 4, SOLTET},
    {1, 3, 5, SOLTET},  {16, 0, 4, HOLZTET4}, {16, 0, 8, HOLZHEX8},
};

constexpr int kMaxRegisteredNdims = 21;
SolidLoop registered[2][kMaxRegisteredNdims + 1] = {};

// Gives nullptr for a model or node count without a place, so a lookup falls through to the table
// and a registration has no effect.
SolidLoop* registered_slot(int MODEL, int NDIMS) {
  if ((MODEL != 1 && MODEL != 16) || NDIMS < 0 || NDIMS > kMaxRegisteredNdims) return nullptr;
  return &registered[MODEL == 16 ? 1 : 0][NDIMS];
}

double* reals_or_null(int L) { return L > 0 ? A.reals(L) : nullptr; }
int32_t* ints_or_null(int L) { return L > 0 ? A.ints(L) : nullptr; }

// The solid codes (ID2 words 6-8) into IDSW.
void solid_codes(const int32_t* ID2, int32_t* IDSW, int NP) {
  for (int I = 1; I <= NP; ++I)
    for (int k = 1; k <= 3; ++k) IDSW[3 * int64_t{I - 1} + (k - 1)] = IDROW(ID2, 5 + k, I);
}

// Node kinds in ID2 word 11 and the solid codes into IDSW; only the first
// NDIMS node words of a row count.
void classify_nodes(const SOLIDSTEPARGS& a) {
  for (int I = 1; I <= a.NP; ++I) IDROW(a.ID2, 11, I) = kSolidOnlyNode;
  solid_codes(a.ID2, a.IDSW, a.NP);
  const int64_t NROW = a.NDIM + 1;
  // Fluid elements must go first, as the solid pass only turns fluid nodes into interface nodes. A
  // node of one fluid and two solid elements goes from 1 to 0, then to 2, and stays there.
  for (int domain : {1, 2})
    for (int e = 1; e <= a.NET; ++e) {
      const int32_t* row = a.NEL + NROW * (e - 1);
      if (row[a.NDIM] != domain) continue;
      for (int n = 0; n < a.NDIMS; ++n) {
        if (row[n] <= 0) continue;
        int32_t& kind = IDROW(a.ID2, 11, row[n]);
        if (domain == 1) kind = kFluidNode;
        else if (kind == kFluidNode) kind = kInterfaceNode;
      }
    }
}

// Numbers in place: a code of 0 is a free unknown and gets the next number, any other code becomes
// 0. Codes 0, 1, 0 turn into 1, 0, 2. A second pass over the result would swap free and fixed, so
// the codes must be copied in afresh first.
int number_solid_unknowns(int32_t* IDSW, int NP) {
  int NEQS = 0;
  for (int64_t w = 0; w < 3 * int64_t{NP}; ++w) IDSW[w] = IDSW[w] == 0 ? ++NEQS : 0;
  return NEQS;
}

[[noreturn]] void stop_iterations(int IIZLAZ, int KKORAK, int MAXIT) {
  fwrite(IIZLAZ,
         "(/,/,' MAX NUMBER OF ITERATIONS FOR SOILD THETRA MODEL IS',' REACHED - STOP'/"
         "' STEP NUMBER............... ',I5/' MAX NUMBER OF ITERATIONS...',I5)",
         {KKORAK, MAXIT});
  stop_run(kStopFailure);
}

[[noreturn]] void stop_without_loop(int IIZLAZ, int MODEL, int NETIP, int NDIMS) {
  const char* format =
      "(' NO SOLID ELEMENT LOOP FOR MATERIAL MODEL',I4,' WITH NETIP=',I3,' AND',I3,"
      "' NODES PER SOLID ELEMENT - STOP')";
  fwrite(console(), format, {MODEL, NETIP, NDIMS});
  fwrite(IIZLAZ, format, {MODEL, NETIP, NDIMS});
  stop_run(kStopFailure);
}

}  // namespace

SolidLoop solid_loop(int MODEL, int NETIP, int NDIMS) {
  // A registered loop wins whatever NETIP is; the table is searched only when the slot is empty or
  // absent.
  if (SolidLoop* slot = registered_slot(MODEL, NDIMS); slot != nullptr && *slot != nullptr)
    return *slot;
  for (const SolidLoopRow& r : kSolidLoops)
    if (r.MODEL == MODEL && (r.NETIP == 0 || r.NETIP == NETIP) && r.NDIMS == NDIMS) return r.loop;
  return nullptr;
}

void register_solid_loop(int MODEL, int NDIMS, SolidLoop LOOP) {
  if (SolidLoop* slot = registered_slot(MODEL, NDIMS)) *slot = LOOP;
}

void clear_registered_solid_loops() {
  for (auto& models : registered)
    for (SolidLoop& l : models) l = nullptr;
}

void SOLIDSTEP(const SOLIDSTEPARGS& a) {
  classify_nodes(a);
  const int NEQS = number_solid_unknowns(a.IDSW, a.NP);
  // Runs before the return below, so the activation is computed even when no solid unknown is
  // free.
  if (SOLPTR.ICALCIUM == 1)
    CALCACT(A.reals(SOLMTAB.LMATP[13]), A.reals(SOLPTR.LCALTAB), A.ints(SOLPTR.LCALNPT), a.TIME,
            SOLMTAB.NMATPAR[13], SOLMTAB.NMATSET[13], SOLPTR.NCALCTF, a.IIZLAZ);
  if (NEQS == 0) return;

  const int MATMODEL = ELGRP.MATMODEL[1];
  // A material number outside 0 to MAXSOLMOD falls back to entry 0 for the table lookups below.
  const int m = MATMODEL >= 0 && MATMODEL <= MAXSOLMOD ? MATMODEL : 0;
  // With KSTART 3, step 2 counts as 5 and takes the heart loops. Earlier steps use MODEL 1, though
  // m still selects the parameters of material 16.
  const int MODEL = MATMODEL == 16 && a.KKORAK + a.KSTART >= kHeartFirstStep ? 16 : 1;
  const SolidLoop loop = solid_loop(MODEL, a.NETIP, a.NDIMS);
  if (loop == nullptr) stop_without_loop(a.IIZLAZ, MODEL, a.NETIP, a.NDIMS);

  // The system lies above the top and is given back on return.
  int top = a.LMAX;
  const auto [SK, RHS, NWK] = reserve_symmetric_system(top, a.NTOT, a.IIZLAZ, a.MAXA, a.MHT, a.IDSW,
                                                       a.NEL, a.NET, a.NDIM, NEQS, a.ISPARS);
  double* USOL = reals_or_null(SOLPTR.LSOLRHS);
  // Cleared once ahead of the iterations, because each one adds its correction to the step sum.
  if (MATMODEL != 1) CLEAR(USOL, NEQS);

  SOLIDLOOPARGS la{.GNODE = a.GNODE,
                   .ID2 = a.ID2,
                   .IDS = a.IDSW,
                   .CORD = a.CORD,
                   .CCORD = a.CCORD,
                   .NEL = a.NEL,
                   .MAXA = a.MAXA,
                   .SK = SK,
                   .RHS = RHS,
                   .NDVEC = a.NDVEC,
                   .PARAMS = reals_or_null(SOLMTAB.LMATP[m]),
                   .TRANS = reals_or_null(SOLPTR.LSOLV1),
                   .VELOS = reals_or_null(SOLPTR.LSOLV2),
                   .TRANS0 = reals_or_null(SOLPTR.LSOLV3),
                   .SOLV5 = reals_or_null(SOLPTR.LSOLV5),
                   .FIBDIR = SOLPTR.IFIBMOD == 2 ? reals_or_null(SOLPTR.LFIBDIR) : nullptr,
                   .NORMALS = HEARTD.INORMALH == 1 ? reals_or_null(HEARTD.LNORMH) : nullptr,
                   .HLIST1 = HEARTD.INDMOD16 == 1 ? ints_or_null(HEARTD.LM16A) : nullptr,
                   .HLIST2 = HEARTD.INDMOD16 == 1 ? ints_or_null(HEARTD.LM16C) : nullptr,
                   .MODEL = MODEL,
                   .NMATPAR = SOLMTAB.NMATPAR[m],
                   .NMATSET = SOLMTAB.NMATSET[m],
                   .NFIB = SOLPTR.NFIB,
                   .NP = a.NP,
                   .NET = a.NET,
                   .NDIMS = a.NDIMS,
                   .MHT = a.MHT,
                   .NEQS = NEQS,
                   .NWK = NWK,
                   .NETIP = a.NETIP,
                   .FTIME = a.FTIME,
                   .NDIM = a.NDIM,
                   .IIZLAZ = a.IIZLAZ,
                   .KKORAK = a.KKORAK,
                   .EPSTR = a.EPSTR,
                   .MAXIT = a.MAXIT,
                   .TIME = a.TIME,
                   .DT = a.DT,
                   .IFIBMOD = SOLPTR.IFIBMOD,
                   .ISPARS = a.ISPARS,
                   .ITER = 0};
  for (int ITER = 0;; ++ITER) {
    // The previous solve left its solution in RHS, so the load has to be built from zero again.
    CLEAR(RHS, NEQS);
    la.ITER = ITER;
    loop(la);
    // SOLSOLVE adds to CCORD, so free components go back to CORD first; otherwise the
    // displacements of earlier steps would pile up. Fixed components keep their values.
    if (MODEL == 1) {
      for (int64_t w = 0; w < 3 * int64_t{a.NP}; ++w)
        if (a.IDSW[w] != 0) a.CCORD[w] = a.CORD[w];
    }
    SOLSOLVE(a.ID2, a.IDSW, a.CCORD, a.MAXA, SK, RHS, a.NP, NEQS, NWK, a.NDVEC, a.NETIP, a.ISPARS);
    if (MODEL == 1) return;

    VECADD(USOL, USOL, RHS, NEQS);
    const int32_t* ISOLF = A.ints(SOLPTR.LNODFLG);
    SOLUPD(la.TRANS, la.TRANS0, la.VELOS, ISOLF, a.IDSW, RHS, NEQS, a.DT, a.NP);
    // The solve added the velocity increment; the solid stands at its translations.
    for (int64_t w = 0; w < 3 * int64_t{a.NP}; ++w)
      if (a.IDSW[w] != 0) a.CCORD[w] = a.CORD[w] + la.TRANS[w];
    int CONV = kSolidNotConverged;
    SOLCONV(USOL, RHS, CONV, ITER, a.EPSTR, a.IIZLAZ, 3, a.KKORAK, NEQS);
    if (CONV == kSolidDiverged) stop_iterations(a.IIZLAZ, a.KKORAK, a.MAXIT);
    if (CONV == kSolidConverged) break;
    // With MAXIT 10 the last permitted pass is ITER 10, the eleventh, and it stops the run only if
    // it has not converged.
    if (ITER + 1 > a.MAXIT) stop_iterations(a.IIZLAZ, a.KKORAK, a.MAXIT);
  }
  // Reached only by model 16 after convergence, since the linear model has already returned.
  PRTSOLDISP(la.TRANS, la.VELOS, A.ints(SOLPTR.LNODFLG), a.NP, a.KKORAK, 3, a.TIME, a.IIZLAZ);
}

int64_t solid_step_top(int64_t TOP, const int32_t* ID2, const int32_t* NEL, int NP, int NET,
                       int NDIM, int ISPARS, int& NWK) {
  NWK = 0;
  // A local copy takes the numbering, and the helpers shared with SOLIDSTEP keep the count equal
  // to the one found there.
  std::vector<int32_t> IDSW(3 * static_cast<size_t>(NP));
  solid_codes(ID2, IDSW.data(), NP);
  const int NEQS = number_solid_unknowns(IDSW.data(), NP);
  if (NEQS == 0) return TOP;
  return symmetric_system_top(TOP, IDSW.data(), NEL, NET, NDIM, NEQS, ISPARS, NWK);
}

}  // namespace zirf
