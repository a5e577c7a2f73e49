// A stop for want of memory says what was asked: the program's operator new
// and its own mappings note the size the system refused, and the room the
// process had at that moment under a limit.
#include "common/refused_allocation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "common/work_array.h"
#include "support/address_space.h"

using namespace zirf;

namespace {

// Without a limit: the size (in bytes below a tenth of a megabyte) and the
// machine's memory; each refusal is told once.
TEST(RefusedAllocation, NamesTheSizeAndTheMachineWithoutALimit) {
  struct Case {
    size_t bytes;
    std::string text;
  } cases[] = {
      {52400000,
       "THE SPARSE ASSEMBLER'S TERMS ASKED FOR 52.4 MB IN ONE ALLOCATION; THIS MACHINE "
       "HAS "},
      {100000,
       "THE SPARSE ASSEMBLER'S TERMS ASKED FOR 0.1 MB IN ONE ALLOCATION; THIS MACHINE HAS "},
      {48, "THE SPARSE ASSEMBLER'S TERMS ASKED FOR 48 BYTES IN ONE ALLOCATION; THIS MACHINE HAS "},
  };
  for (const Case& c : cases) {
    note_refused_allocation(c.bytes);
    const std::string text = refused_allocation_text("THE SPARSE ASSEMBLER'S TERMS");
    EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
    const std::string again = refused_allocation_text("THE SPARSE ASSEMBLER'S TERMS");
    EXPECT_EQ(again.rfind("THE SPARSE ASSEMBLER'S TERMS FOUND NO MEMORY; THIS MACHINE HAS ", 0), 0u)
        << again;
  }
}

// Under a limit that leaves about 64 MB, in a child process: a vector of 200
// MB through operator new, and a work array of 400 MB through its mapping,
// are refused with their sizes, the room when they were refused (not what is
// free once they have gone) and the limit that would serve.
TEST(RefusedAllocationDeathTest, UnderALimitNamesTheRoomAtTheRefusalAndTheLimitThatServes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no address-space limit under a sanitizer";
#endif
  const auto under_limit = [](auto refuse, const char* asked) {
    if (!testsupport::limit_address_space(64)) std::_Exit(3);
    try {
      refuse();
    } catch (const std::bad_alloc&) {
      const std::string text = refused_allocation_text("THE PROGRAM");
      const std::string head = std::string("THE PROGRAM ASKED FOR ") + asked +
                               " MB IN ONE ALLOCATION; THE PROCESS'S MEMORY LIMIT LEAVES IT ";
      const size_t at = text.find(" MB (ulimit -v: ");
      const double room = std::atof(text.c_str() + head.size());
      const bool ok = text.rfind(head, 0) == 0 && at != std::string::npos && room > 50.0 &&
                      room < 70.0 && text.find(") WOULD SERVE", at) != std::string::npos;
      if (!ok) std::fprintf(stderr, "%s\n", text.c_str());
      std::_Exit(ok ? 0 : 1);
    }
    std::_Exit(2);
  };
  EXPECT_EXIT(under_limit([] { std::vector<char> v(200000000); }, "200.0"),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(under_limit([] { A.allocate(100000000); }, "400.0"), ::testing::ExitedWithCode(0),
              "");
}

}  // namespace
