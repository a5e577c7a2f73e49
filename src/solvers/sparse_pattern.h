#pragma once
// The pattern of a system the sparse solver analysed, kept to tell whether
// the next system has exactly that pattern. A row's columns come in runs of
// consecutive numbers (the unknowns of a node, and of neighbouring nodes,
// are numbered side by side), so a run is held as its first column and its
// length: the pattern of a brick mesh takes a quarter of the memory of its
// column array, memory that sits beside the solver's working space at its
// peak. Where the runs are short the columns are held as they are.
#include <cstdint>
#include <vector>

namespace zirf {

class SparsePattern {
 public:
  // Takes the pattern of NNZ terms (ROWS[k], COLS[k]) of a system of N
  // equations, rows ascending, every row in [1, N]; false, and empty, when
  // they are not so or the memory is refused.
  bool take(int n, int64_t nnz, const int32_t* rows, const int32_t* cols);
  // Whether the terms are those taken, in the same order.
  bool matches(int n, int64_t nnz, const int32_t* rows, const int32_t* cols) const;
  int equations() const { return static_cast<int>(ends_.size()); }
  int64_t terms() const { return terms_; }
  void clear();

 private:
  std::vector<int64_t> ends_;   // per row, the end of its items
  std::vector<int32_t> items_;  // per run its first column and length, or the columns
  int64_t terms_ = 0;
  bool runs_ = false;  // whether items_ holds runs
};

}  // namespace zirf
