// The figures every stop for want of memory gives: what the room is, and
// under a process limit the limit that would serve, rounded up to the
// megabyte with the value ulimit takes (kilobytes).
#include <gtest/gtest.h>

#include <string>

#include "common/memory_limits.h"
#include "common/memory_room.h"

using namespace zirf;

namespace {

TEST(MemoryMessages, ServingLimitIsTheLimitAndWhatIsMissingRoundedUp) {
  struct Case {
    ProcessLimit limit;
    double more_mb;
    std::string text;
  } cases[] = {
      {{409600000, 'v'}, 10.0, "A LIMIT OF AT LEAST 420.0 MB (ulimit -v 410157) WOULD SERVE"},
      {{409600000, 'v'}, 0.2, "A LIMIT OF AT LEAST 410.0 MB (ulimit -v 400391) WOULD SERVE"},
      {{409600000, 'v'}, 0.4, "A LIMIT OF AT LEAST 410.0 MB (ulimit -v 400391) WOULD SERVE"},
      {{2000000000, 'd'}, 1000.0, "A LIMIT OF AT LEAST 3000.0 MB (ulimit -d 2929688) WOULD SERVE"},
      {{0, 'v'}, 10.0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(serving_limit_text(c.limit, c.more_mb), c.text);
}

// The room alone when it holds the need or is the machine's; the limit that
// serves when the process limit leaves too little.
TEST(MemoryMessages, ShortfallNamesTheLimitThatServesOnlyUnderALimitThatLeavesTooLittle) {
  struct Case {
    double need;
    MemoryRoom room;
    std::string text;
  } cases[] = {
      {500.0, {120.0, false}, "THIS MACHINE HAS 120.0 MB AVAILABLE"},
      {500.0, {-1.0, false}, "THE MEMORY AVAILABLE IS NOT KNOWN"},
      {100.0, {120.0, true}, "THE PROCESS'S MEMORY LIMIT LEAVES IT 120.0 MB"},
      {500.0, {120.0, true}, "THE PROCESS'S MEMORY LIMIT LEAVES IT 120.0 MB"},
  };
  for (const Case& c : cases) {
    const std::string text = memory_shortfall_text(c.need, c.room);
    EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
    // This process runs without a limit: no limit is named, none to raise.
    EXPECT_EQ(text.find("WOULD SERVE"), std::string::npos) << text;
  }
}

}  // namespace
