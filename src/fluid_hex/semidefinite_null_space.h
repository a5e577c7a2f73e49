#pragma once
// The null space of a sparse symmetric positive semidefinite matrix A, by an
// L D L^T elimination in nested-dissection order: a pivot that cancels to
// rounding (at or below a given fraction of its diagonal term) marks a null
// direction; its column of L stays empty and L^-T e_pivot is a null vector.
//
// What is returned does not depend on that order: for the numbering of A
// itself, the pins are the unknowns whose column is a combination of the
// columns before it (those an elimination in the numbering of A would find
// null), and each null vector is the one that is 1 at its pin and 0 at every
// other pin. The dissection only makes the elimination cheap: its work grows
// with the cross-sections of the mesh, not with the band of the numbering.
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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
  std::vector<int> pin;   // ascending, one per null vector
  std::vector<double> Z;  // N x K, column-major: column k is 1 at pin[k], 0 at the other pins
  // The smallest pivot that was kept and the largest taken as null, each
  // relative to its diagonal term.
  double kept_ratio = 1.0;
  double null_ratio = 0.0;
  // Memory of the elimination: what it needs (or needed), in bytes.
  int64_t bytes = 0;
};

// Finds the null space of A into NS, a pivot at or below NULL_RATIO of its
// diagonal term being null. Returns false, with NS.bytes the memory the
// elimination needs, when that is more than BYTE_LIMIT or the system cannot
// give it; NS is then empty otherwise.
bool find_null_space(const SemidefiniteMatrix& A, double null_ratio, int64_t byte_limit,
                     NullSpace& NS);

// Makes the K columns of V (N values each, column after column) orthonormal,
// spanning the same space: each against the earlier ones, twice over, since
// they can be far from orthogonal.
void orthonormal_columns(std::vector<double>& V, int N, int K);

}  // namespace zirf
