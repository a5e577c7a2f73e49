#include "outside/control/step_driver_older.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "control/convergence.h"
#include "control/step_monitor.h"
#include "control/step_run.h"
#include "elements/pressure_passes.h"
#include "output/nodal_tables.h"
#include "output/step_results.h"
#include "outside/control/bc_switch.h"
#include "outside/control/older_dispatch.h"
#include "outside/fluid_planar/pcorr2d.h"
#include "outside/output/gmsh_views.h"
#include "solid/interface_files.h"
#include "solvers/skyline_nonsym.h"

namespace zirf {

namespace {

// The coupled scheme iterates to convergence; every other scheme makes one iteration.
void iterate(StepRun& s, const DispatchRow* row) {
  STEPDRVARGS& a = s.a;
  load_iteration_vector(s);
  // The start-of-step copy that a switched step goes back to.
  JEDNA1(a.TT10, a.TT1, s.NEQ);
  s.ITER = 0;
  for (;;) {
    begin_iteration(s);
    assemble_row(s, row);
    if (CTLGEN.METOD != 2) {
      solve(s);
      for (int e = 0; e < s.NEQ; ++e) a.TT1[e] += s.ALFA * a.RHSX[e];
      if (CTLGEN.METOD == 1) ADDINCR(a.GNODE, a.RHSX, a.ID, s.NP());
    }
    progress(s);
    if (CTLGEN.METOD != 1 || coupled_converged(s)) return;
    ++s.ITER;
  }
}

// The tables of the pressure-correction scheme, kept from step to step of a
// run, and the skyline arrays of its systems: one equation per node or per
// element, which the input's numbering does not size.
struct PcorrState {
  std::vector<int32_t> IPELEQ, MHT, MAXA;
  std::vector<double> PELEM, DIAGM, PCPCOUP, SKYA, SKYL, RHS;
  PCORRTABLES tables{};
};

PcorrState& pcorr_state(StepRun& s) {
  static PcorrState st;
  STEPDRVARGS& a = s.a;
  const int NP = s.NP(), NE = s.ip(NET);
  if (s.KOR() == 1 || st.IPELEQ.size() != static_cast<size_t>(NE) ||
      st.DIAGM.size() != 2 * static_cast<size_t>(NP)) {
    st = PcorrState{};
    // Every element has a pressure of its own.
    st.IPELEQ.resize(NE);
    for (int e = 1; e <= NE; ++e) st.IPELEQ[e - 1] = e;
    st.PELEM.assign(2 * static_cast<size_t>(NE), 0.0);
    st.DIAGM.assign(2 * static_cast<size_t>(NP), 0.0);
    st.PCPCOUP.assign(8 * static_cast<size_t>(NE), 0.0);
    const size_t rows = std::max(NP, NE);
    const int64_t terms = pcorr_matrix_room(a.NEL, NE, NP);
    st.MHT.assign(rows + 1, 0);
    st.MAXA.assign(rows + 1, 0);
    st.RHS.assign(rows, 0.0);
    st.SKYA.assign(terms, 0.0);
    st.SKYL.assign(terms, 0.0);
    st.tables =
        PCORRTABLES{st.IPELEQ.data(), st.PELEM.data(), st.DIAGM.data(),       st.PCPCOUP.data(),
                    st.MHT.data(),    terms,           static_cast<int>(rows)};
  }
  // The momentum systems number each velocity component on its own.
  for (int K = 1; K <= 2; ++K) {
    int neq = 0;
    for (int i = 1; i <= NP; ++i)
      if (IDROW(a.ID, K, i) != 0) IDROW(a.ID, K, i) = ++neq;
  }
  return st;
}

// The older pressure-correction scheme: the loop and the driver share the
// sub-step counter. After sub-steps 1 and 2 the driver solves the velocity
// component of that number, stores and lists it, and calls the loop for the
// next sub-step; sub-step 5 ends the step.
void pressure_correction(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const int NP = s.NP();
  load_iteration_vector(s);
  s.ITER = 0;
  begin_iteration(s);
  PcorrState& st = pcorr_state(s);
  int istep = 0;
  for (;;) {
    LoopLists lists = loop_lists(s);
    lists.a2.SKYA = st.SKYA.data();
    lists.a2.SKYL = st.SKYL.data();
    lists.a2.RHSX = st.RHS.data();
    lists.a2.MAXA = st.MAXA.data();
    pressure_correction_loop()(lists.a2, a.VMESH, lists.a3.IALE, st.tables, istep);
    if (istep == 5) break;
    int neq = 0;
    for (int i = 1; i <= NP; ++i) neq += IDROW(a.ID, istep, i) != 0;
    UACTCL(lists.a2.SKYA, lists.a2.SKYL, lists.a2.RHSX, lists.a2.MAXA, neq, 1);
    UACTCL(lists.a2.SKYA, lists.a2.SKYL, lists.a2.RHSX, lists.a2.MAXA, neq, 2);
    for (int i = 1; i <= NP; ++i) {
      const int k = IDROW(a.ID, istep, i);
      if (k != 0) CURVAL(a.GNODE, istep, i) = lists.a2.RHSX[k - 1];
      fline(s.LIST(), {"GNODE = ", i, CURVAL(a.GNODE, istep, i)});
    }
    ++istep;
  }
  progress(s);
}

// The step is run again with the switched constraints: the velocities of
// kinds 1 and 2 and the iteration vector go back to the start of the step.
void switch_constraints(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const int NP = s.NP();
  // The equations that MAXA and MHT (one more word each) and the iteration
  // vectors TT1 and TT10 were laid out for by the input, one after the other.
  const int held = std::min(a.IPAR[LMHT - 1] - a.IPAR[LMAXA - 1] - 1,
                            (a.IPAR[LTT10 - 1] - a.IPAR[LTT1 - 1]) / 2);
  BCSWITCH(a.GNODE, a.ID, a.NEL, s.ip(NET), NP, s.ip(NDIM), a.IPAR[NEQF - 1], a.IPAR[NWKF - 1],
           a.MHT, a.MAXA, s.LIST(), held);
  for (int i = 1; i <= NP; ++i)
    for (int k = 1; k <= 2; ++k) CURVAL(a.GNODE, k, i) = PREVVAL(a.GNODE, k, i);
  JEDNA1(a.TT1, a.TT10, s.NEQ);
}

void result_files(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const int NDIM_ = s.ip(NDIM), NETIP_ = s.ip(NETIP);
  LoopLists lists = loop_lists(s);
  LoopCall& c = lists.bound();
  if (NETIP_ == 2) store_material(s, lists, call_step_service<StepService::STREAM2D>(c));
  if (SOLVCTL.INDSC == 1) {
    store_material(s, lists, call_step_service<StepService::PRTMOTION>(c));
    return;
  }
  if (NETIP_ == 3 && (NDIM_ == 4 || NDIM_ == 10))
    GMSHOUT(a.GNODE, a.NEL, s.ip(NET), NDIM_, a.CORD, a.VNOD3, s.KOR());
  int chan = kGraphicsChannel;
  STAGP1(a.GNODE, a.HEAD, s.TIME(), s.KOR(), 1, s.NP(), chan, 1, s.ip(NET), a.NEL, a.PRESEL,
         a.CCORD, a.CORD, NDIM_, NETIP_, s.rp(PENALT), s.ip(IDPRIT), a.NDVEC, a.VNOD3, a.ID,
         CTLOUT.INDVTK);
}

void finish_step(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const int NP = s.NP(), NETIP_ = s.ip(NETIP), K = s.KOR();
  {
    LoopLists lists = loop_lists(s);
    LoopCall& c = lists.bound();
    if (NETIP_ == 2) {
      store_material(s, lists, call_step_service<StepService::FORCE2D>(c));
    } else if (NETIP_ == 3 && s.ip(NDIM) == 8) {
      store_material(s, lists, call_step_service<StepService::WFORCE8>(c));
    }
  }
  penalty_pressures(s);
  PRESTAB(a.PRESEL, s.ip(NET), NETIP_, s.LIST(), s.NGAUSS, s.ip(IDPRIT), s.rp(PENALT));
  NODPRS9(a.GNODE, a.INDEL, NP, s.ip(NDIM), s.rp(PENALT), a.PRESEL, s.ip(IDPRIT), a.NEL, s.ip(NET),
          NETIP_);
  NODLIST(a.GNODE, s.LIST(), s.ip(IDPRIT), NP, a.VNOD3, s.ip(IFORM));
  if (CTLOUT.NPRINT != 0 && K % CTLOUT.NPRINT != 0) return;
  result_files(s);
  if (s.rp(PENALT) > 1.0)
    for (int i = 1; i <= NP; ++i) CURVAL(a.GNODE, 4, i) = 0.0;
  if (WRKFILE.NMATCH >= 1) {
    int top = a.LTOP;
    WRZFLUID(a.NDVEC, NP, NETIP_, top, a.NTOT, s.LIST());
  }
}

}  // namespace

std::string older_driver_refusal(const DispatchKey& k) {
  if (k.INDFL == 0)
    return refusal_text(
        k,
        "the older step driver numbers flow with heat transfer (INDFL 0) itself, from codes "
        "no node card carries");
  if (k.NETIP == 3 && k.METOD == 4)
    return refusal_text(k,
                        "the older step driver's METOD 4 is the planar pressure-correction scheme");
  const OlderRow* row = older_dispatch_row(k.NETIP, k.NDIM, k.METOD, k.PENALT, k.IALE);
  if (row == nullptr) return loop_refusal(k, nullptr);
  if (std::string why = loop_refusal(k, older_traits(*row), row->row.serves); !why.empty())
    return why;
  return form_refusal(k, row->row.loop);
}

void STEPDRVO(STEPDRVARGS& a) {
  StepRun s{a, a.IPAR, a.RPAR};
  const DispatchKey key =
      dispatch_key(s.ip(NETIP), s.ip(NDIM), s.rp(PENALT), s.ip(IPENAL), s.ip(NSTAC));
  if (const std::string why = older_driver_refusal(key); !why.empty()) {
    console() << why << std::flush;
    chan(s.LIST()) << why;
    stop_run(kStopInput);
  }
  s.NPASS = 1;
  begin_step(s, false);
  s.IPASS = 1;
  s.NEQ = s.ip(NEQF);
  s.NWK = s.ip(NWKF);
  const OlderRow* row = older_dispatch_row(key.NETIP, key.NDIM, key.METOD, key.PENALT, key.IALE);
  if (row->pressure_correction) pressure_correction(s);
  else iterate(s, &row->row);
  if (CTLBND.IBOUND == 1 && a.REPEAT == 1) {
    switch_constraints(s);
    return;
  }
  finish_step(s);
}

}  // namespace zirf
