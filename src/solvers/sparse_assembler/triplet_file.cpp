// The triplet file "sparse.bin": one 16-byte record per term in ascending
// (row, column) order, row and column as 4-byte and the value as an 8-byte
// little-endian item, with no header or trailer.
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include <unistd.h>

#include "common/channels.h"
#include "common/run_stop.h"
#include "solvers/sparse_assembler/phase_times.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "solvers/sparse_assembler/sparse_store.h"

namespace zirf {

static_assert(std::endian::native == std::endian::little,
              "the triplet file is written in the processor's byte order");

void sparse_write() {
  PhaseScope timed(Phase::WRITE);
  const char* name = "sparse.bin";
  // The file of the previous solve is overwritten in place and cut to the new
  // length at the end: truncating it first would make the file system free
  // and find again every block, which costs more than the writing.
  std::FILE* opened = std::fopen(name, "r+b");
  if (opened == nullptr) opened = std::fopen(name, "wb");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(opened, &std::fclose);
  if (!f) {
    // Going on would hand the solver a stale or missing file.
    console() << "Cannot open " << name << " file for writing!\n";
    stop_run(kStopFailure);
  }
  constexpr size_t kRecord = 16;
  constexpr size_t kRecordsPerBlock = 65536;
  std::vector<unsigned char> block(kRecord * kRecordsPerBlock);
  size_t used = 0;
  bool ok = true;
  sparse_store.for_each([&](int32_t row, int32_t col, double value) {
    unsigned char* r = block.data() + used;
    std::memcpy(r, &row, 4);
    std::memcpy(r + 4, &col, 4);
    std::memcpy(r + 8, &value, 8);
    used += kRecord;
    if (used == block.size()) {
      ok = ok && std::fwrite(block.data(), 1, used, f.get()) == used;
      used = 0;
    }
  });
  ok = ok && std::fwrite(block.data(), 1, used, f.get()) == used;
  ok = ok && std::fflush(f.get()) == 0;
  ok = ok && ftruncate(fileno(f.get()), static_cast<off_t>(kRecord * sparse_store.size())) == 0;
  ok = (std::fclose(f.release()) == 0) && ok;
  if (!ok) {
    console() << "Cannot write " << name << " file!\n";
    stop_run(kStopFailure);
  }
}

}  // namespace zirf
