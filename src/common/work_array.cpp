#include "common/work_array.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <new>
#include <ostream>
#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/memory_limits.h"
#include "common/run_stop.h"

namespace zirf {

WorkArray A;

WorkArray::~WorkArray() { release(); }

namespace {

// The mapping of an array of WORDS words: its usable bytes, whole pages, lie
// between two inaccessible pages, and the array ends at the end of the usable
// bytes (rounded to 16 bytes).
struct Mapping {
  size_t page, bytes, usable;
  explicit Mapping(int64_t words)
      : page(static_cast<size_t>(sysconf(_SC_PAGESIZE))),
        bytes((static_cast<size_t>(words) + 2) * 4),
        usable((bytes + page - 1) / page * page) {}
  size_t size() const { return usable + 2 * page; }
  size_t array_offset() const { return page + usable - (bytes + 15) / 16 * 16; }
};

}  // namespace

void WorkArray::allocate(int64_t words, int64_t asked) {
  release();
  // Fresh anonymous pages are zero and committed only when touched. A word
  // read or written past the end of the array (or well before its start)
  // stops the program at once; the start is 16-byte aligned, so every odd
  // word index is 8-byte aligned. (A sanitizer's allocator would first mark
  // every byte of a calloc'ed array in its shadow memory: an eighth of the
  // array's size written at every run.)
  const Mapping m(words);
  void* p = mmap(nullptr, m.size(), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  std::byte* mapped = static_cast<std::byte*>(p);
  if (mprotect(mapped + m.page, m.usable, PROT_READ | PROT_WRITE) != 0) {
    munmap(mapped, m.size());
    throw std::bad_alloc();
  }
  base_ = mapped + m.array_offset();
  words_ = words;
  asked_ = std::max(words, asked);
}

void WorkArray::release() {
  if (base_ != nullptr) {
    const Mapping m(words_);
    munmap(base_ - m.array_offset(), m.size());
  }
  base_ = nullptr;
  words_ = 0;
  asked_ = 0;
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

void hold_work_array(int64_t MOST) {
  constexpr size_t kLeastRoom = size_t{16} << 20;
  // OpenBLAS allocates a buffer of 128 MB for a thread at its first call, and
  // retries for ever when it cannot: the room keeps it free for the solver.
  constexpr size_t kBlasBuffer = size_t{136} << 20;
  constexpr int64_t kLeastWords = (int64_t{1} << 20) / 4;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // The whole array with a quarter of the space free beside it, or the most
  // the process may map now.
  const size_t whole = Mapping(MOST).size();
  const size_t wanted = whole + std::max(whole / 3, kLeastRoom) + kBlasBuffer;
  const size_t free = mappable_bytes(wanted);
  int64_t words = MOST;
  const size_t room = std::max(free / 4, kLeastRoom) + kBlasBuffer;
  if (free < wanted) {
    const size_t held = free > room + 3 * page ? free - room - 3 * page : 0;
    words = std::min(MOST, static_cast<int64_t>(held / 4));
  }
  if (words >= kLeastWords) {
    try {
      A.allocate(words, MOST);
      return;
    } catch (const std::bad_alloc&) {
      // A library's thread took the space between the trial and the mapping.
    }
  }
  const std::string line = " NOT ENOUGH MEMORY FOR THE WORK ARRAY: " + megabytes(MOST) +
                           " MB WERE ASKED FOR; THE PROCESS COULD MAP " +
                           megabytes(static_cast<int64_t>(free / 4)) + " MB MORE, OF WHICH " +
                           megabytes(static_cast<int64_t>(room / 4)) +
                           " MB STAY FREE FOR THE SOLVER AND ITS LIBRARIES" + memory_limit_text();
  console() << line << "\n " << kProcessLimit
            << " MAY BE THE CAUSE: RAISE IT, OR RUN WHERE MORE MEMORY IS FREE" << std::endl;
  stop_run(kStopFailure, "NOT ENOUGH MEMORY FOR THE WORK ARRAY");
}

void out_of_memory(int64_t top, int limit, int iunit, const std::string& advice) {
  fline(console(), {"NO MEMORY FOR SOLVING THE PROBLEM!!!"});
  fline(iunit, {"NOT ENOUGH FOR WORKING VECTOR", limit, "MEMORY"});
  fline(iunit, {"IT IS NEED MEMORY MORE THEN: ", static_cast<long long>(top)});
  std::string facts = " THE WORK ARRAY HOLDS " + megabytes(limit) +
                      " MB; THIS MODEL NEEDS AT LEAST " + megabytes(top) + " MB OF IT";
  if (limit == A.size() && A.asked() > A.size())
    facts += "\n " + std::string(kProcessLimit) + " LEFT ROOM FOR " + megabytes(A.size()) +
             " MB OF THE " + megabytes(A.asked()) + " MB WORK ARRAY" + memory_limit_text();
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
