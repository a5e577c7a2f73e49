#pragma once
// The work array A: one block of 4-byte words holding every problem-sized
// array, addressed by 1-based word indices. Integer arrays are read through
// ints(L); 8-byte real arrays, which always start at an odd word, through reals(L).
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zirf {

constexpr int32_t MTOT = 360000000;

class WorkArray {
 public:
  WorkArray() = default;
  WorkArray(const WorkArray&) = delete;
  WorkArray& operator=(const WorkArray&) = delete;
  ~WorkArray();

  // Gives the array `words` zero words; pages not touched are never committed.
  // ASKED is the size the run wanted when a memory limit allowed only WORDS,
  // and MAPPABLE the bytes the process could map then.
  void allocate(int64_t words, int64_t asked = 0, size_t mappable = 0);
  // Keeps the first WORDS words (no more than it holds) and gives the pages
  // beyond them back to the system; a word past the new end is in a guard
  // page, as past the old one.
  void keep(int64_t words);
  void release();
  int64_t size() const { return words_; }
  int64_t asked() const { return asked_; }
  size_t mappable() const { return mappable_; }
  // True once keep gave pages back.
  bool kept() const { return kept_; }

  int32_t* ints(int64_t L) {
    assert(L >= 1 && L <= words_ + 1);
    return reinterpret_cast<int32_t*>(base_ + 4 * (L - 1));
  }
  double* reals(int64_t L) {
    assert(L >= 1 && L % 2 == 1 && L <= words_ + 1);
    return reinterpret_cast<double*>(base_ + 4 * (L - 1));
  }
  int32_t& word(int64_t L) { return *ints(L); }

 private:
  std::byte* map_ = nullptr;
  size_t map_bytes_ = 0;
  std::byte* base_ = nullptr;
  int64_t words_ = 0;
  int64_t asked_ = 0;
  size_t mappable_ = 0;
  bool kept_ = false;
};

extern WorkArray A;

// The megabytes by which the process's limit must rise for the rest of the
// process to find MORE_MB megabytes more: as many while the array holds what
// it holds, more while the limit cuts it and the model has not yet set what
// it keeps, since it then takes its share of a raise.
double limit_raise_mb(double more_mb);

// Gives A the MOST words of a run when the process may map them with room to
// spare; under a per-process memory limit that leaves less, what the limit
// leaves less a quarter (work_array_size.h). When that is less than 1 MB the
// run stops, saying what the program needs to start, what the limit leaves
// and the limit that would serve.
void hold_work_array(int64_t MOST);

// Under a memory limit (or a work array the machine cut), once the first
// step knows that the model needs NEED words: the array keeps them and a
// margin and gives the rest to the solver and its libraries, the parameter
// list's size of the array, IPAR_NTOT, follows, and a line on the console
// and on IUNIT says so.
void keep_work_array_for(int64_t NEED, int32_t& IPAR_NTOT, int IUNIT);

// The limit in MB under which a run of this program, mapping besides its
// work array what this process maps now, starts with an array of at least
// WORDS words and room beside it for HEAP bytes: the input phase reads the
// model into the array, and its checks take their tables from the room,
// before the first step keeps what the model needs.
double work_array_limit_mb(int64_t WORDS, double HEAP);

// What this process would map, in MB, once its work array keeps what a model
// of NEED words needs in place of what it holds now.
double mapped_with_work_array_mb(int64_t NEED);

// Reserves N items of W words at the top LMAX made odd; L receives the start.
// When the new top passes LIMIT the run stops with the out-of-memory lines on
// the console and on channel IUNIT. Counts are 64-bit, so that callers form
// them without narrowing: a count no work array can hold stops the run too,
// and so does a negative count (a size that wrapped before it came here).
void RESERV(int& L, int& LMAX, int64_t N, int W, int LIMIT, int IUNIT);

// The top after N items of W words reserved from TOP as RESERV reserves them
// (from the top made odd), without a limit: for a caller that sizes a run's
// arrays before it reserves them. A count whose words pass 64 bits gives the
// largest top.
int64_t top_after(int64_t TOP, int64_t N, int W);

// Reserves arrays one after another from a running top, against one limit,
// with the out-of-memory lines on one channel. Each call gives the array's
// first word.
class Reserver {
 public:
  Reserver(int& top, int limit, int iunit) : top_(top), limit_(limit), iunit_(iunit) {}
  int ints(int64_t n) { return take(n, 1); }
  int reals(int64_t n) { return take(n, 2); }
  // The pointer of an array the model does not need: the top, no storage.
  int none() const { return top_; }
  int top() const { return top_; }

 private:
  int take(int64_t n, int words) {
    int L = 0;
    RESERV(L, top_, n, words, limit_, iunit_);
    return L;
  }
  int& top_;
  int limit_;
  int iunit_;
};

// The stop of RESERV for a top that passes LIMIT: its lines, then on the
// console and on IUNIT what the model needs and the array holds in MB, the
// limit that cut the work array when one did with the limit that would hold
// it, and ADVICE (lines of their own) when it is not empty.
[[noreturn]] void out_of_memory(int64_t top, int limit, int iunit, const std::string& advice = {});

// The memory report of step 1 (prints nothing for other steps).
void MEMREP(int LMAX, int NTOT, int IUNIT, int KOR, int NWK);

}  // namespace zirf
