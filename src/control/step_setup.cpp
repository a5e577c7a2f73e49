#include "control/step_setup.h"

#include <algorithm>
#include <string>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/memory_limits.h"
#include "common/parameter_slots.h"
#include "common/records.h"
#include "common/work_array.h"
#include "control/step_driver.h"
#include "control/step_room.h"
#include "solvers/run_memory_estimate.h"

namespace zirf {

namespace {

// The memory the whole run is estimated to need, once the first step knows
// the model's: its work array of NEED words and, on the sparse solver, the
// flow system, whose terms are bounded from its equations and nodes until it
// is assembled.
void expect_run_of_model(const int32_t* IPAR, int64_t need) {
  int64_t equations = 0, terms = 0;
  if (SOLPTR.ISPARS == 1) {
    equations = IPAR[NEQF - 1];
    terms = terms_bound(equations, IPAR[NPT - 1]);
  }
  const double heap = input_heap_bytes(IPAR[NPT - 1], IPAR[NET - 1]);
  expect_model(work_array_limit_mb(need, heap), mapped_megabytes(), equations, terms);
}

// The layout; with `fresh` also the memory report of step 1 and the clearing.
StepLayout lay_out(int32_t* IPAR, int LMAX, int KOR, bool fresh) {
  const int64_t NP = IPAR[NPT - 1];
  const int NTOTW = IPAR[NTOT - 1];
  const int LIST = IPAR[IIZLAZ - 1];
  StepLayout s{};
  int top = LMAX;
  Reserver r(top, NTOTW, LIST);

  s.LVMESH = r.reals(3 * NP);
  s.LCORDST = r.reals(3 * NP);
  s.LPRESEL = r.reals(static_cast<int64_t>(IPAR[NET - 1]) * IPAR[IDPRIT - 1]);
  // Items 1 to 3 carry their values on to the next step.
  const int clear_from = KOR == 1 ? LMAX : top;

  if (CTLGEN.METOD == 2) {
    s.LAMASS = r.reals(NP);
    s.LVSPL = r.reals(3 * NP);
  } else if (CTLGEN.IALE == 2) {
    s.LVALE1 = r.reals(3 * NP);
    s.LVALE2 = r.reals(3 * NP);
  }
  s.LSKE = r.reals(static_cast<int64_t>(IPAR[NDES - 1]) * IPAR[NDES - 1]);
  s.LVNOD3 = r.reals(3 * NP);
  if (ELCTL.INDFL == 3) {
    // The solid equations and their skyline layout; the solid and mesh
    // systems have at most 3 NP equations. They lie below the flow system,
    // whose place the solid step and the mesh motion take.
    s.LISOL1 = r.ints(3 * NP);
    s.LISOL2 = r.ints(3 * NP + 1);
    s.LISOL3 = r.ints(3 * NP + 1);
  }
  if (SOLPTR.ISPARS == 1) IPAR[NWKF - 1] = 1;
  s.NWK = IPAR[NWKF - 1];
  // The flow system comes last: after the iterations its place is free.
  const int reached = fresh ? check_step_room(IPAR, top, s.NWK, NTOTW, LIST, KOR) : 0;
  s.LSKYA = r.reals(s.NWK);
  if (SOLVCTL.ISYMSK == 0) s.LSKYL = r.reals(s.NWK);
  s.LRHSX = r.reals(IPAR[NEQF - 1]);
  if (fresh) {
    // What the step needs: its layout, or the passes after the iterations
    // when they reach further. Under a memory limit the array keeps that
    // (the margin holds the one word reserved below) and the rest is the
    // solver's.
    const int need = std::max(top, reached);
    if (KOR == 1) {
      keep_work_array_for(need, IPAR[NTOT - 1], LIST);
      expect_run_of_model(IPAR, need);
    }
    MEMREP(need, IPAR[NTOT - 1], LIST, KOR, s.NWK);
    if (SOLVCTL.IKEEPK != 1) CLEAR4(A.ints(clear_from), top - clear_from + 1);
  }
  s.LONEW = r.reals(1);
  s.LTOP = top;
  return s;
}

}  // namespace

StepLayout layout_step(int32_t* IPAR, int LMAX, int KOR) { return lay_out(IPAR, LMAX, KOR, true); }

StepLayout step_layout_words(int32_t* IPAR, int LMAX) { return lay_out(IPAR, LMAX, 2, false); }

namespace {

double* reals_at(int L) { return L == 0 ? nullptr : A.reals(L); }
int32_t* ints_at(int L) { return L == 0 ? nullptr : A.ints(L); }

}  // namespace

double initial_state_time() { return RSTDAT.INITST == 1 ? RSTDAT.TINIT : 0.0; }

double STEPSET(int LAHEAD, int IPER, int LMAX, double TIME, double DT, int KOR) {
  int32_t* IPAR = A.ints(A.word(LAHEAD + 2));
  double* RPAR = A.reals(A.word(LAHEAD + 3));
  std::string HEAD(130, ' ');
  ITOHEAD(A.ints(LAHEAD + 4), HEAD);

  // The driver runs the step at the clock plus the initial-state offset.
  const double offset = initial_state_time();
  const double ran_at = RSTDAT.INITST == 1 ? TIME + offset : TIME;
  double left = ran_at;
  const int runs = CTLBND.IBOUND == 1 ? 2 : 1;
  for (int run = 1; run <= runs; ++run) {
    IPAR[KKORAK - 1] = KOR;
    const StepLayout s = layout_step(IPAR, LMAX, KOR);
    auto pr = [&](int slot) { return A.reals(IPAR[slot - 1]); };
    auto pi = [&](int slot) { return A.ints(IPAR[slot - 1]); };
    STEPDRVARGS a{.HEAD = HEAD,
                  .IPAR = IPAR,
                  .RPAR = RPAR,
                  .NTABF = pi(LNTABF),
                  .ID = pi(LID),
                  .CORD = pr(LCORD),
                  .NEL = pi(LNEL),
                  .NZAD = pi(LNZAD),
                  .ZADVR = pr(LZADVR),
                  .TABF = pr(LTABF),
                  .ITFMAX = pi(LITFMA),
                  .NGPSIL = pi(LNGPSI),
                  .MAXA = pi(LMAXA),
                  .MHT = pi(LMHT),
                  .TT1 = pr(LTT1),
                  .TT10 = pr(LTT10),
                  .CCORD = pr(LCCORD),
                  .INDEL = pi(LINDEL),
                  .NDVEC = pr(LNDVEC),
                  .GNODE = pr(LGNODE),
                  .SKE = reals_at(s.LSKE),
                  .VNOD3 = reals_at(s.LVNOD3),
                  .PRESEL = reals_at(s.LPRESEL),
                  .SKYA = reals_at(s.LSKYA),
                  .SKYL = reals_at(s.LSKYL),
                  .RHSX = reals_at(s.LRHSX),
                  .IPER = IPER,
                  .DT = DT,
                  .TIME = ran_at,
                  .LTOP = s.LTOP,
                  .LFREE = s.LSKYA,
                  .NTOT = IPAR[NTOT - 1],
                  .AMASS = reals_at(s.LAMASS),
                  .VMESH = reals_at(s.LVMESH),
                  .VSPL = reals_at(s.LVSPL),
                  .IDSPL = pi(LIDSPL),
                  .VALE1 = reals_at(s.LVALE1),
                  .CORDST = reals_at(s.LCORDST),
                  .VALE2 = reals_at(s.LVALE2),
                  .ID2 = ints_at(ELCTL.LID2),
                  .ISOL1 = ints_at(s.LISOL1),
                  .ISOL2 = ints_at(s.LISOL2),
                  .ISOL3 = ints_at(s.LISOL3),
                  .ONEW = reals_at(s.LONEW),
                  .REPEAT = run < runs ? 1 : 0};
    step_driver()(a);
    left = a.TIME;
  }
  // A full disk stops the run at the step that met it, not at its end.
  check_written_files();
  // When the step left its time as it was, the clock goes on unchanged (bit
  // for bit).
  return left == ran_at ? TIME : left - offset;
}

}  // namespace zirf
