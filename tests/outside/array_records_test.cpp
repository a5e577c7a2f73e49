/*
 * Writes arrays and mixed items to binary files, then checks them twice: byte by byte against the
 * framed layout, and by reading the values back. A record is a 4-byte count, the payload and the
 * count again. Each file must be closed before its bytes are read or it is opened for input.
 */
#include "outside/common/array_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/array_files.h"
#include "common/channels.h"
#include "solvers/scratch_dir.h"

using namespace zirf;
using zirf::testing::ScratchDir;

namespace {

constexpr int kUnit = 62;

std::string file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<double> ramp(int n) {
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = 0.5 * i - 1e-3 * i * i;
  return v;
}

// Builds the number from single bytes, so the check does not depend on the byte order of the host.
// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended.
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

TEST(WritedRecords, OfAtMostThirtyThousandValuesComeBack) {
  ScratchDir dir;
  // The counts lie on both sides of the 30000 limit: 30000 stays one record, 30001 leaves a second
  // record of one value, and 0 still writes one empty record.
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
      // Step over both 4-byte counts and the payload: 30000 values take 240008 bytes. For 70000
      // values the three records end at 560024, which must be the file size.
      at += 8 + 8 * size_t(count);
      item += count;
    }
    EXPECT_EQ(at, bytes.size()) << c.n;

    // One element more than is read, holding -7.0, shows whether the read stays within its count.
    std::vector<double> back(c.n + 1, -7.0);
    ASSERT_TRUE(open_input(kUnit, "arr.bin"));
    READD(back.data(), c.n, kUnit);
    close_chan(kUnit);
    for (int i = 0; i < c.n; ++i) ASSERT_EQ(back[i], a[i]) << c.n << " item " << i;
    EXPECT_EQ(back[c.n], -7.0) << "READD wrote past N";
  }
}

// Records of mixed items: each pack_le item little-endian, the record framed
// by its byte count.
TEST(WritedRecords, WriteRecordFramesPackedItems) {
  ScratchDir dir;
  std::vector<unsigned char> payload;
  pack_le(payload, int32_t{-2});
  pack_le(payload, 1.5);
  ASSERT_TRUE(open_output(kUnit, "rec.bin"));
  write_record(kUnit, payload, "TEST");
  close_chan(kUnit);
  // The length 20 is given because the literal holds zero bytes, which would otherwise end the
  // string. The count 0x0c is 12: 4 bytes for the integer and 8 for the double.
  const std::string expect("\x0c\0\0\0\xfe\xff\xff\xff\0\0\0\0\0\0\xf8\x3f\x0c\0\0\0", 20);
  EXPECT_TRUE(file_bytes("rec.bin") == expect);
  EXPECT_EQ(unpack_le_int(payload.data()), -2);
  EXPECT_EQ(unpack_le_double(payload.data() + 4), 1.5);
}

}  // namespace
