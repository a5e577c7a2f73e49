/*
 * Manages a private anonymous mapping of whole pages: reserve maps or grows it, discard_from
 * empties its tail and release unmaps it.
 */
#include "solvers/sparse_assembler/pool_array.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>

#include "common/refused_allocation.h"

namespace zirf {
namespace {

size_t page_size() {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

size_t round_up(size_t n) { return (n + page_size() - 1) / page_size() * page_size(); }

}  // namespace

void PoolBytes::reserve(size_t n) {
  if (n <= bytes_) return;
  const size_t want = round_up(n);
  void* p = data_ == nullptr
                ? mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                : mremap(data_, bytes_, want, MREMAP_MAYMOVE);
  // A failed mremap leaves the old mapping in place, so the unchanged fields still describe it
  // after the throw.
  if (p == MAP_FAILED) {
    note_refused_allocation(want - bytes_);
    throw std::bad_alloc();
  }
  data_ = p;
  bytes_ = want;
}

void PoolBytes::discard_from(size_t n) {
  // Rounding up spares the page holding byte n: with 4096-byte pages, n = 5000 discards from 8192.
  const size_t from = round_up(n);
  if (from < bytes_) madvise(static_cast<char*>(data_) + from, bytes_ - from, MADV_DONTNEED);
}

void PoolBytes::release() {
  if (data_ != nullptr) munmap(data_, bytes_);
  data_ = nullptr;
  bytes_ = 0;
}

}  // namespace zirf
