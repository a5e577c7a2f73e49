#include "elements/surface_index.h"

#include <algorithm>

namespace zirf {

SurfaceIndex::SurfaceIndex(const int32_t* NGPSIL, int MAXSIL, int NET)
    : start_(static_cast<size_t>(std::max(NET, 0)) + 1, 0) {
  // Counting sort by element: start_[J] first counts the records of element J.
  auto owner = [&](int k) { return surface_record(NGPSIL, k)[0]; };
  for (int k = 1; k <= MAXSIL; ++k)
    if (owner(k) >= 1 && owner(k) <= NET) ++start_[owner(k)];
  for (int e = 1; e <= NET; ++e) start_[e] += start_[e - 1];
  records_.resize(start_.back());
  std::vector<int32_t> fill(start_.begin(), start_.end() - 1);
  for (int k = 1; k <= MAXSIL; ++k)
    if (owner(k) >= 1 && owner(k) <= NET) records_[fill[owner(k) - 1]++] = k;
}

}  // namespace zirf
