// The material frame at a point: reference directions from the nodal vectors,
// stretches of their images under F, the compression rule, the current frame,
// and the stops for vectors without a direction.
#include "heart/fibre_stretch.h"

#include <cmath>
#include <vector>

#include "elements/tet_kinematics.h"
#include "heart/heart_work.h"
#include "heart_fixture.h"

namespace zirf::testing {
namespace {

// Nodal vectors: the same vector at all 8 nodes (FV(k, c) at k + 8 c).
std::vector<double> at_all_nodes(double x, double y, double z) {
  std::vector<double> v(24);
  for (int k = 0; k < 8; ++k) v[k] = x, v[k + 8] = y, v[k + 16] = z;
  return v;
}

// FF, which holds F transposed, of F given by rows.
std::vector<double> FF_of(const double F[9]) {
  std::vector<double> ff(9);
  for (int i = 0; i < 3; ++i)
    for (int a = 0; a < 3; ++a) ff[a + 3 * i] = F[3 * i + a];
  return ff;
}

double dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

struct Frame {
  double a[3], cs[3], cn[3], lf = 0, ls = 0, ln = 0;
  int ff = 7, fs = 7, fn = 7;
};

class FibreStretch : public HeartCards {
 protected:
  void SetUp() override {
    HeartCards::SetUp();
    ELKIN.NNODFIB = 4;
  }
  Frame frame(const std::vector<double>& FV, const std::vector<double>& NV,
              const std::vector<double>& FF, int MODEL = 16) {
    Frame f;
    FIBSTRETCH(FV.data(), NV.data(), FF.data(), H_, f.a, f.cs, f.cn, f.lf, f.ls, f.ln, f.ff, f.fs,
               f.fn, MODEL, 3, 2);
    return f;
  }
  // Weights on all 8 nodes: FIBSTRETCH reads the first ELKIN.NNODFIB of them.
  const double H_[8] = {0.1, 0.2, 0.3, 0.4, 0.1, 0.2, 0.3, 0.4};
};

void expect_vec(const double* v, double x, double y, double z, double tol = 1e-15) {
  EXPECT_NEAR(v[0], x, tol);
  EXPECT_NEAR(v[1], y, tol);
  EXPECT_NEAR(v[2], z, tol);
}

TEST_F(FibreStretch, UndeformedAndUniformlyCompressed) {
  const auto FV = at_all_nodes(1, 0, 0), NV = at_all_nodes(0, 0, 1);
  const double I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  Frame f = frame(FV, NV, FF_of(I));
  expect_vec(HOLZWRK.FREF, 1, 0, 0);
  expect_vec(HOLZWRK.SREF, 0, 1, 0);
  expect_vec(HOLZWRK.NREF, 0, 0, 1);
  EXPECT_EQ(f.lf, 1.0);
  EXPECT_EQ(f.ls, 1.0);
  EXPECT_EQ(f.ln, 1.0);
  EXPECT_EQ(f.ff + f.fs + f.fn, 0);
  expect_vec(f.a, 1, 0, 0);
  expect_vec(f.cs, 0, 1, 0);
  expect_vec(f.cn, 0, 0, 1);

  const double C[9] = {0.9, 0, 0, 0, 0.9, 0, 0, 0, 0.9};
  f = frame(FV, NV, FF_of(C));
  for (double l : {f.lf, f.ls, f.ln}) EXPECT_NEAR(l, 1.1, 1e-15);
  EXPECT_EQ(f.ff + f.fs + f.fn, 3);
  // Model switch 1: stretches as they are, flags untouched.
  f = frame(FV, NV, FF_of(C), 1);
  for (double l : {f.lf, f.ls, f.ln}) EXPECT_NEAR(l, 0.9, 1e-15);
  EXPECT_EQ(f.ff + f.fs + f.fn, 21);
}

TEST_F(FibreStretch, CompressionRuleThreshold) {
  const struct {
    double in, out;
    int flag;
  } cases[] = {{1.0 - 5.0e-7, 1.0 - 5.0e-7, 0},
               {1.0 - 2.0e-6, 1.0 + 2.0e-6, 1},
               {1.0, 1.0, 0},
               {1.3, 1.3, 0},
               {0.9, 1.1, 1}};
  for (const auto& c : cases) {
    double l = c.in;
    int flag = 5;
    mirror_stretch(l, flag);
    EXPECT_NEAR(l, c.out, 1e-15) << c.in;
    EXPECT_EQ(flag, c.flag) << c.in;
  }
}

TEST_F(FibreStretch, VectorsAreMappedWithFNotItsTranspose) {
  const auto FV = at_all_nodes(1, 0, 0), NV = at_all_nodes(0, 0, 1);
  // F = R(90 degrees about z) diag(1.2, 1, 1): the fibre is stretched, then turned.
  const double F[9] = {0, -1, 0, 1.2, 0, 0, 0, 0, 1};
  Frame f = frame(FV, NV, FF_of(F));
  EXPECT_NEAR(f.lf, 1.2, 1e-15);
  expect_vec(f.a, 0, 1, 0);
  EXPECT_NEAR(f.ls, 1.0, 1e-15);
  expect_vec(f.cs, -1, 0, 0);
  // A fibre along a simple shear keeps its length.
  const double S[9] = {1, 0.6, 0, 0, 1, 0, 0, 0, 1};
  f = frame(FV, NV, FF_of(S));
  EXPECT_NEAR(f.lf, 1.0, 1e-15);
  EXPECT_NEAR(f.ls, std::sqrt(1.36), 1e-15);
  expect_vec(f.a, 1, 0, 0);
}

TEST_F(FibreStretch, CurrentFrameIsOrthonormalAndFollowsTheMappedFibre) {
  // Nodal vectors of different lengths and directions.
  std::vector<double> FV(24), NV(24);
  for (int k = 0; k < 8; ++k) {
    FV[k] = 2.0 + 0.1 * k, FV[k + 8] = 0.3, FV[k + 16] = -0.1 * k;
    NV[k] = 0.05 * k, NV[k + 8] = -0.2, NV[k + 16] = 3.0;
  }
  const double F[9] = {1.1, 0.2, -0.1, 0.05, 0.9, 0.3, -0.2, 0.1, 1.2};
  const auto FF = FF_of(F);
  for (double& v : HOLZWRK.FREF) v = -9.0;
  const Frame f = frame(FV, NV, FF);
  for (const double* v : {f.a, f.cs, f.cn}) EXPECT_NEAR(dot(v, v), 1.0, 1e-14);
  EXPECT_NEAR(dot(f.a, f.cs), 0.0, 1e-14);
  EXPECT_NEAR(dot(f.a, f.cn), 0.0, 1e-14);
  EXPECT_NEAR(dot(f.cs, f.cn), 0.0, 1e-14);
  const double rh = f.cn[0] * (f.a[1] * f.cs[2] - f.a[2] * f.cs[1]) +
                    f.cn[1] * (f.a[2] * f.cs[0] - f.a[0] * f.cs[2]) +
                    f.cn[2] * (f.a[0] * f.cs[1] - f.a[1] * f.cs[0]);
  EXPECT_NEAR(rh, 1.0, 1e-14);  // a x cs = cn
  // The fibre is F fref / |F fref| with fref the interpolated fibre.
  double fr[3] = {}, nr[3] = {};
  for (int k = 0; k < ELKIN.NNODFIB; ++k)
    for (int c = 0; c < 3; ++c) {
      fr[c] += H_[k] * FV[k + 8 * c];
      nr[c] += H_[k] * NV[k + 8 * c];
    }
  const double l = std::sqrt(dot(fr, fr));
  double w[3];
  for (int i = 0; i < 3; ++i) w[i] = dot(F + 3 * i, fr) / l;
  EXPECT_NEAR(f.lf, std::sqrt(dot(w, w)), 1e-14);
  expect_vec(f.a, w[0] / f.lf, w[1] / f.lf, w[2] / f.lf, 1e-14);
  // The current sheet lies in the plane of the fibre and the mapped sheet,
  // the reference sheet n x f of the reference frame kept in HOLZWRK.
  const double* fref = HOLZWRK.FREF;
  double nn[3] = {nr[0], nr[1], nr[2]}, sr[3];
  const double ln = std::sqrt(dot(nn, nn));
  for (double& c : nn) c /= ln;
  sr[0] = nn[1] * fref[2] - nn[2] * fref[1];
  sr[1] = nn[2] * fref[0] - nn[0] * fref[2];
  sr[2] = nn[0] * fref[1] - nn[1] * fref[0];
  double m[3];
  for (int i = 0; i < 3; ++i) m[i] = dot(F + 3 * i, sr);
  const double n[3] = {f.a[1] * m[2] - f.a[2] * m[1], f.a[2] * m[0] - f.a[0] * m[2],
                       f.a[0] * m[1] - f.a[1] * m[0]};
  EXPECT_NEAR(dot(f.cs, n), 0.0, 1e-14);
}

TEST_F(FibreStretch, AnyLengthOfEqualNodalVectorsGivesTheSameFrame) {
  const double F[9] = {1.1, 0.2, -0.1, 0.05, 0.9, 0.3, -0.2, 0.1, 1.2};
  const Frame unit = frame(at_all_nodes(0.6, 0.8, 0), at_all_nodes(0, 0, 1), FF_of(F));
  const Frame longer = frame(at_all_nodes(6, 8, 0), at_all_nodes(0, 0, 0.25), FF_of(F));
  EXPECT_NEAR(unit.lf, longer.lf, 1e-15);
  EXPECT_NEAR(unit.ls, longer.ls, 1e-15);
  EXPECT_NEAR(unit.ln, longer.ln, 1e-15);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(unit.cs[c], longer.cs[c], 1e-15);
}

TEST_F(FibreStretch, VectorsWithoutDirectionStopNamingElementAndPoint) {
  const double I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Opposite fibres at the two weighted nodes cancel.
  std::vector<double> FV = at_all_nodes(1, 0, 0);
  FV[1] = -1.0;
  ELKIN.NNODFIB = 2;
  const double H[8] = {0.5, 0.5};
  Frame f;
  auto call = [&](const std::vector<double>& fv, const std::vector<double>& nv) {
    return stop_status([&] {
      FIBSTRETCH(fv.data(), nv.data(), FF_of(I).data(), H, f.a, f.cs, f.cn, f.lf, f.ls, f.ln, f.ff,
                 f.fs, f.fn, 16, 12, 3);
    });
  };
  EXPECT_EQ(call(FV, at_all_nodes(0, 0, 1)), kStopInput);
  EXPECT_NE(console_text().find("the fibre vector of element 12 at point 3 has no length"),
            std::string::npos)
      << console_text();
  EXPECT_EQ(call(at_all_nodes(1, 1, 0), at_all_nodes(2, 2, 0)), kStopInput);
  EXPECT_NE(console_text().find("the sheet vector (fibre parallel to its normal) of element 12"),
            std::string::npos);
  EXPECT_EQ(call(at_all_nodes(1, 0, 0), at_all_nodes(0, 0, 0)), kStopInput);
  EXPECT_NE(console_text().find("the fibre-normal vector of element 12"), std::string::npos);
}

}  // namespace
}  // namespace zirf::testing
