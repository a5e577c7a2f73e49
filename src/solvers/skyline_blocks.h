#pragma once
// What the two skyline factorisations share: the profiles of their two
// storage forms, and the inner products that bring a block of columns up to
// date with the rows above it. Column by column, every column would read all
// the rows above it from memory again; a block of kSkylineBlock columns reads
// them once, and takes the products kDotRows rows by kDotColumns columns at
// a time, so that the factorisation runs at the speed of the arithmetic. The
// block's columns are worked on in a copy (a panel of kSkylineBlock columns
// of at most the largest column height), the only storage besides the
// profile.
//
// A profile says where the rows of a column lie: column J (and in the
// nonsymmetric form row J of L, which has the same rows) holds the rows
// first(J)..J; at(J, m) is the position of row m in the array, and
// run(J, lo, hi) that of the first in memory of the rows lo..hi-1, which lie
// side by side in the same order in every column (ascending or not).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "solvers/skyline_dots.h"

namespace zirf {

// Columns factorised together, in whole groups of the products' columns.
inline constexpr int kSkylineBlock = 8;
static_assert(kSkylineBlock % kDotColumns == 0);

// Diagonal-last columns (the nonsymmetric form): the rows of column J lie in
// ascending order up to its diagonal at MAXA(J).
struct DiagonalLastProfile {
  static constexpr bool kAscending = true;
  const int32_t* MAXA;
  int64_t diagonal(int J) const { return J == 0 ? 0 : MAXA[J - 1]; }
  int first(int J) const { return J - static_cast<int>(diagonal(J) - diagonal(J - 1)) + 1; }
  int64_t at(int J, int m) const { return diagonal(J) - J + m - 1; }
  int64_t run(int J, int lo, int /*hi*/) const { return at(J, lo); }
};

// Diagonal-first columns (the symmetric form): the diagonal of column J at
// MAXA(J), then its rows in descending order up to MAXA(J+1) - 1.
struct DiagonalFirstProfile {
  static constexpr bool kAscending = false;
  const int32_t* MAXA;
  int first(int J) const { return J - (MAXA[J] - MAXA[J - 1]) + 1; }
  int64_t at(int J, int m) const { return int64_t{MAXA[J - 1]} + (J - m) - 1; }
  int64_t run(int J, int /*lo*/, int hi) const { return at(J, hi - 1); }
};

// The block's columns of one array in the rows top..J0-1 above the block,
// copied side by side in the order of the array, with zeros in the rows a
// column does not reach: the products then run over the same rows for
// every column of the block, and a zero term adds nothing.
template <class Profile>
class BlockPanel {
 public:
  BlockPanel(const Profile& P, int J0, int J1, int top, std::vector<double>& WORK)
      : P_(P), J0_(J0), J1_(J1), top_(top), H_(J0 - top) {
    WORK.resize(static_cast<size_t>(kSkylineBlock) * H_);
    data_ = WORK.data();
  }
  double* column(int k) { return data_ + static_cast<int64_t>(k) * H_; }
  // Where the rows lo..hi-1 start in a column of the panel.
  int64_t run(int lo, int hi) const { return Profile::kAscending ? lo - top_ : J0_ - hi; }
  double& term(int k, int m) { return column(k)[run(m, m + 1)]; }

  // Columns past J1 are all zero: a group of kDotColumns may reach them.
  void gather(const double* TO) {
    for (int k = 0; k < kSkylineBlock; ++k) {
      const int J = J0_ + k;
      // A column may start in the block itself, below all these rows.
      const int lo = J <= J1_ ? std::clamp(P_.first(J), top_, J0_) : J0_;
      double* c = column(k);
      std::fill_n(c + run(top_, lo), lo - top_, 0.0);
      if (lo < J0_) std::copy_n(TO + P_.run(J, lo, J0_), J0_ - lo, c + run(lo, J0_));
    }
  }
  void scatter(double* TO) {
    for (int J = J0_; J <= J1_; ++J) {
      const int lo = std::max(P_.first(J), top_);
      if (lo < J0_) std::copy_n(column(J - J0_) + run(lo, J0_), J0_ - lo, TO + P_.run(J, lo, J0_));
    }
  }

 private:
  const Profile& P_;
  int J0_, J1_, top_, H_;
  double* data_ = nullptr;
};

// For every column J of the block J0..J1 and every row I above J0 that it
// reaches: the sum over the rows m that row I of FROM (final) and column J
// of TO both hold above I of FROM(m, I) TO(m, J). AFTER(I, J, term, sum)
// takes the sums row by row with the term (I, J) of TO, which it must leave
// final: the later rows read it. WORK holds the panel between calls.
template <class Profile, class After>
void skyline_rows_above(const double* FROM, double* TO, const Profile& P, int J0, int J1,
                        std::vector<double>& WORK, After AFTER) {
  const int n = J1 - J0 + 1;
  int reach[kSkylineBlock];  // the first row of each column of the block
  int top = J0;
  for (int k = 0; k < n; ++k) top = std::min(top, reach[k] = P.first(J0 + k));
  if (top >= J0) return;
  BlockPanel<Profile> panel(P, J0, J1, top, WORK);
  panel.gather(TO);
  for (int I0 = top; I0 < J0;) {
    // Rows that start at the same row share the products' range: up to
    // kDotRows of them at a time.
    const int first = P.first(I0);
    int nr = 1;
    while (nr < kDotRows && I0 + nr < J0 && P.first(I0 + nr) == first) ++nr;
    const int lo = std::max(first, top);
    const double* x[kDotRows];
    for (int r = 0; r < nr; ++r) x[r] = FROM + P.run(I0 + r, lo, I0);
    double sums[kDotRows][kSkylineBlock];
    for (int k0 = 0; k0 < n; k0 += kDotColumns) {
      const double* y[kDotColumns];
      for (int c = 0; c < kDotColumns; ++c) y[c] = panel.column(k0 + c) + panel.run(lo, I0);
      double out[kDotRows * kDotColumns];
      skyline_dot_block(x, nr, y, I0 - lo, out);
      for (int r = 0; r < nr; ++r)
        for (int c = 0; c < kDotColumns; ++c) sums[r][k0 + c] = out[r * kDotColumns + c];
    }
    for (int r = 0; r < nr; ++r) {
      const int I = I0 + r;
      for (int k = 0; k < n; ++k) {
        if (I < reach[k]) continue;
        double sum = sums[r][k];
        // The rows of the chunk above I, final by now.
        for (int m = I0; m < I; ++m) sum += FROM[P.at(I, m)] * panel.term(k, m);
        AFTER(I, J0 + k, panel.term(k, I), sum);
      }
    }
    I0 += nr;
  }
  panel.scatter(TO);
}

}  // namespace zirf
