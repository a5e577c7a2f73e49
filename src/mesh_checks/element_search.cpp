#include "mesh_checks/element_search.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/near_points.h"
#include "elements/hex_shape.h"
#include "fluid_tet/split_rows.h"

namespace zirf {

namespace {

// A point in the polygon of the quadrilateral's corners (in x, y), by the
// crossings of a ray along +x with its sides.
bool in_quadrilateral(const MeshPoint (&X)[4], const MeshPoint& P) {
  bool in = false;
  for (int a = 0, b = 3; a < 4; b = a++) {
    const MeshPoint &p = X[a], &q = X[b];
    if ((p[1] > P[1]) == (q[1] > P[1])) continue;
    const double x = p[0] + (P[1] - p[1]) / (q[1] - p[1]) * (q[0] - p[0]);
    if (P[0] < x) in = !in;
  }
  return in;
}

double triple(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c, const MeshPoint& d) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double w[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
  return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
         u[2] * (v[0] * w[1] - v[1] * w[0]);
}

// Inside a tetrahedron: P on the same side of each face as the vertex off it,
// and not within a rounding of that face.
bool in_tetrahedron(const MeshPoint (&X)[4], const MeshPoint& P) {
  const double whole = triple(X[0], X[1], X[2], X[3]);
  if (whole == 0.0) return false;
  for (int k = 0; k < 4; ++k) {
    MeshPoint Y[4] = {X[0], X[1], X[2], X[3]};
    Y[k] = P;
    if (!(triple(Y[0], Y[1], Y[2], Y[3]) / whole > 1.0e-12)) return false;
  }
  return true;
}

// Inside the trilinear hexahedron: its local coordinates, found by Newton's
// method from the centre, all within (-1, 1). A point the iterations do not
// settle on, or that they carry far outside, is not held.
bool in_hexahedron(const MeshPoint (&X)[8], const MeshPoint& P) {
  double x[3] = {0.0, 0.0, 0.0};
  for (int iteration = 0; iteration < 30; ++iteration) {
    double H[21];
    HexLocalDerivatives D;
    hex_corner_functions(x, H, D);
    double r[3], J[3][3] = {};  // J[j][i]: d(coordinate j) / d(local i)
    for (int j = 0; j < 3; ++j) {
      r[j] = P[size_t(j)];
      for (int k = 0; k < 8; ++k) {
        r[j] -= H[k] * X[k][size_t(j)];
        for (int i = 0; i < 3; ++i) J[j][i] += D[i][k] * X[k][size_t(j)];
      }
    }
    const double det = J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
                       J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
                       J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
    if (det == 0.0) return false;
    double step = 0.0;
    for (int i = 0; i < 3; ++i) {
      // Cramer's rule: column i of J replaced by r.
      double A[3][3];
      for (int j = 0; j < 3; ++j)
        for (int l = 0; l < 3; ++l) A[j][l] = l == i ? r[j] : J[j][l];
      const double d = (A[0][0] * (A[1][1] * A[2][2] - A[1][2] * A[2][1]) -
                        A[0][1] * (A[1][0] * A[2][2] - A[1][2] * A[2][0]) +
                        A[0][2] * (A[1][0] * A[2][1] - A[1][1] * A[2][0])) /
                       det;
      x[i] += d;
      step = std::max(step, std::fabs(d));
    }
    if (std::fabs(x[0]) > 4.0 || std::fabs(x[1]) > 4.0 || std::fabs(x[2]) > 4.0) return false;
    if (step < 1.0e-13) {
      const double bound = 1.0 - 1.0e-10;
      return std::fabs(x[0]) < bound && std::fabs(x[1]) < bound && std::fabs(x[2]) < bound;
    }
  }
  return false;
}

}  // namespace

bool ElementSearch::Entry::operator<(const Entry& o) const {
  return std::tie(size, i, j, k, E) < std::tie(o.size, o.i, o.j, o.k, o.E);
}

ElementSearch::Entry ElementSearch::cell(int size, const MeshPoint& P) const {
  const double side = std::ldexp(1.0, size);
  return {size, cell_index(P[0], side), cell_index(P[1], side), cell_index(P[2], side), 0};
}

ElementSearch::ElementSearch(const MeshGroup& M) : M_(M) {
  low_.resize(size_t(M.NET) + 1);
  high_.resize(size_t(M.NET) + 1);
  for (int E = 1; E <= M.NET; ++E) {
    int32_t c[8];
    const int n = row_corners(M, E, c);
    if (n == 0) continue;
    MeshPoint lo = M.point(c[0]), hi = lo;
    for (int k = 1; k < n; ++k) {
      const MeshPoint p = M.point(c[k]);
      for (size_t a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], p[a]);
        hi[a] = std::max(hi[a], p[a]);
      }
    }
    low_[size_t(E)] = lo;
    high_[size_t(E)] = hi;
    const double extent = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    if (!(extent > 0.0) || !std::isfinite(extent)) continue;
    // 2^size above the extent: the box spans at most two cells on each axis.
    const int size = std::ilogb(extent) + 1;
    const Entry a = cell(size, lo), b = cell(size, hi);
    for (int64_t i = a.i; i <= b.i; ++i)
      for (int64_t j = a.j; j <= b.j; ++j)
        for (int64_t k = a.k; k <= b.k; ++k) cells_.push_back({size, i, j, k, E});
    sizes_.push_back(size);
  }
  std::sort(cells_.begin(), cells_.end());
  std::sort(sizes_.begin(), sizes_.end());
  sizes_.erase(std::unique(sizes_.begin(), sizes_.end()), sizes_.end());
}

bool ElementSearch::holds(int E, const MeshPoint& P) const {
  const int32_t* w = M_.row(E);
  // Places are taken from the element's first node: the tests of rounding
  // (the step of the hexahedron's iterations, a point on a face) then see the
  // element's own size, wherever it lies.
  const MeshPoint origin = M_.point(w[0]);
  auto from = [&](const MeshPoint& p) {
    return MeshPoint{p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]};
  };
  auto at = [&](int32_t N) { return from(M_.point(N)); };
  const MeshPoint Q = from(P);
  switch (M_.shape()) {
    case RowShape::QUADRILATERAL: {
      const MeshPoint X[4] = {at(w[0]), at(w[1]), at(w[2]), at(w[3])};
      return in_quadrilateral(X, Q);
    }
    case RowShape::HEXAHEDRON: {
      MeshPoint X[8];
      for (int k = 0; k < 8; ++k) X[k] = at(w[k]);
      return in_hexahedron(X, Q);
    }
    case RowShape::TETRAHEDRAL: {
      int32_t pieces[3][4];
      const int count = row_tetrahedra(w, M_.NDIM, M_.SPLIT, pieces);
      for (int p = 0; p < count; ++p) {
        const MeshPoint X[4] = {at(pieces[p][0]), at(pieces[p][1]), at(pieces[p][2]),
                                at(pieces[p][3])};
        if (in_tetrahedron(X, Q)) return true;
      }
      return false;
    }
    case RowShape::NONE:
      break;
  }
  return false;
}

int ElementSearch::element_at(const MeshPoint& P, int SKIP) const {
  int found = 0;
  for (int size : sizes_) {
    const Entry c = cell(size, P);
    auto at = std::lower_bound(cells_.begin(), cells_.end(), c);
    for (; at != cells_.end() && at->size == c.size && at->i == c.i && at->j == c.j && at->k == c.k;
         ++at) {
      const int E = at->E;
      if (E == SKIP || (found != 0 && E >= found)) continue;
      const MeshPoint &lo = low_[size_t(E)], &hi = high_[size_t(E)];
      if (P[0] < lo[0] || P[0] > hi[0] || P[1] < lo[1] || P[1] > hi[1] || P[2] < lo[2] ||
          P[2] > hi[2])
        continue;
      if (holds(E, P)) found = E;
    }
  }
  return found;
}

}  // namespace zirf
