#pragma once
// Whole arrays from files.
//
// Direct-access work files hold fixed records of LRECL bytes, numbered from 1;
// a block of N items fills the least number of consecutive records that hold
// it, and the caller's record counter ends at the last record read.
//
// Sequential array files hold records of at most 30000 8-byte reals, each
// framed by its byte count as a 4-byte little-endian integer before and after
// it; there is always at least one record (empty for N <= 0).
//
// A file that does not hold what a reader expects stops the run with a message
// naming the file, before the caller's array changes.
#include <algorithm>
#include <cstdint>
#include <string>

namespace zirf {

// Values per sequential record of WRITED and READD.
constexpr int kArrayRecordValues = 30000;

// Sequential records of an array of N values, and the values of record K
// (from 0).
inline int64_t array_record_total(int N) {
  return N <= 0 ? 1 : (int64_t{N} + kArrayRecordValues - 1) / kArrayRecordValues;
}
inline int64_t array_record_values(int N, int64_t K) {
  const int64_t end = std::min<int64_t>(N, (K + 1) * kArrayRecordValues);
  return std::max<int64_t>(0, end - K * kArrayRecordValues);
}

void READDD(double* A, int N, int IUNIT, int& IRECNO, int LRECL);
void IREADD(int32_t* IA, int N, int IUNIT, int& IRECNO, int LRECL);

void READD(double* A, int N, int IUNIT);

// Little-endian items of a record or raw byte stream, whatever the machine.
int32_t unpack_le_int(const unsigned char* p);
double unpack_le_double(const unsigned char* p);

// Writes " ROUTINE: FILE name WHAT" on the console and stops the run: a file
// that does not hold or take what a routine needs.
[[noreturn]] void array_file_stop(const char* routine, int iunit, const std::string& what);

}  // namespace zirf
