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
#include "common/memory_room.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/fluid_material.h"
#include "elements/gauss_rules.h"
#include "elements/hex_shape.h"
#include "fluid_hex/hex_flow_terms.h"
#include "fluid_hex/semidefinite_null_space.h"

namespace zirf {

namespace {

constexpr int kCorners = 8;
// An entry of a held pressure's null vector (1 at its pin) at or below this
// part of its largest is rounding.
constexpr double kPinRounding = 1.0e-9;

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
             "' SYSTEM DID NOT GIVE; ',A)",
             {needed, memory_shortfall_text(needed, memory_room())});
  }
  stop_run(kStopFailure, "NOT ENOUGH MEMORY TO FIND THE PRESSURE MODES OF THE MESH");
}

// A run on the sparse path whose solver cannot hold the system stops before
// the search: the search of a large mesh takes minutes, and the solver's own
// estimate comes only after the first assembly and its analysis. The
// solver's factors hold about (NEQ / N)^2 terms for each term of L of the
// search (N pressures, NEQ equations: the unknowns that stand for one
// element pressure in the solver's fronts), 12 to 19 of them in the
// channels of bench_hex9_modes; half of that is the least it will need.
void stop_unless_the_solver_can_fit(const LOOPARGS3D& LA, int N, int64_t terms) {
  if (SOLPTR.ISPARS != 1 || N == 0) return;
  const double per = static_cast<double>(LA.NEQ) / N;
  const double megabytes = 0.5 * per * per * static_cast<double>(terms) * 8.0 / 1.0e6;
  const MemoryRoom room = memory_room();
  if (room.mb < 0.0 || megabytes <= room.mb) return;
  for (std::ostream* os : {&console(), &chan(LA.IIZLAZ)})
    fwrite(*os,
           "(' FLUHEX9: THE SPARSE FACTORISATION OF',I10,' EQUATIONS NEEDS AT LEAST',F12.1,"
           "' MB (ESTIMATED FROM THE MESH BEFORE ITS PRESSURE MODES ARE SOUGHT); ',A)",
           {LA.NEQ, megabytes, memory_shortfall_text(megabytes, room)});
  stop_run(kStopFailure, "THE SPARSE FACTORISATION DOES NOT FIT IN THE AVAILABLE MEMORY");
}

// The null space of B over the pressures of the elements that velocities
// see, from B^T B (two pressures couple through the free velocities of the
// nodes they share), in the numbering UNKNOWN (unknown -> position) that
// takes the free pressures in row order and then the held ones: each free
// pressure that the earlier ones determine
// pins a mode of the free pressures, the one that is 1 there and 0 at the
// other pins (no held pressure enters it, since they come later); each held
// pressure that the others determine pins a mode that the hold fixes. The
// elimination cuts the mesh across by the element centres, so that its work
// follows the cross-sections of the mesh and not the row numbering.
NullSpace coupling_null_space(const LOOPARGS3D& LA, const Hex9PressureModes& M, const NodeRows& R,
                              const std::vector<std::array<double, 3>>& centre,
                              const std::vector<int>& unknown, int64_t byte_limit) {
  const int N = static_cast<int>(unknown.size());
  std::vector<int> unknown_of(M.element.size(), -1);
  for (int u = 0; u < N; ++u) unknown_of[unknown[u]] = u;
  std::vector<std::array<double, 24>> G(N);
  for (int u = 0; u < N; ++u) {
    double g[3][kCorners];
    coupling(LA, M.element[unknown[u]], g);
    for (int a = 0; a < 3; ++a)
      for (int i = 0; i < kCorners; ++i) G[u][a * kCorners + i] = g[a][i];
  }
  auto row = [&](int u) { return row_of(LA, M.element[unknown[u]]); };
  auto at_node = [&](int n, auto visit) {
    for (int k = R.start[n]; k < R.start[n + 1]; ++k)
      if (unknown_of[R.item[k].first] >= 0) visit(unknown_of[R.item[k].first], R.item[k].second);
  };
  auto has_free_velocity = [&](int n) {
    return IDROW(LA.ID, 1, n) != 0 || IDROW(LA.ID, 2, n) != 0 || IDROW(LA.ID, 3, n) != 0;
  };

  SemidefiniteMatrix S;
  S.N = N;
  S.point.resize(N);
  S.start.assign(N + 1, 0);
  std::vector<int> near;
  for (int u = 0; u < N; ++u) {
    S.point[u] = centre[unknown[u]];
    near.clear();
    for (int i = 0; i < kCorners; ++i)
      if (has_free_velocity(row(u)[i]))
        at_node(row(u)[i], [&](int v, int) {
          if (v != u) near.push_back(v);
        });
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    S.neighbour.insert(S.neighbour.end(), near.begin(), near.end());
    S.start[u + 1] = static_cast<int64_t>(S.neighbour.size());
  }
  S.column = [&](int u, std::vector<std::pair<int, double>>& terms) {
    for (int i = 0; i < kCorners; ++i)
      for (int a = 1; a <= 3; ++a) {
        if (IDROW(LA.ID, a, row(u)[i]) == 0) continue;
        const double gu = G[u][(a - 1) * kCorners + i];
        at_node(row(u)[i],
                [&](int v, int j) { terms.emplace_back(v, G[v][(a - 1) * kCorners + j] * gu); });
      }
  };

  NullSpace NS;
  if (!find_null_space(S, kNullPivotRatio, byte_limit, NS,
                       [&](int64_t terms) { stop_unless_the_solver_can_fit(LA, N, terms); }))
    stop_too_large(LA, NS.bytes, byte_limit);
  return NS;
}

// Whether null vector J of block B of NS, pinned at a held pressure,
// vanishes at every held pressure of its block that pins nothing: then the
// hold only fixes what the free pressures leave open (the vector is 1 there
// and 0 at the other pins).
bool fixes_only_a_mode(const NullSpace& NS, int b, int j, int free_count) {
  const double* y = NS.Z.column(b, j);
  const int n = NS.Z.size(b);
  double top = 0.0;
  for (int i = 0; i < n; ++i) top = std::max(top, std::fabs(y[i]));
  const int first = NS.Z.column_start[b];
  for (int i = 0; i < n; ++i) {
    const int u = NS.Z.members(b)[i];
    if (u < free_count) continue;
    const bool pin = std::find(NS.pin.begin() + first, NS.pin.begin() + first + NS.Z.width(b), u) !=
                     NS.pin.begin() + first + NS.Z.width(b);
    if (!pin && std::fabs(y[i]) > kPinRounding * top) return false;
  }
  return true;
}

// The modes Z of the free pressures and the modes Y that redundant holds
// pin, block by block of NS, over the positions.
void sort_modes(const NullSpace& NS, const std::vector<int>& unknown, int free_count,
                Hex9PressureModes& M) {
  std::vector<int> members;
  std::vector<double> V;
  for (int b = 0; b < NS.Z.blocks(); ++b) {
    const int n = NS.Z.size(b);
    members.clear();
    bool any_free = false;
    for (int i = 0; i < n; ++i) {
      members.push_back(unknown[NS.Z.members(b)[i]]);
      any_free = any_free || NS.Z.members(b)[i] < free_count;
    }
    // Nothing of a part of held pressures alone enters the solve.
    if (!any_free) continue;
    std::vector<int> own, held;
    for (int j = 0; j < NS.Z.width(b); ++j) {
      const int u = NS.pin[NS.Z.column_start[b] + j];
      if (u < free_count) own.push_back(j);
      else if (fixes_only_a_mode(NS, b, j, free_count)) held.push_back(j);
    }
    const int k = static_cast<int>(own.size()), h = static_cast<int>(held.size());
    V.assign(static_cast<size_t>(n) * (k + h), 0.0);
    for (int j = 0; j < k + h; ++j) {
      const double* from = NS.Z.column(b, j < k ? own[j] : held[j - k]);
      std::copy(from, from + n, V.begin() + static_cast<int64_t>(j) * n);
    }
    orthonormalise_columns(V.data(), n, k + h);
    if (k > 0) {
      const int z = M.Z.add_block(members, k);
      std::copy(V.begin(), V.begin() + static_cast<int64_t>(k) * n, M.Z.column(z, 0));
      for (int j : own) M.pin.push_back(unknown[NS.pin[NS.Z.column_start[b] + j]]);
    }
    if (h > 0) {
      const int y = M.Y.add_block(members, h);
      std::copy(V.begin() + static_cast<int64_t>(k) * n, V.end(), M.Y.column(y, 0));
    }
  }
}

// The face neighbours of every position: the rows that share four corners
// with it, into face[start[p] .. start[p + 1]).
void face_neighbours(const LOOPARGS3D& LA, const NodeRows& R, const Hex9PressureModes& M,
                     std::vector<int>& start, std::vector<int>& face) {
  const int P = static_cast<int>(M.element.size());
  start.assign(1, 0);
  face.clear();
  std::vector<std::pair<int, int>> shared;
  for (int e = 0; e < P; ++e) {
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
    for (auto [f, n] : shared)
      if (n >= 4) face.push_back(f);
    start.push_back(static_cast<int>(face.size()));
  }
}

// Of every position: 0 when a velocity of its element is free, else 1
// (a hole: its pressure is a mode of its own) or 2 (its pressure is held).
std::vector<char> holes(const LOOPARGS3D& LA, const Hex9PressureModes& M) {
  std::vector<char> hole(M.element.size(), 0);
  for (size_t p = 0; p < M.element.size(); ++p) {
    const int32_t* row = row_of(LA, M.element[p]);
    bool seen = false;
    for (int i = 0; i < kCorners; ++i)
      for (int a = 1; a <= 3; ++a) seen = seen || IDROW(LA.ID, a, row[i]) != 0;
    if (!seen) hole[p] = M.equation[p] != 0 ? 1 : 2;
  }
  return hole;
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
  const std::vector<char> hole = holes(LA, M);
  const int P = static_cast<int>(M.element.size());
  // The pressures the search looks at: those of the elements that
  // velocities see, the free ones first.
  std::vector<int> unknown;
  for (int p = 0; p < P; ++p)
    if (hole[p] == 0 && M.equation[p] != 0) unknown.push_back(p);
  const int free_count = static_cast<int>(unknown.size());
  for (int p = 0; p < P; ++p)
    if (hole[p] == 0 && M.equation[p] == 0) unknown.push_back(p);
  {
    const NullSpace NS = coupling_null_space(LA, M, R, centre, unknown, byte_limit);
    M.kept_ratio = NS.kept_ratio;
    M.null_ratio = NS.null_ratio;
    sort_modes(NS, unknown, free_count, M);
  }
  for (int p = 0; p < P; ++p)
    if (hole[p] == 1) M.pin.push_back(p);
  M.K = static_cast<int>(M.pin.size());
  M.pinned.assign(P, -1);
  for (int k = 0; k < M.K; ++k) M.pinned[M.pin[k]] = k;

  std::vector<int> face_start, face;
  face_neighbours(LA, R, M, face_start, face);
  const int64_t held = M.Z.bytes() + M.Y.bytes();
  const FilterBytes filter =
      build_mode_filter(centre, face_start, face, hole, M.Z, M.pin, byte_limit - held, M.filter);
  if (!filter.fits) stop_too_large(LA, held + filter.bytes, byte_limit);
  keep_key(LA, M);
}

std::vector<double> hex9_mode(const Hex9PressureModes& M, int k) {
  std::vector<double> z(M.element.size(), 0.0);
  if (k >= M.Z.columns()) z[M.pin[k]] = 1.0;
  for (int b = 0; b < M.Z.blocks(); ++b) {
    const int j = k - M.Z.column_start[b];
    if (j < 0 || j >= M.Z.width(b)) continue;
    for (int i = 0; i < M.Z.size(b); ++i) z[M.Z.members(b)[i]] = M.Z.column(b, j)[i];
  }
  return z;
}

std::vector<double> hex9_filter_change(const Hex9PressureModes& M, const std::vector<double>& p) {
  return mode_filter_change(M.filter, M.Z, p);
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
  std::vector<double> d(R.size(), 0.0);
  for (const BlockVectors* V : {&M.Z, &M.Y}) {
    std::vector<double> c = V->transpose_times(R);
    for (double& v : c) v = -v;
    V->add_times(c, d);
  }
  return d;
}

}  // namespace zirf
