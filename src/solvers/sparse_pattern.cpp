/*
 * Encodes a row-ordered term list as one item array with an end offset per row, then compares
 * later lists against it without unpacking. One flag, chosen for the whole pattern, tells both
 * steps whether items are plain columns or pairs of first column and length.
 */
#include "solvers/sparse_pattern.h"

#include <cstddef>
#include <new>

namespace zirf {

namespace {

// Whether term K (K > 0) continues the run of consecutive columns of the
// term before it.
bool continues_run(const int32_t* rows, const int32_t* cols, int64_t k) {
  // Widened to 64 bits because adding 1 to the largest int32_t column would overflow.
  return rows[k] == rows[k - 1] && cols[k] == int64_t{cols[k - 1]} + 1;
}

}  // namespace

void SparsePattern::clear() {
  ends_ = {};
  items_ = {};
  terms_ = 0;
  runs_ = false;
}

bool SparsePattern::take(int n, int64_t nnz, const int32_t* rows, const int32_t* cols) {
  clear();
  int64_t runs = nnz > 0 ? 1 : 0;
  for (int64_t k = 1; k < nnz; ++k) runs += !continues_run(rows, cols, k);
  // Pairs must be strictly smaller: 7 terms in 3 runs take 6 items, but 6 terms in 3 runs stay
  // plain.
  runs_ = 2 * runs < nnz;
  try {
    ends_.reserve(static_cast<size_t>(n > 0 ? n : 0));
    items_.reserve(static_cast<size_t>(runs_ ? 2 * runs : nnz));
    int64_t k = 0;
    for (int row = 1; row <= n; ++row) {
      for (; k < nnz && rows[k] == row; ++k) {
        if (!runs_) {
          items_.push_back(cols[k]);
        } else if (items_.size() > static_cast<size_t>(ends_.empty() ? 0 : ends_.back()) &&
                   continues_run(rows, cols, k)) {
          // Columns 4 5 6 9 of a row become 4 3 9 1.
          ++items_.back();
        } else {
          items_.push_back(cols[k]);
          items_.push_back(1);
        }
      }
      // Empty rows get an end too, so equations() equals N.
      ends_.push_back(static_cast<int64_t>(items_.size()));
    }
    // Rows out of order or outside [1, N] leave terms behind.
    if (k != nnz) {
      clear();
      return false;
    }
  } catch (const std::bad_alloc&) {
    clear();
    return false;
  }
  terms_ = nnz;
  return true;
}

bool SparsePattern::matches(int n, int64_t nnz, const int32_t* rows, const int32_t* cols) const {
  // Equal counts also keep k inside the arrays below, since the items expand to exactly terms_
  // terms.
  if (n != equations() || nnz != terms_) return false;
  int64_t k = 0, i = 0;
  for (int row = 1; row <= n; ++row) {
    const int64_t end = ends_[row - 1];
    if (!runs_) {
      for (; i < end; ++i, ++k)
        if (rows[k] != row || cols[k] != items_[i]) return false;
      continue;
    }
    for (; i < end; i += 2)
      for (int64_t c = items_[i], last = c + items_[i + 1]; c < last; ++c, ++k)
        if (rows[k] != row || cols[k] != c) return false;
  }
  return k == nnz;
}

}  // namespace zirf
