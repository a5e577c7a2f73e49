/*
 * Sorts the rows by corners, then by element number, so that repeated elements stand side by side
 * and one pass over neighbours finds the pair.
 */
#include "mesh_checks/twin_elements.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zirf {

TwinElements find_twin_elements(const MeshGroup& M) {
  struct Corners {
    std::array<int32_t, 8> key;  // ascending, zeros after them
    int element;
    bool operator<(const Corners& o) const {
      return key != o.key ? key < o.key : element < o.element;
    }
  };
  std::vector<Corners> rows;
  rows.reserve(size_t(M.NET));
  for (int E = 1; E <= M.NET; ++E) {
    int32_t c[8];
    const int n = row_corners(M, E, c);
    if (n == 0) return {};
    Corners r{{}, E};
    std::copy_n(c, n, r.key.begin());
    rows.push_back(r);
  }
  std::sort(rows.begin(), rows.end());
  TwinElements twins;
  // Elements 2, 5 and 7 with the same corners give the pairs 2-5 and 5-7; the lower second element
  // wins, so 2-5 is returned.
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].key == rows[i - 1].key && (twins.second == 0 || rows[i].element < twins.second))
      twins = {rows[i - 1].element, rows[i].element};
  return twins;
}

}  // namespace zirf
