#pragma once
// Whole arrays to and from files, and labelled debug prints of arrays.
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
#include <cstdint>
#include <string_view>
#include <vector>

namespace zirf {

// Values per sequential record of WRITED and READD.
constexpr int kArrayRecordValues = 30000;

void READDD(double* A, int N, int IUNIT, int& IRECNO, int LRECL);
void IREADD(int32_t* IA, int N, int IUNIT, int& IRECNO, int LRECL);

void WRITED(const double* A, int N, int IUNIT);
void READD(double* A, int N, int IUNIT);

// Little-endian items of a record or raw byte stream, whatever the machine.
void pack_le(std::vector<unsigned char>& bytes, int32_t v);
void pack_le(std::vector<unsigned char>& bytes, double v);
int32_t unpack_le_int(const unsigned char* p);
double unpack_le_double(const unsigned char* p);

// Appends one sequential record holding PAYLOAD to channel IUNIT, framed as
// WRITED frames its records; a failed write stops the run naming ROUTINE and the file.
void write_record(int IUNIT, const std::vector<unsigned char>& payload, const char* routine);

// TITLE is blank-padded or cut to its field (5 characters for WRR and IWRRU,
// 4 for WRRL and IWRR); WRRL and IWRR print on WRKFILE.IPRTU.
void WRR(const double* A, int N, std::string_view TITLE, int IUNIT);
void WRRL(const double* A, int N, std::string_view TITLE);
void IWRR(const int32_t* IA, int N, std::string_view TITLE);
void IWRRU(const int32_t* IA, int N, std::string_view TITLE, int IUNIT);

}  // namespace zirf
