/*
 * Evaluates two ten-node tetrahedra at a point (r, s, t). Each shape routine fills the function
 * values and their r, s, t derivatives, then passes them to finish_point with its own determinant
 * rule. P is scratch on the routine's stack between those two steps, while H and HP are written
 * straight into PT. The two elements number their nodes differently, so their tables can't be
 * swapped: corner 1 sits at r = 1 in SHPTET10 but at r = s = t = 0 in SHPTET10P.
 */
#include "elements/tet_shape_quadratic.h"

#include <algorithm>

namespace zirf {

using tet_family::DetRule;
using tet_family::finish_point;
using tet_family::tet_p;

namespace tet_family {

// N only sets how much is cleared. Ten functions are written whatever its value, eleven with the
// bubble, so H and P must hold that many; functions beyond those stay zero up to N.
void quadratic_b_functions(double R, double S, double T, int N, bool volume_bubble, double* H,
                           double* P, double* HP) {
  std::fill_n(H, N, 0.0);
  std::fill_n(P, 3 * N, 0.0);
  const double L[4] = {R, S, T, 1.0 - R - S - T};
  constexpr double dL[4][3] = {
      {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}, {-1.0, -1.0, -1.0}};
  // Corners gain B/8 and edges lose B/4 of the volume bubble B, so that the
  // functions still sum to 1 and vanish at the other nodes.
  double B = 0.0, dB[3] = {0.0, 0.0, 0.0};
  // B is 1 at the centroid, 256 x (1/4)^4, and 0 on all four faces. L[3] falls by 1 per unit of r,
  // s or t, hence the differences in dB.
  if (volume_bubble) {
    B = 256.0 * R * S * T * L[3];
    dB[0] = 256.0 * S * T * (L[3] - R);
    dB[1] = 256.0 * R * T * (L[3] - S);
    dB[2] = 256.0 * R * S * (L[3] - T);
  }
  for (int c = 0; c < 4; ++c) {
    H[c] = L[c] * (2.0 * L[c] - 1.0);
    for (int k = 1; k <= 3; ++k) tet_p(P, k, c + 1) = (4.0 * L[c] - 1.0) * dL[c][k - 1];
    // At the centroid a corner function is 0.25 x (0.5 - 1) = -0.125, which B/8 cancels; an edge
    // function is 4 x 0.25 x 0.25 = 0.25, which B/4 cancels below.
    if (volume_bubble) {
      H[c] += 0.125 * B;
      for (int k = 1; k <= 3; ++k) tet_p(P, k, c + 1) += 0.125 * dB[k - 1];
    }
  }
  // Edge nodes 5..10 on the corner pairs 1-2, 2-3, 1-3, 1-4, 2-4, 3-4.
  constexpr int edge[6][2] = {{0, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};
  for (int e = 0; e < 6; ++e) {
    const int i = edge[e][0], j = edge[e][1];
    H[4 + e] = 4.0 * L[i] * L[j];
    for (int k = 1; k <= 3; ++k)
      tet_p(P, k, 5 + e) = 4.0 * (L[j] * dL[i][k - 1] + L[i] * dL[j][k - 1]);
    if (volume_bubble) {
      H[4 + e] -= 0.25 * B;
      for (int k = 1; k <= 3; ++k) tet_p(P, k, 5 + e) -= 0.25 * dB[k - 1];
    }
  }
  if (volume_bubble) {
    H[10] = B;
    for (int k = 1; k <= 3; ++k) tet_p(P, k, 11) = dB[k - 1];
  }
  std::copy_n(L, 4, HP);
}

}  // namespace tet_family

bool SHPTET10(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              TetPoint& PT, TetDetReport& REP) {
  double P[3 * kTetMaxFunctions];
  tet_family::quadratic_b_functions(R, S, T, N, false, PT.H, P, PT.HP);
  constexpr DetRule rule{1.0e-15, true, false, kSixthDouble};
  return finish_point(P, X, V, N, IEL, rule, PT, REP);
}

bool SHPTET10P(double R, double S, double T, const double* X, const double* V, int IEL, int N,
               TetPoint& PT, TetDetReport& REP) {
  double P[3 * kTetMaxFunctions];
  double* H = PT.H;
  std::fill_n(H, N, 0.0);
  std::fill_n(P, 3 * N, 0.0);
  const double L1 = 1.0 - R - S - T;
  // Edge functions in node order 5..10: edges 1-2, 2-3, 1-3, 2-4, 3-4, 1-4; the
  // three away from corner 1 carry a linear factor and are cubic.
  const double E[6] = {4.0 * R * L1,
                       4.0 * R * S * (1.0 - T),
                       4.0 * S * L1,
                       4.0 * R * T * (1.0 - S),
                       4.0 * S * T * (1.0 - R),
                       4.0 * T * L1};
  const double dE[6][3] = {{4.0 * (L1 - R), -4.0 * R, -4.0 * R},
                           {4.0 * (S * (1.0 - T)), 4.0 * (R * (1.0 - T)), -4.0 * (R * S)},
                           {-4.0 * S, 4.0 * (L1 - S), -4.0 * S},
                           {4.0 * (T * (1.0 - S)), -4.0 * (R * T), 4.0 * (R * (1.0 - S))},
                           {-4.0 * (S * T), 4.0 * (T * (1.0 - R)), 4.0 * (S * (1.0 - R))},
                           {-4.0 * T, -4.0 * T, 4.0 * (L1 - T)}};
  // Each corner: its linear function minus half the edge functions at it.
  const double lin[4] = {L1, R, S, T};
  constexpr double dlin[4][3] = {
      {-1.0, -1.0, -1.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  // Indices into E of the three edges meeting at each corner. Every edge is listed under exactly
  // two corners, so the halves taken off cancel the edge functions and all ten sum to 1.
  constexpr int corner_edges[4][3] = {{0, 2, 5}, {0, 1, 3}, {1, 2, 4}, {3, 4, 5}};
  for (int c = 0; c < 4; ++c) {
    const int* ce = corner_edges[c];
    // At the middle of edge 2-3 (r = s = 0.5, t = 0) E[1] is 1, so corner 2 gives 0.5 - 0.5 = 0.
    H[c] = lin[c] - 0.5 * (E[ce[0]] + E[ce[1]] + E[ce[2]]);
    for (int k = 1; k <= 3; ++k)
      tet_p(P, k, c + 1) =
          dlin[c][k - 1] - 0.5 * (dE[ce[0]][k - 1] + dE[ce[1]][k - 1] + dE[ce[2]][k - 1]);
  }
  for (int e = 0; e < 6; ++e) {
    H[4 + e] = E[e];
    for (int k = 1; k <= 3; ++k) tet_p(P, k, 5 + e) = dE[e][k - 1];
  }
  std::copy_n(lin, 4, PT.HP);
  constexpr DetRule rule{1.0e-15, true, true, kSixthDouble};
  return finish_point(P, X, V, N, IEL, rule, PT, REP);
}

}  // namespace zirf
