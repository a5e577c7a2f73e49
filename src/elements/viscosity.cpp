#include "elements/viscosity.h"

#include <cmath>

#include "common/array_utils.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

namespace {

// Strain rates D11, D22, D33, D12, D13, D23 of the velocity field at a point.
struct StrainRate3D {
  double D11, D22, D33, D12, D13, D23;
  // D11^2 + D22^2 + D33^2 + 2 D12^2 + 2 D13^2 + 2 D23^2
  double square_sum() const {
    return D11 * D11 + D22 * D22 + D33 * D33 + 2.0 * D12 * D12 + 2.0 * D13 * D13 + 2.0 * D23 * D23;
  }
};

StrainRate3D strain_rate(const double* PJ, const double* V, int N) {
  double G[3][3] = {};  // G[c][d] = d v_c / d x_d
  for (int c = 0; c < 3; ++c)
    for (int d = 0; d < 3; ++d) {
      double sum = 0.0;
      for (int i = 0; i < N; ++i) sum += PJ[3 * i + d] * V[c * N + i];
      G[c][d] = sum;
    }
  return {G[0][0],
          G[1][1],
          G[2][2],
          (G[0][1] + G[1][0]) / 2.0,
          (G[0][2] + G[2][0]) / 2.0,
          (G[1][2] + G[2][1]) / 2.0};
}

}  // namespace

double strain_rate_magnitude(const double* PJ, const double* V, int N) {
  return std::sqrt(0.5 * strain_rate(PJ, V, N).square_sum());
}

double casson_viscosity(double gamma) {
  const double root = 0.6125 + 0.174 * std::sqrt(gamma);
  return root * root / gamma;
}

void VISCLAW3D(const double* PJ, const double* V, double& AMU, int N) {
  const double S = strain_rate_magnitude(PJ, V, N);
  if (std::fabs(S) < 1.0E-8) return;
  AMU = 0.0035 + 0.1565 * std::pow(1.0 + std::pow(8.2 * S, 0.64), -3.6992481203007523);
}

void VISCASSON(const double* DX, const double* DY, const double* V) {
  const int N = VISC2D.N;
  // a = du/dx, b = du/dy, c = dv/dx, d = dv/dy (empty sums when N is 0)
  const double a = DOTPR(DX, V, N);
  const double b = DOTPR(DY, V, N);
  const double c = DOTPR(DX, V + (N > 0 ? N : 0), N);
  const double d = DOTPR(DY, V + (N > 0 ? N : 0), N);
  const double D12 = (b + c) / 2.0;
  const double gamma = 2.0 * std::sqrt(0.5 * (a * a + d * d + 2.0 * D12 * D12));
  if (std::fabs(gamma) < 1.0E-8) return;
  VISC2D.AMI = casson_viscosity(gamma);
  fline(VISC2D.IUNIT, {"GAMA= ", gamma, " AMI= ", VISC2D.AMI});
}

}  // namespace zirf
