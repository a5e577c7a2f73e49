#include "elements/hex_shape.h"

#include <cassert>
#include <cmath>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/minv.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/element_inversion.h"
#include "elements/hex_face.h"

namespace zirf {

namespace {

// Corners of the edge nodes 9..20.
constexpr int kEdgeCorners[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                     {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};

}  // namespace

void hex_corner_functions(const double x[3], double* H, HexLocalDerivatives& D) {
  for (int i = 0; i < 8; ++i) {
    double f[3], df[3];
    for (int k = 0; k < 3; ++k) {
      f[k] = 1.0 + x[k] * HEX_CORNER[k][i];
      df[k] = HEX_CORNER[k][i];
    }
    H[i] = f[0] * f[1] * f[2] / 8.0;
    D[0][i] = df[0] * f[1] * f[2] / 8.0;
    D[1][i] = f[0] * df[1] * f[2] / 8.0;
    D[2][i] = f[0] * f[1] * df[2] / 8.0;
  }
}

void hex_quadratic_functions(const double x[3], double* H, HexLocalDerivatives& D) {
  const double q[3] = {1.0 - x[0] * x[0], 1.0 - x[1] * x[1], 1.0 - x[2] * x[2]};
  for (int e = 0; e < 12; ++e) {
    const int a = kEdgeCorners[e][0] - 1, b = kEdgeCorners[e][1] - 1;
    double f[3], df[3];
    for (int k = 0; k < 3; ++k) {
      const int xi = (HEX_CORNER[k][a] + HEX_CORNER[k][b]) / 2;  // 0 along the edge
      f[k] = xi == 0 ? q[k] : 1.0 + x[k] * xi;
      df[k] = xi == 0 ? -2.0 * x[k] : xi;
    }
    H[8 + e] = f[0] * f[1] * f[2] / 4.0;
    D[0][8 + e] = df[0] * f[1] * f[2] / 4.0;
    D[1][8 + e] = f[0] * df[1] * f[2] / 4.0;
    D[2][8 + e] = f[0] * f[1] * df[2] / 4.0;
  }
  H[20] = q[0] * q[1] * q[2];
  D[0][20] = -2.0 * x[0] * q[1] * q[2];
  D[1][20] = -2.0 * x[1] * q[0] * q[2];
  D[2][20] = -2.0 * x[2] * q[0] * q[1];
  auto subtract = [&](int i, int from, double fraction) {
    H[i] -= H[from] * fraction;
    for (int k = 0; k < 3; ++k) D[k][i] -= D[k][from] * fraction;
  };
  for (int i = 0; i < 8; ++i) subtract(i, 20, 1.0 / 8.0);
  for (int i = 8; i < 20; ++i) subtract(i, 20, 1.0 / 4.0);
  for (int e = 0; e < 12; ++e) {
    subtract(kEdgeCorners[e][0] - 1, 8 + e, 0.5);
    subtract(kEdgeCorners[e][1] - 1, 8 + e, 0.5);
  }
}

namespace {

inline double xc(const double* X, int i, int j) { return X[(j - 1) * 21 + (i - 1)]; }

void report_small_determinant(double DET, int IEL, int IUNIT, const double* X, int N,
                              const int32_t* NEL) {
  // A small positive determinant is a tiny element, not an inverted one.
  if (DET <= 0.0) note_inverted_element(IEL, DET);
  fline(console(), {"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", IEL});
  fline(IUNIT, {"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", IEL});
  fline(IUNIT, {"DETERMINANTE= ", DET});
  fwrite(IUNIT, "(\"NODES  COORDINATES\")");
  for (int i = 1; i <= N; ++i) {
    const int node = NEL[(IEL - 1) * (N + 1) + (i - 1)];
    fwrite(IUNIT, "(I5,3(D13.5))", {node, xc(X, i, 1), xc(X, i, 2), xc(X, i, 3)});
    fwrite(IUNIT, "(I5,3(F10.6))", {node, xc(X, i, 1), xc(X, i, 2), xc(X, i, 3)});
  }
}

// The sub-cell variant's block: one line per node, with the numbers the
// caller gives for its nodes.
void report_subcell_determinant(double DET, int IEL, int IUNIT, const double* X, int N,
                                const int32_t* NODES) {
  if (DET <= 0.0) note_inverted_element(IEL, DET);
  fline(console(), {"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", IEL});
  fline(IUNIT, {"DETERMINANTE LESS THEN ZERO FOR ELEMENT ", IEL});
  fline(IUNIT, {"DETERMINANTE= ", DET});
  fwrite(IUNIT, "(\"NODES  COORDINATES\")");
  for (int i = 1; i <= N; ++i)
    fwrite(IUNIT, "(I5,3D13.5)", {NODES[i - 1], xc(X, i, 1), xc(X, i, 2), xc(X, i, 3)});
}

}  // namespace

void stop_on_face_area(double R, double S, double T, double DA, int KFIX, int IEL, int IUNIT) {
  if (DA > 1.0E-15) return;
  const char* layout =
      ILANG == 1 ? "(\" ** ERROR **: JACOBIAN EQUAL OR LESS THEN ZERO\",\" FOR ELEMENT No.\",I5,/,"
                   "9X,\"KFIX=\",I5,/,12X,\"R=\",F10.5,/,12X,\"S=\",F10.5,/,12X,\"T=\",F10.5,/,"
                   "10X,\"DET=\",F10.5)"
      : ILANG == 0
          ? "(\" ** GRESKA **: JAKOBIJAN JEDNAK ILI MANJI OD NULE\",\" ZA ELEMENT No.\",I5,/,"
            "9X,\"KFIX=\",I5,/,12X,\"R=\",F10.5,/,12X,\"S=\",F10.5,/,12X,\"T=\",F10.5,/,"
            "10X,\"DET=\",F10.5)"
          : nullptr;
  if (layout != nullptr) {
    fwrite(IUNIT, layout, {IEL, KFIX, R, S, T, DA});
    fwrite(console(), layout, {IEL, KFIX, R, S, T, DA});
  }
  stop_run(kStopFailure);
}

namespace {

enum class HexVariant { Upwind, Plain };

// DETNODES (plain variant only): when given, a determinant below 1.0E-17 writes
// the sub-cell block with these node numbers and the point goes on.
void hex_point(HexVariant variant, double R, double S, double T, const double* X, int KFIX,
               const double* V, int IEL, double AMI, int N, int IUNIT, int IUPW, const int32_t* NEL,
               HexPoint& PT, int NPRES, const int32_t* DETNODES = nullptr) {
  const bool up = variant == HexVariant::Upwind;
  // Step 1: a 9-node row of the coupled loops carries only the element
  // pressure at its centre node and is evaluated as its eight corners.
  const int NN = (up && N == 9) ? 8 : N;
  assert(NN >= 1 && NN <= 21);
  for (double& v : PT.SH) v = 0.0;
  for (double& h : PT.H) h = 0.0;
  HexLocalDerivatives D = {};
  const double x[3] = {R, S, T};

  // Step 2: corners; the weights keep the trilinear values whatever N is.
  hex_corner_functions(x, PT.H, D);
  for (int i = 0; i < 8; ++i) PT.W[i] = PT.H[i];
  if (!up && NPRES == 1) PT.W[0] = 1.0;

  // Step 3: the 21-node set, of which the first NN functions are used.
  if (NN != 8) {
    hex_quadratic_functions(x, PT.H, D);
    for (int i = NN; i < 21; ++i) PT.H[i] = 0.0;
    // Nodes beyond the corners weigh with their own shape functions.
    for (int i = 8; i < NN; ++i) PT.W[i] = PT.H[i];
  }

  // Step 4: Jacobian J(k, j) = dx_j / d(r, s, t)_k, point velocity, inverse.
  const double* VXN = V;
  const double* VYN = V + NN;
  const double* VZN = V + 2 * NN;
  const double* TN = V + 3 * NN + 8;
  double J[9];  // column by column: J(k, j) at (j-1)*3 + (k-1)
  for (int j = 1; j <= 3; ++j)
    for (int k = 0; k < 3; ++k) J[(j - 1) * 3 + k] = DOTPR(D[k], X + (j - 1) * 21, NN);
  PT.VX = DOTPR(PT.H, VXN, NN);
  PT.VY = DOTPR(PT.H, VYN, NN);
  PT.VZ = DOTPR(PT.H, VZN, NN);
  double JI[9];
  for (int m = 0; m < 9; ++m) JI[m] = J[m];
  int32_t L[3], M[3];
  MINV(JI, 3, PT.DET, L, M);

  if (DETNODES != nullptr && PT.DET < 1.0E-17)
    report_subcell_determinant(PT.DET, IEL, IUNIT, X, N, DETNODES);

  // Step 5.
  if (up && PT.DET < 1.0E-15) {
    report_small_determinant(PT.DET, IEL, IUNIT, X, N, NEL);
    return;
  }

  // Step 6: global derivatives.
  for (int i = 0; i < NN; ++i)
    for (int a = 0; a < 3; ++a) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += JI[k * 3 + a] * D[k][i];
      PT.PJ[3 * i + a] = sum;
    }

  // Step 7: streamline-upwind term.
  if (IUPW == 1) {
    const double speed = std::sqrt(PT.VX * PT.VX + PT.VY * PT.VY + PT.VZ * PT.VZ);
    if (speed > 1.0E-15) {
      for (int i = 0; i < NN; ++i) {
        const double along =
            PT.VX * PT.PJ[3 * i] + PT.VY * PT.PJ[3 * i + 1] + PT.VZ * PT.PJ[3 * i + 2];
        PT.W[i] += up ? along * (2.0 / AMI) / speed : along / speed;
      }
    }
  }

  // Step 8: velocity and temperature gradients.
  const double* blocks[3] = {VXN, VYN, VZN};
  auto gradient = [&](const double* nodal, int a) {
    double sum = 0.0;
    for (int i = 0; i < NN; ++i) sum += PT.PJ[3 * i + a] * nodal[i];
    return sum;
  };
  for (int c = 0; c < 3; ++c)
    for (int a = 0; a < 3; ++a) PT.DV[3 * c + a] = gradient(blocks[c], a);
  for (int a = 0; a < 3; ++a) PT.DT[a] = gradient(TN, a);
  if (KFIX <= 0) return;

  // Step 9: a face point. The two tangents of the face are rows of J.
  const int fixed = (KFIX == 2) ? 1 : (KFIX == 3) ? 2 : 0;
  const int ta = (fixed + 1) % 3, tb = (fixed + 2) % 3;
  const double u[3] = {J[ta], J[3 + ta], J[6 + ta]};
  const double w[3] = {J[tb], J[3 + tb], J[6 + tb]};
  const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                       u[0] * w[1] - u[1] * w[0]};
  PT.DA = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  const double sign = x[fixed];
  const double n[3] = {sign * c[0] / PT.DA, sign * c[1] / PT.DA, sign * c[2] / PT.DA};

  double VT[3 * 21];
  TANGPROJ(n, V, VT, NN);
  for (int b = 0; b < 3; ++b) {
    double sum = 0.0;
    for (int a = 0; a < 3; ++a) {
      double g = 0.0;
      for (int i = 0; i < NN; ++i) g += PT.PJ[3 * i + a] * VT[3 * i + b];
      sum += n[a] * g;
    }
    PT.SH[b] = sum;
  }

  if (up) {
    // The face loads of every flow model act along the normal, with or
    // without heat: the output does not depend on the analysis kind.
    PT.FX = n[0];
    PT.FY = n[1];
    PT.FZ = n[2];
  } else if (ELCTL.INDFL == 1) {
    const double p = DOTPR(PT.W, V + 3 * NN, NPRES < NN ? NPRES : NN);
    const double* g = PT.DV;
    PT.FX = -p * n[0] + AMI * (g[0] * n[0] + g[1] * n[1] + g[2] * n[2]);
    PT.FY = -p * n[1] + AMI * (g[3] * n[0] + g[4] * n[1] + g[5] * n[2]);
    PT.FZ = -p * n[2] + AMI * (g[6] * n[0] + g[7] * n[1] + g[8] * n[2]);
  }
  PT.DTN = n[0] * PT.DT[0] + n[1] * PT.DT[1] + n[2] * PT.DT[2];
  stop_on_face_area(R, S, T, PT.DA, KFIX, IEL, IUNIT);
}

}  // namespace

void HEXSHPUP(double R, double S, double T, const double* X, int KFIX, const double* V, int IEL,
              double AMI, int N, int IUNIT, int IUPW, const int32_t* NEL, HexPoint& PT) {
  hex_point(HexVariant::Upwind, R, S, T, X, KFIX, V, IEL, AMI, N, IUNIT, IUPW, NEL, PT, 8);
}

void HEXSHP(double R, double S, double T, const double* X, int KFIX, const double* V, int IEL,
            double AMI, int N, int IUNIT, int IUPW, HexPoint& PT, int NPRES) {
  hex_point(HexVariant::Plain, R, S, T, X, KFIX, V, IEL, AMI, N, IUNIT, IUPW, nullptr, PT, NPRES);
}

void HEXSHPDET(double R, double S, double T, const double* X, int KFIX, const double* V3, int IEL,
               double AMI, int N, int IUNIT, int IUPW, const int32_t* NODES, HexPoint& PT,
               int NPRES) {
  assert(N >= 1 && N <= 21);
  // The plain routine's value vector: velocity blocks, then pressure and
  // temperature places, which the sub-cells do not carry.
  double V[3 * 21 + 8 + 21] = {};
  for (int j = 0; j < N; ++j)
    for (int c = 0; c < 3; ++c) V[c * N + j] = V3[3 * j + c];
  hex_point(HexVariant::Plain, R, S, T, X, KFIX, V, IEL, AMI, N, IUNIT, IUPW, nullptr, PT, NPRES,
            NODES);
}

}  // namespace zirf
