#pragma once
// Random element systems and a dense reference solver for the solver tests.
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace zirf::testing {

// A mesh of one-DOF nodes: node n carries equation eq[n-1] (0 = prescribed).
// IDROW rows are `id_words` long with the equation in word 1; element rows are
// `nn` node words followed by one domain word.
struct RandomMesh {
  int nnodes = 0;
  int neq = 0;
  int nn = 0;
  std::vector<int32_t> eq;   // per node
  std::vector<int32_t> nel;  // element rows, nn + 1 words
  int ne() const { return static_cast<int>(nel.size()) / (nn + 1); }

  std::vector<int32_t> id_rows(int id_words) const {
    std::vector<int32_t> id(static_cast<size_t>(nnodes) * id_words, 0);
    for (int n = 0; n < nnodes; ++n) id[static_cast<size_t>(n) * id_words] = eq[n];
    return id;
  }
  // Location vector of element e (0-based): the equation of each node word.
  std::vector<int32_t> lm(int e) const {
    std::vector<int32_t> v(nn, 0);
    for (int k = 0; k < nn; ++k) {
      const int node = nel[static_cast<size_t>(e) * (nn + 1) + k];
      v[k] = node == 0 ? 0 : eq[node - 1];
    }
    return v;
  }
};

// Elements of nn nodes whose nodes lie within a band of `spread` node numbers,
// so that the profile is narrower than the matrix; some nodes are prescribed
// and some node words are empty.
inline RandomMesh random_mesh(std::mt19937& rng, int nnodes, int ne, int nn, int spread) {
  RandomMesh m;
  m.nnodes = nnodes;
  m.nn = nn;
  m.eq.assign(nnodes, 0);
  std::uniform_int_distribution<int> coin(0, 9);
  for (int n = 0; n < nnodes; ++n)
    if (coin(rng) != 0) m.eq[n] = ++m.neq;
  std::uniform_int_distribution<int> start(1, std::max(1, nnodes - spread));
  std::uniform_int_distribution<int> offset(0, spread - 1);
  for (int e = 0; e < ne; ++e) {
    const int base = start(rng);
    for (int k = 0; k < nn; ++k) {
      const int node = std::min(nnodes, base + offset(rng));
      m.nel.push_back(coin(rng) == 0 ? 0 : node);
    }
    m.nel.push_back(1);
  }
  return m;
}

// The mesh with D equations per node: every node becomes D nodes in a row
// whose equations (when it has them) follow each other, and every element
// lists all D of each of its nodes. The equations of a node then start their
// columns at the same row, as those of the flow models do.
inline RandomMesh with_equations_per_node(const RandomMesh& m, int D) {
  RandomMesh w;
  w.nnodes = m.nnodes * D;
  w.nn = m.nn * D;
  for (int n = 0; n < m.nnodes; ++n)
    for (int d = 0; d < D; ++d) w.eq.push_back(m.eq[n] == 0 ? 0 : ++w.neq);
  for (int e = 0; e < m.ne(); ++e) {
    for (int k = 0; k < m.nn; ++k) {
      const int node = m.nel[static_cast<size_t>(e) * (m.nn + 1) + k];
      for (int d = 0; d < D; ++d) w.nel.push_back(node == 0 ? 0 : (node - 1) * D + d + 1);
    }
    w.nel.push_back(1);
  }
  return w;
}

// Random element matrix (column-major), with a heavy diagonal when `dominant`.
inline std::vector<double> random_element(std::mt19937& rng, int n, bool symmetric,
                                          double diagonal) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> ske(static_cast<size_t>(n) * n);
  for (auto& x : ske) x = u(rng);
  if (symmetric)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < i; ++j)
        ske[static_cast<size_t>(i) * n + j] = ske[static_cast<size_t>(j) * n + i];
  for (int i = 0; i < n; ++i) ske[static_cast<size_t>(i) * n + i] += diagonal;
  return ske;
}

// Dense column-major matrix of order n.
struct Dense {
  int n;
  std::vector<double> a;
  explicit Dense(int order) : n(order), a(static_cast<size_t>(order) * order, 0.0) {}
  double& operator()(int r, int c) { return a[static_cast<size_t>(c - 1) * n + (r - 1)]; }
  // Adds an element matrix at equations lm (entries 0 skipped).
  void add(const std::vector<double>& ske, const std::vector<int32_t>& lm) {
    const int ne = static_cast<int>(lm.size());
    for (int i = 0; i < ne; ++i)
      for (int j = 0; j < ne; ++j)
        if (lm[i] > 0 && lm[j] > 0) (*this)(lm[j], lm[i]) += ske[static_cast<size_t>(i) * ne + j];
  }
};

// Gaussian elimination with partial pivoting.
inline std::vector<double> dense_solve(Dense m, std::vector<double> b) {
  const int n = m.n;
  for (int k = 1; k <= n; ++k) {
    int p = k;
    for (int r = k + 1; r <= n; ++r)
      if (std::fabs(m(r, k)) > std::fabs(m(p, k))) p = r;
    if (p != k) {
      for (int c = 1; c <= n; ++c) std::swap(m(k, c), m(p, c));
      std::swap(b[k - 1], b[p - 1]);
    }
    for (int r = k + 1; r <= n; ++r) {
      const double f = m(r, k) / m(k, k);
      for (int c = k; c <= n; ++c) m(r, c) -= f * m(k, c);
      b[r - 1] -= f * b[k - 1];
    }
  }
  for (int k = n; k >= 1; --k) {
    for (int c = k + 1; c <= n; ++c) b[k - 1] -= m(k, c) * b[c - 1];
    b[k - 1] /= m(k, k);
  }
  return b;
}

// Gaussian elimination without pivoting, in place: the strictly lower part
// becomes L (unit diagonal), the rest U. The skyline factors are these.
inline void dense_lu_in_place(Dense& m) {
  for (int k = 1; k <= m.n; ++k)
    for (int r = k + 1; r <= m.n; ++r) {
      if (m(r, k) == 0.0) continue;
      const double l = m(r, k) / m(k, k);
      for (int c = k + 1; c <= m.n; ++c) m(r, c) -= l * m(k, c);
      m(r, k) = l;
    }
}

inline double relative_error(const std::vector<double>& x, const std::vector<double>& ref) {
  double num = 0.0, den = 0.0;
  for (size_t i = 0; i < x.size(); ++i) {
    num += (x[i] - ref[i]) * (x[i] - ref[i]);
    den += ref[i] * ref[i];
  }
  return std::sqrt(num / den);
}

}  // namespace zirf::testing
