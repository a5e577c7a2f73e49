/*
 * Tests the array readers on files built byte by byte: READD on sequential records, READDD and
 * IREADD on direct-access ones. Good files must give back the values and leave the element after
 * the last one alone; bad files must stop the run with the file's name in the message and the
 * array as it was. Arrays are filled with -7 beforehand, so that a stray write shows. All tests
 * share one unit, so each file is closed before the next is opened.
 */
#include "common/array_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "solvers/scratch_dir.h"
#include "support/array_records.h"

using namespace zirf;
using zirf::testing::ScratchDir;
using zirf::testsupport::array_records;
using zirf::testsupport::write_bytes;

namespace {

constexpr int kUnit = 62;

std::string file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a reader that must stop; returns the console text it printed.
template <class F>
std::string stops(F&& f) {
  // The console is redirected before the call and put back before the expectations. Status -1
  // stands for "did not stop"; a normal stop is refused as well, since a bad file has to end in an
  // error.
  std::ostringstream con;
  set_console(&con);
  int status = -1;
  try {
    f();
  } catch (const RunStop& s) {
    status = s.status;
  }
  set_console(nullptr);
  EXPECT_NE(status, -1) << "the reader did not stop";
  EXPECT_NE(status, kStopNormal);
  return con.str();
}

std::vector<double> ramp(int n) {
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = 0.5 * i - 1e-3 * i * i;
  return v;
}

TEST(SequentialArrays, RecordsOfAtMostThirtyThousandValuesComeBack) {
  ScratchDir dir;
  // 70000 values make records of 30000, 30000 and 10000; 30000 fills one exactly, and 30001 leaves
  // a single value for a second.
  for (int n : {70000, 30000, 0, 30001}) {
    const std::vector<double> a = ramp(n);
    write_bytes("arr.bin", array_records(a));
    std::vector<double> back(n + 1, -7.0);
    ASSERT_TRUE(open_input(kUnit, "arr.bin"));
    READD(back.data(), n, kUnit);
    close_chan(kUnit);
    for (int i = 0; i < n; ++i) ASSERT_EQ(back[i], a[i]) << n << " item " << i;
    EXPECT_EQ(back[n], -7.0) << "READD wrote past N";
  }
}

TEST(SequentialArrays, TwoArraysInOneFileReadInTurn) {
  ScratchDir dir;
  const std::vector<double> a = ramp(5), b = ramp(40000);
  write_bytes("two.bin", array_records(a) + array_records(b));
  std::vector<double> a2(5), b2(40000);
  ASSERT_TRUE(open_input(kUnit, "two.bin"));
  READD(a2.data(), 5, kUnit);
  READD(b2.data(), 40000, kUnit);
  close_chan(kUnit);
  EXPECT_EQ(a2, a);
  EXPECT_EQ(b2, b);
}

TEST(SequentialArrays, FileNotHoldingTheRecordsStopsBeforeTheArrayChanges) {
  ScratchDir dir;
  const std::string full = array_records(ramp(70000));

  std::string bad_trailer = full;
  // The offset skips the 4-byte length and the 30000 doubles of the first record.
  bad_trailer[4 + 8 * 30000] = 1;  // trailer of record 1 no longer its length
  struct Case {
    const char* what;
    std::string bytes;
    int n;
  } cases[] = {
      {"cut inside the last record", full.substr(0, full.size() - 12), 70000},
      {"a record of another length", full, 65000},
      {"a broken trailer", bad_trailer, 70000},
      {"an empty file", "", 0},
  };
  // Cutting 12 bytes removes the last value and the trailer. Asking for 65000 expects a last
  // record of 5000 values where the file has 10000. The empty file stops even for N = 0, because
  // an empty array still has a record.
  for (const auto& c : cases) {
    write_bytes("bad.bin", c.bytes);
    std::vector<double> back(70000, -7.0);
    ASSERT_TRUE(open_input(kUnit, "bad.bin"));
    const std::string msg = stops([&] { READD(back.data(), c.n, kUnit); });
    close_chan(kUnit);
    EXPECT_NE(msg.find("bad.bin"), std::string::npos) << c.what << ": " << msg;
    EXPECT_EQ(back[0], -7.0) << c.what;
    EXPECT_EQ(back[69999], -7.0) << c.what;
  }
}

// A direct-access file of `records` records of LRECL bytes whose 8-byte
// (or 4-byte) slot j of record r holds 1000 r + j.
void write_direct(const std::string& name, int records, int lrecl, int width) {
  std::string bytes;
  for (int r = 1; r <= records; ++r)
    for (int j = 0; j < lrecl / width; ++j) {
      const int v = 1000 * r + j;
      uint64_t w;
      if (width == 8) {
        const double d = v;
        std::memcpy(&w, &d, 8);
      } else {
        w = static_cast<uint32_t>(v);
      }
      // Bytes go out lowest first, and width decides how many of the eight are used.
      for (int b = 0; b < width; ++b) bytes += static_cast<char>(w >> (8 * b));
    }
  write_bytes(name, bytes);
}

TEST(DirectArrays, BlocksSpanConsecutiveRecordsAfterTheCounter) {
  ScratchDir dir;
  write_direct("real.da", 6, 800, 8);
  write_direct("int.da", 6, 800, 4);

  ASSERT_TRUE(open_input(kUnit, "real.da"));
  std::vector<double> a(251, -7.0);
  // The counter names the last record read, so reading starts at record 3. At 100 doubles a
  // record, 250 values take three records and leave the counter at 5.
  int irecno = 2;
  READDD(a.data(), 250, kUnit, irecno, 800);
  EXPECT_EQ(irecno, 5);
  EXPECT_EQ(a[0], 3000);  // record 3 holds items 1-100
  EXPECT_EQ(a[99], 3099);
  EXPECT_EQ(a[100], 4000);  // record 4: items 101-200
  EXPECT_EQ(a[249], 5049);  // record 5: items 201-250, the rest unread
  EXPECT_EQ(a[250], -7.0);
  irecno = 4;
  READDD(a.data(), 0, kUnit, irecno, 800);
  EXPECT_EQ(irecno, 4);
  EXPECT_EQ(a[0], 3000);
  close_chan(kUnit);

  ASSERT_TRUE(open_input(kUnit, "int.da"));
  std::vector<int32_t> ia(251, -7);
  irecno = 0;
  IREADD(ia.data(), 250, kUnit, irecno, 800);
  EXPECT_EQ(irecno, 2);
  EXPECT_EQ(ia[0], 1000);
  EXPECT_EQ(ia[199], 1199);  // record 1 holds 200 integers
  EXPECT_EQ(ia[200], 2000);
  EXPECT_EQ(ia[249], 2049);
  EXPECT_EQ(ia[250], -7);
  close_chan(kUnit);
}

TEST(DirectArrays, MissingRecordsOrBadRecordLengthStopBeforeTheArrayChanges) {
  ScratchDir dir;
  write_direct("store.da", 3, 800, 8);
  std::string ragged = file_bytes("store.da");
  write_bytes("ragged.da", ragged.substr(0, ragged.size() - 8));
  struct Case {
    const char* what;
    const char* file;
    int irecno, lrecl;
  } cases[] = {
      {"block past the last record", "store.da", 1, 800},
      {"size not whole records", "ragged.da", 0, 800},
      {"record length not a multiple of 8", "store.da", 0, 804},
      {"record length 0", "store.da", 0, 0},
      {"negative counter", "store.da", -1, 800},
  };
  // store.da has 3 records: from counter 1, 250 values would need records 2 to 4. ragged.da has
  // 2392 bytes, which 800 does not divide.
  for (const auto& c : cases) {
    ASSERT_TRUE(open_input(kUnit, c.file));
    std::vector<double> a(250, -7.0);
    int irecno = c.irecno;
    const std::string msg = stops([&] { READDD(a.data(), 250, kUnit, irecno, c.lrecl); });
    close_chan(kUnit);
    EXPECT_NE(msg.find(c.file), std::string::npos) << c.what << ": " << msg;
    EXPECT_EQ(a[0], -7.0) << c.what;
    // The counter must not move either when the read fails.
    EXPECT_EQ(irecno, c.irecno) << c.what;
  }
}

}  // namespace
