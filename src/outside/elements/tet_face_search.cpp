/*
 * Identifies a tetrahedron's face by counting node matches and passes its local number to TETFPT,
 * stopping at the first hit.
 */
#include "outside/elements/tet_face_search.h"

#include "elements/tet_face.h"

namespace zirf {

void TETFACE(const int32_t* IFACE, const int32_t* NEL, int IEL, double& R, double& S, double& T,
             double& W, int K, int NDIM) {
  const int32_t* row = NEL + static_cast<int64_t>(IEL - 1) * (NDIM + 1);
  for (int f = 1; f <= 4; ++f) {
    int equal = 0;
    // Comparing all pairs makes node order irrelevant: 7, 2, 5 against 5, 7, 2 still counts 3.
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        if (IFACE[a] == row[FN[f - 1][b] - 1]) ++equal;
    if (equal == 3) {
      TETFPT(R, S, T, W, K, f);
      return;
    }
  }
}

}  // namespace zirf
