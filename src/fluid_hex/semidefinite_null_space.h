#pragma once
// The null space of a sparse symmetric positive semidefinite matrix A, and
// solutions of A x = b, by an L D L^T elimination in nested-dissection order:
// a pivot that cancels to rounding (at or below a given fraction of its
// diagonal term) marks a null direction; its column of L stays empty and
// L^-T e_pivot is a null vector.
//
// What is returned does not depend on that order: for the numbering of A
// itself, the pins are the unknowns whose column is a combination of the
// columns before it (those an elimination in the numbering of A would find
// null), and each null vector is the one that is 1 at its pin and 0 at every
// other pin. The dissection only makes the elimination cheap: its work grows
// with the cross-sections of the mesh, not with the band of the numbering.
// The null vectors come by the connected parts of the graph of A, each zero
// outside its part, so that a graph of many small parts with a null vector
// each (an unknown that nothing couples is one) costs what its parts hold.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "fluid_hex/block_vectors.h"

namespace zirf {

struct SemidefiniteMatrix {
  int N = 0;
  // A point in space of every unknown: the dissection cuts across space.
  std::vector<std::array<double, 3>> point;
  // The unknowns that column i couples (i itself not among them):
  // neighbour[start[i] .. start[i + 1]).
  std::vector<int64_t> start;
  std::vector<int> neighbour;
  // Column c of A as (row, value) terms appended to TERMS; terms of one row add.
  std::function<void(int c, std::vector<std::pair<int, double>>& terms)> column;
};

struct NullSpace {
  // The null vectors by the connected parts of A's graph that have any, a
  // block of Z each: in a block, each vector is 1 at its pin and 0 at the
  // block's other pins, and the pins ascend.
  BlockVectors Z;
  std::vector<int> pin;  // the pin of every column of Z
  // The smallest pivot that was kept and the largest taken as null, each
  // relative to its diagonal term.
  double kept_ratio = 1.0;
  double null_ratio = 0.0;
  // Memory of the elimination and the vectors: what they need (or needed),
  // in bytes.
  int64_t bytes = 0;
};

// The elimination of one matrix, kept for its null space and for solutions.
class SemidefiniteFactor {
 public:
  SemidefiniteFactor();
  ~SemidefiniteFactor();
  SemidefiniteFactor(SemidefiniteFactor&&) noexcept;
  SemidefiniteFactor& operator=(SemidefiniteFactor&&) noexcept;

  // Eliminates MATRIX, a pivot at or below NULL_RATIO of its diagonal term
  // being null. Returns false, and keeps nothing, when the elimination needs
  // more than BYTE_LIMIT bytes (then peak_bytes() says how many) or the
  // system cannot give them. PLANNED, when given, learns the number of terms
  // of L once the order is found and before the elimination starts.
  bool eliminate(const SemidefiniteMatrix& matrix, double null_ratio, int64_t byte_limit,
                 const std::function<void(int64_t terms)>& planned = nullptr);

  // The bytes the elimination needs at most while it runs, and those it
  // keeps afterwards.
  int64_t peak_bytes() const;
  int64_t held_bytes() const;
  double kept_ratio() const;
  double null_ratio() const;

  // Finds the null vectors into NS; false, with NS.bytes what they need
  // beside the elimination, when that is more than BYTE_LIMIT.
  bool null_space(NullSpace& NS, int64_t byte_limit) const;

  // B (one value per unknown) becomes a solution x of A x = B when B lies in
  // the range of A: the one whose components at the null pivots are 0.
  void solve(std::vector<double>& b) const;

 private:
  struct Data;
  std::unique_ptr<Data> d_;
};

// Finds the null space of A into NS, a pivot at or below NULL_RATIO of its
// diagonal term being null. Returns false, with NS.bytes the memory the
// elimination needs, when that is more than BYTE_LIMIT or the system cannot
// give it; NS is then empty otherwise. PLANNED as for eliminate().
bool find_null_space(const SemidefiniteMatrix& A, double null_ratio, int64_t byte_limit,
                     NullSpace& NS, const std::function<void(int64_t terms)>& planned = nullptr);

}  // namespace zirf
