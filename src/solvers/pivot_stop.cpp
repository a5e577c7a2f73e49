/*
 * Remembers the first zero pivot of a factorisation in LASTPIVOT and later turns it into advice. A
 * factorisation clears the record, then notes pivots as it meets them; the report reads what is
 * left. The caller supplies the advice flags, one of which pressure_before_velocity can derive
 * from the numbering.
 */
#include "solvers/pivot_stop.h"

#include <algorithm>
#include <string>

#include "common/fortran_format.h"
#include "common/node_rows.h"

namespace zirf {

void clear_zero_pivot() { LASTPIVOT = ZeroPivot{}; }

ZeroPivot equation_owner(int equation, const EquationOwners& owners) {
  // A plain search through the rows, where the first match wins; null owners or an unlisted
  // equation give node 0, which makes the report leave out node and kind.
  if (owners.ID != nullptr)
    for (int n = 1; n <= owners.NP; ++n)
      for (int k = 1; k <= owners.KINDS; ++k)
        if (IDROW(owners.ID, k, n) == equation) return ZeroPivot{equation, n, k};
  return ZeroPivot{equation, 0, 0};
}

void note_zero_pivot(int equation, const EquationOwners* owners) {
  // Equation 0 marks an empty record, so after equation 12 a later 40 is ignored, and its owner is
  // not searched for.
  if (LASTPIVOT.equation != 0) return;
  LASTPIVOT = owners == nullptr ? ZeroPivot{equation, 0, 0} : equation_owner(equation, *owners);
}

bool pressure_before_velocity(const int32_t* ID, int NP) {
  int first_pressure = 0, last_velocity = 0;
  for (int n = 1; n <= NP; ++n) {
    const int p = IDROW(ID, 4, n);
    if (p > 0 && (first_pressure == 0 || p < first_pressure)) first_pressure = p;
    for (int k = 1; k <= 3; ++k) last_velocity = std::max(last_velocity, IDROW(ID, k, n));
  }
  // Compares the lowest pressure equation with the highest velocity equation of the whole mesh,
  // coupled or not: pressures 5 and 20 with velocities up to 9 give true. Numbers of 0 or less do
  // not count.
  return first_pressure != 0 && first_pressure < last_velocity;
}

void report_zero_pivot(std::ostream& os, const PivotAdvice& advice) {
  const ZeroPivot& z = LASTPIVOT;
  if (z.equation == 0) return;
  if (z.node != 0)
    fwrite(
        os,
        "(' THE SKYLINE SOLVER MET A ZERO PIVOT IN EQUATION ',I9,', DOF KIND ',I2,' OF NODE ',I9)",
        {z.equation, z.kind, z.node});
  else fwrite(os, "(' THE SKYLINE SOLVER MET A ZERO PIVOT IN EQUATION ',I9)", {z.equation});
  if (!advice.PRESSURE_FIRST) {
    if (advice.SPARSE)
      fwrite(os, "(' THE SKYLINE SOLVERS DO NOT PIVOT: USE THE SPARSE SOLVER (ISPARS 1)')", {});
    return;
  }
  // Goes inside the parentheses after MBAND 1, so "CENTRE NODES" reads "(MBAND 1, OR CENTRE NODES
  // AFTER THE OTHERS)".
  const std::string extra = advice.EXTRA_NODES.empty()
                                ? ""
                                : ", OR " + std::string(advice.EXTRA_NODES) + " AFTER THE OTHERS";
  fwrite(os,
         "(' THE SKYLINE SOLVERS DO NOT PIVOT: NUMBER EVERY PRESSURE EQUATION AFTER THE',"
         "' VELOCITY EQUATIONS IT COUPLES TO (MBAND 1',A,')',A)",
         {extra, advice.SPARSE ? ", OR USE THE SPARSE SOLVER (ISPARS 1)" : ""});
}

}  // namespace zirf
