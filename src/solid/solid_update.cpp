/*
 * Carries one solid step's equilibrium iterations: SOLUPD folds a solution into the velocities and
 * rebuilds the translations, SOLCONV judges the solution's size, and PRTSOLDISP lists both arrays.
 * The convergence test keeps its yardstick in REFNORM between calls, so iteration 0 of a step must
 * pass through SOLCONV before any later iteration does.
 */
#include "solid/solid_update.h"

#include <cmath>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

double REFNORM = 0.0;

namespace {
[[maybe_unused]] const bool kReset = register_reset([] { REFNORM = 0.0; });
}  // namespace

void SOLUPD(double* TRANS, const double* TRANS0, double* VELOS, const int32_t* ISOLF,
            const int32_t* IDS, const double* X, int /*NEQS*/, double DT, int NP) {
  for (int I = 1; I <= NP; ++I) {
    if (ISOLF[I - 1] == 0) continue;
    for (int k = 0; k < 3; ++k) {
      // Zero-based word of component k of node I, in 64 bits so that 3 * NP may exceed the int
      // range; node 2 with k = 1 gives word 4.
      const int64_t w = 3 * int64_t{I - 1} + k;
      const int q = IDS[w];
      if (q <= 0) continue;
      VELOS[w] += X[q - 1];
      // Rebuilt from TRANS0 instead of incremented, so repeated iterations do not count the same
      // velocity twice: with TRANS0 1 and DT 0.5, velocities 2 and then 3 give 2 and then 2.5.
      TRANS[w] = VELOS[w] * DT + TRANS0[w];
    }
  }
}

void SOLCONV(const double* USOL, const double* X, int& CONV, int ITER, double EPSTR, int IUNIT,
             int /*NDOF*/, int KKORAK, int NEQS) {
  auto both = [IUNIT](const char* format, std::initializer_list<FArg> items) {
    fwrite(console(), format, items);
    fwrite(IUNIT, format, items);
  };
  if (ITER == 0) {
    REFNORM = std::sqrt(DOTPR(USOL, USOL, NEQS));
    CONV = std::isnan(REFNORM) ? kSolidDiverged : kSolidNotConverged;
    both("(/10X,'STEP   ITER',2X,'DOF',3X,'UNBAL NORM',5X,'NORM ',3X,' UNBAL NORM/NORM')", {});
    both("(8X,I6,I7,1X,'VTOT ',1PD12.4,1PD12.4,3X,1PD12.4)", {KKORAK, 0, REFNORM, REFNORM, 1.0});
    return;
  }
  const double NORM = std::sqrt(DOTPR(X, X, NEQS));
  double ratio = 0.0;
  // Tested first because a NaN fails every comparison: a NaN NORM with a tiny REFNORM would
  // otherwise count as converged, and a NaN REFNORM merely as not converged.
  if (std::isnan(NORM) || std::isnan(REFNORM)) {
    CONV = kSolidDiverged;
    ratio = NORM / REFNORM;
  } else if (REFNORM < 1.0E-10) {
    // The ratio stays 0 here, which avoids dividing by a reference that may be zero.
    CONV = kSolidConverged;
  } else {
    ratio = NORM / REFNORM;
    const bool small = REFNORM <= 1.0E-6 && NORM <= 1.0E-6;
    CONV = small || NORM <= EPSTR * REFNORM ? kSolidConverged : kSolidNotConverged;
  }
  both("(14X,I7,1X,'VTOT ',1PD12.4,1PD12.4,3X,1PD12.4)", {ITER, NORM, REFNORM, ratio});
}

void PRTSOLDISP(const double* TRANS, const double* VELOS, const int32_t* ISOLF, int NP, int KKORAK,
                int NDOF, double TIME, int IUNIT) {
  fwrite(IUNIT,
         "(/' DISPLACEMENTS OF SOLID: STEP, TIME =',I7,3X,D12.4/'NODE',21X,'TRANSLATIONS',29X,"
         "'VELOCITIES')",
         {KKORAK, TIME});
  for (int I = 1; I <= NP; ++I) {
    if (ISOLF[I - 1] == 0) continue;
    // Both arrays advance NDOF words per node while three are printed, so NDOF must be at least 3.
    const double* t = TRANS + int64_t{NDOF} * (I - 1);
    const double* v = VELOS + int64_t{NDOF} * (I - 1);
    fwrite(IUNIT, "(I7,5X,3(1PD12.4),5X,3(1PD12.4))", {I, t[0], t[1], t[2], v[0], v[1], v[2]});
  }
}

}  // namespace zirf
