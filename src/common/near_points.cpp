/*
 * Sorts point numbers by the cubic cell that holds them and records, for each occupied cell, its
 * range in the sorted list. A neighbour query then looks up a cell and those around it by hash and
 * walks their ranges. The coordinates are not copied, and queries compute the cell from them
 * again, so changing them after construction would break the lookup.
 */
#include "common/near_points.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace zirf {

int64_t cell_index(double x, double size) {
  constexpr double kEnd = 4.611686018427387904e18;
  const double c = std::floor(x / size);
  // Written as negated comparisons so that a NaN lands in the low end cell instead of reaching the
  // cast. Ending at 2^62 also leaves room for the query's steps of one cell either way.
  if (!(c > -kEnd)) return -(int64_t{1} << 62);
  if (!(c < kEnd)) return int64_t{1} << 62;
  return static_cast<int64_t>(c);
}

std::size_t NearPoints::CellHash::operator()(const Cell& c) const {
  uint64_t h = static_cast<uint64_t>(c.i) * 0x9E3779B97F4A7C15ULL;
  h ^= static_cast<uint64_t>(c.j) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
  h ^= static_cast<uint64_t>(c.k) + 0x94D049BB133111EBULL + (h << 6) + (h >> 2);
  return static_cast<size_t>(h);
}

// Cells of twice the tolerance: two coordinates less than the tolerance apart
// fall in the same or neighbouring cells even after the rounding of the
// division.
NearPoints::NearPoints(const double* XYZ, int N, double tolerance)
    : XYZ_(XYZ), size_(2.0 * tolerance), sorted_(size_t(std::max(N, 0))) {
  std::vector<Cell> cell(sorted_.size());
  for (int i = 0; i < N; ++i) cell[size_t(i)] = cell_of(i);
  std::iota(sorted_.begin(), sorted_.end(), 0);
  auto before = [&](int32_t a, int32_t b) {
    const Cell &x = cell[size_t(a)], &y = cell[size_t(b)];
    if (x.i != y.i) return x.i < y.i;
    if (x.j != y.j) return x.j < y.j;
    if (x.k != y.k) return x.k < y.k;
    // The sort is not stable, so the point number breaks ties and keeps points ascending within a
    // cell.
    return a < b;
  };
  std::sort(sorted_.begin(), sorted_.end(), before);
  cells_.reserve(sorted_.size());
  // One pass over runs of equal cells, P inclusive and Q exclusive: cells A, A, B give A {0, 2}
  // and B {2, 3}.
  for (uint32_t p = 0; p < sorted_.size();) {
    uint32_t q = p + 1;
    while (q < sorted_.size() && cell[size_t(sorted_[q])] == cell[size_t(sorted_[p])]) ++q;
    cells_.emplace(cell[size_t(sorted_[p])], std::pair{p, q});
    p = q;
  }
}

NearPoints::Cell NearPoints::cell_of(int I) const {
  const double* x = XYZ_ + 3 * size_t(I);
  return {cell_index(x[0], size_), cell_index(x[1], size_), cell_index(x[2], size_)};
}

}  // namespace zirf
