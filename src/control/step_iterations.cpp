#include <cmath>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "control/convergence.h"
#include "control/element_reynolds.h"
#include "control/pulsatile_motion.h"
#include "control/split_growth.h"
#include "control/step_run.h"
#include "elements/gauss_rules.h"
#include "elements/split_limit.h"
#include "input/element_cards.h"
#include "input/node_cards.h"
#include "input/pressure_level.h"
#include "solvers/convergence_checks.h"
#include "solvers/pivot_stop.h"
#include "solvers/skyline_nonsym.h"
#include "solvers/skyline_sym.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "solvers/sparse_solver.h"

namespace zirf {

void stop_without_convergence(const StepRun& s) {
  const char* fmt =
      "(/,/,'IT IS ACHIEVED MAXIMUM ',I5,' ITERATIONS WITHOUT MAKING CONVERGENCE !!',/,/)";
  fwrite(s.LIST(), fmt, {s.ip(MAXIT)});
  fwrite(console(), "('IT IS ACHIEVED MAXIMUM ',I5,' ITERATIONS WITHOUT MAKING CONVERGENCE !!')",
         {s.ip(MAXIT)});
  // The likely cause, when the last factorisation met a zero pivot, and what
  // this model can change against it.
  if (SOLPTR.ISPARS != 1) {
    const PivotAdvice advice{extra_node_kind(s.ip(NETIP), s.ip(NDIM)),
                             s.row != nullptr && loop_traits(s.row->loop).sparse,
                             pressure_before_velocity(s.a.ID, s.NP())};
    for (std::ostream* os : {&console(), &chan(s.LIST())}) report_zero_pivot(*os, advice);
  }
  // A closed box whose pressures are all free leaves their level to rounding:
  // the velocities settle and the pressures jump by a constant at every
  // iteration. Where nothing holds the level the velocities need not settle
  // either (the rounding of the singular system reaches them, and a flow in
  // that differs from the flow out leaves no solution at all): that cause
  // comes before the convection's. A model whose level its boundary or a
  // held pressure sets is not sent to hold one.
  bool only_pressures = CTLGEN.METOD == 1 && s.IFLAG[3] != kConverged;
  for (int k = 1; k <= 6; ++k)
    if (k != 4 && s.IFLAG[k - 1] != kConverged) only_pressures = false;
  const PressureLevel free_level =
      CTLGEN.METOD != 1 || ELCTL.INDFL == 2 || ELCTL.INDFL == 3
          ? PressureLevel::NOT_JUDGED
          : pressure_level({s.a.NEL, s.ip(NET), s.ip(NETIP), s.ip(NDIM),
                            split_rows(s.ip(NETIP), s.ip(NDIM)), s.a.CCORD, s.a.ID, s.NP()});
  const char* level = nullptr;
  if (only_pressures && free_level != PressureLevel::HELD)
    level =
        " ONLY THE PRESSURES (DOF KIND 4) DID NOT CONVERGE: THEIR LEVEL IS FREE IF NO VELOCITY "
        "CAN LEAVE THE FLUID; HOLD THE PRESSURE OF ONE NODE";
  else if (free_level == PressureLevel::FREE)
    level =
        " NO PRESSURE IS HELD AND THE VELOCITY ACROSS EVERY BOUNDARY IS GIVEN: THE PRESSURE LEVEL "
        "IS FREE, WHICH LEAVES THE SYSTEM SINGULAR; HOLD THE PRESSURE OF ONE NODE, AND GIVE "
        "VELOCITIES THAT CARRY AS MUCH FLUID OUT AS IN";
  if (level != nullptr)
    for (std::ostream* os : {&console(), &chan(s.LIST())}) fline(*os, {level});
  // A flow whose convection its mesh does not resolve, from the last iterate.
  if (ELCTL.INDFL != 2) {
    const ElementReynolds R = largest_element_reynolds(s.a.GNODE, s.a.CCORD, s.a.NEL, s.ip(NET),
                                                       s.ip(NDIM), s.ip(NETIP), s.NP());
    for (std::ostream* os : {&console(), &chan(s.LIST())}) report_element_reynolds(*os, R);
  }
  stop_run(kStopFailure, "THE ITERATIONS DID NOT CONVERGE WITHIN MAXIT ITERATIONS");
}

namespace {

// A norm that is not a number cannot come back in later iterations, so the run
// stops at once; the iteration limit has not been reached and is not named.
[[noreturn]] void stop_diverged(const StepRun& s) {
  for (std::ostream* os : {&console(), &chan(s.LIST())})
    fwrite(*os,
           "(' THE ITERATION DIVERGED (THE NORM OF THE SOLUTION IS NOT A NUMBER) AT ITERATION ',"
           "I5,' OF STEP ',I6)",
           {s.ITER, s.KOR()});
  stop_run(kStopFailure, "THE ITERATION DIVERGED (A NORM THAT IS NOT A NUMBER)");
}

// Writes the stop's line FORMAT of ITEMS and how the step stands to the
// limit on the console and the listing, then stops the run.
[[noreturn]] void stop_split_step(const StepRun& s, const char* format,
                                  std::initializer_list<FArg> items, const char* status_text) {
  const SplitStepLimit limit =
      split_step_limit(s.a.CCORD, s.a.NEL, s.ip(NET), s.ip(NDIM), s.ip(NETIP), s.a.GNODE, s.a.IDSPL,
                       s.NP(), s.rp(GUSM), s.rp(AMI));
  for (std::ostream* os : {&console(), &chan(s.LIST())}) {
    fwrite(*os, format, items);
    write_split_step_cause(*os, limit, s.DT());
  }
  stop_run(kStopFailure, status_text);
}

// The split-step scheme has no iteration to fail: a step beyond its explicit
// limit, a distorted element or a boundary without a pressure condition runs
// away, growing step after step to values that are not numbers; neither the
// growth nor such values may reach the result files. The stop says how the
// step stands to the limit, which tells the causes apart.
void stop_if_split_step_ran_away(const StepRun& s) {
  const int64_t n = static_cast<int64_t>(s.NP()) * kNodValReals;
  for (int64_t i = 0; i < n; ++i)
    if (!std::isfinite(s.a.GNODE[i]))
      stop_split_step(s, "(' THE SPLIT STEP GAVE VALUES THAT ARE NOT NUMBERS AT STEP ',I6)",
                      {s.KOR()}, "THE SPLIT STEP GAVE VALUES THAT ARE NOT NUMBERS");
  if (const int steps = split_step_growth(s.a.GNODE, s.NP(), s.KOR()); steps > 0)
    stop_split_step(s,
                    "(' THE SPLIT STEP GREW WITHOUT BOUND AT STEP ',I6,': FOR ',I6,' STEPS EACH "
                    "STEP TURNED THE CHANGE OF THE STEP BEFORE BACK AND ENLARGED IT')",
                    {s.KOR(), steps}, "THE SPLIT STEP GREW WITHOUT BOUND");
}

double time_factor() {
  if (CTLGEN.IALFA == 2) return 0.5;
  if (CTLGEN.IALFA == 3) return 0.6666666666666666;
  return 1.0;
}

void solve_sparse(StepRun& s) {
  int NZ = 0;
  sparse_count(NZ);
  sparse_write();
  sparse_kill();
  if (s.NEQ > 0 && NZ > 0) {
    SPSINIT(s.NEQ, NZ);
    SPSREAD(NZ);
    const EquationOwners owners{s.a.ID, s.NP(), sized_dof_kinds(ELCTL.INDFL)};
    SPSFACT(MUMPSID, &owners);
    SPSSOLVE(s.a.RHSX);
    SPSKILL();
  }
}

// A segregated pass solves for the new values of its kind, which UPDRELAX
// blends into the node values. The convergence test then needs the change of
// the pass, not the solution: X becomes the solution minus the values before
// the pass (held in U since its start) and U the blended values, so that
// (1 - RELAXF) X is the change the pass made.
void update_segregated(StepRun& s) {
  STEPDRVARGS& a = s.a;
  LoopLists lists = loop_lists(s);
  store_material(s, lists, call_step_service<StepService::UPDRELAX>(lists.bound()));
  for (int e = 0; e < s.NEQ; ++e) a.RHSX[e] -= a.TT1[e];
  load_iteration_vector(s);
}

void update_node_values(StepRun& s) {
  STEPDRVARGS& a = s.a;
  if (CTLGEN.METOD == 4) {
    update_segregated(s);
  } else {
    for (int e = 0; e < s.NEQ; ++e) a.TT1[e] += s.ALFA * a.RHSX[e];
    if (CTLGEN.METOD == 1) ADDINCR(a.GNODE, a.RHSX, a.ID, s.NP());
  }
}

enum class Next { ITERATE, NEXT_PASS, DONE };

Next decide(StepRun& s) {
  STEPDRVARGS& a = s.a;
  if (CTLGEN.METOD == 1) return coupled_converged(s) ? Next::DONE : Next::ITERATE;
  if (CTLGEN.METOD == 4) {
    // Every pass with equations is tested; one without has nothing to change.
    if (s.NEQ > 0) {
      int& flag = s.PASSFLAG[s.IPASS - 1];
      CONVCHKR(a.TT1, a.RHSX, flag, s.pass_kind(), a.ID, s.ITER, s.NP(), s.rp(EPSTR), kIdWords,
               ELCTL.RELAXF);
      if (flag == kDiverged) stop_diverged(s);
    }
    return s.IPASS == s.NPASS ? Next::DONE : Next::NEXT_PASS;
  }
  if (CTLGEN.METOD == 2) stop_if_split_step_ran_away(s);
  return Next::DONE;
}

}  // namespace

void load_iteration_vector(StepRun& s) {
  STEPDRVARGS& a = s.a;
  for (int i = 1; i <= s.NP(); ++i)
    for (int k = 1; k <= 6; ++k) {
      const int e = IDROW(a.ID, k, i);
      if (e != 0) a.TT1[e - 1] = CURVAL(a.GNODE, k, i);
    }
}

void begin_iteration(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const int NP = s.NP();
  if (s.ITER > s.ip(MAXIT)) stop_without_convergence(s);
  CLEAR(a.NDVEC, NP * s.ip(NETIP));
  if (s.ITER == 0 || SOLVCTL.IKEEPK != 1) {
    CLEAR(a.SKYA, s.NWK);
    if (SOLVCTL.ISYMSK == 0) CLEAR(a.SKYL, s.NWK);
  }
  CLEAR(a.RHSX, s.NEQ);
  CLEAR(a.VNOD3, 3 * NP);
  set_ngauss(s.ip(NETIP), s.ip(NDIM), s.NGAUSS);
  s.IASSEM = 1;
  s.ALFA = time_factor();
  const IterationMotion motion = s.step().iteration;
  if (motion == IterationMotion::PULSFLOW) {
    PULSFLOW(a.GNODE, a.CORD, a.CCORD, a.VMESH, a.ID, s.TIME(), NP, a.NZAD, s.ip(NUMZAD));
  } else if (motion == IterationMotion::MOTION2D) {
    LoopLists lists = loop_lists(s);
    store_material(s, lists, call_step_service<StepService::MOTION2D>(lists.bound()));
  }
}

void assemble_row(StepRun& s, const DispatchRow* row) {
  // A combination no loop serves assembles nothing (the input refuses it).
  if (row == nullptr || !in_set(row->serves, s.ip(NDIM))) return;
  LoopLists lists = loop_lists(s);
  LoopCall& c = lists.bound();
  if (row->fixed_mode) c.METOD = 1;
  store_material(s, lists, call_element_loop(row->loop, c));
}

void solve(StepRun& s) {
  STEPDRVARGS& a = s.a;
  if (SOLPTR.ISPARS == 1) {
    solve_sparse(s);
    return;
  }
  if (s.NEQ <= 0) return;
  // With the keep-matrix switch the factors of iteration 0 serve the pass.
  const bool factorise = s.ITER == 0 || SOLVCTL.IKEEPK != 1;
  // A zero pivot that the factorisation meets is named by its node, among the
  // DOF kinds the numbering gives equations.
  const EquationOwners owners{a.ID, s.NP(), sized_dof_kinds(ELCTL.INDFL)};
  if (SOLVCTL.ISYMSK == 1) {
    if (factorise) SKYLDL(a.SKYA, a.RHSX, a.MAXA, s.NEQ, s.NWK, 1, &owners);
    SKYLDL(a.SKYA, a.RHSX, a.MAXA, s.NEQ, s.NWK, 2);
  } else {
    if (factorise) UACTCL(a.SKYA, a.SKYL, a.RHSX, a.MAXA, s.NEQ, 1, &owners);
    UACTCL(a.SKYA, a.SKYL, a.RHSX, a.MAXA, s.NEQ, 2);
  }
}

void progress(const StepRun& s) {
  std::ostream& con = console();
  fline(con, {"ITER= ", s.ITER});
  if (CTLGEN.METOD == 4) fline(con, {"IPASS= ", s.IPASS});
  fline(con, {"PERIOD= ", s.a.IPER});
  fline(con, {"STEP= ", s.KOR()});
  fline(con, {"TIME= ", s.TIME()});
}

bool coupled_converged(StepRun& s) {
  STEPDRVARGS& a = s.a;
  bool all = true;
  for (int k = 1; k <= 6; ++k) {
    CONVCHK(a.TT1, a.RHSX, s.IFLAG[k - 1], k, a.ID, s.ITER, s.NP(), s.rp(EPSTR), kIdWords);
    if (s.IFLAG[k - 1] != kConverged) all = false;
  }
  for (int k = 1; k <= 6; ++k)
    if (s.IFLAG[k - 1] == kDiverged) stop_diverged(s);
  return all;
}

void iterate_passes(StepRun& s) {
  load_iteration_vector(s);
  s.ITER = 0;
  for (;;) {
    begin_iteration(s);
    assemble_row(s, s.row);
    stop_if_element_inverted(s);
    // The split-step scheme makes the whole step inside its loop.
    if (CTLGEN.METOD != 2) {
      solve(s);
      update_node_values(s);
    }
    progress(s);
    switch (decide(s)) {
      case Next::ITERATE:
        ++s.ITER;
        break;
      case Next::NEXT_PASS:
        ++s.IPASS;
        number_segregated_pass(s);
        load_iteration_vector(s);
        s.ITER = 0;
        break;
      case Next::DONE:
        return;
    }
  }
}

}  // namespace zirf
