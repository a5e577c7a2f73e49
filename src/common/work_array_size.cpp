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

namespace {

// The bytes left beside the array when the process may map MAPPABLE.
size_t room_beside(int64_t most, size_t mappable, size_t page) {
  const int64_t words = work_array_words(most, mappable, page);
  const size_t held = words > 0 ? WorkArrayMapping(words, page).size() : 0;
  return mappable > held ? mappable - held : 0;
}

}  // namespace

size_t limit_raise_for_room(size_t more, int64_t most, size_t mappable, size_t page) {
  const size_t wanted = room_beside(most, mappable, page) + more;
  auto serves = [&](size_t raise) { return room_beside(most, mappable + raise, page) >= wanted; };
  // The room grows by at least a quarter of a raise until the array is whole
  // and then by all of it: four times MORE and the whole array serve.
  if (serves(more)) return more;
  size_t fails = more, fits = 4 * more + WorkArrayMapping(most, page).size() + kLeastWorkArrayRoom;
  while (fits - fails > page) {
    const size_t mid = fails + (fits - fails) / 2;
    (serves(mid) ? fits : fails) = mid;
  }
  return fits;
}

int64_t kept_work_array_words(int64_t need, int64_t held) {
  constexpr int64_t kLeastMargin = static_cast<int64_t>(kLeastWorkArrayRoom / 4);
  return std::min(held, need + std::max(need / 8, kLeastMargin));
}

}  // namespace zirf
