#pragma once
// Sequential array files as READD reads them, built byte by byte: records of
// at most 30000 8-byte reals, each framed by its byte count as a 4-byte
// little-endian integer before and after it; one empty record for no values.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace zirf::testsupport {

inline void append_le(std::string& bytes, uint64_t word, int width) {
  for (int b = 0; b < width; ++b) bytes += static_cast<char>(word >> (8 * b));
}

// The records of VALUES as the bytes of a file.
inline std::string array_records(const std::vector<double>& values) {
  constexpr size_t kPerRecord = 30000;
  std::string bytes;
  size_t first = 0;
  do {
    const size_t n = std::min(kPerRecord, values.size() - first);
    append_le(bytes, 8 * n, 4);
    for (size_t i = first; i < first + n; ++i) {
      uint64_t w;
      std::memcpy(&w, &values[i], 8);
      append_le(bytes, w, 8);
    }
    append_le(bytes, 8 * n, 4);
    first += n;
  } while (first < values.size());
  return bytes;
}

inline void write_bytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

}  // namespace zirf::testsupport
