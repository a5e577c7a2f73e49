#include "input/restart_steps.h"

#include <cmath>
#include <string>

#include "common/card_input.h"
#include "common/fortran_format.h"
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
  const double t0 = RSTDAT.TINIT, DT = VREME[0], n = t0 / DT;
  const double k = std::round(n);
  // The run's clock, a sum of DT, and a time written out to fewer digits stay
  // within a thousandth of a step of the step they name.
  const bool whole = std::isfinite(n) && std::abs(n - k) <= 1.0E-3;
  // The step counter is an int: room is left for the restart's steps.
  if (whole && k >= 0.0 && k <= 1.0E9) return static_cast<int>(k);
  const char* why = !whole    ? "not a whole number of steps from the run's start"
                    : k < 0.0 ? "which lies before the run's start"
                              : "more steps than the run counts (1E9)";
  refuse_at(kInitialStateFile, 1,
            fformat("('the time t0 =',1PE16.8,' of the initial state is',E16.8,' steps of the "
                    "first period''s DT =',E12.4,', ',A,'; ',A,': give t0 as the run that wrote "
                    "the state reached it (a multiple of DT, 0 or more)')",
                    {t0, n, DT, std::string(why), counter}));
}

}  // namespace zirf
