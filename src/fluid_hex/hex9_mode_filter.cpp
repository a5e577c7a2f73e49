#include "fluid_hex/hex9_mode_filter.h"

#include <utility>

namespace zirf {

namespace {

// A pivot of the elimination of the modes' misfit at or below this fraction
// of its diagonal term marks a combination of modes that is flat (a constant
// pressure in a closed box): the filter leaves it as it is.
constexpr double kFlatMisfit = 1.0e-8;

// Z^T Q Z of the seen modes, eliminated, and its flat directions.
FilterBytes eliminate_misfit(const std::vector<std::array<double, 3>>& centre,
                             const BlockVectors& Z, const std::vector<int>& pin, int64_t byte_limit,
                             Hex9ModeFilter& F) {
  const ColumnMatrix C = misfit_of_columns(F.Q, Z);
  const int64_t held = F.Q.bytes() + C.bytes();
  if (held > byte_limit) return {false, held};
  SemidefiniteMatrix S;
  S.N = Z.columns();
  S.start.assign(1, 0);
  for (int l = 0; l < S.N; ++l) {
    S.point.push_back(centre[pin[l]]);
    for (int64_t t = C.start[l]; t < C.start[l + 1]; ++t)
      if (C.term[t].first != l) S.neighbour.push_back(C.term[t].first);
    S.start.push_back(static_cast<int64_t>(S.neighbour.size()));
  }
  S.column = [&](int l, std::vector<std::pair<int, double>>& terms) {
    terms.insert(terms.end(), C.term.begin() + C.start[l], C.term.begin() + C.start[l + 1]);
  };
  if (!F.misfit.eliminate(S, kFlatMisfit, byte_limit - held))
    return {false, held + F.misfit.peak_bytes()};
  NullSpace flat;
  if (!F.misfit.null_space(flat, byte_limit - held - F.misfit.held_bytes()))
    return {false, held + F.misfit.held_bytes() + flat.bytes};
  F.flat = std::move(flat.Z);
  F.flat.orthonormalise();
  return {true, held + F.misfit.held_bytes() + flat.bytes};
}

// The holes by their distance from the seen positions over face neighbours,
// each with its neighbours one step nearer.
void order_holes(const std::vector<int>& face_start, const std::vector<int>& face,
                 const std::vector<char>& hole, Hex9ModeFilter& F) {
  const int P = static_cast<int>(hole.size());
  std::vector<int> distance(P, -1), layer, next;
  for (int p = 0; p < P; ++p)
    if (hole[p] == 0) {
      distance[p] = 0;
      layer.push_back(p);
    }
  for (int d = 1; !layer.empty(); ++d) {
    next.clear();
    for (int p : layer)
      for (int k = face_start[p]; k < face_start[p + 1]; ++k)
        if (distance[face[k]] < 0) {
          distance[face[k]] = d;
          next.push_back(face[k]);
        }
    for (int h : next) {
      if (hole[h] != 1) continue;  // a held pressure keeps its value
      F.hole.push_back(h);
      for (int k = face_start[h]; k < face_start[h + 1]; ++k)
        if (distance[face[k]] == d - 1) F.source.push_back(face[k]);
      F.source_start.push_back(static_cast<int>(F.source.size()));
    }
    std::swap(layer, next);
  }
}

}  // namespace

FilterBytes build_mode_filter(const std::vector<std::array<double, 3>>& centre,
                              const std::vector<int>& face_start, const std::vector<int>& face,
                              const std::vector<char>& hole, const BlockVectors& Z,
                              const std::vector<int>& pin, int64_t byte_limit, Hex9ModeFilter& F) {
  F = Hex9ModeFilter{};
  const int P = static_cast<int>(hole.size());
  // The patches of the seen positions among themselves; a hole has none.
  std::vector<int> start(1, 0), patch;
  for (int e = 0; e < P; ++e) {
    if (hole[e] == 0) {
      patch.push_back(e);
      for (int k = face_start[e]; k < face_start[e + 1]; ++k)
        if (hole[face[k]] == 0) patch.push_back(face[k]);
    }
    start.push_back(static_cast<int>(patch.size()));
  }
  F.Q = misfit_form(centre, start, patch);
  FilterBytes used{true, F.Q.bytes()};
  if (Z.columns() > 0) used = eliminate_misfit(centre, Z, pin, byte_limit, F);
  if (!used.fits) return used;
  order_holes(face_start, face, hole, F);
  return used;
}

std::vector<double> mode_filter_change(const Hex9ModeFilter& F, const BlockVectors& Z,
                                       const std::vector<double>& p) {
  std::vector<double> dp(p.size(), 0.0);
  if (Z.columns() > 0) {
    // c = -(Z^T Q Z)^+ Z^T Q p: the solution of the elimination, less its
    // components along the flat directions.
    std::vector<double> c = Z.transpose_times(misfit_times(F.Q, p));
    for (double& v : c) v = -v;
    F.misfit.solve(c);
    std::vector<double> along = F.flat.transpose_times(c);
    for (double& v : along) v = -v;
    F.flat.add_times(along, c);
    Z.add_times(c, dp);
  }
  for (size_t h = 0; h < F.hole.size(); ++h) {
    double sum = 0.0;
    for (int k = F.source_start[h]; k < F.source_start[h + 1]; ++k)
      sum += p[F.source[k]] + dp[F.source[k]];
    const int n = F.source_start[h + 1] - F.source_start[h];
    dp[F.hole[h]] = sum / n - p[F.hole[h]];
  }
  return dp;
}

}  // namespace zirf
