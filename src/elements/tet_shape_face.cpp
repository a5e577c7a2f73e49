#include "elements/tet_shape_face.h"

#include "common/array_utils.h"
#include "elements/tet_face.h"

namespace zirf {

using tet_family::DetRule;
using tet_family::finish_point;

namespace {

// Evaluates the member's point by the family steps and turns its velocity
// gradient and pressure into the traction on the face IFACE, times `sign`.
bool face_point(const double* P, const double* X, const double* H, const double* V, int IEL,
                int N, const DetRule& rule, double& DET, double& TX, double& TY, double& TZ,
                const int32_t* IFACE, const double* CORD, double* PJ, const double* HP,
                double VISC, int K, double sign, TetDetReport& REP) {
  double VX, VY, VZ, G[9];
  if (!finish_point(P, X, H, V, N, IEL, rule, DET, PJ, VX, VY, VZ, G, REP)) {
    TX = TY = TZ = 0.0;
    return false;
  }
  double n[3];
  tet_face_normal(IFACE[0], IFACE[1], IFACE[2], CORD, n);
  const double p = DOTPR(HP, V + 3 * N, K);
  double t[3];
  // The viscous part takes the velocity gradient itself, not its symmetric part.
  for (int a = 0; a < 3; ++a)
    t[a] = sign * (VISC * (G[3 * a] * n[0] + G[3 * a + 1] * n[1] + G[3 * a + 2] * n[2]) -
                   p * n[a]);
  TX = t[0];
  TY = t[1];
  TZ = t[2];
  return true;
}

}  // namespace

bool SHPTET4F(double R, double S, double T, const double* X, double* H, const double* V,
              int IEL, int N, double& DET, double& TX, double& TY, double& TZ,
              const int32_t* IFACE, const double* CORD, double* PJ, double* HP, double VISC,
              int NP, TetDetReport& REP) {
  double P[3 * (kTetMaxFunctions + 1)];
  tet_family::linear_a_functions(R, S, T, N, NP, H, P, HP);
  constexpr DetRule rule{1.0e-15, false, true, kSixthSingle};
  return face_point(P, X, H, V, IEL, N, rule, DET, TX, TY, TZ, IFACE, CORD, PJ, HP, VISC, NP,
                    1.0, REP);
}

bool SHPTET5F(double R, double S, double T, const double* X, double* H, const double* V,
              int IEL, int N, double& DET, double& TX, double& TY, double& TZ,
              const int32_t* IFACE, const double* CORD, double* PJ, double* HP, double VISC,
              TetDetReport& REP) {
  double P[3 * (kTetMaxFunctions + 1)];
  tet_family::bubble5_functions(R, S, T, N, H, P, HP);
  constexpr DetRule rule{1.0e-15, false, true, kSixthSingle};
  return face_point(P, X, H, V, IEL, N, rule, DET, TX, TY, TZ, IFACE, CORD, PJ, HP, VISC, 4,
                    1.0, REP);
}

bool SHPTET8F(double R, double S, double T, const double* X, double* H, const double* V,
              int IEL, int N, double& DET, double& TX, double& TY, double& TZ,
              const int32_t* IFACE, const double* CORD, double* PJ, double* HP, double VISC,
              int NP, TetDetReport& REP) {
  double P[3 * kTetMaxFunctions];
  tet_family::bubble8_functions(R, S, T, N, NP, H, P, HP);
  constexpr DetRule rule{1.0e-18, true, false, kSixthDouble};
  return face_point(P, X, H, V, IEL, N, rule, DET, TX, TY, TZ, IFACE, CORD, PJ, HP, VISC, NP,
                    -1.0, REP);
}

bool SHPTET10F(double R, double S, double T, const double* X, double* H, const double* V,
               int IEL, int N, double& DET, double& TX, double& TY, double& TZ,
               const int32_t* IFACE, const double* CORD, double* PJ, double* HP, double VISC,
               TetDetReport& REP) {
  double P[3 * kTetMaxFunctions];
  tet_family::quadratic_b_functions(R, S, T, N, false, H, P, HP);
  constexpr DetRule rule{1.0e-15, true, false, kSixthDouble};
  return face_point(P, X, H, V, IEL, N, rule, DET, TX, TY, TZ, IFACE, CORD, PJ, HP, VISC, 4,
                    -1.0, REP);
}

}  // namespace zirf
