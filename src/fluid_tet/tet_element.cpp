/*
 * Copies one element's nodes, coordinates and values out of the global arrays into a TetElement,
 * from which the later calls work. The gather has to come first, because the shape evaluation and
 * the nodal forces read its E.X, E.U, E.N and E.nodes. N alone selects the unknown layout and the
 * shape routine, and with the pass number the integration rule. An N outside the family is not
 * refused here, so the caller checks the kind beforehand.
 */
#include "fluid_tet/tet_element.h"

#include <algorithm>
#include <iterator>

#include "common/node_rows.h"
#include "elements/tet_rules.h"
#include "elements/tet_shape_bubble.h"
#include "elements/tet_shape_linear.h"
#include "elements/tet_shape_quadratic.h"

namespace zirf {

void tet_gather(TetElement& E, int IEL, int N, const int32_t* NEL, const double* CCORD,
                const double* GNODE, const int32_t* ID) {
  // Element numbers start at 1 and a row has N + 1 words: for N = 4, element 3 starts at word 10.
  // The product is formed in 64 bits so that a large mesh does not overflow it.
  const int32_t* row = NEL + static_cast<int64_t>(IEL - 1) * (N + 1);
  tet_gather_nodes(E, IEL, N, row, CCORD, GNODE, ID);
  // Must follow the gather, which resets DOMAIN to 0.
  E.DOMAIN = row[N];
}

void tet_gather_nodes(TetElement& E, int IEL, int N, const int32_t* row, const double* CCORD,
                      const double* GNODE, const int32_t* ID) {
  E.N = N;
  E.NP4 = tet_pressure_nodes(N);
  E.NE = tet_unknowns(N);
  E.IEL = IEL;
  std::fill(std::begin(E.U), std::end(E.U), 0.0);
  std::fill(std::begin(E.U0), std::end(E.U0), 0.0);
  std::fill(std::begin(E.LM), std::end(E.LM), 0);
  E.DOMAIN = 0;
  // Position of DOF kind K at node i, 0 where the kind has no unknown.
  auto position = [&](int K, int i) {
    // For N = 4, node 2 has its pressure at 14 and its kind 5 at 18. For N = 10, nodes 5 to 10
    // have no pressure and give 0.
    if (K <= 3) return tet_u(N, K, i);
    if (K == 4) return i <= E.NP4 ? tet_p(N, i) : 0;
    return tet_theta(N, i);
  };
  for (int i = 1; i <= N; ++i) {
    const int n = row[i - 1];
    E.nodes[i - 1] = n;
    for (int c = 1; c <= 3; ++c) tet_x(E.X, i, c) = XYZ(CCORD, c, n);
    for (int K = 1; K <= 5; ++K) {
      const int p = position(K, i);
      if (p == 0) continue;
      E.U[p - 1] = CURVAL(GNODE, K, n);
      E.U0[p - 1] = PREVVAL(GNODE, K, n);
      if (ID != nullptr) E.LM[p - 1] = IDROW(ID, K, n);
    }
  }
}

bool tet_volume_point(const TetElement& E, double r, double s, double t, TetPoint& P,
                      TetDetReport& REP) {
  const int IEL = E.IEL, N = E.N;
  switch (N) {
    case 4:
      return SHPTET4(r, s, t, E.X, E.U, IEL, N, 4, P, REP);
    case 5:
      return SHPTET5(r, s, t, E.X, E.U, IEL, N, P, REP);
    case 8:
      return SHPTET8(r, s, t, E.X, E.U, IEL, N, 4, P, REP);
    case 10:
      return SHPTET10(r, s, t, E.X, E.U, IEL, N, P, REP);
    default:
      return SHPTET11(r, s, t, E.X, E.U, IEL, N, P, REP);
  }
}

namespace {

enum class Rule { FOUR, FIVE, CENTROID };

Rule pass_rule(int N, int pass) {
  if (pass == 1) return N == 5 ? Rule::FIVE : Rule::FOUR;
  if (N == 8) return Rule::CENTROID;
  return N == 11 ? Rule::FIVE : Rule::FOUR;
}

}  // namespace

int tet_rule_size(int N, int pass) {
  switch (pass_rule(N, pass)) {
    case Rule::FOUR:
      return 4;
    case Rule::FIVE:
      return 5;
    default:
      return 1;
  }
}

void tet_rule_point(int N, int pass, int k, double& r, double& s, double& t, double& w) {
  switch (pass_rule(N, pass)) {
    case Rule::FOUR:
      GAUSTET4(r, s, t, w, k);
      break;
    case Rule::FIVE:
      GAUSTET5(r, s, t, w, k);
      break;
    case Rule::CENTROID:
      r = s = t = 0.25;
      w = 1.0;
      break;
  }
}

void tet_local_coords(int N, const double* L, double& r, double& s, double& t) {
  // The vertex at 1 - r - s - t is the one left out: vertex 4 in order B, vertex 1 in order A.
  if (tet_corner_order_b(N)) {
    r = L[0];
    s = L[1];
    t = L[2];
  } else {
    r = L[1];
    s = L[2];
    t = L[3];
  }
}

void tet_add_nodal_forces(const TetElement& E, const double* K, double* FORCE, int NETIP) {
  const int NE = E.NE;
  for (int a = 1; a <= 3; ++a)
    for (int i = 1; i <= E.N; ++i) {
      const int row = tet_u(E.N, a, i) - 1;
      // Columns stop before the first kind-5 position: for N = 4 that is 17, leaving 12 velocities
      // and 4 pressures.
      double sum = 0.0;
      // The temperature columns hold the buoyancy, a body force and no force
      // of the fluid on its nodes.
      for (int c = 0; c < tet_theta(E.N, 1) - 1; ++c) sum += K[c * NE + row] * E.U[c];
      FORCE[static_cast<int64_t>(E.nodes[i - 1] - 1) * NETIP + (a - 1)] += sum;
    }
}

}  // namespace zirf
