#include "solvers/sparse_assembler/sparse_store.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "common/refused_allocation.h"

namespace zirf {

SparseStore sparse_store;

double& SparseStore::slot(int row, int col, Cursor& at) {
  if (stale_) start_over();
  if (row < 0 || row >= kDirectRows)
    return far_.try_emplace(sparse_key(row, col), 0.0).first->second;
  return direct_slot(row, static_cast<uint32_t>(col), at);
}

double& SparseStore::direct_slot(int row, uint32_t col, Cursor& at) {
  if (static_cast<size_t>(row) >= dir_.size()) dir_.resize(static_cast<size_t>(row) + 1);
  Row& r = dir_[row];
  uint32_t p = at.row == row ? at.pos : r.start;
  if (!(p < r.start + r.len && a_.cols[p] == col)) p = find(r, p, col);
  at = Cursor{row, p + 1};
  return a_.values[p];
}

uint32_t SparseStore::find(Row& r, uint32_t from, uint32_t col) {
  const uint32_t* cols = a_.cols.data();
  const uint32_t end = r.start + r.len;
  uint32_t p = from;
  if (p > r.start && cols[p - 1] >= col) p = r.start;
  // Galloping from p: every column in [p, lo) is below col, and cols[hi]
  // (when hi < end) is not.
  uint32_t lo = p, hi = p, step = 1;
  while (hi < end && cols[hi] < col) {
    lo = hi + 1;
    hi = std::min(end, hi + step);
    step *= 2;
  }
  const uint32_t q = static_cast<uint32_t>(std::lower_bound(cols + lo, cols + hi, col) - cols);
  return q < end && cols[q] == col ? q : open_slot(r, q, col);
}

void SparseStore::add_block(int m, const int* EQ, const int* LOCAL, const double* SKE, int N,
                            bool LOWER) {
  if (m < 1) return;
  if (stale_) start_over();
  if (static_cast<size_t>(EQ[m - 1]) >= dir_.size())
    dir_.resize(static_cast<size_t>(EQ[m - 1]) + 1);
  block_.resize(m);
  for (int c = 0; c < m; ++c)
    block_[c] =
        BlockColumn{static_cast<uint32_t>(EQ[c]), 0, LOCAL[c], static_cast<int64_t>(LOCAL[c]) * N};
  if (LOWER) add_rows<true>(m, EQ, LOCAL, SKE);
  else add_rows<false>(m, EQ, LOCAL, SKE);
}

template <bool LOWER>
void SparseStore::add_rows(int m, const int* EQ, const int* LOCAL, const double* SKE) {
  BlockColumn* const columns = block_.data();
  int64_t live = 0, named = 0;
  for (int rr = 0; rr < m; ++rr) {
    Row& r = dir_[EQ[rr]];
    const int j = LOCAL[rr];
    const double* const row_terms = SKE + j;
    // Held in locals: the compiler cannot tell that storing a value leaves
    // them unchanged. Only find() moves the row or the arrays.
    uint32_t start = r.start, len = r.len;
    const uint32_t* cols = a_.cols.data();
    double* values = a_.values.data();
    uint32_t from = start;
    for (int cc = 0; cc < m; ++cc) {
      BlockColumn& c = columns[cc];
      if constexpr (LOWER) {
        if (j < c.local) continue;
      }
      const double term = row_terms[c.offset];
      // The column's place in the row before, then the slot after the last
      // one found (a node's unknowns sit side by side), then a search.
      uint32_t p = start + c.hint;
      if (!(c.hint < len && cols[p] == c.col)) {
        p = from;
        if (!(p < start + len && cols[p] == c.col)) {
          p = find(r, from, c.col);
          start = r.start;
          len = r.len;
          cols = a_.cols.data();
          values = a_.values.data();
        }
        c.hint = p - start;
      }
      from = p + 1;
      add_term(values[p], term, live, named);
    }
  }
  live_ += live;
  named_ += named;
}

uint32_t SparseStore::open_slot(Row& r, uint32_t pos, uint32_t col) {
  if (r.len == r.room) {
    // The row moves to the end of the arrays with twice the room; its old
    // run is left behind until the arrays are next lent or cleared.
    const uint32_t room = std::max<uint32_t>(4, 2 * r.room);
    if (room > std::numeric_limits<uint32_t>::max() - tail_) {
      // More terms than the arrays can number: as refused as memory.
      note_refused_allocation((sizeof(uint32_t) + sizeof(double)) * (size_t{tail_} + room));
      throw std::bad_alloc();
    }
    a_.cols.reserve(tail_ + room);
    a_.values.reserve(tail_ + room);
    std::memcpy(a_.cols.data() + tail_, a_.cols.data() + r.start, sizeof(uint32_t) * r.len);
    std::memcpy(a_.values.data() + tail_, a_.values.data() + r.start, sizeof(double) * r.len);
    pos = pos - r.start + tail_;
    r.start = tail_;
    r.room = room;
    tail_ += room;
  }
  uint32_t* cols = a_.cols.data();
  double* values = a_.values.data();
  const uint32_t end = r.start + r.len;
  std::memmove(cols + pos + 1, cols + pos, sizeof(uint32_t) * (end - pos));
  std::memmove(values + pos + 1, values + pos, sizeof(double) * (end - pos));
  cols[pos] = col;
  values[pos] = 0.0;
  ++r.len;
  return pos;
}

void SparseStore::set(int row, int col, double value) {
  Cursor at;
  double& v = slot(row, col, at);
  if (v == 0.0) {
    ++live_;
    named_ += !std::signbit(v);
  }
  v = value;
}

void SparseStore::start_over() {
  stale_ = false;
  live_ = 0;
  named_ = 0;
  far_.clear();
  if (pattern_terms_ >= 0) {
    adopt_pattern(pattern_terms_);
    pattern_terms_ = -1;
    return;
  }
  // Far more slots than terms: the model has shrunk, and the rows start
  // from nothing in fresh memory.
  if (tail_ > 8 * std::max<int64_t>(last_named_, 1 << 16)) {
    drop_all();
    return;
  }
  std::fill(a_.values.data(), a_.values.data() + tail_, 0.0);
}

void SparseStore::adopt_pattern(int64_t nz) {
  dir_.clear();
  tail_ = 0;
  if (nz <= 0 || nz > std::numeric_limits<uint32_t>::max() ||
      static_cast<size_t>(nz) > a_.values.capacity())
    return;
  const int32_t* rows = a_.rows.data();
  const uint32_t* cols = a_.cols.data();
  // Rows ascending, columns ascending within a row, rows the store holds
  // itself; anything else and the rows start from nothing.
  for (uint32_t p = 0; p < nz;) {
    const int row = rows[p];
    if (row < 0 || row >= kDirectRows || static_cast<size_t>(row) < dir_.size()) {
      dir_.clear();
      return;
    }
    uint32_t q = p + 1;
    for (; q < nz && rows[q] == row; ++q)
      if (cols[q] <= cols[q - 1]) {
        dir_.clear();
        return;
      }
    dir_.resize(static_cast<size_t>(row) + 1);
    dir_[row] = Row{p, q - p, q - p};
    p = q;
  }
  std::fill(a_.values.data(), a_.values.data() + nz, 0.0);
  tail_ = static_cast<uint32_t>(nz);
}

void SparseStore::drop_all() {
  a_ = Arrays{};
  dir_.clear();
  dir_.shrink_to_fit();
  tail_ = 0;
}

bool SparseStore::lend(int64_t nz, int32_t*& rows, int32_t*& cols, double*& values) {
  if (!stale_ || lent_out_) return false;
  const size_t n = static_cast<size_t>(std::max<int64_t>(nz, 1));
  try {
    a_.rows.reserve(n);
    a_.cols.reserve(n);
    a_.values.reserve(n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // What the store left beyond the solver's part goes back to the system:
  // the solver holds no more memory than arrays of its own would take.
  a_.rows.discard_from(n);
  a_.cols.discard_from(n);
  a_.values.discard_from(n);
  lent_ = std::move(a_);
  a_ = Arrays{};
  dir_.clear();
  dir_.shrink_to_fit();
  tail_ = 0;
  pattern_terms_ = -1;
  lent_terms_ = -1;
  lent_out_ = true;
  rows = lent_.rows.data();
  // The same 4-byte integers, read as signed by the solver.
  cols = reinterpret_cast<int32_t*>(lent_.cols.data());
  values = lent_.values.data();
  return true;
}

void SparseStore::give_back() {
  if (!lent_out_) return;
  lent_out_ = false;
  // An assembly that began meanwhile has arrays of its own; otherwise the
  // next one starts from the triplets just solved.
  if (stale_ && a_.values.empty()) {
    a_ = std::move(lent_);
    pattern_terms_ = lent_terms_;
  }
  lent_ = Arrays{};
  lent_terms_ = -1;
}

}  // namespace zirf
