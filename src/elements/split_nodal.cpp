/*
 * Assembles element forces and lumped masses into node arrays, then advances the node values
 * explicitly by force over mass. ADDNODV and LUMPMASS only add, so their arrays must be cleared
 * before the element loop, and EXPLUPD runs once all elements are in.
 */
#include "elements/split_nodal.h"

#include "common/node_rows.h"

namespace zirf {

// A component with IDSPL 0 receives no force here, so from a cleared FNOD EXPLUPD leaves it at its
// reference value.
void ADDNODV(double* FNOD, const double* FE, const int32_t* NEL, int E, int N,
             const int32_t* IDSPL) {
  const int32_t* row = NEL + static_cast<int64_t>(E - 1) * (N + 1);
  for (int i = 1; i <= N; ++i) {
    const int node = row[i - 1];
    for (int K = 1; K <= 3; ++K)
      if (IDSPL[3 * static_cast<int64_t>(node - 1) + (K - 1)] != 0)
        XYZ(FNOD, K, node) += FE[(K - 1) * N + (i - 1)];
  }
}

void LUMPMASS(double* XMASS, double VOL, const int32_t* NEL, int N, int E, int IDIM) {
  int corners = 0;
  if (N == 8 && IDIM == 3) corners = 8;
  else if (N == 4 && IDIM == 2) corners = 4;
  if (corners == 0) return;
  // Equal shares: a hexahedron of volume 8 adds 1 to each of its nodes.
  const double c = VOL / corners;
  const int32_t* row = NEL + static_cast<int64_t>(E - 1) * (N + 1);
  for (int i = 0; i < corners; ++i) XMASS[row[i] - 1] += c;
}

void EXPLUPD(double* GNODE, const double* FNOD, const double* XMASS, int NP, int LEVEL) {
  for (int I = 1; I <= NP; ++I) {
    const double m = XMASS[I - 1];
    for (int K = 1; K <= 3; ++K) {
      // LEVEL 1 starts from the previous level, other values from the current one. A node without
      // mass just takes the reference, which avoids dividing by zero.
      const double ref = LEVEL == 1 ? PREVVAL(GNODE, K, I) : CURVAL(GNODE, K, I);
      CURVAL(GNODE, K, I) = m != 0.0 ? ref + XYZ(FNOD, K, I) / m : ref;
    }
  }
}

}  // namespace zirf
