#include "solvers/pivot_stop.h"

#include <cmath>
#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/run_stop.h"

namespace zirf {

void stop_at_pivot(int equation, double pivot, const EquationOwners* owners) {
  int node = 0, kind = 0;
  if (owners != nullptr && owners->ID != nullptr)
    for (int n = 1; n <= owners->NP && node == 0; ++n)
      for (int k = 1; k <= kIdWords; ++k)
        if (IDROW(owners->ID, k, n) == equation) {
          node = n;
          kind = k;
          break;
        }
  const bool zero = std::isfinite(pivot);
  for (std::ostream* os : {&console(), &chan(kListingChannel)}) {
    fwrite(*os, "(' *** THE SKYLINE SOLVER MET A ',A,' IN EQUATION ',I9,' (PIVOT ',1PE12.4,')')",
           {zero ? "ZERO PIVOT" : "PIVOT THAT IS NOT A NUMBER", equation, pivot});
    if (node != 0)
      fwrite(*os, "(' EQUATION ',I9,' IS DOF KIND ',I2,' OF NODE ',I9)", {equation, kind, node});
    if (zero)
      fwrite(*os,
             "(' THE SKYLINE SOLVERS DO NOT PIVOT: NUMBER EVERY PRESSURE EQUATION AFTER THE',"
             "' VELOCITY EQUATIONS IT COUPLES TO (MBAND 1, OR CENTRE AND BUBBLE NODES AFTER',"
             "' THE OTHERS), OR USE THE SPARSE SOLVER (ISPARS 1)')");
    else
      fwrite(*os,
             "(' THE MATRIX HOLDS TERMS THAT ARE NOT NUMBERS: A DEGENERATE ELEMENT OR VALUES',"
             "' THAT RAN AWAY')");
  }
  stop_run(kStopFailure);
}

}  // namespace zirf
