#include "alloc_count.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "common/channels.h"
#include "peak_memory.h"

namespace {

std::atomic<long> g_allocations{0};
std::atomic<int64_t> g_live{0}, g_peak{0};

// Every block carries its size in front, so that the free knows how much
// leaves the heap; the header keeps the alignment of new.
constexpr size_t kHeader = alignof(std::max_align_t);

// Kilobytes of the line NAME of /proc/self/status (0 where there is none).
int64_t status_kb(const std::string& name) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, name.size() + 1, name + ":") == 0)
      return std::stoll(line.substr(name.size() + 1));
  return 0;
}

int64_t g_resident_base = 0, g_heap_base = 0;

}  // namespace

// Kept apart from the code that allocates, so that the compiler does not pair
// an inlined new with this free.
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
  if (!p) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(p) = n;
  const int64_t live = g_live.fetch_add(static_cast<int64_t>(n), std::memory_order_relaxed) +
                       static_cast<int64_t>(n);
  int64_t peak = g_peak.load(std::memory_order_relaxed);
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {}
  return p + kHeader;
}
void operator delete(void* q) noexcept {
  if (!q) return;
  auto* p = static_cast<unsigned char*>(q) - kHeader;
  g_live.fetch_sub(static_cast<int64_t>(*reinterpret_cast<std::size_t*>(p)),
                   std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace zirf::bench {

long heap_allocations() { return g_allocations.load(std::memory_order_relaxed); }

int64_t live_heap_bytes() { return g_live.load(std::memory_order_relaxed); }

void start_peak_memory() {
  // Resets the kernel's high-water mark of the resident size to the present size.
  std::ofstream("/proc/self/clear_refs") << "5";
  g_resident_base = status_kb("VmRSS");
  g_heap_base = g_live.load(std::memory_order_relaxed);
  g_peak.store(g_heap_base, std::memory_order_relaxed);
}

PeakMemory peak_memory_since_start() {
  return {g_peak.load(std::memory_order_relaxed) - g_heap_base,
          1024 * (status_kb("VmHWM") - g_resident_base)};
}

void run_quiet_benchmarks(int& argc, char** argv) {
  std::ostringstream quiet;
  set_console(&quiet);
  attach_output(56, quiet);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  close_chan(56);
  set_console(nullptr);
}

}  // namespace zirf::bench
