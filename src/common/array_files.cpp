/*
 * Reads real and integer arrays from little-endian files, either by record number or from the
 * current position of a sequential stream. Both direct-access readers go through one template,
 * which advances the caller's record counter, so successive calls with the same counter read
 * successive blocks. The sequential reader passes over its records twice, first checking the
 * length markers and then decoding the values. Failures go through one function that prints a
 * message and stops the run.
 */
#include "common/array_files.h"

#include <algorithm>
#include <bit>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

inline void trace(const char* name) {
  if (IDEBUG > 0) fline(console(), {name});
}

// Files are little-endian whatever the machine, so every item is read byte by byte.
template <class Word>
Word get_le(const unsigned char* p) {
  // Byte b lands at bit 8*b: bytes 1, 2, 0, 0 give 1 + 2*256 = 513. The cast to Word must come
  // before the shift, since a promoted int could not be shifted by up to 56 bits.
  Word w = 0;
  for (size_t b = 0; b < sizeof(Word); ++b) w |= static_cast<Word>(p[b]) << (8 * b);
  return w;
}

}  // namespace

int32_t unpack_le_int(const unsigned char* p) {
  return std::bit_cast<int32_t>(get_le<uint32_t>(p));
}

double unpack_le_double(const unsigned char* p) {
  return std::bit_cast<double>(get_le<uint64_t>(p));
}

void array_file_stop(const char* routine, int iunit, const std::string& what) {
  fline(console(), {routine, ": FILE ", chan_name(iunit), " ", what});
  stop_run(kStopInput);
}

namespace {

// The type of the destination pointer selects the overload, and with it the 8- or 4-byte step
// through the buffer.
void decode(double* dst, const unsigned char* src, int64_t n) {
  for (int64_t i = 0; i < n; ++i) dst[i] = unpack_le_double(src + 8 * i);
}

void decode(int32_t* dst, const unsigned char* src, int64_t n) {
  for (int64_t i = 0; i < n; ++i) dst[i] = unpack_le_int(src + 4 * i);
}

std::istream& input_of(const char* routine, int iunit) {
  std::istream* is = in_chan(iunit);
  if (!is) array_file_stop(routine, iunit, "IS NOT OPEN FOR READING");
  return *is;
}

// Reads a block of N items of the item's width from consecutive records after
// IRECNO. Every record is checked against the file before any item is stored.
template <class Item>
void read_direct(const char* routine, Item* dst, int N, int IUNIT, int& IRECNO, int LRECL) {
  // An empty request returns before the unit is looked up, so IRECNO stays as it is and the file
  // need not be open.
  if (N <= 0) return;
  if (LRECL <= 0 || LRECL % 8 != 0)
    array_file_stop(
        routine, IUNIT,
        "HAS RECORD LENGTH " + std::to_string(LRECL) + ", NOT A POSITIVE MULTIPLE OF 8");
  // Whole items per record, and the records needed, rounded up: with LRECL 80, 25 reals take (25 +
  // 9) / 10 = 3 records.
  const int64_t per = LRECL / static_cast<int64_t>(sizeof(Item));
  const int64_t nblk = (N + per - 1) / per;
  std::istream& is = input_of(routine, IUNIT);
  // A fail state left by an earlier read would make the positioning below fail too.
  is.clear();
  is.seekg(0, std::ios::end);
  const int64_t size = static_cast<int64_t>(is.tellg());
  if (size < 0) array_file_stop(routine, IUNIT, "CANNOT BE POSITIONED");
  if (size % LRECL != 0)
    array_file_stop(
        routine, IUNIT,
        "HAS " + std::to_string(size) + " BYTES, NOT WHOLE RECORDS OF " + std::to_string(LRECL));
  const int64_t records = size / LRECL;
  // IRECNO counts the records already passed: with IRECNO 4 and three records needed, records 5 to
  // 7 are read and the file must hold at least 7.
  if (IRECNO < 0 || IRECNO + nblk > records)
    array_file_stop(routine, IUNIT,
                    "HOLDS " + std::to_string(records) + " RECORDS; RECORDS " +
                        std::to_string(int64_t{IRECNO} + 1) + " TO " +
                        std::to_string(IRECNO + nblk) + " WERE ASKED");
  std::vector<unsigned char> buf(LRECL);
  for (int64_t r = 0; r < nblk; ++r) {
    ++IRECNO;
    const int64_t first = r * per;
    // The last record may be only partly used: 25 reals at 10 per record take 5 from the third.
    const int64_t n = std::min<int64_t>(per, N - first);
    // Widened before the multiplication, so that the byte offset is not computed in int.
    is.seekg(static_cast<std::streamoff>(IRECNO - 1) * LRECL);
    is.read(reinterpret_cast<char*>(buf.data()), n * static_cast<int64_t>(sizeof(Item)));
    if (!is) array_file_stop(routine, IUNIT, "CANNOT READ RECORD " + std::to_string(IRECNO));
    decode(dst + first, buf.data(), n);
  }
}

uint32_t read_marker(std::istream& is, int iunit, int64_t k) {
  unsigned char m[4];
  is.read(reinterpret_cast<char*>(m), 4);
  if (!is)
    array_file_stop(" READD", iunit, "ENDS BEFORE RECORD " + std::to_string(k + 1) + " IS WHOLE");
  return get_le<uint32_t>(m);
}

}  // namespace

void READDD(double* A, int N, int IUNIT, int& IRECNO, int LRECL) {
  trace(" READDD");
  read_direct(" READDD", A, N, IUNIT, IRECNO, LRECL);
}

void IREADD(int32_t* IA, int N, int IUNIT, int& IRECNO, int LRECL) {
  trace(" IREADD");
  read_direct(" IREADD", IA, N, IUNIT, IRECNO, LRECL);
}

void READD(double* A, int N, int IUNIT) {
  trace(" READD");
  std::istream& is = input_of(" READD", IUNIT);
  const auto start = is.tellg();
  if (start < 0) array_file_stop(" READD", IUNIT, "CANNOT BE POSITIONED");
  const int64_t total = array_record_total(N);
  // First walk the frames only, so that a short or foreign file leaves A as it was.
  for (int64_t k = 0; k < total; ++k) {
    // For N = 70000 the records hold 30000, 30000 and 10000 values, so the markers must read
    // 240000, 240000 and 80000; for N <= 0 one record with markers of 0 is expected.
    const uint32_t expect = static_cast<uint32_t>(8 * array_record_values(N, k));
    const uint32_t head = read_marker(is, IUNIT, k);
    if (head != expect)
      array_file_stop(" READD", IUNIT,
                      "RECORD " + std::to_string(k + 1) + " HOLDS " + std::to_string(head) +
                          " BYTES, " + std::to_string(expect) + " WERE EXPECTED");
    is.seekg(expect, std::ios::cur);
    // Seeking past the end of a file need not fail, so reading the closing marker is what detects
    // a truncated record.
    if (read_marker(is, IUNIT, k) != head)
      array_file_stop(" READD", IUNIT,
                      "RECORD " + std::to_string(k + 1) + " IS NOT CLOSED BY ITS LENGTH");
  }
  is.seekg(start);
  std::vector<unsigned char> buf;
  for (int64_t k = 0; k < total; ++k) {
    const int64_t n = array_record_values(N, k);
    // The buffer takes both 4-byte markers with the values, so each read ends at the next record's
    // head, and a later call can continue with the array that follows.
    buf.resize(8 * n + 8);
    is.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(buf.size()));
    if (!is) array_file_stop(" READD", IUNIT, "CANNOT READ RECORD " + std::to_string(k + 1));
    decode(A + k * kArrayRecordValues, buf.data() + 4, n);
  }
}

}  // namespace zirf
