#include "common/work_array.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <ostream>
#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/memory_limits.h"
#include "common/memory_room.h"
#include "common/refused_allocation.h"
#include "common/run_stop.h"
#include "common/work_array_size.h"

namespace zirf {

WorkArray A;

WorkArray::~WorkArray() { release(); }

namespace {

size_t page_bytes() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

}  // namespace

void WorkArray::allocate(int64_t words, int64_t asked, size_t mappable) {
  release();
  // Fresh anonymous pages are zero and committed only when touched. A word
  // read or written past the end of the array (or well before its start)
  // stops the program at once; the start is 16-byte aligned, so every odd
  // word index is 8-byte aligned. (A sanitizer's allocator would first mark
  // every byte of a calloc'ed array in its shadow memory: an eighth of the
  // array's size written at every run.)
  const WorkArrayMapping m(words, page_bytes());
  void* p = mmap(nullptr, m.size(), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) {
    note_refused_allocation(m.size());
    throw std::bad_alloc();
  }
  std::byte* mapped = static_cast<std::byte*>(p);
  if (mprotect(mapped + m.page, m.usable, PROT_READ | PROT_WRITE) != 0) {
    munmap(mapped, m.size());
    note_refused_allocation(m.size());
    throw std::bad_alloc();
  }
  map_ = mapped;
  map_bytes_ = m.size();
  base_ = mapped + m.array_offset();
  words_ = words;
  asked_ = std::max(words, asked);
  mappable_ = mappable;
}

void WorkArray::keep(int64_t words) {
  if (words >= words_ || words < 0) return;
  const size_t page = page_bytes();
  // The new end, made whole pages; the page after it becomes the guard and
  // the rest goes back.
  const size_t end = static_cast<size_t>(base_ - map_) + (static_cast<size_t>(words) + 2) * 4;
  const size_t guard = (end + page - 1) / page * page;
  if (guard + page >= map_bytes_) return;
  if (mprotect(map_ + guard, page, PROT_NONE) != 0) return;
  munmap(map_ + guard + page, map_bytes_ - guard - page);
  map_bytes_ = guard + page;
  words_ = words;
  kept_ = true;
}

void WorkArray::release() {
  if (map_ != nullptr) munmap(map_, map_bytes_);
  map_ = base_ = nullptr;
  map_bytes_ = 0;
  words_ = 0;
  asked_ = 0;
  mappable_ = 0;
  kept_ = false;
}

namespace {

int clamp_word(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int>(v);
}

// Megabytes of W four-byte words, as the memory report counts them.
std::string megabytes(int64_t w) { return megabytes_text(static_cast<double>(w) * 4.0 / 1.0E6); }

// What may have cut the memory short besides the machine.
constexpr const char* kProcessLimit =
    "A PER-PROCESS MEMORY LIMIT (ulimit -v OR -d, A BATCH QUEUE, A CONTAINER)";

}  // namespace

double limit_raise_mb(double more_mb) {
  if (!(more_mb > 0.0) || A.kept() || A.mappable() == 0) return more_mb;
  const auto more = static_cast<size_t>(std::ceil(more_mb * 1.0E6));
  return static_cast<double>(limit_raise_for_room(more, A.asked(), A.mappable(), page_bytes())) /
         1.0E6;
}

namespace {

// What the process maps beside its work array, MB.
double mapped_beside_work_array_mb() {
  const size_t held = A.size() > 0 ? WorkArrayMapping(A.size(), page_bytes()).size() : 0;
  return mapped_megabytes() - static_cast<double>(held) / 1.0E6;
}

}  // namespace

double work_array_limit_mb(int64_t WORDS, double HEAP) {
  // A cut array leaves a quarter of what the process may map beside it.
  const double mappable =
      std::max(static_cast<double>(mappable_bytes_for(WORDS, page_bytes())), 4.0 * HEAP);
  return mapped_beside_work_array_mb() + mappable / 1.0E6;
}

double mapped_with_work_array_mb(int64_t NEED) {
  const int64_t kept = kept_work_array_words(NEED, std::numeric_limits<int64_t>::max());
  return mapped_beside_work_array_mb() +
         static_cast<double>(WorkArrayMapping(kept, page_bytes()).size()) / 1.0E6;
}

void hold_work_array(int64_t MOST) {
  const size_t page = page_bytes();
  const size_t whole = WorkArrayMapping(MOST, page).size();
  // The whole array with its room, or the most the process may map now.
  const size_t mappable = mappable_bytes(whole + std::max(whole / 3, kLeastWorkArrayRoom));
  const int64_t words = work_array_words(MOST, mappable, page);
  if (words > 0) {
    try {
      A.allocate(words, MOST, words < MOST ? mappable : 0);
      return;
    } catch (const std::bad_alloc&) {
      // A library's thread took the space between the trial and the mapping.
    }
  }
  // What the program needs to start: the smallest array and its room. The
  // model's own need is known only once its deck is read into the array.
  const double start_mb =
      static_cast<double>(mappable_bytes_for(kLeastWorkArrayWords, page)) / 1.0E6;
  // Under a limit the room is what the process could map when it tried.
  const MemoryRoom room = process_memory_limited()
                              ? MemoryRoom{static_cast<double>(mappable) / 1.0E6, true}
                              : memory_room();
  const std::string line = " NOT ENOUGH MEMORY FOR THE WORK ARRAY: THE PROGRAM NEEDS " +
                           megabytes_text(start_mb) + " MB TO START (A WORK ARRAY OF " +
                           megabytes(kLeastWorkArrayWords) + " MB AND ITS ROOM); " +
                           memory_shortfall_text(start_mb, room);
  console() << line << std::endl;
  stop_run(kStopFailure, "NOT ENOUGH MEMORY FOR THE WORK ARRAY");
}

void keep_work_array_for(int64_t NEED, int32_t& IPAR_NTOT, int IUNIT) {
  if (!process_memory_limited() && A.asked() <= A.size()) return;
  const int64_t held = A.size();
  A.keep(kept_work_array_words(NEED, held));
  IPAR_NTOT = static_cast<int32_t>(A.size());
  if (A.size() == held) return;
  const std::string line = " UNDER THE MEMORY LIMIT THE WORK ARRAY KEEPS " + megabytes(A.size()) +
                           " MB OF THE " + megabytes(held) +
                           " MB IT HELD, WHAT THE MODEL NEEDS AND A MARGIN: THE REST IS LEFT TO "
                           "THE SOLVER AND ITS LIBRARIES";
  console() << line << std::endl;
  chan(IUNIT) << line << '\n';
}

void out_of_memory(int64_t top, int limit, int iunit, const std::string& advice) {
  fline(console(), {"NO MEMORY FOR SOLVING THE PROBLEM!!!"});
  fline(iunit, {"NOT ENOUGH FOR WORKING VECTOR", limit, "MEMORY"});
  fline(iunit, {"IT IS NEED MEMORY MORE THEN: ", static_cast<long long>(top)});
  std::string facts = " THE WORK ARRAY HOLDS " + megabytes(limit) +
                      " MB; THIS MODEL NEEDS AT LEAST " + megabytes(top) + " MB OF IT";
  if (limit == A.size() && A.kept()) {
    // The first step kept what the model needed then and a margin.
    facts += "\n UNDER THE MEMORY LIMIT THE WORK ARRAY KEPT " + megabytes(A.size()) +
             " MB OF THE " + megabytes(A.asked()) +
             " MB, WHAT THE MODEL NEEDED AT ITS FIRST STEP AND A MARGIN: A FAULT OF THE PROGRAM";
  } else if (limit == A.size() && A.asked() > A.size()) {
    const double more = static_cast<double>(mappable_bytes_for(top, page_bytes())) / 1.0E6;
    facts += "\n " + std::string(kProcessLimit) + " LEFT ROOM FOR " + megabytes(A.size()) +
             " MB OF THE " + megabytes(A.asked()) + " MB WORK ARRAY" + memory_limit_text();
    if (process_memory_limited())
      facts += "; " + serving_limit_text(process_memory_limit(),
                                         more - static_cast<double>(A.mappable()) / 1.0E6);
  }
  if (!advice.empty()) facts += "\n" + advice;
  console() << facts << std::endl;
  chan(iunit) << facts << '\n';
  stop_run(kStopFailure, "THE WORK ARRAY IS TOO SMALL FOR THE MODEL");
}

void RESERV(int& L, int& LMAX, int64_t N, int W, int LIMIT, int IUNIT) {
  if (N < 0) {
    // A size that wrapped on its way here; taking it would lower the top.
    const std::string line =
        " A NEGATIVE COUNT OF " + std::to_string(N) + " ITEMS WAS ASKED OF THE WORK ARRAY";
    console() << line << std::endl;
    chan(IUNIT) << line << '\n';
    stop_run(kStopFailure);
  }
  // A negative odd top is odd too, hence the test on the remainder's magnitude.
  L = (LMAX % 2 != 0) ? LMAX : LMAX + 1;
  const int64_t top = top_after(LMAX, N, W);
  LMAX = clamp_word(top);
  if (top > LIMIT) out_of_memory(top, LIMIT, IUNIT);
}

int64_t top_after(int64_t TOP, int64_t N, int W) {
  const int64_t L = (TOP % 2 != 0) ? TOP : TOP + 1;
  // A count whose words do not fit 64 bits is as refused as any other too large.
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  const int64_t room = kMost - (L > 0 ? L : 0);
  return (W > 0 && N > room / W) ? kMost : L + N * W;
}

void MEMREP(int LMAX, int NTOT, int IUNIT, int KOR, int NWK) {
  if (KOR != 1) return;
  fwrite(IUNIT,
         "(/,/,6X,'D A T A   F O R   M E M O R Y   O C C U P A T I O N',/,6X,51('-'),/,/,/,"
         "8X,'MAXIMUM OCCUPATION MEMORY FOR SOLVING PROBLEM.. LMAX= ',I10,/,/,"
         "8X,'MAXIMUM DEFINITION MEMORY ..................... NTOT= ',I10,/,/,"
         "8X,'MAX. NUM. OF TERMS IN STIFFNESS MATRIX ........  NWK= ',I10,/,/)",
         {LMAX, NTOT, NWK});
  // The product by 4 is formed in single precision, as the report always did.
  const double need = static_cast<double>(static_cast<float>(LMAX) * 4.0f) / 1.0E6;
  const double max = static_cast<double>(static_cast<float>(NTOT) * 4.0f) / 1.0E6;
  const char* f1 = "(' YOU NEED FOR SOLVING THIS PROBLEM   ',F10.2,'  MB RAM MEMORY')";
  const char* f2 = "(' THIS VERSION OF THE PROGRAM ZIR-F HAS MAXIMUM   ',F10.2,'  MB RAM MEMORY')";
  fwrite(IUNIT, f1, {need});
  fwrite(IUNIT, f2, {max});
  fwrite(console(), f1, {need});
  fwrite(console(), f2, {max});
}

}  // namespace zirf
