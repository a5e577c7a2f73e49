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

using namespace zirf;
using zirf::testing::ScratchDir;

namespace {

constexpr int kUnit = 62;

std::string file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int b = 0; b < 4; ++b) v |= uint32_t(static_cast<unsigned char>(s[at + b])) << (8 * b);
  return v;
}

double le64(const std::string& s, size_t at) {
  uint64_t v = 0;
  for (int b = 0; b < 8; ++b) v |= uint64_t(static_cast<unsigned char>(s[at + b])) << (8 * b);
  double d;
  std::memcpy(&d, &v, 8);
  return d;
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Runs a reader that must stop; returns the console text it printed.
template <class F>
std::string stops(F&& f) {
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
  struct Case {
    int n;
    std::vector<int> records;
  } cases[] = {{70000, {30000, 30000, 10000}}, {30000, {30000}}, {0, {0}}, {30001, {30000, 1}}};
  for (const auto& c : cases) {
    const std::vector<double> a = ramp(c.n);
    ASSERT_TRUE(open_output(kUnit, "arr.bin"));
    WRITED(a.data(), c.n, kUnit);
    close_chan(kUnit);

    const std::string bytes = file_bytes("arr.bin");
    size_t at = 0;
    int item = 0;
    for (int count : c.records) {
      ASSERT_EQ(le32(bytes, at), 8u * count) << c.n;
      EXPECT_EQ(le64(bytes, at + 4), count ? a[item] : 0.0);
      EXPECT_EQ(le32(bytes, at + 4 + 8 * count), 8u * count);
      at += 8 + 8 * size_t(count);
      item += count;
    }
    EXPECT_EQ(at, bytes.size()) << c.n;

    std::vector<double> back(c.n + 1, -7.0);
    ASSERT_TRUE(open_input(kUnit, "arr.bin"));
    READD(back.data(), c.n, kUnit);
    close_chan(kUnit);
    for (int i = 0; i < c.n; ++i) ASSERT_EQ(back[i], a[i]) << c.n << " item " << i;
    EXPECT_EQ(back[c.n], -7.0) << "READD wrote past N";
  }
}

TEST(SequentialArrays, TwoArraysInOneFileReadInTurn) {
  ScratchDir dir;
  const std::vector<double> a = ramp(5), b = ramp(40000);
  ASSERT_TRUE(open_output(kUnit, "two.bin"));
  WRITED(a.data(), 5, kUnit);
  WRITED(b.data(), 40000, kUnit);
  close_chan(kUnit);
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
  const std::vector<double> a = ramp(70000);
  ASSERT_TRUE(open_output(kUnit, "full.bin"));
  WRITED(a.data(), 70000, kUnit);
  close_chan(kUnit);
  const std::string full = file_bytes("full.bin");

  std::string bad_trailer = full;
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
  for (const auto& c : cases) {
    write_file("bad.bin", c.bytes);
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
      for (int b = 0; b < width; ++b) bytes += static_cast<char>(w >> (8 * b));
    }
  write_file(name, bytes);
}

TEST(DirectArrays, BlocksSpanConsecutiveRecordsAfterTheCounter) {
  ScratchDir dir;
  write_direct("real.da", 6, 800, 8);
  write_direct("int.da", 6, 800, 4);

  ASSERT_TRUE(open_input(kUnit, "real.da"));
  std::vector<double> a(251, -7.0);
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
  write_file("ragged.da", ragged.substr(0, ragged.size() - 8));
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
  for (const auto& c : cases) {
    ASSERT_TRUE(open_input(kUnit, c.file));
    std::vector<double> a(250, -7.0);
    int irecno = c.irecno;
    const std::string msg = stops([&] { READDD(a.data(), 250, kUnit, irecno, c.lrecl); });
    close_chan(kUnit);
    EXPECT_NE(msg.find(c.file), std::string::npos) << c.what << ": " << msg;
    EXPECT_EQ(a[0], -7.0) << c.what;
    EXPECT_EQ(irecno, c.irecno) << c.what;
  }
}

TEST(ArrayPrints, TitleThenFixedValueLines) {
  std::ostringstream out;
  attach_output(kUnit, out);
  const double a[6] = {1.0, -2.5, 3e10, 4e-12, 0.0, 123456789.0};
  WRR(a, 6, "GNODE", kUnit);
  const int32_t ia[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1400, 15, 16};
  IWRRU(ia, 16, "ID", kUnit);
  WRR(a, 0, "EMPTY", kUnit);
  close_chan(kUnit);
  EXPECT_EQ(out.str(),
            "GNODE\n"
            "   1.000000000D+00  -2.500000000D+00   3.000000000D+10   4.000000000D-12\n"
            "   0.000000000D+00   1.234567890D+08\n"
            "ID   \n"
            "    1    2    3    4    5    6    7    8    9   10   11   12   13-1400\n"
            "   15   16\n"
            "EMPTY\n"
            "\n");
}

TEST(ArrayPrints, ListingChannelPrintsUseFourCharacterTitles) {
  reset_records();
  WRKFILE.IPRTU = 77;
  std::ostringstream out, con;
  attach_output(77, out);
  set_console(&con);
  IDEBUG = 1;
  const double a[2] = {0.25, 8.0};
  const int32_t ia[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  WRRL(a, 2, "CORDXYZ");
  IWRR(ia, 8, "NEL");
  reset_records();
  set_console(nullptr);
  close_chan(77);
  EXPECT_EQ(out.str(),
            "CORD\n"
            "   2.500000000D-01   8.000000000D+00\n"
            "NEL \n"
            "         1         2         3         4         5         6         7\n"
            "         8\n");
  EXPECT_NE(con.str().find(" WRR"), std::string::npos);
  EXPECT_NE(con.str().find(" IWRR"), std::string::npos);
}

}  // namespace
