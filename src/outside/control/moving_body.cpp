/*
 * Moves a circular body by rewriting the ID words in place: nodes in the scanned range are first
 * freed, then those inside the circle are fixed. The numbering pass that follows turns the marks
 * into equation numbers, and MAXATE needs those numbers and NEQ to be final.
 */
#include "outside/control/moving_body.h"

#include <cmath>

#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "solvers/skyline_heights.h"

namespace zirf {

void MOVBODY(double* GNODE, int32_t* ID, const int32_t* NEL, int NET, int NDIM, int NP, int& NEQ,
             int& NWK, int32_t* MHT, int32_t* MAXA, const double* CORD, double T, int IUNIT) {
  // At T = 25 the sine is 1 and the centre is (55, 15).
  const double xc = T + 30.0;
  const double yc = 15.0 * std::sin(0.06283185307179587 * T);
  constexpr double radius = 10.0;
  if (NP - 100 > 101) {
    for (int i = 102; i <= NP - 100; ++i) {
      if (XYZ(CORD, 1, i) < 1.0E-5) continue;
      if (IDROW(ID, 1, i) == 0) fline(IUNIT, {"STARI POLOZAJ= ", i});
      // The -1 is a placeholder for a free velocity; any non-zero word is replaced by its equation
      // number below.
      IDROW(ID, 1, i) = -1;
      IDROW(ID, 2, i) = -1;
      const double dx = XYZ(CORD, 1, i) - xc, dy = XYZ(CORD, 2, i) - yc;
      if (std::sqrt(dx * dx + dy * dy) < radius) {
        fline(IUNIT, {"MOVING BODY = ", i});
        IDROW(ID, 1, i) = 0;
        IDROW(ID, 2, i) = 0;
      }
    }
  }
  int n = 0;
  for (int i = 1; i <= NP; ++i)
    for (int k = 1; k <= 2; ++k) {
      if (IDROW(ID, k, i) == 0) {
        PREVVAL(GNODE, k, i) = 0.0;
        CURVAL(GNODE, k, i) = 0.0;
      } else {
        IDROW(ID, k, i) = ++n;
      }
    }
  NEQ = n;
  for (int e = 0; e < NEQ; ++e) MHT[e] = 0;
  MAXATE(MAXA, MHT, ID, NEL, NET, NDIM, NEQ, NWK, 2, NDIM + 1, IUNIT);
}

}  // namespace zirf
