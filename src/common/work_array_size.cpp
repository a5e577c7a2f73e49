#include "common/work_array_size.h"

#include <algorithm>

namespace zirf {

int64_t work_array_words(int64_t most, size_t mappable, size_t page) {
  const size_t whole = WorkArrayMapping(most, page).size();
  // A quarter of the space free beside the whole array is a third of it.
  if (mappable >= whole + std::max(whole / 3, kLeastWorkArrayRoom)) return most;
  const size_t room = std::max(mappable / 4, kLeastWorkArrayRoom) + 3 * page;
  const int64_t words =
      mappable > room ? std::min(most, static_cast<int64_t>((mappable - room) / 4)) : 0;
  return words >= kLeastWorkArrayWords ? words : 0;
}

size_t mappable_bytes_for(int64_t words, size_t page) {
  const size_t held =
      4 * static_cast<size_t>(std::max<int64_t>(words, kLeastWorkArrayWords)) + 3 * page;
  return std::max((4 * held + 2) / 3, held + kLeastWorkArrayRoom);
}

int64_t kept_work_array_words(int64_t need, int64_t held) {
  constexpr int64_t kLeastMargin = static_cast<int64_t>(kLeastWorkArrayRoom / 4);
  return std::min(held, need + std::max(need / 8, kLeastMargin));
}

}  // namespace zirf
