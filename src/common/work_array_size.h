#pragma once
// How much address space the work array takes. Without a memory limit it
// holds its whole size: pages it does not touch cost nothing. Under a
// per-process limit every mapped page counts against the limit whether it is
// touched or not, and the sparse solver, its assembler and its BLAS threads
// take their memory outside the array: so the array first takes what the
// limit leaves less a quarter (for the input phase's own memory), and once
// the first step knows what the model needs it keeps that and a margin,
// giving the rest back.
#include <cstddef>
#include <cstdint>

namespace zirf {

// The mapping of an array of WORDS four-byte words on pages of PAGE bytes:
// its usable bytes, whole pages, lie between two inaccessible pages, and the
// array ends at the end of the usable bytes (rounded to 16 bytes), so that a
// word past its end is in the guard page.
struct WorkArrayMapping {
  size_t page, bytes, usable;
  WorkArrayMapping(int64_t words, size_t page_bytes)
      : page(page_bytes),
        bytes((static_cast<size_t>(words) + 2) * 4),
        usable((bytes + page - 1) / page * page) {}
  size_t size() const { return usable + 2 * page; }
  size_t array_offset() const { return page + usable - (bytes + 15) / 16 * 16; }
};

// The room the array leaves beside it when it cannot be whole: a quarter of
// what the process may map, and at least this.
constexpr size_t kLeastWorkArrayRoom = size_t{16} << 20;
// The smallest array worth holding.
constexpr int64_t kLeastWorkArrayWords = (int64_t{1} << 20) / 4;

// The words the array holds when it may hold MOST and the process may map
// MAPPABLE bytes now: all of them when they fit with their room beside them,
// otherwise what leaves the room free; 0 when that is less than the smallest
// array.
int64_t work_array_words(int64_t most, size_t mappable, size_t page);

// The bytes the process must be able to map for work_array_words to give at
// least WORDS (fewer than the most).
size_t mappable_bytes_for(int64_t words, size_t page);

// The bytes by which the process's limit must rise for the room beside the
// array to grow by MORE bytes, when the array (of at most MOST words) was cut
// by the limit while the process could map MAPPABLE bytes: the array takes
// its share of any raise until it holds all it may, so a raise of MORE alone
// would leave the room a quarter of it larger.
size_t limit_raise_for_room(size_t more, int64_t most, size_t mappable, size_t page);

// The words the array keeps once the model's need NEED is known, out of the
// HELD it holds: the need, and an eighth more as a margin (at least 16 MB).
int64_t kept_work_array_words(int64_t need, int64_t held);

}  // namespace zirf
