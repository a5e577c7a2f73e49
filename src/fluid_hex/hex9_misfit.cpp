/*
 * Measures how far values at element centres are from a linear field over small patches, as a
 * quadratic form Q. Each patch gets a dense projector that returns the residual of its
 * least-squares fit, and Q is the sum of these over the patches. The form can be applied to a full
 * vector, or reduced to the columns of a block-wise basis Z as the sparse product Z^T Q Z. That
 * reduction visits just the patches a block can reach.
 */
#include "fluid_hex/hex9_misfit.h"

#include <algorithm>
#include <cmath>

namespace zirf {

namespace {

// The eigen-decomposition of the symmetric N x N matrix S (by rows) by
// cyclic Jacobi rotations: S becomes diagonal, E holds the eigenvectors by
// columns.
void jacobi(double* S, int N, double* E) {
  auto s = [&](int i, int j) -> double& { return S[i * N + j]; };
  auto e = [&](int i, int j) -> double& { return E[i * N + j]; };
  std::fill(E, E + N * N, 0.0);
  for (int i = 0; i < N; ++i) e(i, i) = 1.0;
  // The sum of squares does not change under rotations, so it is taken once. The test below
  // compares squares: 1.0e-30 means off-diagonal terms of about 1.0e-15 of the matrix size. A zero
  // matrix returns at once, with the identity in E.
  double scale = 0.0;
  for (int k = 0; k < N * N; ++k) scale += S[k] * S[k];
  for (int sweep = 0; sweep < 100; ++sweep) {
    double off = 0.0;
    for (int i = 0; i < N; ++i)
      for (int j = i + 1; j < N; ++j) off += s(i, j) * s(i, j);
    if (off <= 1.0e-30 * scale) return;
    for (int p = 0; p < N; ++p)
      for (int q = p + 1; q < N; ++q) {
        if (s(p, q) == 0.0) continue;
        // This takes the smaller of the two possible rotations, at most 45 degrees. Diagonal terms
        // 2 and 2 with an off-diagonal 1 give theta = 0, t = 1 and c = sn = 0.707; the diagonal
        // becomes 1 and 3.
        const double theta = 0.5 * (s(q, q) - s(p, p)) / s(p, q);
        const double t =
            (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1.0 / std::sqrt(t * t + 1), sn = t * c;
        for (int k = 0; k < N; ++k) {
          const double kp = s(k, p), kq = s(k, q);
          s(k, p) = c * kp - sn * kq;
          s(k, q) = sn * kp + c * kq;
        }
        // The rows are rotated after the columns and from their results; both are needed to keep S
        // symmetric with the same eigenvalues. E takes the column rotation alone, which
        // accumulates the eigenvectors.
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

// I - H of the linear fit to M points at CENTRE[patch[r]] (H = X S^+ X^T,
// X the design rows [1, dx, dy, dz] scaled by the patch size), into P.
void fit_projector(const std::vector<std::array<double, 3>>& centre, const int* patch, int m,
                   double* P) {
  // Offsets are taken from the first point and divided by the largest one, so design entries lie
  // between -1 and 1 and the eigenvalue cut-off below does not depend on mesh size or position.
  const std::array<double, 3>& c0 = centre[patch[0]];
  double h = 0.0;
  for (int r = 0; r < m; ++r)
    for (int c = 0; c < 3; ++c) h = std::max(h, std::fabs(centre[patch[r]][c] - c0[c]));
  // A patch of one point, or of coinciding points, has no extent; the fit is then a constant.
  if (h == 0.0) h = 1.0;
  std::vector<std::array<double, 4>> X(m);
  for (int r = 0; r < m; ++r) {
    X[r][0] = 1.0;
    for (int c = 0; c < 3; ++c) X[r][c + 1] = (centre[patch[r]][c] - c0[c]) / h;
  }
  double S[16] = {}, E[16];
  for (const auto& x : X)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) S[i * 4 + j] += x[i] * x[j];
  jacobi(S, 4, E);
  double top = 0.0;
  for (int i = 0; i < 4; ++i) top = std::max(top, S[i * 4 + i]);
  double Sp[4][4] = {};
  for (int l = 0; l < 4; ++l) {
    // Directions the points do not span are dropped rather than divided by nearly zero. A patch
    // lying in one plane of constant z has dz = 0 throughout, so one eigenvalue vanishes and the
    // fit uses the constant, x and y.
    if (S[l * 4 + l] <= 1.0e-10 * top) continue;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) Sp[i][j] += E[i * 4 + l] * E[j * 4 + l] / S[l * 4 + l];
  }
  // Column s is the residual of a unit value at point s. For three equally spaced points on a
  // line, the middle column is -1/3, 2/3, -1/3: a linear field gives zero, a kink does not. With
  // two distinct points the fit is exact and P is zero up to rounding.
  for (int s = 0; s < m; ++s) {
    double a[4] = {};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) a[i] += Sp[i][j] * X[s][j];
    for (int r = 0; r < m; ++r) {
      double fit = 0.0;
      for (int i = 0; i < 4; ++i) fit += X[r][i] * a[i];
      P[s * m + r] = (r == s ? 1.0 : 0.0) - fit;
    }
  }
}

}  // namespace

int64_t MisfitForm::bytes() const {
  return 4 * static_cast<int64_t>(patch_start.size() + patch.size()) +
         8 * static_cast<int64_t>(projector_start.size() + projector.size());
}

int64_t ColumnMatrix::bytes() const {
  // sizeof does not evaluate term[0], so an empty matrix is allowed, and it counts padding inside
  // an entry.
  return 8 * static_cast<int64_t>(start.size()) +
         static_cast<int64_t>(sizeof(term[0])) * static_cast<int64_t>(term.size());
}

MisfitForm misfit_form(const std::vector<std::array<double, 3>>& centre,
                       const std::vector<int>& patch_start, const std::vector<int>& patch) {
  MisfitForm Q;
  Q.patch_start = patch_start;
  Q.patch = patch;
  const int P = Q.positions();
  for (int e = 0; e < P; ++e) {
    // A patch of m points needs m * m values: sizes 7 and 5 give the offsets 0, 49 and 74.
    const int64_t m = patch_start[e + 1] - patch_start[e];
    Q.projector_start.push_back(Q.projector_start.back() + m * m);
  }
  Q.projector.resize(Q.projector_start.back());
  for (int e = 0; e < P; ++e)
    if (patch_start[e + 1] > patch_start[e])
      fit_projector(centre, &patch[patch_start[e]], patch_start[e + 1] - patch_start[e],
                    &Q.projector[Q.projector_start[e]]);
  return Q;
}

std::vector<double> misfit_times(const MisfitForm& Q, const std::vector<double>& x) {
  const int P = Q.positions();
  std::vector<double> y(P, 0.0);
  for (int e = 0; e < P; ++e) {
    const int* patch = &Q.patch[Q.patch_start[e]];
    const int m = Q.patch_start[e + 1] - Q.patch_start[e];
    const double* proj = &Q.projector[Q.projector_start[e]];
    for (int s = 0; s < m; ++s) {
      const double v = x[patch[s]];
      if (v == 0.0) continue;
      // A position receives a share from every patch that contains it, so y is complete only after
      // the loop over all patches.
      for (int r = 0; r < m; ++r) y[patch[r]] += proj[s * m + r] * v;
    }
  }
  return y;
}

ColumnMatrix misfit_of_columns(const MisfitForm& Q, const BlockVectors& Z) {
  const int P = Q.positions(), K = Z.columns();
  // The block of every position and its place there.
  std::vector<int> block(P, -1), slot(P, -1);
  for (int b = 0; b < Z.blocks(); ++b)
    for (int i = 0; i < Z.size(b); ++i) {
      block[Z.members(b)[i]] = b;
      slot[Z.members(b)[i]] = i;
    }
  ColumnMatrix M;
  // These work arrays last for the whole call and are reset through the lists of entries used, so
  // a column costs what it reaches and not P or K.
  std::vector<double> qz(P, 0.0), sum(K, 0.0), v, r;
  std::vector<char> touched(P, 0), hit(K, 0), centre_of(P, 0);
  std::vector<int> touched_list, hit_list, centres;
  for (int b = 0; b < Z.blocks(); ++b) {
    // The patches that hold a member: those of the members' own patches
    // (being a face neighbour goes both ways).
    centres.clear();
    for (int i = 0; i < Z.size(b); ++i) {
      const int p = Z.members(b)[i];
      for (int k = Q.patch_start[p]; k < Q.patch_start[p + 1]; ++k)
        if (!centre_of[Q.patch[k]]) {
          centre_of[Q.patch[k]] = 1;
          centres.push_back(Q.patch[k]);
        }
    }
    // The marks only prevent duplicates in the list, and must be clear before the next block
    // gathers its own.
    for (int e : centres) centre_of[e] = 0;
    for (int j = 0; j < Z.width(b); ++j) {
      const double* z = Z.column(b, j);
      // Q z on the patches that see z.
      for (int e : centres) {
        const int* patch = &Q.patch[Q.patch_start[e]];
        const int m = Q.patch_start[e + 1] - Q.patch_start[e];
        const double* proj = &Q.projector[Q.projector_start[e]];
        v.assign(m, 0.0);
        // The patch may also hold positions of other blocks or of none; the column is zero there.
        for (int s = 0; s < m; ++s)
          if (block[patch[s]] == b) v[s] = z[slot[patch[s]]];
        for (int s = 0; s < m; ++s) {
          if (v[s] == 0.0) continue;
          for (int t = 0; t < m; ++t) {
            const int q = patch[t];
            if (!touched[q]) {
              touched[q] = 1;
              touched_list.push_back(q);
            }
            qz[q] += proj[s * m + t] * v[s];
          }
        }
      }
      // Z^T (Q z) over the positions it reaches.
      for (int q : touched_list) {
        const int c = block[q];
        // Positions outside every block meet only zeros of Z and add nothing, but their qz and
        // mark are still cleared below.
        if (c >= 0)
          for (int jj = 0; jj < Z.width(c); ++jj) {
            const int k = Z.column_start[c] + jj;
            if (!hit[k]) {
              hit[k] = 1;
              hit_list.push_back(k);
            }
            // If all blocks have one member and one column of value 1, this picks the entry of Q
            // between the two members.
            sum[k] += Z.column(c, jj)[slot[q]] * qz[q];
          }
        qz[q] = 0.0;
        touched[q] = 0;
      }
      touched_list.clear();
      // The list is in order of discovery; sorting gives ascending row numbers within the column.
      std::sort(hit_list.begin(), hit_list.end());
      for (int k : hit_list) {
        M.term.emplace_back(k, sum[k]);
        sum[k] = 0.0;
        hit[k] = 0;
      }
      hit_list.clear();
      // The end of the column is stored even if it has no terms. Blocks and their columns are
      // visited in order, so the ends follow the global column numbers.
      M.start.push_back(static_cast<int64_t>(M.term.size()));
    }
  }
  return M;
}

}  // namespace zirf
