/*
 * Makes sure that the fibre and normal vectors at each node of a solid element can span a plane,
 * and stops the run at the first node where they cannot. It walks the elements, skips those whose
 * domain word is not 2, and tests each node in turn, so a node shared by several solid elements is
 * tested again for each.
 */
#include "input/heart_frames.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "common/card_input.h"
#include "common/card_places.h"
#include "common/channels.h"
#include "common/run_stop.h"

namespace zirf {

void check_heart_frames(const int32_t* NEL, int NET, int NDIM, int NP, int NFIB,
                        const double* FIBDIR, const double* NORMH) {
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + int64_t{e - 1} * (NDIM + 1);
    if (row[NDIM] != 2) continue;
    for (int k = 0; k < NDIM; ++k) {
      const int I = row[k];
      if (I < 1 || I > NP) continue;
      double f[3], n[3];
      for (int c = 0; c < 3; ++c) {
        // Node varies fastest, then fibre direction, then component, so the stride between
        // components is NP * NFIB: with NP = 100 and NFIB = 2, node 5 has its y component at 4 +
        // 200 = 204.
        f[c] = FIBDIR[(I - 1) + int64_t{NP} * NFIB * c];
        n[c] = NORMH[(I - 1) + int64_t{NP} * c];
      }
      const double lf = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
      const double ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      // The cross product of the unit vectors: rounding leaves that of
      // parallel ones this small, whatever the lengths on the cards.
      if (lf > 0.0 && ln > 0.0) {
        const double u[3] = {f[0] / lf, f[1] / lf, f[2] / lf};
        const double w[3] = {n[0] / ln, n[1] / ln, n[2] / ln};
        const double c0 = u[1] * w[2] - u[2] * w[1], c1 = u[2] * w[0] - u[0] * w[2],
                     c2 = u[0] * w[1] - u[1] * w[0];
        // For unit vectors this length is the sine of the angle between them, so opposite vectors
        // fail just as parallel ones do.
        if (std::sqrt(c0 * c0 + c1 * c1 + c2 * c2) > 1.0e-10) continue;
      }
      std::ostringstream msg;
      msg << "node " << I << " of solid element " << e << ": fibre (" << f[0] << ", " << f[1]
          << ", " << f[2] << ") and normal (" << n[0] << ", " << n[1] << ", " << n[2] << ") "
          << (lf == 0.0 || ln == 0.0 ? "include a zero vector" : "are parallel")
          << ": the heart material needs them to span a plane";
      const CardPlace p = fibre_card(I);
      refuse_at(p.file, p.line, msg.str());
    }
  }
}

}  // namespace zirf
