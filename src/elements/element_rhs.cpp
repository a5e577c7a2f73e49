#include "elements/element_rhs.h"

namespace zirf {

namespace {
// Current value of DOF kind k of node i in the 22-real node record.
inline double& current(double* GNODE, int i, int k) { return GNODE[(i - 1) * 22 + 2 * k - 1]; }
}  // namespace

void SOLNODE(double* GNODE, const double* X, const int32_t* ID, int NP) {
  for (int i = 1; i <= NP; ++i)
    for (int k = 1; k <= 5; ++k) {
      const int eq = ID[(i - 1) * 11 + k - 1];
      if (eq != 0) current(GNODE, i, k) = X[eq - 1];
    }
}

void SETVNOD(double* GNODE, const int32_t* NODES, const double* VEC, int N) {
  for (int j = 0; j < N; ++j)
    for (int k = 1; k <= 3; ++k) current(GNODE, NODES[j], k) = VEC[3 * j + k - 1];
}

}  // namespace zirf
