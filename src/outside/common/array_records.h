#pragma once
// Arrays written as the sequential records READD reads back (common/array_files.h):
// records of at most 30000 8-byte reals, each framed by its byte count.
#include <cstdint>
#include <vector>

namespace zirf {

// Writes A(1..N) on channel IUNIT in records of at most 30000 values; one
// empty record when N <= 0.
void WRITED(const double* A, int N, int IUNIT);

// Little-endian items of a record or raw byte stream, whatever the machine.
void pack_le(std::vector<unsigned char>& bytes, int32_t v);
void pack_le(std::vector<unsigned char>& bytes, double v);

// Appends one sequential record holding PAYLOAD to channel IUNIT, framed as
// WRITED frames its records; a failed write stops the run naming ROUTINE and the file.
void write_record(int IUNIT, const std::vector<unsigned char>& payload, const char* routine);

}  // namespace zirf
