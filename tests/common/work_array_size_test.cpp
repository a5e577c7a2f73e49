#include "common/work_array_size.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace zirf;

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kMiB = size_t{1} << 20;
constexpr int64_t kMost = 360000000;  // 1440 MB

// The bytes of a whole array of MOST words with a quarter free beside it.
size_t whole_with_room(int64_t most) {
  const size_t whole = WorkArrayMapping(most, kPage).size();
  return whole + std::max(whole / 3, kLeastWorkArrayRoom);
}

// The whole array when it fits with its room; otherwise three quarters of
// what may be mapped (16 MB left at least, and the pages around the array);
// nothing below a megabyte. No part of the room is kept for a solver's
// buffers: the array gives back what the model does not need once it knows.
TEST(WorkArraySize, TakesWhatTheLimitLeavesLessAQuarter) {
  struct Case {
    const char* what;
    int64_t most;
    size_t mappable;
    int64_t words;
  } cases[] = {
      {"whole, with its room", kMost, whole_with_room(kMost), kMost},
      {"a page short of its room", kMost, whole_with_room(kMost) - kPage,
       static_cast<int64_t>(
           (whole_with_room(kMost) - kPage - (whole_with_room(kMost) - kPage) / 4 - 3 * kPage) /
           4)},
      {"400 MiB mappable", kMost, 400 * kMiB, static_cast<int64_t>((300 * kMiB - 3 * kPage) / 4)},
      {"40 MiB mappable: 16 MiB stay free", kMost, 40 * kMiB,
       static_cast<int64_t>((24 * kMiB - 3 * kPage) / 4)},
      {"17 MiB and 12 KiB mappable: 1 MiB, the least array", kMost, 17 * kMiB + 3 * kPage,
       kLeastWorkArrayWords},
      {"a byte less: nothing", kMost, 17 * kMiB + 3 * kPage - 4, 0},
      {"nothing mappable", kMost, 0, 0},
      {"a small array fits whole", 1000000, 40 * kMiB, 1000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(work_array_words(c.most, c.mappable, kPage), c.words) << c.what;
}

// What must be mappable for an array of a given size is the least that gives
// it: the limit a stop names as the one that would serve.
TEST(WorkArraySize, MappableBytesForAnArrayAreTheLeastThatGiveIt) {
  for (int64_t words : {kLeastWorkArrayWords, int64_t{3} * kLeastWorkArrayWords,
                        int64_t{12} * kLeastWorkArrayWords, int64_t{100000000}}) {
    SCOPED_TRACE(words);
    const size_t bytes = mappable_bytes_for(words, kPage);
    EXPECT_GE(work_array_words(kMost, bytes, kPage), words);
    EXPECT_LT(work_array_words(kMost, bytes - 8, kPage), words);
  }
  // Below the least array, the least array's.
  EXPECT_EQ(mappable_bytes_for(1, kPage), mappable_bytes_for(kLeastWorkArrayWords, kPage));
}

// Once the model's need is known the array keeps it and an eighth more, 16 MB
// more at least, never more than it holds.
TEST(WorkArraySize, KeepsTheNeedAndAMargin) {
  constexpr int64_t k16MiB = int64_t{4} * 1024 * 1024;  // words
  struct Case {
    int64_t need, held, kept;
  } cases[] = {
      {1000, kMost, 1000 + k16MiB},   {8 * k16MiB, kMost, 9 * k16MiB}, {80000000, kMost, 90000000},
      {80000000, 85000000, 85000000}, {kMost, kMost, kMost},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kept_work_array_words(c.need, c.held), c.kept) << c.need << " of " << c.held;
}

// The room beside an array the limit cut, after the limit rose by RAISE.
size_t room_after(size_t raise, int64_t most, size_t mappable) {
  const size_t m = mappable + raise;
  const int64_t words = work_array_words(most, m, kPage);
  return m - (words > 0 ? WorkArrayMapping(words, kPage).size() : 0);
}

// A raise of the limit that a stop names gives the room beside the array all
// it asked for in one step, though the array takes its share of the raise:
// the least raise that does, to a few pages, and four times MORE at most while
// the array grows; once the array is whole every byte of a raise is room.
TEST(WorkArraySize, RaiseOfTheLimitGivesTheRoomAllItAsked) {
  struct Case {
    const char* what;
    int64_t most;
    size_t mappable, more;
  } cases[] = {
      {"18 MB more beside an array of 150 MB", kMost, 150000 * 1024, 18000000},
      {"1 MB more at the least room of 16 MiB", kMost, 40 * kMiB, 1000000},
      {"a page more", kMost, 400 * kMiB, kPage},
      {"more than the array can grow by: whole, then room", 10000000, 40 * kMiB, 200 * kMiB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t raise = limit_raise_for_room(c.more, c.most, c.mappable, kPage);
    const size_t room = room_after(0, c.most, c.mappable);
    EXPECT_GE(room_after(raise, c.most, c.mappable), room + c.more);
    // Least to a few pages: the array's own pages make the room step by up to one.
    EXPECT_LT(room_after(raise - 8 * kPage, c.most, c.mappable), room + c.more);
    EXPECT_GE(raise, c.more);
  }
  // Three quarters of a raise go to the array while the limit cuts it.
  const size_t raise = limit_raise_for_room(18000000, kMost, 150000 * 1024, kPage);
  EXPECT_NEAR(static_cast<double>(raise), 4.0 * 18000000, 4.0 * kPage);
}

}  // namespace
