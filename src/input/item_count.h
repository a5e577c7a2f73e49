#pragma once
// Item counts of reservations, formed in 64 bits: a product that does not fit
// a 4-byte count becomes a count no work array can hold, so the reservation
// stops the run cleanly instead of wrapping around.
#include <cstdint>
#include <limits>

namespace zirf {

inline int item_count(int64_t n) {
  constexpr int64_t cap = std::numeric_limits<int32_t>::max() / 2;
  return static_cast<int>(n > cap ? cap : n);
}

}  // namespace zirf
