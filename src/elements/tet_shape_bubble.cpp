/*
 * Evaluates tetrahedra whose linear or quadratic functions are enriched by bubbles. Each routine
 * first fills H, HP and the local derivatives P, then hands P to finish_point, which reads PT.H
 * for the velocity, so the functions must come first. The routines differ in their functions and
 * in the DetRule that says how a small determinant is treated and which volume factor is returned.
 */
#include "elements/tet_shape_bubble.h"

#include <algorithm>

namespace zirf {

using tet_family::DetRule;
using tet_family::finish_point;
using tet_family::tet_p;

namespace tet_family {

void bubble5_functions(double R, double S, double T, int N, double* H, double* P, double* HP) {
  // One entry beyond N is cleared as well, so H needs N + 1 places and P needs 3 (N + 1).
  std::fill_n(H, N + 1, 0.0);
  std::fill_n(P, 3 * (N + 1), 0.0);
  const double L1 = 1.0 - R - S - T;
  // B is 1 at the centroid (256 / 4^4) and 0 on every face. A corner function there is 1/4 - 1/4 =
  // 0, and the five functions sum to 1 everywhere.
  const double B = 256.0 * L1 * R * S * T;
  H[0] = L1 - 0.25 * B;
  H[1] = R - 0.25 * B;
  H[2] = S - 0.25 * B;
  H[3] = T - 0.25 * B;
  H[4] = B;
  // Derivatives of B/4.
  const double b[3] = {64.0 * S * T * (L1 - R), 64.0 * R * T * (L1 - S), 64.0 * R * S * (L1 - T)};
  for (int k = 1; k <= 3; ++k) {
    // L1 falls at rate -1 along each of r, s and t. The five derivatives in a direction sum to
    // zero: -1 + 1 - 4b + 4b.
    tet_p(P, k, 1) = -1.0 - b[k - 1];
    for (int i = 2; i <= 4; ++i) tet_p(P, k, i) = (i == k + 1 ? 1.0 : 0.0) - b[k - 1];
    tet_p(P, k, 5) = 4.0 * b[k - 1];
  }
  HP[0] = L1;
  HP[1] = R;
  HP[2] = S;
  HP[3] = T;
}

void bubble8_functions(double R, double S, double T, int N, int NP, double* H, double* P,
                       double* HP) {
  std::fill_n(H, N, 0.0);
  std::fill_n(P, 3 * N, 0.0);
  const double L4 = 1.0 - R - S - T;
  // Face bubbles, named by the corners of their face: 123, 124, 134, 234.
  const double B5 = 27.0 * R * S * T;
  // Each face bubble is 1 at the centroid of its own face (27 / 3^3) and 0 on the other three
  // faces.
  const double B6 = 27.0 * R * S * L4;
  const double B7 = 27.0 * R * T * L4;
  const double B8 = 27.0 * S * T * L4;
  constexpr double minus_third = -0.3333333333333333;
  // Each corner gives up a third of the three bubbles whose faces contain it. At the centroid of
  // face 123, H(1) = 1/3 - 1/3 = 0, and the sum of all eight stays 1.
  H[0] = R + minus_third * (B5 + B6 + B7);
  H[1] = S + minus_third * (B5 + B6 + B8);
  H[2] = T + minus_third * (B5 + B7 + B8);
  H[3] = L4 + minus_third * (B6 + B7 + B8);
  H[4] = B5;
  H[5] = B6;
  H[6] = B7;
  H[7] = B8;
  const double d5[3] = {27.0 * S * T, 27.0 * R * T, 27.0 * R * S};
  // L4 depends on r, s and t, hence d(r L4)/dr = L4 - r, while along t only L4 varies and leaves
  // -27 r s.
  const double d6[3] = {27.0 * S * (L4 - R), 27.0 * R * (L4 - S), -27.0 * R * S};
  const double d7[3] = {27.0 * T * (L4 - R), -27.0 * R * T, 27.0 * R * (L4 - T)};
  const double d8[3] = {-27.0 * S * T, 27.0 * T * (L4 - S), 27.0 * S * (L4 - T)};
  for (int k = 1; k <= 3; ++k) {
    const int c = k - 1;
    tet_p(P, k, 1) = (k == 1 ? 1.0 : 0.0) + minus_third * (d5[c] + d6[c] + d7[c]);
    tet_p(P, k, 2) = (k == 2 ? 1.0 : 0.0) + minus_third * (d5[c] + d6[c] + d8[c]);
    tet_p(P, k, 3) = (k == 3 ? 1.0 : 0.0) + minus_third * (d5[c] + d7[c] + d8[c]);
    tet_p(P, k, 4) = -1.0 + minus_third * (d6[c] + d7[c] + d8[c]);
    tet_p(P, k, 5) = d5[c];
    tet_p(P, k, 6) = d6[c];
    tet_p(P, k, 7) = d7[c];
    tet_p(P, k, 8) = d8[c];
  }
  // With a single pressure value the first function must be constant, so that the pressure is
  // uniform over the element.
  HP[0] = NP == 1 ? 1.0 : R;
  HP[1] = S;
  HP[2] = T;
  HP[3] = L4;
}

}  // namespace tet_family

bool SHPTET5(double R, double S, double T, const double* X, const double* V, int IEL, int N,
             TetPoint& PT, TetDetReport& REP) {
  // One column more than the largest element, because bubble5_functions clears N + 1 columns.
  double P[3 * (kTetMaxFunctions + 1)];
  tet_family::bubble5_functions(R, S, T, N, PT.H, P, PT.HP);
  // Small determinants are used, but one of exactly 0 still skips the point in finish_point, as
  // there is no inverse.
  constexpr DetRule rule{1.0e-15, false, true, kSixthSingle};
  return finish_point(P, X, V, N, IEL, rule, PT, REP);
}

bool SHPTET8(double R, double S, double T, const double* X, const double* V, int IEL, int N, int NP,
             TetPoint& PT, TetDetReport& REP) {
  double P[3 * kTetMaxFunctions];
  tet_family::bubble8_functions(R, S, T, N, NP, PT.H, P, PT.HP);
  constexpr DetRule rule{1.0e-18, true, false, kSixthDouble};
  return finish_point(P, X, V, N, IEL, rule, PT, REP);
}

bool SHPTET11(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              TetPoint& PT, TetDetReport& REP) {
  double P[3 * kTetMaxFunctions];
  tet_family::quadratic_b_functions(R, S, T, N, true, PT.H, P, PT.HP);
  constexpr DetRule rule{1.0e-15, true, false, kSixthDouble};
  return finish_point(P, X, V, N, IEL, rule, PT, REP);
}

}  // namespace zirf
