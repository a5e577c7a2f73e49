#pragma once
// The ordered set of the sparse assembler: one value per nonzero term, in the
// order of row, then column (the column taken as an unsigned 32-bit number).
//
// Terms are kept row by row: every row owns a run of slots (column, value),
// sorted by column, in two arrays shared by all rows. The matrix handed over
// is the pattern of the element connectivity: every coupling an element
// names is a term, whatever its value, so that every system of one mesh has
// one pattern and the solver analyses it once; a term whose sum is exactly
// zero stays as an explicit zero. Emptying the store keeps the slots as
// well, and the next system of the same mesh finds every term in place: an
// element's terms are then looked up, not inserted. A row that runs out of
// room moves to the end of the arrays with twice the room.
//
// A slot that the system being assembled has not named holds +0.0 (the
// slots left from an earlier system of another pattern); one it named whose
// sum is zero holds -0.0, a mark that costs no memory beside the value and
// that every copy and move of the slot carries. Both compare equal to 0.0,
// so the sums are those of the terms alone, bit for bit.
//
// The arrays are kept from one system to the next. While the store holds no
// terms, the solver borrows them as its entry arrays (row, column, value) and
// gives them back holding the triplets of the system just solved, which are
// the pattern the next assembly starts from; the solver's arrays thus cost no
// memory beside the store's.
//
// Rows from 0 to kDirectRows - 1 are held this way; any other row (never an
// equation number of a model this program can hold) goes to an ordered map.
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "solvers/sparse_assembler/pool_array.h"

namespace zirf {

class SparseStore {
 public:
  static constexpr int kDirectRows = 1 << 22;

  // Where the last slot of a row was found; the next column of the same row
  // is searched from there.
  struct Cursor {
    int row = -1;
    uint32_t pos = 0;
  };

  // The slot of (row, col), opened empty when the row has none. Within one
  // row, columns asked for in ascending order are found fastest. The
  // reference holds until the next slot is asked for.
  double& slot(int row, int col, Cursor& at);
  // Adds a term to a slot and names it: the first nonzero term of a slot
  // becomes its value, later ones are added to it (term + value); a term of
  // 0.0, or a sum of exactly zero, leaves it an explicit zero.
  void accumulate(double& v, double term) { add_term(v, term, live_, named_); }

  // Adds the block of an element matrix SKE (N x N, column by column) whose
  // local indices LOCAL(1..m) sit at the equations EQ(1..m), ascending and
  // distinct, all of them rows of [1, kDirectRows): term (EQ(r), EQ(c)) takes
  // SKE(LOCAL(r), LOCAL(c)), unless LOWER and LOCAL(r) < LOCAL(c). Rows of
  // one node share their columns, so the place
  // of a column in one row is tried first in the next.
  void add_block(int m, const int* EQ, const int* LOCAL, const double* SKE, int N, bool LOWER);
  // Sets the term (row, col) to value (not 0.0).
  void set(int row, int col, double value);

  // The terms of the pattern; none while no term is nonzero (a matrix of
  // zeros has nothing to solve).
  int64_t size() const { return stale_ || live_ == 0 ? 0 : named_; }

  // Visits every term in ascending order: f(row, col, value), an explicit
  // zero with the value +0.0.
  template <class F>
  void for_each(F f) const;

  // Holds no term afterwards; the slots and the memory stay.
  void clear() {
    if (!stale_) last_named_ = named_;
    stale_ = true;
  }

  // The entry arrays of the solver for nz terms, lent while the store is
  // cleared and they are not lent already; false otherwise.
  bool lend(int64_t nz, int32_t*& rows, int32_t*& cols, double*& values);
  // The lent arrays hold the nz triplets of the system in ascending order.
  void lent_filled(int64_t nz) { lent_terms_ = nz; }
  // The lent arrays come back.
  void give_back();

 private:
  struct Row {
    uint32_t start = 0, len = 0, room = 0;
  };
  struct Arrays {
    PoolArray<int32_t> rows;  // used only by the solver's entry arrays
    PoolArray<uint32_t> cols;
    PoolArray<double> values;
  };

  // Whether the system being assembled has named the slot.
  static bool named(double v) { return v != 0.0 || std::signbit(v); }
  // LIVE counts the slots holding a nonzero value, NAMED the slots named.
  static void add_term(double& v, double term, int64_t& live, int64_t& named) {
    if (v == 0.0) {
      named += !std::signbit(v);
      if (term == 0.0) {
        v = -0.0;
        return;
      }
      v = term;
      ++live;
      return;
    }
    if (term == 0.0) return;
    v = term + v;
    if (v == 0.0) {
      v = -0.0;
      --live;
    }
  }
  template <bool LOWER>
  void add_rows(int m, const int* EQ, const int* LOCAL, const double* SKE);
  double& direct_slot(int row, uint32_t col, Cursor& at);
  // The place of col in row r, searched from slot `from` on (from the row's
  // start when col lies below it) and opened when absent.
  uint32_t find(Row& r, uint32_t from, uint32_t col);
  uint32_t open_slot(Row& r, uint32_t pos, uint32_t col);
  // Before a term is added: a cleared store empties its slots.
  void refresh() {
    if (stale_) start_over();
  }
  void start_over();
  // The rows of the nz triplets that the solver left in the arrays.
  void adopt_pattern(int64_t nz);
  void drop_all();

  Arrays a_;
  std::vector<Row> dir_;
  uint32_t tail_ = 0;              // slots in use, rows and left-behind runs alike
  int64_t live_ = 0;               // slots holding a nonzero value, in the rows and in far_
  int64_t named_ = 0;              // slots named by the system, in the rows and in far_
  int64_t last_named_ = 0;         // the terms of the system before the last clear
  bool stale_ = true;              // cleared: the values are those of an earlier system
  std::map<int64_t, double> far_;  // rows outside [0, kDirectRows)
  // add_block: per column of the block, its number, its offset in the row
  // before, its local index and where its terms start in the element matrix.
  struct BlockColumn {
    uint32_t col;
    uint32_t hint;
    int local;
    int64_t offset;
  };
  std::vector<BlockColumn> block_;

  Arrays lent_;
  bool lent_out_ = false;
  int64_t lent_terms_ = -1;     // triplets the lent arrays hold, -1 unknown
  int64_t pattern_terms_ = -1;  // triplets given back, for the next start
};

// The one store of the program's sparse assembler.
extern SparseStore sparse_store;

inline int64_t sparse_key(int row, int col) {
  return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32 |
                              static_cast<uint32_t>(col));
}

template <class F>
void SparseStore::for_each(F f) const {
  if (size() == 0) return;
  // +0.0 for the mark of an explicit zero: x + 0.0 is x for every other value.
  auto far = far_.begin();
  // Rows below 0 come first, those beyond the direct rows last.
  for (; far != far_.end() && far->first < 0; ++far)
    if (named(far->second))
      f(static_cast<int>(far->first >> 32), static_cast<int>(far->first & 0xffffffff),
        far->second + 0.0);
  const uint32_t* cols = a_.cols.data();
  const double* values = a_.values.data();
  for (size_t r = 0; r < dir_.size(); ++r) {
    const Row& row = dir_[r];
    for (uint32_t p = row.start, e = row.start + row.len; p < e; ++p)
      if (named(values[p])) f(static_cast<int>(r), static_cast<int>(cols[p]), values[p] + 0.0);
  }
  for (; far != far_.end(); ++far)
    if (named(far->second))
      f(static_cast<int>(far->first >> 32), static_cast<int>(far->first & 0xffffffff),
        far->second + 0.0);
}

}  // namespace zirf
