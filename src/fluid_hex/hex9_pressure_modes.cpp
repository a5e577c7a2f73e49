#include "fluid_hex/hex9_pressure_modes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <utility>

#include <unistd.h>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/run_stop.h"
#include "elements/fluid_material.h"
#include "elements/gauss_rules.h"
#include "elements/hex_shape.h"
#include "fluid_hex/hex_flow_terms.h"
#include "fluid_hex/semidefinite_null_space.h"

namespace zirf {

namespace {

constexpr int kCorners = 8;

const int32_t* row_of(const LOOPARGS3D& LA, int J) {
  return LA.NEL + static_cast<int64_t>(J - 1) * (LA.NDIM + 1);
}

// The coupling of the element's constant pressure with the velocity
// components of its corners, G(a, i) = -integral of dN_i/dx_a, on the rule of
// the element loop (points with a degenerate Jacobian add nothing there too).
void coupling(const LOOPARGS3D& LA, int J, double G[3][kCorners]) {
  const int32_t* row = row_of(LA, J);
  double X[21 * 3] = {};
  for (int i = 1; i <= kCorners; ++i)
    for (int c = 1; c <= 3; ++c) X[(c - 1) * 21 + (i - 1)] = XYZ(LA.CCORD, c, row[i - 1]);
  const double V[kHexUnknowns] = {};
  HexPoint PT;
  for (int a = 0; a < 3; ++a) std::fill(G[a], G[a] + kCorners, 0.0);
  const int NG = LA.NGAUSS;
  for (int a = 1; a <= NG; ++a)
    for (int b = 1; b <= NG; ++b)
      for (int c = 1; c <= NG; ++c) {
        HEXSHPUP(gauss_point(NG, a), gauss_point(NG, b), gauss_point(NG, c), X, 0, V, J, LA.AMI,
                 LA.NDIM, LA.IIZLAZ, 0, LA.NEL, PT);
        if (PT.DET < 1.0e-15) continue;
        const double w = gauss_weight(NG, a) * gauss_weight(NG, b) * gauss_weight(NG, c) * PT.DET;
        for (int d = 1; d <= 3; ++d)
          for (int i = 1; i <= kCorners; ++i) G[d - 1][i - 1] -= w * PT.pj(d, i);
      }
}

// The eigen-decomposition of the symmetric N x N matrix S (by rows) by
// cyclic Jacobi rotations: S becomes diagonal, E holds the eigenvectors by
// columns.
void jacobi(std::vector<double>& S, int N, std::vector<double>& E) {
  auto s = [&](int i, int j) -> double& { return S[static_cast<size_t>(i) * N + j]; };
  auto e = [&](int i, int j) -> double& { return E[static_cast<size_t>(i) * N + j]; };
  E.assign(static_cast<size_t>(N) * N, 0.0);
  for (int i = 0; i < N; ++i) e(i, i) = 1.0;
  double scale = 0.0;
  for (double v : S) scale += v * v;
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0;
    for (int i = 0; i < N; ++i)
      for (int j = i + 1; j < N; ++j) off += s(i, j) * s(i, j);
    if (off <= 1.0e-30 * scale) return;
    for (int p = 0; p < N; ++p)
      for (int q = p + 1; q < N; ++q) {
        if (s(p, q) == 0.0) continue;
        const double theta = 0.5 * (s(q, q) - s(p, p)) / s(p, q);
        const double t =
            (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1.0 / std::sqrt(t * t + 1), sn = t * c;
        for (int k = 0; k < N; ++k) {
          const double kp = s(k, p), kq = s(k, q);
          s(k, p) = c * kp - sn * kq;
          s(k, q) = sn * kp + c * kq;
        }
        for (int k = 0; k < N; ++k) {
          const double pk = s(p, k), qk = s(q, k);
          s(p, k) = c * pk - sn * qk;
          s(q, k) = sn * pk + c * qk;
        }
        for (int k = 0; k < N; ++k) {
          const double kp = e(k, p), kq = e(k, q);
          e(k, p) = c * kp - sn * kq;
          e(k, q) = sn * kp + c * kq;
        }
      }
  }
}

// The fluid rows and their centre equations.
void list_positions(const LOOPARGS3D& LA, Hex9PressureModes& M) {
  M.element.clear();
  M.equation.clear();
  M.position.assign(LA.NET, -1);
  for (int J = 1; J <= LA.NET; ++J) {
    const int32_t* row = row_of(LA, J);
    if (solid_row(row[LA.NDIM])) continue;
    M.position[J - 1] = static_cast<int>(M.element.size());
    M.element.push_back(J);
    M.equation.push_back(IDROW(LA.ID, 4, row[kCorners]));
  }
}

// Positions (and local corner) of the rows at every node.
struct NodeRows {
  std::vector<int> start;
  std::vector<std::pair<int, int>> item;  // position, corner 0..7
};

NodeRows node_rows(const LOOPARGS3D& LA, const Hex9PressureModes& M) {
  NodeRows R;
  R.start.assign(LA.NP + 2, 0);
  for (int J : M.element)
    for (int i = 0; i < kCorners; ++i) ++R.start[row_of(LA, J)[i] + 1];
  for (int n = 1; n <= LA.NP + 1; ++n) R.start[n] += R.start[n - 1];
  R.item.resize(R.start[LA.NP + 1]);
  std::vector<int> fill(R.start.begin(), R.start.end() - 1);
  for (size_t p = 0; p < M.element.size(); ++p)
    for (int i = 0; i < kCorners; ++i)
      R.item[fill[row_of(LA, M.element[p])[i]]++] = {static_cast<int>(p), i};
  return R;
}

// The centre of every position's element, the mean of its corners.
std::vector<std::array<double, 3>> centres(const LOOPARGS3D& LA, const Hex9PressureModes& M) {
  const int P = static_cast<int>(M.element.size());
  std::vector<std::array<double, 3>> centre(P);
  for (int p = 0; p < P; ++p) {
    const int32_t* row = row_of(LA, M.element[p]);
    for (int c = 1; c <= 3; ++c) {
      double s = 0.0;
      for (int i = 0; i < kCorners; ++i) s += XYZ(LA.CCORD, c, row[i]);
      centre[p][c - 1] = s / kCorners;
    }
  }
  return centre;
}

[[noreturn]] void stop_too_large(const LOOPARGS3D& LA, int64_t bytes, int64_t limit) {
  const double needed = static_cast<double>(bytes) / 1.0e6;
  for (std::ostream* os : {&console(), &chan(LA.IIZLAZ)}) {
    if (bytes > limit)
      fwrite(*os,
             "(' FLUHEX9: FINDING THE PRESSURE MODES OF THE MESH NEEDS',F12.1,' MB, MORE THAN THE',"
             "F12.1,' MB OF THIS MACHINE')",
             {needed, static_cast<double>(limit) / 1.0e6});
    else
      fwrite(*os,
             "(' FLUHEX9: FINDING THE PRESSURE MODES OF THE MESH NEEDS',F12.1,' MB, WHICH THE',"
             "' SYSTEM DID NOT GIVE')",
             {needed});
  }
  stop_run(kStopFailure, "NOT ENOUGH MEMORY TO FIND THE PRESSURE MODES OF THE MESH");
}

// The null space of B over the free pressures, from B^T B (two pressures
// couple through the free velocities of the nodes they share): each pressure
// that the earlier ones in row order determine pins one mode, the mode that
// is 1 there and 0 at the other pins. The elimination cuts the mesh across
// by the element centres, so that its work follows the cross-sections of
// the mesh and not the row numbering.
void null_space(const LOOPARGS3D& LA, const NodeRows& R,
                const std::vector<std::array<double, 3>>& centre, Hex9PressureModes& M,
                int64_t byte_limit) {
  const int P = static_cast<int>(M.element.size());
  std::vector<int> free_index(P, -1), free_pos;
  for (int p = 0; p < P; ++p)
    if (M.equation[p] != 0) {
      free_index[p] = static_cast<int>(free_pos.size());
      free_pos.push_back(p);
    }
  const int F = static_cast<int>(free_pos.size());
  std::vector<std::array<double, 24>> G(F);
  for (int f = 0; f < F; ++f) {
    double g[3][kCorners];
    coupling(LA, M.element[free_pos[f]], g);
    for (int a = 0; a < 3; ++a)
      for (int i = 0; i < kCorners; ++i) G[f][a * kCorners + i] = g[a][i];
  }
  auto free_at = [&](int n, auto visit) {
    for (int k = R.start[n]; k < R.start[n + 1]; ++k) {
      const int f = free_index[R.item[k].first];
      if (f >= 0) visit(f, R.item[k].second);
    }
  };
  auto has_free_velocity = [&](int n) {
    return IDROW(LA.ID, 1, n) != 0 || IDROW(LA.ID, 2, n) != 0 || IDROW(LA.ID, 3, n) != 0;
  };

  SemidefiniteMatrix S;
  S.N = F;
  S.point.resize(F);
  S.start.assign(F + 1, 0);
  std::vector<int> near;
  for (int f = 0; f < F; ++f) {
    S.point[f] = centre[free_pos[f]];
    near.clear();
    const int32_t* row = row_of(LA, M.element[free_pos[f]]);
    for (int i = 0; i < kCorners; ++i)
      if (has_free_velocity(row[i]))
        free_at(row[i], [&](int g, int) {
          if (g != f) near.push_back(g);
        });
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    S.neighbour.insert(S.neighbour.end(), near.begin(), near.end());
    S.start[f + 1] = static_cast<int64_t>(S.neighbour.size());
  }
  S.column = [&](int f, std::vector<std::pair<int, double>>& terms) {
    const int32_t* row = row_of(LA, M.element[free_pos[f]]);
    for (int i = 0; i < kCorners; ++i)
      for (int a = 1; a <= 3; ++a) {
        if (IDROW(LA.ID, a, row[i]) == 0) continue;
        const double gf = G[f][(a - 1) * kCorners + i];
        free_at(row[i],
                [&](int g, int j) { terms.emplace_back(g, G[g][(a - 1) * kCorners + j] * gf); });
      }
  };

  NullSpace NS;
  if (!find_null_space(S, kNullPivotRatio, byte_limit, NS))
    stop_too_large(LA, NS.bytes, byte_limit);
  M.kept_ratio = NS.kept_ratio;
  M.null_ratio = NS.null_ratio;
  M.K = static_cast<int>(NS.pin.size());
  M.pin.clear();
  for (int f : NS.pin) M.pin.push_back(free_pos[f]);
  M.pinned.assign(P, -1);
  for (int k = 0; k < M.K; ++k) M.pinned[M.pin[k]] = k;
  M.Z.assign(static_cast<size_t>(P) * M.K, 0.0);
  for (int k = 0; k < M.K; ++k)
    for (int f = 0; f < F; ++f)
      M.Z[static_cast<size_t>(k) * P + free_pos[f]] = NS.Z[static_cast<size_t>(k) * F + f];
}

// Q Z, Q the sum over elements of the misfit of the least-squares linear fit
// to the values of the element and its face neighbours at their centres.
void misfit_form(const LOOPARGS3D& LA, const NodeRows& R,
                 const std::vector<std::array<double, 3>>& centre, Hex9PressureModes& M) {
  const int P = static_cast<int>(M.element.size());
  M.QZ.assign(static_cast<size_t>(P) * M.K, 0.0);
  std::vector<std::pair<int, int>> shared;
  std::vector<int> patch;
  for (int e = 0; e < P; ++e) {
    // Face neighbours share four corners.
    shared.clear();
    const int32_t* row = row_of(LA, M.element[e]);
    for (int i = 0; i < kCorners; ++i)
      for (int k = R.start[row[i]]; k < R.start[row[i] + 1]; ++k) {
        const int f = R.item[k].first;
        if (f == e) continue;
        auto it = std::find_if(shared.begin(), shared.end(), [f](auto& s) { return s.first == f; });
        if (it == shared.end()) shared.push_back({f, 1});
        else ++it->second;
      }
    patch.assign(1, e);
    for (auto [f, n] : shared)
      if (n >= 4) patch.push_back(f);
    const int m = static_cast<int>(patch.size());

    // Design rows [1, dx, dy, dz] scaled by the patch size; H = X S^+ X^T.
    double h = 0.0;
    for (int f : patch)
      for (int c = 0; c < 3; ++c) h = std::max(h, std::fabs(centre[f][c] - centre[e][c]));
    if (h == 0.0) h = 1.0;
    std::vector<std::array<double, 4>> X(m);
    for (int r = 0; r < m; ++r) {
      X[r][0] = 1.0;
      for (int c = 0; c < 3; ++c) X[r][c + 1] = (centre[patch[r]][c] - centre[e][c]) / h;
    }
    std::vector<double> S(16, 0.0), E;
    for (const auto& x : X)
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) S[i * 4 + j] += x[i] * x[j];
    jacobi(S, 4, E);
    double top = 0.0;
    for (int i = 0; i < 4; ++i) top = std::max(top, S[i * 4 + i]);
    double Sp[4][4] = {};
    for (int l = 0; l < 4; ++l) {
      if (S[l * 4 + l] <= 1.0e-10 * top) continue;
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) Sp[i][j] += E[i * 4 + l] * E[j * 4 + l] / S[l * 4 + l];
    }
    for (int k = 0; k < M.K; ++k) {
      const double* z = &M.Z[static_cast<size_t>(k) * P];
      double b[4] = {};
      for (int r = 0; r < m; ++r)
        for (int i = 0; i < 4; ++i) b[i] += X[r][i] * z[patch[r]];
      double coef[4] = {};
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) coef[i] += Sp[i][j] * b[j];
      double* qz = &M.QZ[static_cast<size_t>(k) * P];
      for (int r = 0; r < m; ++r) {
        double fit = 0.0;
        for (int i = 0; i < 4; ++i) fit += X[r][i] * coef[i];
        qz[patch[r]] += z[patch[r]] - fit;
      }
    }
  }
}

bool same_key(const LOOPARGS3D& LA, const Hex9PressureModes& M) {
  const size_t np = static_cast<size_t>(LA.NP);
  const size_t nrow = static_cast<size_t>(LA.NET) * (LA.NDIM + 1);
  if (M.key_ngauss != LA.NGAUSS || M.key_coords.size() != 3 * np || M.key_id.size() != 4 * np ||
      M.key_rows.size() != nrow)
    return false;
  if (!std::equal(M.key_coords.begin(), M.key_coords.end(), LA.CCORD)) return false;
  if (!std::equal(M.key_rows.begin(), M.key_rows.end(), LA.NEL)) return false;
  for (size_t n = 1; n <= np; ++n)
    for (int k = 1; k <= 4; ++k)
      if (M.key_id[4 * (n - 1) + (k - 1)] != IDROW(LA.ID, k, static_cast<int>(n))) return false;
  return true;
}

void keep_key(const LOOPARGS3D& LA, Hex9PressureModes& M) {
  const size_t np = static_cast<size_t>(LA.NP);
  M.key_ngauss = LA.NGAUSS;
  M.key_coords.assign(LA.CCORD, LA.CCORD + 3 * np);
  M.key_rows.assign(LA.NEL, LA.NEL + static_cast<size_t>(LA.NET) * (LA.NDIM + 1));
  M.key_id.resize(4 * np);
  for (size_t n = 1; n <= np; ++n)
    for (int k = 1; k <= 4; ++k)
      M.key_id[4 * (n - 1) + (k - 1)] = IDROW(LA.ID, k, static_cast<int>(n));
}

}  // namespace

int64_t physical_memory_bytes() {
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(pages) * page;
}

void hex9_find_modes(const LOOPARGS3D& LA, Hex9PressureModes& M, int64_t byte_limit) {
  if (same_key(LA, M)) return;
  // A search that stops the run leaves no key behind.
  M = Hex9PressureModes{};
  list_positions(LA, M);
  const NodeRows R = node_rows(LA, M);
  const std::vector<std::array<double, 3>> centre = centres(LA, M);
  null_space(LA, R, centre, M, byte_limit);
  keep_key(LA, M);
  const int P = static_cast<int>(M.element.size());
  if (M.K == 0) return;
  orthonormal_columns(M.Z, P, M.K);
  misfit_form(LA, R, centre, M);
  // The misfit of the modes, diagonalised: M.QZ becomes Q Z V, M.Z stays.
  M.misfit.assign(static_cast<size_t>(M.K) * M.K, 0.0);
  for (int i = 0; i < M.K; ++i)
    for (int j = 0; j < M.K; ++j) {
      double s = 0.0;
      for (int q = 0; q < P; ++q)
        s += M.Z[static_cast<size_t>(i) * P + q] * M.QZ[static_cast<size_t>(j) * P + q];
      M.misfit[static_cast<size_t>(i) * M.K + j] = s;
    }
  for (int i = 0; i < M.K; ++i)
    for (int j = 0; j < i; ++j) {
      const double m = 0.5 * (M.misfit[i * M.K + j] + M.misfit[j * M.K + i]);
      M.misfit[i * M.K + j] = M.misfit[j * M.K + i] = m;
    }
  jacobi(M.misfit, M.K, M.V);
}

std::vector<double> hex9_filter_change(const Hex9PressureModes& M, const std::vector<double>& p) {
  const int P = static_cast<int>(M.element.size());
  const int K = M.K;
  // y = Z^T Q p, then the change c of the coefficients along the modes that
  // makes the misfit least; a direction with no misfit (the level of a
  // closed box) keeps its coefficient.
  std::vector<double> y(K, 0.0), c(K, 0.0);
  for (int k = 0; k < K; ++k)
    for (int q = 0; q < P; ++q) y[k] += M.QZ[static_cast<size_t>(k) * P + q] * p[q];
  double top = 0.0;
  for (int l = 0; l < K; ++l) top = std::max(top, M.misfit[static_cast<size_t>(l) * K + l]);
  for (int l = 0; l < K; ++l) {
    const double lambda = M.misfit[static_cast<size_t>(l) * K + l];
    if (!(lambda > kFlatMisfit * top)) continue;
    double vy = 0.0;
    for (int k = 0; k < K; ++k) vy += M.V[static_cast<size_t>(k) * K + l] * y[k];
    for (int k = 0; k < K; ++k) c[k] -= M.V[static_cast<size_t>(k) * K + l] * vy / lambda;
  }
  std::vector<double> dp(P, 0.0);
  for (int k = 0; k < K; ++k)
    for (int q = 0; q < P; ++q) dp[q] += M.Z[static_cast<size_t>(k) * P + q] * c[k];
  return dp;
}

std::vector<double> hex9_pin_increments(const Hex9PressureModes& M, const LOOPARGS3D& LA) {
  const int P = static_cast<int>(M.element.size());
  std::vector<double> p(P);
  for (int q = 0; q < P; ++q) p[q] = CURVAL(LA.GNODE, 4, row_of(LA, M.element[q])[kCorners]);
  const std::vector<double> dp = hex9_filter_change(M, p);
  std::vector<double> pins(M.K);
  for (int k = 0; k < M.K; ++k) pins[k] = dp[M.pin[k]];
  return pins;
}

std::vector<double> hex9_residual_corrections(const Hex9PressureModes& M,
                                              const std::vector<double>& R) {
  const int P = static_cast<int>(M.element.size());
  std::vector<double> d(P, 0.0);
  for (int k = 0; k < M.K; ++k) {
    const double* z = &M.Z[static_cast<size_t>(k) * P];
    double c = 0.0;
    for (int q = 0; q < P; ++q) c += z[q] * R[q];
    for (int q = 0; q < P; ++q) d[q] -= z[q] * c;
  }
  return d;
}

}  // namespace zirf
