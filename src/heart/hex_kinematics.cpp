/*
 * Evaluates a hexahedron at one natural point, going from shape functions to the Jacobian, its
 * inverse, the global derivatives and the strain rows. When fibre or model-18 terms are wanted,
 * the reference Jacobian is formed too, and results go to the shared records ELKIN and SOLKIN as
 * well as to the caller's HexKin. The steps build on each other, with several arrays overwritten
 * in place, so their order matters.
 */
#include "heart/hex_kinematics.h"

#include <cmath>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/minv.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/hex_shape.h"
#include "elements/matrix_products.h"
#include "elements/tet_kinematics.h"

namespace zirf {
namespace {

// The tests are for values below this bound, so negative determinants are caught along with
// vanishing ones.
constexpr double kDetMin = 1.0E-15;

[[noreturn]] void refuse_node_count(const HexKinArgs& in, const char* why) {
  fline(console(), {"HEXKIN: ELEMENT", in.IEL, "WITH", in.N, "NODES:", why});
  fline(in.IUNIT, {"HEXKIN: ELEMENT", in.IEL, "WITH", in.N, "NODES:", why});
  stop_run(kStopFailure);
}

void report_determinant(const HexKinArgs& in, double DET) {
  fline(console(), {"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", in.IEL});
  fline(in.IUNIT, {"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", in.IEL});
  fline(in.IUNIT, {"DETERMINANTE= ", DET});
  fwrite(in.IUNIT, R"f(("NODES  COORDINATES"))f");
  for (int k = 1; k <= in.N; ++k) {
    // Without element rows the node number is printed as 0. Coordinates are stored by columns of
    // 21, hence the offsets 21 and 42.
    const int node = in.NEL ? in.NEL[int64_t{in.IEL - 1} * in.NROW + (k - 1)] : 0;
    fwrite(in.IUNIT, "(I5,3(D13.5))", {node, in.X[k - 1], in.X[k - 1 + 21], in.X[k - 1 + 42]});
  }
  // With any other ISTOP this returns, and HEXKIN carries on with the point.
  if (in.ISTOP == 1) stop_run(kStopFailure);
}

// Jacobian J(j, i) = sum over nodes of P(j, k) X(k, i), X of leading dimension LD.
void jacobian(const double (&P)[3][21], const double* X, int LD, int N, double* J) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0.0;
      for (int k = 0; k < N; ++k) s += P[j][k] * X[k + LD * i];
      J[j + 3 * i] = s;
    }
}

// Strain rows of node k (0-based) from its three derivatives d into the
// 6-row matrix M of leading dimension 6.
void strain_block(double* M, int k, const double* d) {
  // Each node owns three columns of six entries, so node k = 2 starts at entry 36. The block is
  // cleared first because only nine of its 18 entries are set.
  double* c = M + 6 * 3 * k;
  for (int e = 0; e < 18; ++e) c[e] = 0.0;
  c[0] = d[0];       // xx under x
  c[3] = d[1];       // xy under x
  c[5] = d[2];       // zx under x
  c[6 + 1] = d[1];   // yy under y
  c[6 + 3] = d[0];   // xy under y
  c[6 + 4] = d[2];   // yz under y
  c[12 + 2] = d[2];  // zz under z
  c[12 + 4] = d[1];  // yz under z
  c[12 + 5] = d[0];  // zx under z
}

void cross(const double* a, const double* b, double* c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

// The cross product of the two tangents in the face gives its normal, with the area factor as
// length. The fixed coordinate, +1 or -1, turns it outward: for an axis-aligned cube of side 2 the
// face r = -1 gives (-1, 0, 0) and area 1. XJU must be the Jacobian before inversion.
void face_part(const HexKinArgs& in, const double* XJU, HexKin& K) {
  // Rows of the uninverted Jacobian are the tangents along r, s and t.
  const double gr[3] = {XJU[0], XJU[3], XJU[6]};
  const double gs[3] = {XJU[1], XJU[4], XJU[7]};
  const double gt[3] = {XJU[2], XJU[5], XJU[8]};
  double v[3], a = 0.0, b = 0.0, side = 0.0;
  if (in.KFIX == 2) {
    cross(gt, gr, v);
    side = in.S, a = in.R, b = in.T;
  } else if (in.KFIX == 3) {
    cross(gr, gs, v);
    side = in.T, a = in.R, b = in.S;
  } else {
    cross(gs, gt, v);
    side = in.R, a = in.S, b = in.T;
  }
  for (double& c : v) c *= side;
  const double area = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  K.DET = area;
  // Bilinear weights of the four face corners, which fix the order of PFACE: at a = b = 1 they are
  // 1, 0, 0, 0, so the first pressure belongs to that corner.
  const double f[4] = {(1 + a) * (1 + b) / 4, (1 - a) * (1 + b) / 4, (1 - a) * (1 - b) / 4,
                       (1 + a) * (1 - b) / 4};
  const double p = DOTPR(f, in.PFACE, 4);
  K.TX = p * v[0] / area;
  K.TY = p * v[1] / area;
  K.TZ = p * v[2] / area;
  stop_on_face_area(in.R, in.S, in.T, area, in.KFIX, in.IEL, in.IUNIT);
}

}  // namespace

void HEXKIN(const HexKinArgs& in, HexKin& K) {
  const int N = in.N;
  const bool reference = in.NFIB > 0 || SOLMATX.IMOD18 == 1;
  if (N < 8 || N > 21) refuse_node_count(in, "ONLY 8 TO 21 NODES");
  if (reference && N != 8) refuse_node_count(in, "FIBRE TERMS NEED 8 NODES");

  const double x[3] = {in.R, in.S, in.T};
  for (int k = 0; k < 21; ++k) {
    K.H[k] = 0.0;
    K.P[0][k] = K.P[1][k] = K.P[2][k] = 0.0;
  }
  hex_corner_functions(x, K.H, K.P);
  // The corner values are saved now because the quadratic functions below work on the same H.
  for (int k = 0; k < 8; ++k) K.HCORN[k] = K.H[k];
  if (in.ICSEL == 3 && N == 8 && in.ICORN == 1) K.HCORN[0] = 1.0;
  if (N != 8) {
    // Rows of 9 to 20 nodes take the first N functions of the 21-node set as
    // they are (each keeps its centre-node correction); the others are 0.
    hex_quadratic_functions(x, K.H, K.P);
    for (int k = N; k < 21; ++k) K.H[k] = K.P[0][k] = K.P[1][k] = K.P[2][k] = 0.0;
  }

  for (int k = 0; k < N; ++k) {
    K.HD[k] = K.H[k];
    for (int j = 0; j < 3; ++j) K.HD[k + 21 * (j + 1)] = K.P[j][k];
  }
  for (double& h : K.HT) h = 0.0;
  for (int k = 0; k < N; ++k)
    for (int c = 0; c < 3; ++c) K.HT[3 * k + c + 3 * N * c] = K.H[k];

  jacobian(K.P, in.X, 21, N, K.XJ);
  double XJU[9];
  // MINV overwrites K.XJ with its inverse, but the deformation gradient and the face terms still
  // need the original.
  for (int e = 0; e < 9; ++e) XJU[e] = K.XJ[e];
  int32_t L[3], M[3];
  bool failed = false;
  if (reference) {
    double J0[9], det0 = 0.0;
    jacobian(K.P, in.X0, 8, N, J0);
    MINV(J0, 3, det0, L, M);
    // The outcome is kept until the current Jacobian has been inverted as well, so a single report
    // covers both.
    failed = det0 < kDetMin;
    // J0 now holds the inverse, dr_j/dX_a; multiplied by dx_b/dr_j it gives dx_b/dX_a.
    MULTIPABC(J0, XJU, ELKIN.FF, 3, 3, 3, 3, in.IUNIT);
    if (SOLMATX.IMOD18 == 1)
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
          double s = 0.0;
          // Rows are multiplied together because FF has the reference axis as its first index. A
          // pure stretch of 2 along x gives C(1,1) = 4.
          for (int c = 0; c < 3; ++c) s += ELKIN.FF[a + 3 * c] * ELKIN.FF[b + 3 * c];
          ELKIN.C[a + 3 * b] = s;
        }
    if (in.NFIB > 0)
      for (int k = 0; k < 8; ++k)
        for (int i = 0; i < 3; ++i)
          SOLKIN.DHDX0[i + 3 * k] =
              J0[i] * K.P[0][k] + J0[i + 3] * K.P[1][k] + J0[i + 6] * K.P[2][k];
  }
  MINV(K.XJ, 3, K.DET, L, M);
  if (K.DET < kDetMin || failed) report_determinant(in, K.DET);

  for (int k = 0; k < N; ++k)
    for (int i = 0; i < 3; ++i)
      K.DHDX[i + 3 * k] = K.XJ[i] * K.P[0][k] + K.XJ[i + 3] * K.P[1][k] + K.XJ[i + 6] * K.P[2][k];
  for (int e = 0; e < 24; ++e) K.DHDX24[e] = K.DHDX[e];
  for (int k = 0; k < N; ++k) {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) K.HN[r + 3 * (3 * k + c)] = r == c ? K.H[k] : 0.0;
    strain_block(K.B, k, K.DHDX + 3 * k);
    if (in.NFIB > 0) strain_block(SOLKIN.B0, k, SOLKIN.DHDX0 + 3 * k);
  }
  // Comes last because face_part replaces K.DET by the area factor, after the volume determinant
  // has been tested.
  if (in.KFIX > 0) face_part(in, XJU, K);
}

}  // namespace zirf
