#include "control/pulsatile_motion.h"

#include <cmath>
#include <vector>

#include "common/node_rows.h"
#include "common/records.h"

namespace zirf {

void PULSFLOW(double* GNODE, const double* CORD, double* CCORD, double* VMESH, const int32_t* ID,
              double T, int NP, const int32_t* NZAD, int NUMZAD) {
  if (MOVBND.MOTCODE == 0) return;
  const double P = MOVBND.MOTPER;
  const double w = 6.283185307179586 / P;
  const double q = std::cbrt(1.0 + MOVBND.MOTVOL);
  const double k = (q - 1.0) / (q + 1.0);
  if (NP < 1) return;
  const double phase = (T - 0.25 * P) * w;
  const double f = 1.0 + k * std::sin(phase);
  const double fdot = w * k * std::cos(phase);

  // A velocity that a prescribed entry gives keeps the value PRESVAL gave it;
  // an entry of another kind (a held temperature) leaves the wall's velocity
  // to the motion, or the wall would stay behind its mesh. One marker per
  // velocity keeps the test linear in the number of entries.
  std::vector<char> prescribed(3 * static_cast<size_t>(NP), 0);
  for (int n = 0; n < NUMZAD; ++n) {
    const int node = NZAD[3 * n], kind = NZAD[3 * n + 1];
    if (node >= 1 && node <= NP && kind >= 1 && kind <= 3)
      prescribed[3 * static_cast<size_t>(node - 1) + kind - 1] = 1;
  }
  for (int i = 1; i <= NP; ++i) {
    // The mesh velocity is the law's at the time of the step, the velocity
    // the walls get: the fluid on a wall then moves with the wall's mesh.
    for (int j = 1; j <= 3; ++j) {
      XYZ(CCORD, j, i) = f * XYZ(CORD, j, i);
      XYZ(VMESH, j, i) = fdot * XYZ(CORD, j, i);
    }
    const bool wall = IDROW(ID, 1, i) == 0 && IDROW(ID, 2, i) == 0 && IDROW(ID, 3, i) == 0;
    if (!wall) continue;
    for (int j = 1; j <= 3; ++j)
      if (!prescribed[3 * static_cast<size_t>(i - 1) + j - 1])
        CURVAL(GNODE, j, i) = fdot * XYZ(CORD, j, i);
  }
}

void DTDERIV(double* V, const double* XNEW, const double* XOLD, int N, int M, double DT) {
  for (int i = 1; i <= N; ++i)
    for (int j = 1; j <= M; ++j) XYZ(V, j, i) = (XYZ(XNEW, j, i) - XYZ(XOLD, j, i)) / DT;
}

void NODCOPY(const double* XSRC, double* XDST, int N, int M) {
  for (int i = 1; i <= N; ++i)
    for (int j = 1; j <= M; ++j) XYZ(XDST, j, i) = XYZ(XSRC, j, i);
}

}  // namespace zirf
