#include "common/refused_allocation.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "common/memory_limits.h"
#include "common/memory_room.h"

namespace zirf {
namespace {

// Plain words: noting a refusal allocates nothing, since it is made where
// the memory has just run out.
size_t g_refused_bytes = 0;
double g_room_mb = -1.0;

constexpr size_t kLeastGrowth = size_t{1} << 20;

// A size as the stop gives it: megabytes, or bytes below a tenth of one.
std::string size_text(size_t bytes) {
  if (bytes < 100000) return std::to_string(bytes) + " BYTES";
  return megabytes_text(static_cast<double>(bytes) / 1.0E6) + " MB";
}

}  // namespace

void note_refused_allocation(size_t bytes) {
  g_refused_bytes = bytes;
  g_room_mb = -1.0;
  // What the process could still map, probed up to the size refused (a
  // megabyte at least: a heap refused its break grows by mappings of that
  // size): the heap's free memory is not counted, since the refusal shows
  // that none of it held the allocation.
  if (process_memory_limited())
    g_room_mb = static_cast<double>(mappable_bytes(std::max(bytes, kLeastGrowth))) / 1.0E6;
}

std::string refused_allocation_text(const std::string& what) {
  if (g_refused_bytes == 0) return what + " FOUND NO MEMORY; " + memory_room_text(memory_room());
  const double need = static_cast<double>(std::max(g_refused_bytes, kLeastGrowth)) / 1.0E6;
  const MemoryRoom room = g_room_mb >= 0.0 ? MemoryRoom{g_room_mb, true} : memory_room();
  const std::string text = what + " ASKED FOR " + size_text(g_refused_bytes) +
                           " IN ONE ALLOCATION; " + memory_shortfall_text(need, room);
  // Told once: a later stop without a refusal noted is not told this one.
  g_refused_bytes = 0;
  return text;
}

}  // namespace zirf

// The program's operator new notes the size of an allocation the system
// refuses, which std::bad_alloc does not carry. The other forms come here
// or free what came from here, so that every pair matches.
void* operator new(std::size_t n) {
  if (n == 0) n = 1;
  for (;;) {
    if (void* p = std::malloc(n)) return p;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      zirf::note_refused_allocation(n);
      throw std::bad_alloc();
    }
    handler();
  }
}

void* operator new[](std::size_t n) { return ::operator new(n); }

void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return ::operator new(n, std::nothrow);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
