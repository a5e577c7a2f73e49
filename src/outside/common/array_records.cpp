/*
 * Packs integers and reals into little-endian bytes and writes them as sequential records with the
 * byte count before and after the payload. WRITED cuts its array into pieces, packs each into one
 * reused buffer and sends it through write_record.
 */
#include "outside/common/array_records.h"

#include <bit>
#include <ostream>

#include "common/array_files.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {
namespace {

// Files are little-endian whatever the machine, so every item is packed byte by byte.
template <class Word>
void put_le(unsigned char* p, Word w) {
  // Byte b takes bits 8b to 8b + 7, so 258 in a 32-bit word becomes 2, 1, 0, 0.
  for (size_t b = 0; b < sizeof(Word); ++b) p[b] = static_cast<unsigned char>(w >> (8 * b));
}

}  // namespace

void pack_le(std::vector<unsigned char>& bytes, int32_t v) {
  const size_t at = bytes.size();
  bytes.resize(at + 4);
  put_le(bytes.data() + at, std::bit_cast<uint32_t>(v));
}

void pack_le(std::vector<unsigned char>& bytes, double v) {
  const size_t at = bytes.size();
  bytes.resize(at + 8);
  put_le(bytes.data() + at, std::bit_cast<uint64_t>(v));
}

void write_record(int IUNIT, const std::vector<unsigned char>& payload, const char* routine) {
  std::ostream& os = chan(IUNIT);
  unsigned char marker[4];
  // The marker counts bytes, not values: 30000 reals give 240000.
  put_le(marker, static_cast<uint32_t>(payload.size()));
  os.write(reinterpret_cast<const char*>(marker), 4);
  os.write(reinterpret_cast<const char*>(payload.data()),
           static_cast<std::streamsize>(payload.size()));
  os.write(reinterpret_cast<const char*>(marker), 4);
  // A stream error persists, so this one test covers all three writes.
  if (!os) array_file_stop(routine, IUNIT, "COULD NOT BE WRITTEN");
}

void WRITED(const double* A, int N, int IUNIT) {
  if (IDEBUG > 0) fline(console(), {" WRITED"});
  std::vector<unsigned char> payload;
  const int64_t total = array_record_total(N);
  for (int64_t k = 0; k < total; ++k) {
    const int64_t n = array_record_values(N, k);
    payload.clear();
    // Every record before the last is full, so 70000 values start their third record at offset
    // 60000.
    const double* src = A + k * kArrayRecordValues;
    for (int64_t i = 0; i < n; ++i) pack_le(payload, src[i]);
    write_record(IUNIT, payload, " WRITED");
  }
}

}  // namespace zirf
