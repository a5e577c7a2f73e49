#include "outside/heart/fibre_frame_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "heart/heart_work.h"

using namespace zirf;

namespace {

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// FIBSTRETCH8 over all 8 nodes: an orthonormal right-handed frame whose fibre
// is F fref / |F fref| and whose current normal lies in the plane of the
// fibre and the mapped reference normal; HOLZWRK is not touched.
TEST(Fibstretch8, CurrentFrameFollowsTheMappedFibreAndNormal) {
  std::vector<double> FV(24), NV(24);
  for (int k = 0; k < 8; ++k) {
    FV[k] = 2.0 + 0.1 * k, FV[k + 8] = 0.3, FV[k + 16] = -0.1 * k;
    NV[k] = 0.05 * k, NV[k + 8] = -0.2, NV[k + 16] = 3.0;
  }
  const double H[8] = {0.1, 0.2, 0.3, 0.4, 0.1, 0.2, 0.3, 0.4};
  const double F[9] = {1.1, 0.2, -0.1, 0.05, 0.9, 0.3, -0.2, 0.1, 1.2};
  double FF[9];  // F transposed
  for (int i = 0; i < 3; ++i)
    for (int a = 0; a < 3; ++a) FF[a + 3 * i] = F[3 * i + a];
  for (double& v : HOLZWRK.FREF) v = -9.0;
  double a[3], cs[3], cn[3], lf = 0, ls = 0, ln = 0;
  int ff = 7, fs = 7, fn = 7;
  FIBSTRETCH8(FV.data(), NV.data(), FF, H, a, cs, cn, lf, ls, ln, ff, fs, fn, 16, 3, 2);
  EXPECT_EQ(HOLZWRK.FREF[0], -9.0);
  for (const double* v : {a, cs, cn}) EXPECT_NEAR(dot(v, v), 1.0, 1e-14);
  EXPECT_NEAR(dot(a, cs), 0.0, 1e-14);
  EXPECT_NEAR(dot(a, cn), 0.0, 1e-14);
  const double rh = cn[0] * (a[1] * cs[2] - a[2] * cs[1]) + cn[1] * (a[2] * cs[0] - a[0] * cs[2]) +
                    cn[2] * (a[0] * cs[1] - a[1] * cs[0]);
  EXPECT_NEAR(rh, 1.0, 1e-14);  // a x cs = cn
  double fr[3] = {}, nr[3] = {};
  for (int k = 0; k < 8; ++k)
    for (int c = 0; c < 3; ++c) {
      fr[c] += H[k] * FV[k + 8 * c];
      nr[c] += H[k] * NV[k + 8 * c];
    }
  const double l = std::sqrt(dot(fr, fr));
  double w[3], m[3];
  for (int i = 0; i < 3; ++i) w[i] = dot(F + 3 * i, fr) / l;
  EXPECT_NEAR(lf, std::sqrt(dot(w, w)), 1e-14);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c], w[c] / lf, 1e-14);
  for (int i = 0; i < 3; ++i) m[i] = dot(F + 3 * i, nr);
  const double n[3] = {a[1] * m[2] - a[2] * m[1], a[2] * m[0] - a[0] * m[2],
                       a[0] * m[1] - a[1] * m[0]};
  EXPECT_NEAR(dot(cn, n), 0.0, 1e-14);
}

TEST(Ptvalmir, InterpolatedValueWithMirror) {
  const double V[5] = {0.0, 1.2, 1.4, 0.9, 1.1};
  const int32_t NEL[10] = {1, 1, 1, 1, 2, 2, 3, 4, 5, 2};
  const double H[4] = {0.25, 0.25, 0.25, 0.25};
  double r = 0;
  PTVALMIR(V, H, NEL, r, 2, 4, 1.0);
  EXPECT_NEAR(r, 1.15, 1e-15);
  PTVALMIR(V, H, NEL, r, 2, 4, 0.99);
  EXPECT_NEAR(r, 0.85, 1e-15);
  PTVALMIR(V, H, NEL, r, 1, 4, 0.5);
  EXPECT_EQ(r, 0.0);
}

TEST(Locshear, LocalShearOfASimpleShear) {
  // u_x = 0.2 y on the 8 corners of the natural cube; global derivatives of
  // the trilinear functions at the centre: corner sign / 8.
  const int sg[3][8] = {
      {1, -1, -1, 1, 1, -1, -1, 1}, {1, 1, -1, -1, 1, 1, -1, -1}, {1, 1, 1, 1, -1, -1, -1, -1}};
  double D[24], U[24] = {};
  for (int k = 0; k < 8; ++k) {
    for (int i = 0; i < 3; ++i) D[i + 3 * k] = sg[i][k] / 8.0;
    U[3 * k] = 0.2 * sg[1][k];
  }
  const double Q[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double r = 0;
  LOCSHEAR(D, U, Q, r, 1, 2);
  EXPECT_NEAR(r, 0.2, 1e-15);
  LOCSHEAR(D, U, Q, r, 2, 1);
  EXPECT_EQ(r, 0.0);
  // Axes turned: e_1 = -y, e_2 = x; d(u . e_2)/d e_1 = -0.2, taken in magnitude.
  const double T[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  LOCSHEAR(D, U, T, r, 2, 1);
  EXPECT_NEAR(r, 0.2, 1e-15);
}

}  // namespace
