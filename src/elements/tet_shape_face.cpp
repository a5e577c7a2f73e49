/*
 * Evaluates a tetrahedron at a point of a boundary face and returns the surface traction there.
 * Each member fills the functions with the same routine as its interior twin, then face_point runs
 * finish_point and, if the point is usable, tet_face_traction. That order matters, because the
 * traction reads the velocity gradient and the pressure functions left in PT. The members differ
 * in determinant rule, pressure count and sign.
 */
#include "elements/tet_shape_face.h"

#include "common/array_utils.h"
#include "elements/tet_face.h"

namespace zirf {

using tet_family::DetRule;
using tet_family::finish_point;

void clear_tet_face_traction(TetPoint& PT) {
  PT.TX = PT.TY = PT.TZ = 0.0;
  PT.TN[0] = PT.TN[1] = PT.TN[2] = 0.0;
}

void tet_face_traction(const int32_t* IFACE, const double* CORD, const double* V, int N, int K,
                       double VISC, double sign, TetPoint& PT) {
  double n[3];
  // The length is not needed: collinear nodes give n = 0, and every term of the traction has n as
  // a factor.
  tet_face_normal(IFACE[0], IFACE[1], IFACE[2], CORD, n);
  for (int a = 0; a < 3; ++a) PT.TN[a] = sign * n[a];
  // Pressures follow the three velocity blocks of N values each. HP holds four entries, so K must
  // not exceed 4.
  const double p = DOTPR(PT.HP, V + 3 * N, K);
  const double* G = PT.G;
  double t[3];
  // The viscous part takes the velocity gradient itself, not its symmetric part.
  for (int a = 0; a < 3; ++a)
    t[a] = sign * (VISC * (G[3 * a] * n[0] + G[3 * a + 1] * n[1] + G[3 * a + 2] * n[2]) - p * n[a]);
  // With no velocity gradient, p = 2 and n = (0, 0, 1), the traction is (0, 0, -2) for sign 1 and
  // (0, 0, 2) for sign -1, where TN is (0, 0, -1).
  PT.TX = t[0];
  PT.TY = t[1];
  PT.TZ = t[2];
}

namespace {

// Evaluates the member's point by the family steps and turns its velocity
// gradient and pressure into the traction on the face IFACE, times `sign`.
bool face_point(const double* P, const double* X, const double* V, int IEL, int N,
                const DetRule& rule, const int32_t* IFACE, const double* CORD, double VISC, int K,
                double sign, TetPoint& PT, TetDetReport& REP) {
  // finish_point zeroes its own outputs for a skipped point but not the traction and normal, which
  // would otherwise keep the values of the previous point.
  if (!finish_point(P, X, V, N, IEL, rule, PT, REP)) {
    clear_tet_face_traction(PT);
    return false;
  }
  tet_face_traction(IFACE, CORD, V, N, K, VISC, sign, PT);
  return true;
}

}  // namespace

bool SHPTET4F(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              int NP, const int32_t* IFACE, const double* CORD, double VISC, TetPoint& PT,
              TetDetReport& REP) {
  double P[3 * (kTetMaxFunctions + 1)];
  tet_family::linear_a_functions(R, S, T, N, NP, PT.H, P, PT.HP);
  constexpr DetRule rule{1.0e-15, false, true, kSixthSingle};
  // NP serves as the number of pressure functions summed, so it must match the pressures stored in
  // V.
  return face_point(P, X, V, IEL, N, rule, IFACE, CORD, VISC, NP, 1.0, PT, REP);
}

bool SHPTET5F(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              const int32_t* IFACE, const double* CORD, double VISC, TetPoint& PT,
              TetDetReport& REP) {
  double P[3 * (kTetMaxFunctions + 1)];
  tet_family::bubble5_functions(R, S, T, N, PT.H, P, PT.HP);
  constexpr DetRule rule{1.0e-15, false, true, kSixthSingle};
  // The pressure is always summed over the four linear functions; the bubble takes no part in it.
  return face_point(P, X, V, IEL, N, rule, IFACE, CORD, VISC, 4, 1.0, PT, REP);
}

bool SHPTET8F(double R, double S, double T, const double* X, const double* V, int IEL, int N,
              int NP, const int32_t* IFACE, const double* CORD, double VISC, TetPoint& PT,
              TetDetReport& REP) {
  double P[3 * kTetMaxFunctions];
  tet_family::bubble8_functions(R, S, T, N, NP, PT.H, P, PT.HP);
  constexpr DetRule rule{1.0e-18, true, false, kSixthDouble};
  // Corner order B takes sign -1, which reverses the traction and TN together.
  return face_point(P, X, V, IEL, N, rule, IFACE, CORD, VISC, NP, -1.0, PT, REP);
}

bool SHPTET10F(double R, double S, double T, const double* X, const double* V, int IEL, int N,
               const int32_t* IFACE, const double* CORD, double VISC, TetPoint& PT,
               TetDetReport& REP) {
  double P[3 * kTetMaxFunctions];
  // false leaves out the volume bubble that SHPTET11 asks for.
  tet_family::quadratic_b_functions(R, S, T, N, false, PT.H, P, PT.HP);
  constexpr DetRule rule{1.0e-15, true, false, kSixthDouble};
  return face_point(P, X, V, IEL, N, rule, IFACE, CORD, VISC, 4, -1.0, PT, REP);
}

}  // namespace zirf
