#include "input/restart_steps.h"

#include <string>

#include "common/card_input.h"
#include "common/records.h"
#include "input/initial_state.h"
#include "solid/solid_step.h"

namespace zirf {

namespace {

// What counts the steps, and what it would not know without them; empty
// when the model counts none.
std::string step_counter(int NETIP) {
  if (NETIP == 2 && MOVBND.MOTCODE == 11)
    return "motion code 11 counts the steps of its cycles from there and would not know where "
           "its wall is";
  if (NETIP == 3 && ELCTL.INDFL == 3 && ELGRP.MATMODEL[1] == 16)
    return "the heart material (MATMODEL 16) counts its steps from there, linear elastic over "
           "the first " +
           std::to_string(kHeartFirstStep - 1) +
           " and iterated from the next, and would not know which its steps are";
  return "";
}

}  // namespace

int initial_state_steps(const double* VREME, int NETIP) {
  if (RSTDAT.INITST != 1) return 0;
  const std::string counter = step_counter(NETIP);
  if (counter.empty()) return 0;
  if (RSTDAT.KSTATE >= 0) return RSTDAT.KSTATE;
  const double t0 = RSTDAT.TINIT;
  // A state at the run's start has made no step.
  if (t0 == 0.0) return 0;
  // The time alone does not give the count: a run that changed its DT before
  // t0 made another number of steps than t0 over any one DT.
  const double DT = VREME[0];
  const std::string kept_DT =
      DT > 0.0 ? value_text(t0 / DT) + " for a run of this deck's first DT = " + value_text(DT) +
                     " alone; "
               : "";
  refuse_at(kInitialStateFile, 1,
            "the initial state at t0 = " + value_text(t0) +
                " gives no step count after its time; " + counter +
                ": line 1 gives t0 and then the steps the run that wrote the state had made by "
                "t0 (" +
                kept_DT + "a run that changed its DT counts its own)");
}

}  // namespace zirf
