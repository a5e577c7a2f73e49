#pragma once
// The elements of a group that hold a point. Each element is taken by its
// corners: quadrilaterals as the polygon of their four corners, hexahedra by
// the trilinear map of their eight, tetrahedra (and those split rows are cut
// into) as the solids of their four vertices; a mesh of curved 9- or 10-node
// rows and the mesh of its corners have the same faces.
//
// Cells of the sizes 2^k hold the elements: each element lies in the cells,
// at most eight, of the smallest size not below its extent, so that a point
// asks one cell of each size in use, and a mesh graded over many sizes costs
// no more than a uniform one.
#include <cstdint>
#include <vector>

#include "mesh_checks/mesh_group.h"

namespace zirf {

class ElementSearch {
 public:
  explicit ElementSearch(const MeshGroup& M);

  // The lowest element other than SKIP that holds P strictly inside; 0 when
  // none does.
  int element_at(const MeshPoint& P, int SKIP) const;

  // Whether element E holds P strictly inside (by its corners, as above).
  bool holds(int E, const MeshPoint& P) const;

 private:
  struct Entry {
    int32_t size;     // the cell: its size 2^size
    int64_t i, j, k;  // and its index on each axis
    int32_t E;
    bool operator<(const Entry& o) const;
  };
  Entry cell(int size, const MeshPoint& P) const;

  const MeshGroup& M_;
  std::vector<MeshPoint> low_, high_;  // the corners' box of each element
  std::vector<int32_t> sizes_;         // the cell sizes in use
  std::vector<Entry> cells_;           // sorted
};

}  // namespace zirf
