#include "elements/hex_face.h"

#include <cmath>

namespace zirf {

void HEXFACE(const int32_t* NEL, int NDIM, const int32_t* IFACE, int& KFACE) {
  const int32_t* row = NEL + static_cast<int64_t>(IFACE[0] - 1) * (NDIM + 1);
  for (int k = 0; k < 6; ++k) {
    int equal = 0;
    for (int a = 1; a <= 4; ++a)
      for (int b = 0; b < 4; ++b) equal += IFACE[a] == row[HEX_FACES[k][b] - 1];
    if (equal == 4) KFACE = k + 1;
  }
}

void TANGPROJ(const double* NRM, const double* V, double* VT, int N) {
  const double* n = NRM;
  for (int i = 0; i < N; ++i) {
    const double v[3] = {V[i], V[N + i], V[2 * N + i]};
    const double a[3] = {n[1] * v[2] - n[2] * v[1], n[2] * v[0] - n[0] * v[2],
                         n[0] * v[1] - n[1] * v[0]};
    double e[3] = {a[1] * n[2] - a[2] * n[1], a[2] * n[0] - a[0] * n[2], a[0] * n[1] - a[1] * n[0]};
    const double length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    // A (nearly) normal velocity has no direction in the face: keep the tiny
    // vector as it is rather than divide by its length.
    if (length >= 1.0E-9)
      for (double& c : e) c /= length;
    const double along = e[0] * v[0] + e[1] * v[1] + e[2] * v[2];
    for (int c = 0; c < 3; ++c) VT[3 * i + c] = e[c] * along;
  }
}

}  // namespace zirf
