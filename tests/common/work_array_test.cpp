#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstdint>
#include <sstream>
#include <string>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "common/channels.h"
#include "common/memory_limits.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "support/address_space.h"

using namespace zirf;
using zirf::testsupport::limit_address_space;
using zirf::testsupport::mapped_bytes;

namespace {

// The array is zero at start, its last word usable, and a write a few words
// past its end stops the program instead of landing in other memory.
TEST(WorkArrayDeathTest, ZeroAtStartAndAWritePastTheEndStopsTheProgram) {
  for (int64_t words : {int64_t{1000}, int64_t{1023}, int64_t{4096}}) {
    A.allocate(words);
    for (int64_t L = 1; L <= words + 1; ++L) EXPECT_EQ(A.word(L), 0) << L;
    A.word(words + 1) = 7;
    EXPECT_EQ(A.word(words + 1), 7);
    int32_t* first = A.ints(1);
    EXPECT_DEATH({ reinterpret_cast<volatile int32_t*>(first)[words + 6] = 1; }, "") << words;
  }
  A.release();
}

class Reserv : public ::testing::Test {
 protected:
  void SetUp() override {
    A.allocate(1000);
    set_console(&con);
    attach_output(51, lst);
  }
  void TearDown() override {
    set_console(nullptr);
    close_all_channels();
  }
  std::ostringstream con, lst;
};

TEST_F(Reserv, StartsOddAndRaisesTheTop) {
  struct {
    int top, n, w, start, new_top;
  } cases[] = {
      {1, 80, 1, 1, 81},  {84, 46, 1, 85, 131}, {131, 11, 2, 131, 153},
      {10, 0, 2, 11, 11}, {7, 0, 1, 7, 7},      {-3, 2, 1, -3, -1},
  };
  for (auto& c : cases) {
    int L = 0, LMAX = c.top;
    RESERV(L, LMAX, c.n, c.w, 1000, 51);
    EXPECT_EQ(L, c.start) << c.top;
    EXPECT_EQ(LMAX, c.new_top) << c.top;
  }
  EXPECT_TRUE(lst.str().empty());
}

TEST_F(Reserv, HeaderLayoutOfTheInputDriver) {
  int LMAX = 1, L = 0, LIH = 0, LIP = 0, LRP = 0;
  RESERV(L, LMAX, 0, 1, 1000, 51);
  LMAX += 4;
  RESERV(LIH, LMAX, 80, 1, 1000, 51);
  RESERV(LIP, LMAX, 46, 1, 1000, 51);
  RESERV(LRP, LMAX, 11, 2, 1000, 51);
  EXPECT_EQ(L, 1);
  EXPECT_EQ(LIH, 5);
  EXPECT_EQ(LIP, 85);
  EXPECT_EQ(LRP, 131);
  EXPECT_EQ(LMAX, 153);
}

TEST_F(Reserv, EveryRealViewIsEightByteAligned) {
  int LMAX = 2;
  for (int k = 0; k < 20; ++k) {
    int L = 0;
    RESERV(L, LMAX, k % 3 + 1, k % 2 + 1, 1000, 51);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(A.reals(L)) % 8, 0u);
    A.reals(L)[0] = 1.5;
    EXPECT_EQ(A.reals(L)[0], 1.5);
  }
}

TEST_F(Reserv, NewTopEqualToTheLimitSucceedsOneMoreStops) {
  int L = 0, LMAX = 1;
  RESERV(L, LMAX, 999, 1, 1000, 51);
  EXPECT_EQ(LMAX, 1000);
  LMAX = 1;
  try {
    RESERV(L, LMAX, 500, 2, 1000, 51);
    FAIL() << "no stop";
  } catch (const RunStop& s) {
    EXPECT_NE(s.status, 0);
  }
  EXPECT_EQ(L, 1);
  EXPECT_EQ(LMAX, 1001);  // the refused top is already stored
  // The size of a work array of 1000 words is a few kilobytes: 0.0 MB.
  const std::string facts =
      " THE WORK ARRAY HOLDS 0.0 MB; THIS MODEL NEEDS AT LEAST 0.0 MB OF IT\n";
  EXPECT_EQ(con.str(), " NO MEMORY FOR SOLVING THE PROBLEM!!!\n" + facts);
  EXPECT_EQ(lst.str(),
            " NOT ENOUGH FOR WORKING VECTOR        1000MEMORY\n"
            " IT IS NEED MEMORY MORE THEN:         1001\n" +
                facts);
}

TEST_F(Reserv, HugeRequestStopsInsteadOfWrapping) {
  int L = 0, LMAX = 1;
  EXPECT_THROW(RESERV(L, LMAX, 2000000000, 2, MTOT, 51), RunStop);
  EXPECT_NE(lst.str().find("4000000001"), std::string::npos);
  // 4,000,000,001 words of 4 bytes against 360,000,000, in MB.
  EXPECT_NE(con.str().find(
                " THE WORK ARRAY HOLDS 1440.0 MB; THIS MODEL NEEDS AT LEAST 16000.0 MB OF IT\n"),
            std::string::npos)
      << con.str();
  EXPECT_GT(LMAX, 0);
}

TEST_F(Reserv, CountsBeyondFourByteIntegersStopWithTheirTrueSize) {
  // Products of two model counts, such as elements times words per row.
  struct {
    int64_t n;
    int w;
    const char* top;
  } cases[] = {
      {int64_t{3} * 1000000000, 2, "6000000001"},
      // Words past 64 bits: the size overflows the message field.
      {int64_t{1} << 62, 2, "MORE THEN: ************"},
      {INT64_MAX, 1, "MORE THEN: ************"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.top);
    lst.str("");
    int L = 0, LMAX = 1;
    EXPECT_THROW(RESERV(L, LMAX, c.n, c.w, MTOT, 51), RunStop);
    EXPECT_NE(lst.str().find(c.top), std::string::npos) << lst.str();
    EXPECT_GT(LMAX, 0);
  }
}

// A negative count is a size that wrapped before it reached RESERV (a 32-bit
// skyline sum, a product of counts): it is refused, not taken as "nothing".
TEST_F(Reserv, NegativeCountStopsNamingIt) {
  for (int64_t n : {int64_t{-1}, int64_t{-2147483647} - 1, INT64_MIN}) {
    SCOPED_TRACE(n);
    con.str("");
    lst.str("");
    int L = 0, LMAX = 1;
    try {
      RESERV(L, LMAX, n, 2, MTOT, 51);
      FAIL() << "a negative count was reserved";
    } catch (const RunStop& s) {
      EXPECT_EQ(s.status, kStopFailure);
    }
    EXPECT_EQ(LMAX, 1);
    const std::string line =
        " A NEGATIVE COUNT OF " + std::to_string(n) + " ITEMS WAS ASKED OF THE WORK ARRAY";
    EXPECT_NE(con.str().find(line), std::string::npos) << con.str();
    EXPECT_NE(lst.str().find(line), std::string::npos) << lst.str();
  }
}

TEST_F(Reserv, ReserverLaysArraysOutInTurnAndGivesUnneededOnesTheTop) {
  int top = 84;
  Reserver r(top, 1000, 51);
  EXPECT_EQ(r.ints(46), 85);
  EXPECT_EQ(r.reals(11), 131);
  EXPECT_EQ(r.none(), 153);
  EXPECT_EQ(r.ints(3), 153);
  EXPECT_EQ(top, 156);
  EXPECT_EQ(r.reals(1), 157);
  EXPECT_EQ(top, 159);
  EXPECT_THROW(r.reals(500), RunStop);
  EXPECT_NE(lst.str().find("1000MEMORY"), std::string::npos);
}

TEST_F(Reserv, MemoryReportOnlyAtStepOne) {
  MEMREP(5000, MTOT, 51, 2, 10);
  EXPECT_TRUE(lst.str().empty());
  EXPECT_TRUE(con.str().empty());
  MEMREP(5000, MTOT, 51, 1, 1);
  const std::string expected =
      "\n\n      D A T A   F O R   M E M O R Y   O C C U P A T I O N\n"
      "      ---------------------------------------------------\n\n\n"
      "        MAXIMUM OCCUPATION MEMORY FOR SOLVING PROBLEM.. LMAX=       5000\n\n"
      "        MAXIMUM DEFINITION MEMORY ..................... NTOT=  360000000\n\n"
      "        MAX. NUM. OF TERMS IN STIFFNESS MATRIX ........  NWK=          1\n\n\n"
      " YOU NEED FOR SOLVING THIS PROBLEM         0.02  MB RAM MEMORY\n"
      " THIS VERSION OF THE PROGRAM ZIR-F HAS MAXIMUM      1440.00  MB RAM MEMORY\n";
  EXPECT_EQ(lst.str(), expected);
  EXPECT_EQ(con.str(),
            " YOU NEED FOR SOLVING THIS PROBLEM         0.02  MB RAM MEMORY\n"
            " THIS VERSION OF THE PROGRAM ZIR-F HAS MAXIMUM      1440.00  MB RAM MEMORY\n");
}

// Under an address-space limit that leaves FREE_MB free, in a child process
// (the limit stays there): the trial finds what is free, and the work array
// takes three quarters of it; a reservation past it names the limit and the
// limit that would hold the model. Once the model's need is known the array
// keeps it and a margin, and the rest is mappable again. Without enough free
// space for the smallest array the run stops with what the program needs to
// start, what the limit leaves and the limit that serves.
TEST(WorkArrayDeathTest, HeldWithinTheProcessLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no address-space limit under a sanitizer";
#endif
  const auto under_limit = [](size_t free_mb, auto check) {
    if (!limit_address_space(free_mb)) std::_Exit(3);
    std::_Exit(check() ? 0 : 1);
  };
  // The array held with the console and channel 51 captured.
  const auto hold_with_output = [](std::ostringstream& con, std::ostringstream& lst) {
    set_console(&con);
    attach_output(51, lst);
    hold_work_array(MTOT);
  };
  const auto near = [](double a, double b, double tol) { return a > b - tol && a < b + tol; };
  const auto has = [](const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return true;
    std::fprintf(stderr, "no \"%s\" in:\n%s\n", part.c_str(), text.c_str());
    return false;
  };
  EXPECT_EXIT(under_limit(400,
                          [&] {
                            const double free = mappable_bytes(size_t{1} << 30) / 1048576.0;
                            return near(free, 400.0, 8.0) && process_memory_limited();
                          }),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(under_limit(400,
                          [&] {
                            std::ostringstream con, lst;
                            hold_with_output(con, lst);
                            const double held = A.size() * 4.0 / 1048576.0;
                            int L = 0, LMAX = 1;
                            try {
                              RESERV(L, LMAX, A.size(), 1, static_cast<int>(A.size()), 51);
                            } catch (const RunStop&) {}
                            return near(held, 0.75 * 400, 8.0) && A.asked() == MTOT &&
                                   has(con.str(),
                                       " A PER-PROCESS MEMORY LIMIT (ulimit -v OR -d, A BATCH "
                                       "QUEUE, A CONTAINER) LEFT ROOM FOR ") &&
                                   has(con.str(), " MB OF THE 1440.0 MB WORK ARRAY (ulimit -v: ") &&
                                   has(con.str(), " MB); A LIMIT OF AT LEAST ") &&
                                   has(lst.str(), ") WOULD SERVE\n");
                          }),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(under_limit(400,
                          [&] {
                            std::ostringstream con, lst;
                            hold_with_output(con, lst);
                            const size_t before = mapped_bytes();
                            int32_t ntot = static_cast<int32_t>(A.size());
                            constexpr int64_t kNeed = 5000000;  // 20 MB
                            A.word(kNeed) = 7;
                            keep_work_array_for(kNeed, ntot, 51);
                            const int64_t kept = kNeed + (int64_t{16} << 20) / 4;
                            // What the array gave back may be mapped again.
                            const double freed = (before - mapped_bytes()) / 1048576.0;
                            const std::string line =
                                " UNDER THE MEMORY LIMIT THE WORK ARRAY KEEPS 36.8 MB OF THE ";
                            return A.size() == kept && ntot == kept && A.word(kNeed) == 7 &&
                                   near(freed, 265.0, 4.0) && has(con.str(), line) &&
                                   has(lst.str(),
                                       " MB IT HELD, WHAT THE MODEL NEEDS AND A "
                                       "MARGIN: THE REST IS LEFT TO THE SOLVER AND "
                                       "ITS LIBRARIES\n") &&
                                   mappable_bytes(size_t{300} << 20) >= (size_t{250} << 20);
                          }),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(under_limit(10,
                          [&] {
                            std::ostringstream con;
                            set_console(&con);
                            try {
                              hold_work_array(MTOT);
                            } catch (const RunStop& s) {
                              return s.status == kStopFailure && A.size() == 0 &&
                                     has(con.str(),
                                         " NOT ENOUGH MEMORY FOR THE WORK ARRAY: THE PROGRAM "
                                         "NEEDS 17.8 MB TO START (A WORK ARRAY OF 1.0 MB AND "
                                         "ITS ROOM); THE PROCESS'S MEMORY LIMIT LEAVES IT ") &&
                                     has(con.str(), " MB); A LIMIT OF AT LEAST ") &&
                                     con.str().find("1440") == std::string::npos;
                            }
                            return false;
                          }),
              ::testing::ExitedWithCode(0), "");
}

// The limit a refusal at start names serves: the array is held under it.
// The room was found to within a megabyte, up to a megabyte short, and the
// named limit fell short with it (a run under 60,000 KB named 75,196 KB,
// where it was refused again with 17.8 MB needed and 17.8 MB left).
TEST(WorkArrayDeathTest, TheLimitARefusalAtStartNamesServes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no address-space limit under a sanitizer";
#endif
  // The named limit is rounded up to the megabyte, which hides a shortfall
  // smaller than the rounding: a block mapped first moves the limit's
  // megabytes against the process's own.
  for (size_t block_kb = 0; block_kb < 1000; block_kb += 100) {
    SCOPED_TRACE(block_kb);
    EXPECT_EXIT(
        {
          if (block_kb > 0 && mmap(nullptr, block_kb * 1024, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS,
                                   -1, 0) == MAP_FAILED)
            std::_Exit(3);
          // 3 MB free, less than the start needs; the soft limit only, so
          // that the child may raise it again.
          struct rlimit r {};
          getrlimit(RLIMIT_AS, &r);
          r.rlim_cur = mapped_bytes() + 3000 * 1024;
          if (setrlimit(RLIMIT_AS, &r) != 0) std::_Exit(3);
          std::ostringstream con;
          set_console(&con);
          try {
            hold_work_array(MTOT);
            std::_Exit(4);
          } catch (const RunStop&) {}
          const std::string text = con.str();
          const size_t at = text.find("(ulimit -v ", text.find(" A LIMIT OF AT LEAST "));
          if (at == std::string::npos) std::_Exit(5);
          r.rlim_cur = std::stoull(text.substr(at + 11)) * 1024;
          if (setrlimit(RLIMIT_AS, &r) != 0) std::_Exit(3);
          try {
            hold_work_array(MTOT);
          } catch (const RunStop&) {
            std::fprintf(stderr, "%s", con.str().c_str());
            std::_Exit(6);
          }
          std::_Exit(A.size() > 0 ? 0 : 7);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Without a limit the array the machine gave whole is kept whole: its pages
// cost nothing until they are touched.
TEST(WorkArray, KeptWholeWithoutALimit) {
  A.allocate(1000000);
  int32_t ntot = 1000000;
  std::ostringstream con;
  set_console(&con);
  keep_work_array_for(1000, ntot, 51);
  set_console(nullptr);
  EXPECT_EQ(con.str(), "");
  EXPECT_EQ(A.size(), 1000000);
  EXPECT_EQ(ntot, 1000000);
  A.release();
}

// What the array keeps stays as it was, and a word written past its new end
// stops the program, as past the old one.
TEST(WorkArrayDeathTest, KeptArrayEndsInAGuardPage) {
  for (int64_t kept : {int64_t{1000}, int64_t{1022}, int64_t{50000}}) {
    SCOPED_TRACE(kept);
    A.allocate(1000000);
    for (int64_t L = 1; L <= kept; L += 97) A.word(L) = static_cast<int32_t>(L);
    A.keep(kept);
    EXPECT_EQ(A.size(), kept);
    EXPECT_TRUE(A.kept());
    for (int64_t L = 1; L <= kept; L += 97) EXPECT_EQ(A.word(L), static_cast<int32_t>(L));
    A.word(kept + 1) = 7;
    int32_t* first = A.ints(1);
    EXPECT_DEATH({ reinterpret_cast<volatile int32_t*>(first)[kept + 1100] = 1; }, "");
    // Keeping more than it holds changes nothing.
    A.keep(kept + 10);
    EXPECT_EQ(A.size(), kept);
  }
  A.release();
}

}  // namespace
