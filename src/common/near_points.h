#pragma once
// Points of 3D space (node coordinates, face keys) sorted into cubic cells of
// twice a tolerance, so that the points within the tolerance of a point, in
// each of X, Y and Z, are found among those of its cell and the 26 around it
// instead of among all points. The merges of coincident nodes and the face
// search of the boundary tools ask it; each applies its own strict test to
// the points it is offered, so the result is that of comparing all pairs.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zirf {

// The cell of SIZE that holds the coordinate X: floor(X / SIZE); beyond
// +-2^62 cells every coordinate shares the end cell (an infinite one too),
// which only offers more points.
int64_t cell_index(double x, double size);

class NearPoints {
 public:
  // N points, XYZ holding X, Y and Z of point i (0-based) at 3 i .. 3 i + 2.
  // The caller keeps XYZ alive and unchanged while it asks.
  NearPoints(const double* XYZ, int N, double tolerance);

  // Calls VISIT(j) for every point j (0-based, ascending within a cell) that
  // may lie within the tolerance of point I: every point that does is among
  // them, and so may be a few that do not.
  template <class Visit>
  void for_each_near(int I, Visit&& visit) const {
    const Cell c = cell_of(I);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          const auto at = cells_.find(Cell{c.i + dx, c.j + dy, c.k + dz});
          if (at == cells_.end()) continue;
          for (uint32_t p = at->second.first; p < at->second.second; ++p) visit(int(sorted_[p]));
        }
  }

 private:
  struct Cell {
    int64_t i, j, k;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    std::size_t operator()(const Cell& c) const;
  };
  Cell cell_of(int I) const;

  const double* XYZ_;
  double size_;
  std::vector<int32_t> sorted_;  // the points by cell, ascending within one
  std::unordered_map<Cell, std::pair<uint32_t, uint32_t>, CellHash> cells_;  // range in sorted_
};

}  // namespace zirf
