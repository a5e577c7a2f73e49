#include "input/heart_frames.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "common/channels.h"
#include "common/run_stop.h"

namespace zirf {

void check_heart_frames(const int32_t* NEL, int NET, int NDIM, int NP, int NFIB,
                        const double* FIBDIR, const double* NORMH, int IIZLAZ) {
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + int64_t{e - 1} * (NDIM + 1);
    if (row[NDIM] != 2) continue;
    for (int k = 0; k < NDIM; ++k) {
      const int I = row[k];
      if (I < 1 || I > NP) continue;
      double f[3], n[3];
      for (int c = 0; c < 3; ++c) {
        f[c] = FIBDIR[(I - 1) + int64_t{NP} * NFIB * c];
        n[c] = NORMH[(I - 1) + int64_t{NP} * c];
      }
      const double c0 = f[1] * n[2] - f[2] * n[1], c1 = f[2] * n[0] - f[0] * n[2],
                   c2 = f[0] * n[1] - f[1] * n[0];
      const double lf = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
      const double ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      // Rounding leaves a cross product of parallel vectors this small.
      if (std::sqrt(c0 * c0 + c1 * c1 + c2 * c2) > 1.0e-10 * lf * ln) continue;
      std::ostringstream msg;
      msg << " *** INPUT ERROR: node " << I << " of solid element " << e << ": fibre (" << f[0]
          << ", " << f[1] << ", " << f[2] << ") and normal (" << n[0] << ", " << n[1] << ", "
          << n[2] << ") " << (lf == 0.0 || ln == 0.0 ? "include a zero vector" : "are parallel")
          << ": the heart material needs them to span a plane";
      console() << msg.str() << std::endl;
      chan(IIZLAZ) << msg.str() << '\n';
      stop_run(kStopInput);
    }
  }
}

}  // namespace zirf
