#pragma once
// The surface list NGPSIL (8 words per record, word 1 the element) grouped by
// element. Loops build the index once per call, so that each element visits
// only its own records instead of scanning the whole list.
#include <cstdint>
#include <span>
#include <vector>

namespace zirf {

constexpr int kSurfaceRecordWords = 8;

// Record k (1-based) of the surface list.
inline const int32_t* surface_record(const int32_t* NGPSIL, int k) {
  return NGPSIL + static_cast<int64_t>(k - 1) * kSurfaceRecordWords;
}

class SurfaceIndex {
 public:
  // Records naming no element 1..NET belong to none: they load nothing.
  SurfaceIndex(const int32_t* NGPSIL, int MAXSIL, int NET);
  // Record numbers (1-based) of element J, in list order.
  std::span<const int32_t> records(int J) const {
    return {records_.data() + start_[J - 1], records_.data() + start_[J]};
  }

 private:
  std::vector<int32_t> start_;    // NET + 1 offsets into records_
  std::vector<int32_t> records_;  // record numbers by element
};

}  // namespace zirf
