#include "fluid_hex/semidefinite_null_space.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

#include "common/double_pair.h"
#include "fluid_hex/vector_kernels.h"

namespace zirf {

namespace {

// Sets of at most this many unknowns are not cut further.
constexpr size_t kLeaf = 64;
// Pivots eliminated together: the rest of a front is updated a block of
// pivots at a time, so that the update runs from cache.
constexpr int kPanel = 64;
// Rows of the update's right factor kept in cache while the rows below pass.
constexpr int kChunk = 256;
// An entry of a null vector (the vectors of unit length) at or below this is
// rounding.
constexpr double kPinEntry = 1.0e-9;

// Packed lower triangle by rows: row i starts at tri(i) and holds columns 0..i.
constexpr int64_t tri(int64_t i) { return i * (i + 1) / 2; }

// The unknowns of one node of the dissection: its pivots are the positions
// [first, first + count); its children come before it.
struct Front {
  int first = 0;
  int count = 0;
  int children = 0;
};

struct Dissection {
  std::vector<int> order;     // position -> unknown
  std::vector<int> position;  // unknown -> position
  std::vector<Front> front;   // children before their parent
  // Of every front, the positions after its pivots that its columns of L
  // reach (its own couplings and what its children pass up), ascending.
  std::vector<std::vector<int>> border;
};

// Cuts a set of unknowns at the median of its longest extent; the unknowns of
// one half that touch the other (the smaller such side) separate the two
// halves and are eliminated after both. Halves that nothing joins stay apart:
// their fronts become children of the front that comes next above them.
class Dissector {
 public:
  Dissector(const SemidefiniteMatrix& A, Dissection& D) : A_(A), D_(D), side_(A.N, 0) {}

  // Returns the number of fronts it leaves without a parent.
  int cut(std::vector<int> set) {
    if (set.size() <= kLeaf) {
      add_front(set, 0);
      return 1;
    }
    std::array<double, 3> lo, hi;
    lo.fill(std::numeric_limits<double>::infinity());
    hi.fill(-std::numeric_limits<double>::infinity());
    for (int e : set)
      for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], A_.point[e][c]);
        hi[c] = std::max(hi[c], A_.point[e][c]);
      }
    int axis = 0;
    for (int c = 1; c < 3; ++c)
      if (hi[c] - lo[c] > hi[axis] - lo[axis]) axis = c;
    const size_t half = set.size() / 2;
    std::nth_element(set.begin(), set.begin() + half, set.end(), [&](int a, int b) {
      const double pa = A_.point[a][axis], pb = A_.point[b][axis];
      return pa < pb || (pa == pb && a < b);
    });
    const int left = 2 * ++stamp_, right = left + 1;
    for (size_t i = 0; i < set.size(); ++i) side_[set[i]] = i < half ? left : right;
    auto touches = [&](int e, int other) {
      for (int64_t k = A_.start[e]; k < A_.start[e + 1]; ++k)
        if (side_[A_.neighbour[k]] == other) return true;
      return false;
    };
    std::vector<int> by_left, by_right;
    for (size_t i = 0; i < set.size(); ++i) {
      if (i < half && touches(set[i], right)) by_left.push_back(set[i]);
      if (i >= half && touches(set[i], left)) by_right.push_back(set[i]);
    }
    std::vector<int>& separator = by_left.size() <= by_right.size() ? by_left : by_right;
    for (int e : separator) side_[e] = 0;
    std::vector<int> a, b;
    for (size_t i = 0; i < set.size(); ++i)
      if (side_[set[i]] != 0) (i < half ? a : b).push_back(set[i]);
    std::vector<int>().swap(set);
    int children = 0;
    for (std::vector<int>* part : {&a, &b})
      if (!part->empty()) children += cut(std::move(*part));
    if (separator.empty()) return children;
    add_front(separator, children);
    return 1;
  }

 private:
  void add_front(std::vector<int>& set, int children) {
    std::sort(set.begin(), set.end());
    D_.front.push_back({static_cast<int>(D_.order.size()), static_cast<int>(set.size()), children});
    D_.order.insert(D_.order.end(), set.begin(), set.end());
  }

  const SemidefiniteMatrix& A_;
  Dissection& D_;
  std::vector<int> side_;
  int stamp_ = 0;
};

void find_borders(const SemidefiniteMatrix& A, Dissection& D) {
  const int T = static_cast<int>(D.front.size());
  D.border.assign(T, {});
  std::vector<int> mark(A.N, -1), pending;
  for (int t = 0; t < T; ++t) {
    const Front& F = D.front[t];
    const int end = F.first + F.count;
    std::vector<int>& list = D.border[t];
    auto take = [&](int r) {
      if (r >= end && mark[r] != t) {
        mark[r] = t;
        list.push_back(r);
      }
    };
    for (int k = F.first; k < end; ++k) {
      const int u = D.order[k];
      for (int64_t q = A.start[u]; q < A.start[u + 1]; ++q) take(D.position[A.neighbour[q]]);
    }
    for (int c = 0; c < F.children; ++c) {
      for (int r : D.border[pending.back()]) take(r);
      pending.pop_back();
    }
    std::sort(list.begin(), list.end());
    pending.push_back(t);
  }
}

// Entries of the front's L rows: row i holds columns 0 .. min(i, p) - 1.
int64_t factor_row_start(int64_t i, int64_t p) {
  return i <= p ? i * (i - 1) / 2 : p * (p - 1) / 2 + (i - p) * p;
}

// Reals that the elimination keeps at once: the factors of every front, the
// largest front and the largest stack of updates waiting for their parents.
struct Sizes {
  int64_t factors = 0, front = 0, stack = 0;
  std::vector<int64_t> factor_start;
};

Sizes sizes_of(const Dissection& D) {
  Sizes S;
  const int T = static_cast<int>(D.front.size());
  S.factor_start.resize(T + 1);
  std::vector<int64_t> waiting;
  int64_t stacked = 0;
  for (int t = 0; t < T; ++t) {
    const int64_t p = D.front[t].count, b = static_cast<int64_t>(D.border[t].size());
    S.factor_start[t] = S.factors;
    S.factors += factor_row_start(p + b, p);
    S.front = std::max(S.front, tri(p + b));
    S.stack = std::max(S.stack, stacked + tri(b));
    for (int c = 0; c < D.front[t].children; ++c) {
      stacked -= waiting.back();
      waiting.pop_back();
    }
    waiting.push_back(tri(b));
    stacked += tri(b);
  }
  S.factor_start[T] = S.factors;
  return S;
}

// W(k1 + r, k1 + c) -= sum over m of Lp(r, m) V(c, m) for 0 <= c <= r < n:
// the rest of the front loses what a block of W pivots gives it. Lp holds n
// rows of W values; Vt holds V by blocks of 4 rows, for every m the block's 4
// values side by side; both are padded with zeros to a multiple of 4 rows.
// Each 4 x 4 block of W takes its sums as pairs, which keep to the arithmetic
// of single values lane by lane.
void update_rest(double* W, int64_t k1, int n, int w, const double* Lp, const double* Vt) {
  for (int s0 = 0; s0 < n; s0 += kChunk) {
    const int s1 = std::min(n, s0 + kChunk);
    for (int r0 = s0; r0 < n; r0 += 4)
      for (int c0 = s0; c0 < s1 && c0 <= r0; c0 += 4) {
        const double* a = Lp + static_cast<int64_t>(r0) * w;
        const double* b = Vt + static_cast<int64_t>(c0) * w;
        DoublePair s00{}, s01{}, s10{}, s11{}, s20{}, s21{}, s30{}, s31{};
        for (int m = 0; m < w; ++m) {
          const DoublePair b0 = load_values<DoublePair>(b + 4 * m);
          const DoublePair b1 = load_values<DoublePair>(b + 4 * m + 2);
          const double a0 = a[m], a1 = a[w + m], a2 = a[2 * w + m], a3 = a[3 * w + m];
          s00 += a0 * b0, s01 += a0 * b1, s10 += a1 * b0, s11 += a1 * b1;
          s20 += a2 * b0, s21 += a2 * b1, s30 += a3 * b0, s31 += a3 * b1;
        }
        const double s[4][4] = {{s00[0], s00[1], s01[0], s01[1]},
                                {s10[0], s10[1], s11[0], s11[1]},
                                {s20[0], s20[1], s21[0], s21[1]},
                                {s30[0], s30[1], s31[0], s31[1]}};
        const bool inside = c0 + 3 < r0 && r0 + 3 < n;
        for (int i = 0; i < 4; ++i) {
          const int r = r0 + i;
          if (r >= n) break;
          double* row = W + tri(k1 + r) + k1;
          for (int j = 0; j < 4; ++j) {
            const int c = c0 + j;
            if (!inside && c > r) break;
            row[c] -= s[i][j];
          }
        }
      }
  }
}

struct Elimination {
  // The factors' rows of every front; every term is written, none is cleared first.
  std::unique_ptr<double[]> L;
  std::vector<double> D;  // the pivot of every position, 0 where it is null
  std::vector<int> null;  // positions of the null pivots, ascending
  double kept_ratio = 1.0, null_ratio = 0.0;
};

// One front: the columns of its pivots assembled, its children's updates
// added, its pivots eliminated; its update goes on the stack.
class FrontEliminator {
 public:
  FrontEliminator(const SemidefiniteMatrix& A, const Dissection& D, const Sizes& S, double ratio,
                  Elimination& E)
      : A_(A), D_(D), S_(S), ratio_(ratio), E_(E), loc_(A.N, -1), W_(S.front), stack_(S.stack) {
    E_.L.reset(new double[S.factors]);
    E_.D.assign(A.N, 0.0);
    int64_t rows = 0;
    for (size_t t = 0; t < D.front.size(); ++t)
      rows = std::max<int64_t>(rows, D.front[t].count + static_cast<int64_t>(D.border[t].size()));
    Lp_.resize(static_cast<size_t>(rows + 4) * kPanel);
    Vt_.resize(static_cast<size_t>(rows + 4) * kPanel);
  }

  void run() {
    for (int t = 0; t < static_cast<int>(D_.front.size()); ++t) eliminate(t);
    std::sort(E_.null.begin(), E_.null.end());
  }

 private:
  void eliminate(int t) {
    const Front& F = D_.front[t];
    const std::vector<int>& border = D_.border[t];
    const int p = F.count, b = static_cast<int>(border.size()), f = p + b;
    std::fill(W_.begin(), W_.begin() + tri(f), 0.0);
    for (int k = 0; k < p; ++k) loc_[F.first + k] = k;
    for (int i = 0; i < b; ++i) loc_[border[i]] = p + i;

    diag_.assign(p, 0.0);
    for (int k = 0; k < p; ++k) {
      terms_.clear();
      A_.column(D_.order[F.first + k], terms_);
      for (const auto& [u, v] : terms_) {
        const int r = D_.position[u];
        if (r >= F.first + k) W_[tri(loc_[r]) + k] += v;
      }
      diag_[k] = W_[tri(k) + k];
    }
    // The children's updates are the last on the stack; this front's goes
    // where theirs were.
    int64_t top = 0;
    if (!waiting_.empty()) {
      const auto [last, at] = waiting_.back();
      top = at + tri(static_cast<int64_t>(D_.border[last].size()));
    }
    for (int c = 0; c < F.children; ++c) {
      const auto [child, at] = waiting_.back();
      const std::vector<int>& rows = D_.border[child];
      for (size_t i = 0; i < rows.size(); ++i) {
        double* w = &W_[tri(loc_[rows[i]])];
        const double* u = &stack_[at + tri(static_cast<int64_t>(i))];
        for (size_t j = 0; j <= i; ++j) w[loc_[rows[j]]] += u[j];
      }
      top = at;
      waiting_.pop_back();
    }

    D_piv_.assign(p, 0.0);
    for (int k0 = 0; k0 < p; k0 += kPanel) panel(F, f, k0, std::min(p, k0 + kPanel));
    std::copy(D_piv_.begin(), D_piv_.end(), E_.D.begin() + F.first);

    double* L = &E_.L[S_.factor_start[t]];
    for (int64_t i = 0; i < f; ++i) {
      const int64_t n = std::min<int64_t>(i, p);
      std::copy(&W_[tri(i)], &W_[tri(i)] + n, L + factor_row_start(i, p));
    }
    for (int64_t i = 0; i < b; ++i)
      std::copy(&W_[tri(p + i) + p], &W_[tri(p + i) + p] + i + 1, &stack_[top + tri(i)]);
    waiting_.emplace_back(t, top);
  }

  // Pivots k0 .. k1 - 1: their columns row by row (each row needs only the
  // block's own rows, which stay in cache), then the update of the rest.
  // Pivot k: d = W(k, k) - sum of D_m L(k, m)^2 over the block's earlier
  // pivots, null when d is at or below RATIO of the diagonal term of A.
  void panel(const Front& F, int f, int k0, int k1) {
    for (int i = k0; i < f; ++i) {
      double* wi = &W_[tri(i)];
      for (int k = k0; k < std::min(i, k1); ++k)
        wi[k] = D_piv_[k] == 0.0
                    ? 0.0
                    : (wi[k] - dot(wi + k0, &DL_[(k - k0) * kPanel], k - k0)) / D_piv_[k];
      if (i >= k1) continue;
      double* dl = &DL_[(i - k0) * kPanel];
      for (int m = k0; m < i; ++m) dl[m - k0] = D_piv_[m] * wi[m];
      const double d = wi[i] - dot(wi + k0, dl, i - k0);
      const double ratio = diag_[i] > 0.0 ? d / diag_[i] : 0.0;
      if (ratio <= ratio_) {
        E_.null.push_back(F.first + i);
        E_.null_ratio = std::max(E_.null_ratio, ratio);
      } else {
        D_piv_[i] = d;
        E_.kept_ratio = std::min(E_.kept_ratio, ratio);
      }
    }
    const int n = f - k1, w = k1 - k0, padded = (n + 3) / 4 * 4;
    if (n == 0) return;
    for (int r = n; r < padded; ++r)
      for (int m = 0; m < w; ++m) {
        Lp_[static_cast<size_t>(r) * w + m] = 0.0;
        Vt_[static_cast<size_t>(r / 4) * 4 * w + r % 4 + 4 * m] = 0.0;
      }
    for (int r = 0; r < n; ++r) {
      const double* wr = &W_[tri(k1 + r) + k0];
      double* vt = &Vt_[static_cast<size_t>(r / 4) * 4 * w + r % 4];
      for (int m = 0; m < w; ++m) {
        Lp_[static_cast<size_t>(r) * w + m] = wr[m];
        vt[4 * m] = wr[m] * D_piv_[k0 + m];
      }
    }
    update_rest(W_.data(), k1, n, w, Lp_.data(), Vt_.data());
  }

  const SemidefiniteMatrix& A_;
  const Dissection& D_;
  const Sizes& S_;
  const double ratio_;
  Elimination& E_;
  std::vector<int> loc_;
  std::vector<double> W_, diag_, D_piv_, Lp_, Vt_;
  // D_m L(k, m) of the rows k of the block of pivots being eliminated.
  std::vector<double> DL_ = std::vector<double>(kPanel * kPanel);
  std::vector<std::pair<int, double>> terms_;
  // The updates that wait for their parent, one after another in stack_:
  // (front, first real).
  std::vector<double> stack_;
  std::vector<std::pair<int, int64_t>> waiting_;
};

// The connected parts of the graph of A, numbered by their smallest unknown.
int connected_parts(const SemidefiniteMatrix& A, std::vector<int>& part) {
  std::vector<int> root(A.N);
  for (int u = 0; u < A.N; ++u) root[u] = u;
  auto find = [&](int u) {
    while (root[u] != u) u = root[u] = root[root[u]];
    return u;
  };
  for (int u = 0; u < A.N; ++u)
    for (int64_t k = A.start[u]; k < A.start[u + 1]; ++k) {
      const int a = find(u), b = find(A.neighbour[k]);
      if (a != b) root[std::max(a, b)] = std::min(a, b);
    }
  part.assign(A.N, -1);
  int parts = 0;
  for (int u = 0; u < A.N; ++u) {
    const int r = find(u);
    part[u] = r == u ? parts++ : part[r];
  }
  return parts;
}

// The pins of the space spanned by the K columns of V (N values each, in the
// numbering of A), from the last unknown back: an unknown is a pin where the
// vectors that vanish after it gain a dimension. The columns become the
// vectors that are 1 at their own pin and 0 at the others; returns, by
// ascending pin, the columns that found one and their pins.
std::vector<std::pair<int, int>> pin_columns(double* V, int N, int K) {
  auto column = [&](int k) { return V + static_cast<int64_t>(k) * N; };
  std::vector<int> pin_of(K, -1);
  int found = 0;
  for (int u = N - 1; u >= 0 && found < K; --u) {
    int best = -1;
    double top = kPinEntry;
    for (int k = 0; k < K; ++k)
      if (pin_of[k] < 0 && std::fabs(column(k)[u]) > top) {
        best = k;
        top = std::fabs(column(k)[u]);
      }
    if (best < 0) {
      // Rounding where the unpinned vectors vanish.
      for (int k = 0; k < K; ++k)
        if (pin_of[k] < 0) column(k)[u] = 0.0;
      continue;
    }
    pin_of[best] = u;
    ++found;
    double* x = column(best);
    const double scale = x[u];
    for (int v = 0; v <= u; ++v) x[v] /= scale;
    for (int k = 0; k < K; ++k) {
      double* y = column(k);
      if (k != best && y[u] != 0.0) subtract_multiple(y, y[u], x, u + 1);
    }
  }
  std::vector<std::pair<int, int>> pinned;  // (pin, column)
  for (int k = 0; k < K; ++k)
    if (pin_of[k] >= 0) pinned.emplace_back(pin_of[k], k);
  std::sort(pinned.begin(), pinned.end());
  return pinned;
}

}  // namespace

struct SemidefiniteFactor::Data {
  int N = 0;
  Dissection D;
  Sizes S;
  Elimination E;
  std::vector<int> part;  // the connected part of every unknown
  int parts = 0;
  int64_t peak_bytes = 0, held_bytes = 0;
};

SemidefiniteFactor::SemidefiniteFactor() : d_(std::make_unique<Data>()) {}
SemidefiniteFactor::~SemidefiniteFactor() = default;
SemidefiniteFactor::SemidefiniteFactor(SemidefiniteFactor&&) noexcept = default;
SemidefiniteFactor& SemidefiniteFactor::operator=(SemidefiniteFactor&&) noexcept = default;

int64_t SemidefiniteFactor::peak_bytes() const { return d_->peak_bytes; }
int64_t SemidefiniteFactor::held_bytes() const { return d_->held_bytes; }
double SemidefiniteFactor::kept_ratio() const { return d_->E.kept_ratio; }
double SemidefiniteFactor::null_ratio() const { return d_->E.null_ratio; }

bool SemidefiniteFactor::eliminate(const SemidefiniteMatrix& A, double null_ratio,
                                   int64_t byte_limit,
                                   const std::function<void(int64_t terms)>& planned) {
  d_ = std::make_unique<Data>();
  Data& d = *d_;
  const int N = d.N = A.N;
  if (N == 0) return true;
  try {
    {
      std::vector<int> all(N);
      for (int u = 0; u < N; ++u) all[u] = u;
      Dissector(A, d.D).cut(std::move(all));
    }
    d.D.position.resize(N);
    for (int k = 0; k < N; ++k) d.D.position[d.D.order[k]] = k;
    find_borders(A, d.D);
    d.S = sizes_of(d.D);
    int64_t border_words = 0;
    for (const std::vector<int>& b : d.D.border) border_words += static_cast<int64_t>(b.size());
    d.held_bytes = 8 * (d.S.factors + N) + 4 * (border_words + 5 * static_cast<int64_t>(N));
    d.peak_bytes = d.held_bytes + 8 * (d.S.front + d.S.stack);
    if (planned) planned(d.S.factors);
    if (d.peak_bytes > byte_limit) {
      const int64_t bytes = d.peak_bytes;
      d_ = std::make_unique<Data>();
      d_->peak_bytes = bytes;
      return false;
    }
    FrontEliminator(A, d.D, d.S, null_ratio, d.E).run();
    d.parts = connected_parts(A, d.part);
    return true;
  } catch (const std::bad_alloc&) {
    const int64_t bytes = d.peak_bytes;
    d_ = std::make_unique<Data>();
    d_->peak_bytes = bytes;
    return false;
  }
}

bool SemidefiniteFactor::null_space(NullSpace& NS, int64_t byte_limit) const {
  const Data& d = *d_;
  NS = NullSpace{};
  NS.kept_ratio = d.E.kept_ratio;
  NS.null_ratio = d.E.null_ratio;
  if (d.E.null.empty()) return true;
  const std::vector<int>& order = d.D.order;

  // The parts that hold null pivots and their unknowns, ascending; the
  // values of a part's vectors, unknown by unknown, from its start on.
  std::vector<int> width(d.parts, 0), size(d.parts, 0), slot(d.N, -1);
  for (int at : d.E.null) ++width[d.part[order[at]]];
  for (int u = 0; u < d.N; ++u)
    if (width[d.part[u]] > 0) slot[u] = size[d.part[u]]++;
  std::vector<int64_t> start(d.parts + 1, 0);
  for (int p = 0; p < d.parts; ++p)
    start[p + 1] = start[p] + static_cast<int64_t>(size[p]) * width[p];
  // The vectors twice over (by unknowns, then by columns) and once more as
  // the result.
  NS.bytes = 3 * 8 * start[d.parts];
  if (NS.bytes > byte_limit) return false;

  // L^-T e_s for every null pivot s.
  std::vector<double> z(start[d.parts], 0.0);
  auto row_of = [&](int u) { return &z[start[d.part[u]] + int64_t{slot[u]} * width[d.part[u]]]; };
  {
    std::vector<int> seen(d.parts, 0);
    for (int at : d.E.null) {
      const int u = order[at];
      row_of(u)[seen[d.part[u]]++] = 1.0;
    }
  }
  for (int t = static_cast<int>(d.D.front.size()) - 1; t >= 0; --t) {
    const Front& F = d.D.front[t];
    const int p = F.count, f = p + static_cast<int>(d.D.border[t].size());
    const double* L = &d.E.L[d.S.factor_start[t]];
    for (int i = f - 1; i >= 1; --i) {
      const int u = order[i < p ? F.first + i : d.D.border[t][i - p]];
      const int K = width[d.part[u]];
      if (K == 0) continue;
      const double* zi = row_of(u);
      if (std::all_of(zi, zi + K, [](double v) { return v == 0.0; })) continue;
      const double* row = L + factor_row_start(i, p);
      for (int c = 0; c < std::min(i, p); ++c) {
        // Fill stays within a part: terms across parts are exact zeros.
        const int uc = order[F.first + c];
        if (row[c] == 0.0 || d.part[uc] != d.part[u]) continue;
        double* zc = row_of(uc);
        const double l = row[c];
        for_pairs(K, [&](auto v, int k) {
          using T = decltype(v);
          store_values<T>(zc + k, load_values<T>(zc + k) - l * load_values<T>(zi + k));
        });
      }
    }
  }

  // Part by part: the vectors by columns, made orthonormal, then pinned.
  std::vector<std::vector<int>> members(d.parts);
  for (int u = 0; u < d.N; ++u)
    if (width[d.part[u]] > 0) members[d.part[u]].push_back(u);
  std::vector<double> V;
  for (int p = 0; p < d.parts; ++p) {
    const int n = size[p], K = width[p];
    if (K == 0) continue;
    V.assign(static_cast<size_t>(n) * K, 0.0);
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < K; ++k)
        V[static_cast<size_t>(k) * n + i] = z[start[p] + int64_t{i} * K + k];
    orthonormalise_columns(V.data(), n, K);
    const std::vector<std::pair<int, int>> pinned = pin_columns(V.data(), n, K);
    const int b = NS.Z.add_block(members[p], static_cast<int>(pinned.size()));
    for (size_t j = 0; j < pinned.size(); ++j) {
      NS.pin.push_back(members[p][pinned[j].first]);
      const double* from = V.data() + static_cast<size_t>(pinned[j].second) * n;
      std::copy(from, from + n, NS.Z.column(b, static_cast<int>(j)));
    }
  }
  return true;
}

void SemidefiniteFactor::solve(std::vector<double>& b) const {
  const Data& d = *d_;
  const std::vector<int>& order = d.D.order;
  std::vector<double> y(d.N);
  for (int k = 0; k < d.N; ++k) y[k] = b[order[k]];
  auto at = [&](int t, int i) {
    const Front& F = d.D.front[t];
    return i < F.count ? F.first + i : d.D.border[t][i - F.count];
  };
  const int T = static_cast<int>(d.D.front.size());
  // L y = b, front by front as the elimination went.
  for (int t = 0; t < T; ++t) {
    const Front& F = d.D.front[t];
    const int p = F.count, f = p + static_cast<int>(d.D.border[t].size());
    const double* L = &d.E.L[d.S.factor_start[t]];
    for (int i = 1; i < f; ++i)
      y[at(t, i)] -= dot(L + factor_row_start(i, p), &y[F.first], std::min(i, p));
  }
  for (int k = 0; k < d.N; ++k) y[k] = d.E.D[k] == 0.0 ? 0.0 : y[k] / d.E.D[k];
  // L^T x = D^-1 y, back.
  for (int t = T - 1; t >= 0; --t) {
    const Front& F = d.D.front[t];
    const int p = F.count, f = p + static_cast<int>(d.D.border[t].size());
    const double* L = &d.E.L[d.S.factor_start[t]];
    for (int i = f - 1; i >= 1; --i) {
      const double x = y[at(t, i)];
      if (x != 0.0) subtract_multiple(&y[F.first], x, L + factor_row_start(i, p), std::min(i, p));
    }
  }
  for (int k = 0; k < d.N; ++k) b[order[k]] = y[k];
}

bool find_null_space(const SemidefiniteMatrix& A, double null_ratio, int64_t byte_limit,
                     NullSpace& NS, const std::function<void(int64_t terms)>& planned) {
  NS = NullSpace{};
  SemidefiniteFactor factor;
  if (!factor.eliminate(A, null_ratio, byte_limit, planned)) {
    NS.bytes = factor.peak_bytes();
    return false;
  }
  // The vectors beside the factors.
  const bool found = factor.null_space(NS, byte_limit - factor.held_bytes());
  const int64_t bytes = std::max(factor.peak_bytes(), factor.held_bytes() + NS.bytes);
  if (!found) NS = NullSpace{};
  NS.bytes = bytes;
  return found;
}

}  // namespace zirf
