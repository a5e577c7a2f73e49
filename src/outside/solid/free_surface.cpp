/*
 * Imposes an analytic wave on a mesh, fixes the surface pressure equations, and moves or re-spaces
 * the nodes. The routines keep no state and work on the caller's arrays. SOLWAVE, SURFPFIX and
 * COLSPACE find the surface purely from node numbers, so they depend on columns of kColumn nodes
 * numbered upwards.
 */
#include "outside/solid/free_surface.h"

#include <cmath>
#include <vector>

#include "common/array_utils.h"
#include "common/node_rows.h"

namespace zirf {

namespace {

constexpr int kColumn = 6;  // nodes per column; the last one is on the surface

inline bool on_surface(int node) { return node % kColumn == 0; }

}  // namespace

void SOLWAVE(double* GNODE, const int32_t* IT, const double* XR, double* XW, double TIME, int NP) {
  // First-order solitary wave, height H = 2 on depth d = 10, g = 9.81:
  // celerity sqrt(g (d + H)), wave number sqrt(3H / (4 d^3)), velocity
  // factors sqrt(g d) H / d and the vertical one.
  constexpr double kCelerity = 10.387973815908472;
  constexpr double kWaveNumber = 0.03872983346207417;
  constexpr double kUFactor = 1.9809088823063015;
  constexpr double kVFactor = 1.5344054223053305;
  constexpr double kDepth = 10.0, kHeight = 2.0, kRhoG = 9810.0;
  for (int i = 1; i <= NP; ++i) {
    const double x = XYZ(XR, 1, i), y = XYZ(XR, 2, i);
    const double e = (x - kCelerity * TIME) * kWaveNumber;
    const double c = std::cosh(e);
    const double h = 1.0 / (c * c);
    const double eta = kHeight * h + kDepth;
    // y was read above, so the pressure below uses the old height even if XR and XW are the same
    // array.
    if (on_surface(i)) XYZ(XW, 2, i) = eta;
    if (IT[3 * (i - 1)] != 0) CURVAL(GNODE, 1, i) = kUFactor * h;
    // The tanh changes sign at the crest, and y / kDepth makes the vertical velocity vanish at the
    // bed.
    if (IT[3 * (i - 1) + 1] != 0) CURVAL(GNODE, 2, i) = std::tanh(e) * kVFactor * (y / kDepth) * h;
    CURVAL(GNODE, 4, i) = (eta - y) * kRhoG;
  }
}

void SURFPFIX(double* SK, const int32_t* ID, double* RHS, const int32_t* MAXA, int ISW, int NP) {
  if (ISW != 1 && ISW != 4) return;
  for (int i = kColumn; i <= NP; i += kColumn) {
    const int eq = IDROW(ID, 4, i);
    if (eq == 0) continue;
    // MAXA and the equation numbers are 1-based, hence both subtractions.
    SK[MAXA[eq - 1] - 1] = 1.0E35;
    RHS[eq - 1] = 0.0;
  }
}

void LAGMOVE(const double* GNODE, int NP, double* X, double DT) {
  for (int i = 1; i <= NP; ++i) {
    XYZ(X, 1, i) += 0.5 * DT * (PREVVAL(GNODE, 1, i) + CURVAL(GNODE, 1, i));
    XYZ(X, 2, i) += 0.5 * DT * (PREVVAL(GNODE, 2, i) + CURVAL(GNODE, 2, i));
  }
}

void COLSPACE(double* X, double* VM, int N, double DT, const double* XT) {
  // An incomplete last column is left alone: with N = 20, nodes 19 and 20 keep their values.
  for (int g = 0; g + kColumn <= N; g += kColumn) {
    const int surface = g + kColumn;
    const double e = XYZ(XT, 1, surface);
    const double ys = XYZ(X, 2, surface);
    for (int k = 1; k <= kColumn; ++k) {
      const int n = g + k;
      // The mesh velocity needs the old coordinate, so it is formed before X is overwritten.
      VM[3 * (n - 1)] = (e - XYZ(X, 1, n)) / DT;
      XYZ(X, 1, n) = e;
      if (k == kColumn) {
        VM[3 * (n - 1) + 1] = 0.0;
        continue;
      }
      // With a surface height of 10, nodes 1 to 5 of the column go to 0, 2, 4, 6 and 8.
      const double y = (k - 1) * ys / (kColumn - 1);
      VM[3 * (n - 1) + 1] = (y - XYZ(X, 2, n)) / DT;
      XYZ(X, 2, n) = y;
    }
  }
}

void DIFFDOT(const double* U, const double* V, double& OUT1, double& OUT2, int N, const double* Q,
             double& OUT3, double& OUT4, double& OUT5, double& OUT6, const double* R,
             const double* S) {
  // U and V hold all first components, then all second ones; a negative N counts as 0.
  const int n = N > 0 ? N : 0;
  std::vector<double> D1(n), D2(n);
  for (int i = 0; i < n; ++i) {
    D1[i] = U[i] - V[i];
    D2[i] = U[n + i] - V[n + i];
  }
  OUT1 = DOTPR(Q, D1.data(), n);
  OUT2 = DOTPR(Q, D2.data(), n);
  OUT3 = DOTPR(R, D1.data(), n);
  OUT4 = DOTPR(S, D2.data(), n);
  OUT5 = DOTPR(S, D1.data(), n);
  OUT6 = DOTPR(R, D2.data(), n);
}

}  // namespace zirf
