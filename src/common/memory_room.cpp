/*
 * Weighs the memory the machine reports as available against what a process limit still lets the
 * run map, and words the result for the messages. Free heap memory counts on both sides, since the
 * run can reuse it without a new mapping. A figure of -1 means not known and is passed on as such,
 * so callers test for a negative value before using it.
 */
#include "common/memory_room.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/memory_limits.h"
#include "common/work_array.h"

namespace zirf {
namespace {

// What the program's heap holds free, in MB: the solver's arrays of earlier
// cycles stay there and serve the next ones.
double heap_free_mb() { return static_cast<double>(mallinfo2().fordblks) / 1.0E6; }

}  // namespace

double mem_available_mb(const std::string& meminfo) {
  std::istringstream in(meminfo);
  std::string key, unit;
  double value = 0.0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    if (!(words >> key) || key != "MemAvailable:") continue;
    // A line that cannot be read in full, or has another unit, counts as not known rather than as
    // 0.
    if (!(words >> value >> unit) || unit != "kB" || value < 0.0) return -1.0;
    // The kernel's kB is 1024 bytes: 1000000 kB gives 1024.0 MB.
    return value * 1024.0 / 1.0E6;
  }
  return -1.0;
}

double available_memory_mb() {
  // An empty value counts as unset; otherwise the free heap is not added to it.
  if (const char* fake = std::getenv("ZIRF_TEST_MEMAVAILABLE_MB"); fake != nullptr && *fake != '\0')
    return std::strtod(fake, nullptr);
  std::ifstream in("/proc/meminfo");
  if (!in) return -1.0;
  std::ostringstream text;
  text << in.rdbuf();
  const double system = mem_available_mb(text.str());
  if (system < 0.0) return -1.0;
  return system + heap_free_mb();
}

MemoryRoom memory_room() {
  MemoryRoom room{available_memory_mb(), false};
  if (!process_memory_limited()) return room;
  // Asked up to the machine's figure: a limit that leaves more is not the bound.
  constexpr double kMostMb = 1.0E9;
  const double most = room.mb >= 0.0 ? room.mb : kMostMb;
  const double mapped =
      static_cast<double>(mappable_bytes(static_cast<size_t>(most * 1.0E6))) / 1.0E6 +
      heap_free_mb();
  // With the machine's figure unknown, the mapped figure is the one bound there is, so it is taken
  // and marked as the process's.
  if (room.mb < 0.0 || mapped < room.mb) room = MemoryRoom{mapped, true};
  return room;
}

std::string memory_room_text(const MemoryRoom& room) {
  if (room.process_limit)
    return "THE PROCESS'S MEMORY LIMIT LEAVES IT " + megabytes_text(room.mb) + " MB" +
           memory_limit_text();
  return "THIS MACHINE HAS " + megabytes_text(room.mb) + " MB AVAILABLE";
}

std::string memory_shortfall_text(double need_mb, const MemoryRoom& room) {
  if (room.mb < 0.0) return "THE MEMORY AVAILABLE IS NOT KNOWN";
  std::string text = memory_room_text(room);
  const std::string serving =
      room.process_limit && need_mb > room.mb
          ? serving_limit_text(process_memory_limit(), limit_raise_mb(need_mb - room.mb))
          : std::string();
  return serving.empty() ? text : text + "; " + serving;
}

}  // namespace zirf
