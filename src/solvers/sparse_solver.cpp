#include "solvers/sparse_solver.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/library_exit.h"
#include "common/memory_limits.h"
#include "common/memory_room.h"
#include "common/records.h"
#include "common/refused_allocation.h"
#include "common/run_stop.h"
#include "solvers/mumps_calls.h"
#include "solvers/run_memory_estimate.h"
#include "solvers/sparse_assembler/phase_times.h"
#include "solvers/sparse_assembler/sparse_store.h"
#include "solvers/sparse_blas_threads.h"
#include "solvers/sparse_failure.h"
#include "solvers/sparse_memory_rules.h"
#include "solvers/sparse_out_of_core.h"
#include "solvers/sparse_pattern.h"

namespace zirf {

DMUMPS_STRUC_C MUMPSID;

namespace {

// The C interface's value for "use the world communicator" (the Fortran
// handle of MPI_COMM_WORLD, which the sequential build accepts).
constexpr int USE_COMM_WORLD = -987654;

// MUMPS numbers its control and status words from 1 in its documentation.
int& ICNTL(DMUMPS_STRUC_C& id, int k) { return id.icntl[k - 1]; }
int ICNTL(const DMUMPS_STRUC_C& id, int k) { return id.icntl[k - 1]; }
// The status words INFOG(1) and INFOG(2) are those of the whole run: a job
// that fails in any process of an MPI run tells its status there.
int INFOG(const DMUMPS_STRUC_C& id, int k) { return id.infog[k - 1]; }
double RINFOG(const DMUMPS_STRUC_C& id, int k) { return id.rinfog[k - 1]; }

constexpr const char* kUnreadTriplets = "THE TRIPLET FILE COULD NOT BE READ";

// The tries of one factorisation with other allowances.
constexpr int kFactorisationTries = 8;

// Factorisations of more operations than this take about 4 s or more on one
// core (the solver's dense kernels reach about 25 GFLOP/s), long enough to
// announce.
constexpr double kLongFactorisation = 1.0E11;

// The entry arrays are the sparse assembler's, lent while it holds no terms.
bool entries_lent = false;

// The instance outlives its cycle while it holds the analysis of the system
// it last factorised: the next system of the same pattern (the Newton
// iterations and time steps of one mesh, whose systems the assembler hands
// over with the pattern of the element connectivity) is factorised on that
// analysis, and its ordering, a sixth to a fifth of a 3D iteration, is not
// done again. The factorisation is that of a fresh analysis with the same
// ordering bit for bit, as long as the analysis took no value into account:
// one that permuted the columns by the values (INFOG(23) not 0) is not kept.
// This solver has no job that frees the factors and keeps the analysis, so
// the factors stay until the next system; a refactorisation reuses their
// working space in place and takes no memory that the last one did not hold,
// and a system of another size sets the instance aside (below) or ends it
// before its arrays are taken. Under a process memory limit nothing is kept:
// address space runs out first there, and the factors would hold what the
// next assembly and the BLAS buffers, mapped apart from the heap, may need
// once the cycle's end has given it back.
struct KeptAnalysis {
  bool held = false;      // the instance lives on with an analysis
  SparsePattern pattern;  // the pattern analysed
  // The estimate without allowance, the allowance the last factorisation
  // succeeded with, the most it may grow to, and the operations.
  double need = 0.0;
  int allowance = 0, most = 0;
  double operations = 0.0;
};
KeptAnalysis kept;

// The instance is alive between JOB = -1 and JOB = -2.
bool instance_alive = false;

// Instances set aside with their analyses while a system of another pattern
// is solved: the solid and mesh systems of a fluid-solid step come between
// the fluid systems, and each kind comes back to its own analysis. Most
// recent first; each holds its factors until it comes back (the solver
// cannot free them apart from the analysis), so an instance is set aside only
// while its working space is small beside the room the run has.
struct ShelvedInstance {
  DMUMPS_STRUC_C inst;
  KeptAnalysis kept;
};
std::vector<ShelvedInstance> shelf;
constexpr size_t kShelvedInstances = 2;
// An instance is set aside when the room holds this many times its working
// space, the allowance included.
constexpr double kShelfRoomFactor = 4.0;
// The analyses and factorisations of the run, for its closing lines.
SparseTally tally;

void release_arrays() {
  if (entries_lent) {
    sparse_store.give_back();
  } else {
    std::free(MUMPSID.irn);
    std::free(MUMPSID.jcn);
    std::free(MUMPSID.a);
  }
  entries_lent = false;
  std::free(MUMPSID.rhs);
  MUMPSID.irn = MUMPSID.jcn = nullptr;
  MUMPSID.a = MUMPSID.rhs = nullptr;
}

// A line on the console and, once it is open, in the listing.
void say(const std::string& line) {
  console() << line << std::endl;
  if (chan_is_open(kListingChannel)) chan(kListingChannel) << line << '\n';
}

template <class T>
T* allocate(int n) {
  // One item at least, so that an empty system still gets a valid pointer.
  const size_t bytes = sizeof(T) * static_cast<size_t>(std::max(n, 1));
  void* p = std::malloc(bytes);
  if (p == nullptr) {
    note_refused_allocation(bytes);
    fline(console(), {"NO MEMORY FOR THE SPARSE SOLVER"});
    say(" " +
        refused_allocation_text("THE SPARSE SOLVER'S ARRAYS OF " + std::to_string(n) + " ITEMS"));
    stop_run(kStopFailure, "NO MEMORY FOR THE SPARSE SOLVER'S ARRAYS");
  }
  return static_cast<T*>(p);
}

// The solver takes its work arrays anew in every cycle and frees them at its
// end: hundreds of megabytes for a large system. Memory that goes back to the
// system comes back as fresh pages, which the kernel clears and maps one at a
// time as they are first touched; kept in the heap, it serves the next cycle
// as it is. So no allocation gets pages of its own, and freed memory stays
// (but for what a cycle under a memory limit leaves at the top of the heap:
// SPSKILL). Under a process memory limit every thread allocates from that
// one heap as well: a thread of the ordering library (or of the BLAS) would
// otherwise reserve a heap of its own, 64 MB of address space each, which
// the limit soon refuses, and the ordering library does not survive a
// refused allocation.
void keep_freed_memory_in_the_heap() {
  static const bool once = (mallopt(M_MMAP_MAX, 0), mallopt(M_TRIM_THRESHOLD, -1),
                            process_memory_limited() && mallopt(M_ARENA_MAX, 1), true);
  (void)once;
}

// What the analysis freed (the ordering's graphs and the analysis's own
// arrays) lies in the heap below the factorisation's working space, which is
// asked for in one piece and cannot take it: kept, it adds to the peak of the
// factorisation (30 MB of the 8-node duct's 1.8 GB at n = 32). It goes back
// to the system once per analysis, for about a percent more page faults; the
// factorisations on a kept analysis need no fresh pages for it.
void give_back_what_the_analysis_freed() { malloc_trim(0); }

// No messages, warnings, statistics or other output from the solver.
void silence(DMUMPS_STRUC_C& inst) {
  ICNTL(inst, 1) = -1;
  ICNTL(inst, 2) = -1;
  ICNTL(inst, 3) = -1;
  ICNTL(inst, 4) = 0;
}

// Ends an instance that has not been factorised, for a stop of the run.
void end_unfactorised() {
  kept.held = false;
  silence(MUMPSID);
  SPSKILL();
}

// The memory the factorisation will use, in MB, as the analysis estimated it
// (out of core when the factors go to disk). The analysis's figure holds the
// allowance on top, which the solver reserves but touches only as far as the
// factors need it.
double factorisation_megabytes(const DMUMPS_STRUC_C& inst) {
  return factorisation_estimate_mb(inst) * 100.0 / (100.0 + ICNTL(inst, 14));
}

// The owners of the equations of the system being solved, for the message
// of a zero pivot.
const EquationOwners* owners_now = nullptr;

// Runs the job set in INST; an exit of the library itself in it stops the
// run with status 1 and names WHAT it was doing.
void run_job(DMUMPS_STRUC_C& inst, const char* what) {
  const LibraryExitGuard guard(what);
  run_mumps(inst);
}

void start_instance() {
  MUMPSID = DMUMPS_STRUC_C{};
  MUMPSID.comm_fortran = USE_COMM_WORLD;
  MUMPSID.job = -1;
  MUMPSID.sym = 0;
  MUMPSID.par = 1;
  run_job(MUMPSID, "THE START OF THE SPARSE SOLVER");
  instance_alive = true;
}

void end_job(DMUMPS_STRUC_C& inst) {
  inst.job = -2;
  run_job(inst, "THE END OF THE SPARSE SOLVER");
}

void end_instance() {
  kept = KeptAnalysis{};
  if (!instance_alive) return;
  end_job(MUMPSID);
  instance_alive = false;
}

void end_shelved(ShelvedInstance& s) {
  silence(s.inst);
  end_job(s.inst);
}

// Sets the current instance and its analysis aside, when the room holds it
// well, or ends it; the instance set aside longest ends when the shelf is full.
void shelve_instance() {
  const double held = kept.need * (1.0 + kept.allowance / 100.0);
  const MemoryRoom room = kept.held ? memory_room() : MemoryRoom{};
  if (!kept.held || room.mb < 0.0 || kShelfRoomFactor * held > room.mb) {
    end_instance();
    return;
  }
  shelf.insert(shelf.begin(), ShelvedInstance{MUMPSID, std::move(kept)});
  kept = KeptAnalysis{};
  instance_alive = false;
  if (shelf.size() > kShelvedInstances) {
    end_shelved(shelf.back());
    shelf.pop_back();
  }
}

// Makes the instance set aside for systems of N equations and NZ terms, if
// there is one, the current instance; the current one is set aside first.
void take_shelved_instance(int N, int64_t NZ) {
  auto it = std::find_if(shelf.begin(), shelf.end(), [&](const ShelvedInstance& s) {
    return s.kept.pattern.equations() == N && s.kept.pattern.terms() == NZ;
  });
  if (it == shelf.end()) {
    shelve_instance();
    return;
  }
  ShelvedInstance back = std::move(*it);
  shelf.erase(it);
  shelve_instance();
  MUMPSID = back.inst;
  kept = std::move(back.kept);
  instance_alive = true;
}

void end_shelved_instances() {
  for (ShelvedInstance& s : shelf) end_shelved(s);
  shelf.clear();
}

// Ends the instance and starts a new one for the system INST holds.
void restart_instance(DMUMPS_STRUC_C& inst) {
  const DMUMPS_STRUC_C system = inst;
  end_instance();
  start_instance();
  inst.n = system.n;
  inst.nz = system.nz;
  inst.nnz = system.nnz;
  inst.irn = system.irn;
  inst.jcn = system.jcn;
  inst.a = system.a;
  inst.rhs = system.rhs;
}

// A test's reset, or the next run in the same process, starts without an
// analysis.
[[maybe_unused]] const bool kReset = register_reset([] {
  if (instance_alive) silence(MUMPSID);
  end_instance();
  end_shelved_instances();
  tally = SparseTally{};
});

// Whether INST holds the pattern of the kept analysis.
bool same_pattern(const DMUMPS_STRUC_C& inst) {
  return kept.held && kept.pattern.matches(inst.n, inst.nnz, inst.irn, inst.jcn);
}

// Keeps the analysis of INST for the next cycle, when its terms come row by
// row (as both routes hand them over) and there is memory for the pattern.
void keep_analysis(const DMUMPS_STRUC_C& inst, double need, int most) {
  kept = KeptAnalysis{};
  if (process_memory_limited() || INFOG(inst, 23) != 0) return;
  if (!kept.pattern.take(inst.n, inst.nnz, inst.irn, inst.jcn)) return;
  kept.need = need;
  kept.most = most;
  kept.allowance = ICNTL(inst, 14);
  kept.operations = RINFOG(inst, 1);
  kept.held = true;
}

// The equation of the first zero pivot: the first equation whose row or
// column holds no nonzero term, or else the first pivot that the solver's
// null-pivot detection finds when it factorises once more; 0 when none is
// found.
int first_zero_pivot(DMUMPS_STRUC_C& inst, bool analysed) {
  std::vector<char> row(inst.n + 1, 0), column(inst.n + 1, 0);
  for (int k = 0; k < inst.nnz; ++k)
    if (inst.a[k] != 0.0 && inst.irn[k] >= 1 && inst.irn[k] <= inst.n && inst.jcn[k] >= 1 &&
        inst.jcn[k] <= inst.n)
      row[inst.irn[k]] = column[inst.jcn[k]] = 1;
  for (int e = 1; e <= inst.n; ++e)
    if (!row[e] || !column[e]) return e;
  if (!analysed) return 0;
  ICNTL(inst, 24) = 1;
  inst.job = 2;
  run_job(inst, "THE SPARSE FACTORISATION");
  return INFOG(inst, 1) >= 0 && INFOG(inst, 28) > 0 && inst.pivnul_list != nullptr
             ? inst.pivnul_list[0]
             : 0;
}

// The memory a job needs in MB as far as the program knows it (0 when it
// does not) and the room it had when it started: measured after a failure,
// the room would hold what the job freed on its way out.
struct JobMemory {
  double need = 0.0;
  MemoryRoom room;
};

// A job whose status fails ends the instance and the run, with the cause in
// words; a job that failed for want of memory is told with JOB's figures.
// The status words are kept first: ending the instance overwrites them.
[[noreturn]] void stop_failed(DMUMPS_STRUC_C& inst, bool analysed, const JobMemory& job) {
  SparseFailure F;
  F.info1 = INFOG(inst, 1);
  F.info2 = INFOG(inst, 2);
  F.allowance = ICNTL(inst, 14);
  F.need_mb = job.need;
  F.room = job.room;
  if (F.info1 == -6 || F.info1 == -10) {
    const ZeroPivot z = equation_owner(first_zero_pivot(inst, analysed && F.info1 == -10),
                                       owners_now ? *owners_now : EquationOwners{});
    F.equation = z.equation, F.node = z.node, F.kind = z.kind;
  }
  kept.held = false;
  SPSKILL();
  say(" ERROR IN SOLVER EXECUTION - STOPPING CALCULATION");
  for (const std::string& line : sparse_failure_lines(F)) say(line);
  stop_run(kStopFailure, "THE SPARSE SOLVER FAILED");
}

// Before the analysis, under a process memory limit: the ordering library
// runs in the calling thread, since a thread of its own that the limit
// refuses a stack ends in a crash or a wait without end; and the run stops
// when the room cannot hold what the ordering may need, since the library
// does not survive an allocation it is refused either (it goes on with what
// it did not get). Gives the analysis's need (0 without a limit) and room.
JobMemory prepare_analysis(DMUMPS_STRUC_C& inst) {
  const MemoryRoom room = memory_room();
  if (!room.process_limit) return {0.0, room};
  setenv("SCOTCH_PTHREAD_NUMBER", "1", 1);
  const double need = ordering_megabytes(inst.n, inst.nnz);
  if (room.mb >= 0.0 && need > room.mb) {
    const int n = inst.n;
    const int64_t nz = inst.nnz;
    SPSKILL();
    say(" THE ANALYSIS OF THE SPARSE MATRIX OF " + std::to_string(n) + " EQUATIONS AND " +
        std::to_string(nz) + " TERMS NEEDS UP TO " + megabytes_text(need) +
        " MB FOR ITS ORDERING; " + memory_shortfall_text(need, room));
    stop_run(kStopFailure, "THE SPARSE ANALYSIS DOES NOT FIT IN THE AVAILABLE MEMORY");
  }
  return {need, room};
}

// After the analysis: the run stops when not even the solver's estimate (with
// the buffer of a BLAS thread, under a process limit) fits in the room the
// run has, since such a factorisation would run for minutes, or hours in swap,
// before it fails. Otherwise the solver gets the BLAS threads asked for whose
// buffers fit beside its full allowance (one at least), and the largest
// allowance up to the full one that fits beside them: asked for in one
// allocation, an allowance the system refuses stops a factorisation that its
// estimate lets fit. NEED is the estimate in MB without the allowance. Gives
// the most allowance the room holds, and the room beside the threads.
struct FactorisationSize {
  int most;
  MemoryRoom room;
};
FactorisationSize size_factorisation(DMUMPS_STRUC_C& inst, double need) {
  const MemoryRoom room = memory_room();
  const bool limited = room.process_limit;
  const int asked = blas_threads_asked();
  const int usable = std::min(asked, blas_cpus());
  const int threads = room.mb >= 0.0 && limited ? blas_threads_for(usable, need, room.mb) : usable;
  // The room left for the solver beside the buffers of the threads.
  const double left = room.mb - (limited ? blas_bytes_to_map(threads) / 1.0E6 : 0.0);
  if (room.mb >= 0.0 && need > left) {
    const int n = inst.n;
    const double blas = limited ? blas_bytes_to_map(threads) / 1.0E6 : 0.0;
    SPSKILL();
    say(" THE SPARSE FACTORISATION OF " + std::to_string(n) + " EQUATIONS NEEDS ABOUT " +
        megabytes_text(need) + " MB (THE SOLVER'S ESTIMATE" +
        (blas > 0.0 ? std::string(", AND ") + megabytes_text(blas) + " MB FOR ITS BLAS THREAD" +
                          (threads > 1 ? "S" : "")
                    : std::string()) +
        "); " + memory_shortfall_text(need + blas + solver_margin_mb(need), room));
    stop_run(kStopFailure, "THE SPARSE FACTORISATION DOES NOT FIT IN THE AVAILABLE MEMORY");
  }
  // Said once for every count the run falls to.
  static int said_threads = 0;
  if (threads < usable && threads != said_threads)
    say(" THE SPARSE FACTORISATION RUNS ON " + std::to_string(threads) + " BLAS THREAD" +
        (threads > 1 ? "S" : "") + ", NOT THE " + std::to_string(asked) + " ASKED FOR" +
        (usable < asked ? " (THE PROCESS MAY RUN ON " + std::to_string(usable) + " CPUS)"
                        : std::string()) +
        ": THE BUFFERS OF 136 MB OF THE OTHERS DO NOT FIT BESIDE ITS WORKING SPACE; " +
        memory_room_text(room));
  if (threads < usable) said_threads = threads;
  use_blas_threads(threads);
  const MemoryRoom beside{left, room.process_limit};
  if (room.mb < 0.0) return {kMostAllowance, room};
  const double margin = solver_margin_mb(need);
  const int allowance = std::max(0, allowance_that_fits(need, left - margin, kWorkspaceAllowance));
  if (allowance < kWorkspaceAllowance) {
    ICNTL(inst, 14) = allowance;
    // The room is told with what its BLAS buffers and the solver's margin
    // take of it, so that the allowance can be checked against the figures.
    const double blas = room.mb - left;
    say(" THE SPARSE SOLVER'S WORKING SPACE IS ITS ESTIMATE OF " + megabytes_text(need) +
        " MB WITH AN ALLOWANCE OF " + std::to_string(allowance) + " % (NOT " +
        std::to_string(kWorkspaceAllowance) + " %), THE MOST THAT FITS BESIDE " +
        (blas > 0.0 ? megabytes_text(blas) + " MB FOR ITS BLAS THREADS AND " : std::string()) +
        "A MARGIN OF " + megabytes_text(margin) + " MB: " + memory_room_text(room));
  }
  return {allowance_that_fits(need, left - margin, kMostAllowance), beside};
}

// INFO(1) of a factorisation whose working space its allowance made too
// small (pivots delayed by a badly conditioned matrix need more than the
// analysis estimated).
bool workspace_too_small(int info1) { return info1 == -8 || info1 == -9 || info1 == -14; }

// Factorises with the allowance set; a working space the system refuses is
// asked for again with a smaller allowance (down to none, what the estimate
// needs), and one too small for the pivots delayed with a larger one, up to
// MOST.
void factorise(DMUMPS_STRUC_C& inst, double need, int most) {
  for (int tries = 1;; ++tries) {
    inst.job = 2;
    fline(console(), {"Starting factorization..."});
    {
      PhaseScope timed(Phase::FACTOR);
      run_job(inst, "THE SPARSE FACTORISATION");
    }
    ++tally.factorisations;
    const int info1 = INFOG(inst, 1), allowance = ICNTL(inst, 14);
    if (tries == kFactorisationTries) return;
    if (info1 == -13 && allowance > 0) {
      ICNTL(inst, 14) = allowance_after_refusal(allowance);
      say(" THE SYSTEM REFUSED THE SPARSE SOLVER " +
          megabytes_text(sparse_size_megabytes(INFOG(inst, 2))) +
          " MB IN ONE ALLOCATION: FACTORISING AGAIN WITH AN ALLOWANCE OF " +
          std::to_string(ICNTL(inst, 14)) + " % ON ITS ESTIMATE OF " + megabytes_text(need) +
          " MB");
    } else if (workspace_too_small(info1) && allowance < most) {
      ICNTL(inst, 14) = allowance_after_delayed_pivots(allowance, most);
      expect_factorisation(need, ICNTL(inst, 14));
      say(" THE SPARSE FACTORISATION NEEDED MORE WORKING SPACE THAN ITS ESTIMATE AND AN ALLOWANCE "
          "OF " +
          std::to_string(allowance) + " %: FACTORISING AGAIN WITH " +
          std::to_string(ICNTL(inst, 14)) + " %");
    } else {
      return;
    }
  }
}

}  // namespace

void discard_triplet_file() { std::remove(kTripletFile); }

SparseTally sparse_tally() { return tally; }

std::string sparse_tally_line() {
  if (tally.analyses == 0) return {};
  const auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return " THE SPARSE SOLVER MADE " + count(tally.analyses, "ANALYSIS", "ANALYSES") + " AND " +
         count(tally.factorisations, "FACTORISATION", "FACTORISATIONS");
}

std::string long_factorisation_line(int neq, double operations, double megabytes) {
  if (!(operations >= kLongFactorisation)) return {};
  std::string line = fformat(
      "(' A LONG FACTORISATION STARTS: ',A,' EQUATIONS, ABOUT',1PE10.3,"
      "' OPERATIONS AND ',A,' MB (THE SOLVER''S ESTIMATES)')",
      {std::to_string(neq), operations, megabytes_text(megabytes)});
  line.pop_back();
  return line;
}

void SPSINIT(int N, int NZ) {
  fline(console(), {"Initializing solver..."});
  PhaseScope timed(Phase::INIT);
  keep_freed_memory_in_the_heap();
  expect_sparse_system(N, NZ, blas_bytes_to_map(1) / 1.0E6);
  // A system of another size sets the kept analysis aside, or ends it before
  // the arrays are taken, so that they can take the memory of its factors;
  // an instance set aside for its size takes its place.
  if (!kept.held || N != kept.pattern.equations() || NZ != kept.pattern.terms())
    take_shelved_instance(N, NZ);
  if (!instance_alive) start_instance();
  MUMPSID.n = N;
  MUMPSID.nz = NZ;
  MUMPSID.nnz = NZ;
  // After the file route's kill the assembler's memory serves as the entry
  // arrays; the memory route exports from a live assembler into arrays of
  // their own.
  entries_lent = sparse_store.lend(NZ, MUMPSID.irn, MUMPSID.jcn, MUMPSID.a);
  if (!entries_lent) {
    MUMPSID.irn = allocate<MUMPS_INT>(NZ);
    MUMPSID.jcn = allocate<MUMPS_INT>(NZ);
    MUMPSID.a = allocate<double>(NZ);
  }
  MUMPSID.rhs = allocate<double>(N);
}

void SPSREAD(int NZ) {
  PhaseScope timed(Phase::READ);
  const char* name = kTripletFile;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(name, "rb"), &std::fclose);
  if (!f) {
    end_unfactorised();
    fline(console(), {"CANNOT OPEN FILE ", name});
    stop_run(kStopFailure, kUnreadTriplets);
  }
  // Large blocks of whole 16-byte records; only the first NZ are read.
  constexpr int kRecord = 16;
  constexpr int kRecordsPerBlock = 65536;
  std::unique_ptr<unsigned char[]> block(new unsigned char[kRecord * kRecordsPerBlock]);
  for (int k = 0; k < NZ;) {
    const int want = std::min(kRecordsPerBlock, NZ - k);
    const size_t got = std::fread(block.get(), kRecord, want, f.get());
    for (size_t r = 0; r < got; ++r, ++k) {
      const unsigned char* p = block.get() + r * kRecord;
      std::memcpy(&MUMPSID.irn[k], p, 4);
      std::memcpy(&MUMPSID.jcn[k], p + 4, 4);
      std::memcpy(&MUMPSID.a[k], p + 8, 8);
    }
    if (static_cast<int>(got) < want) {
      end_unfactorised();
      fline(console(), {"TRIPLET FILE ", name, " ENDS AFTER", k, " OF", NZ, " RECORDS"});
      stop_run(kStopFailure, kUnreadTriplets);
    }
  }
  if (entries_lent) sparse_store.lent_filled(NZ);
}

void SPSFACT(DMUMPS_STRUC_C& INST, const EquationOwners* OWNERS) {
  owners_now = OWNERS;
  if (same_pattern(INST)) {
    // The working space was sized by the analysis and is held already.
    const MemoryRoom room = memory_room();
    ICNTL(INST, 14) = kept.allowance;
    const std::string notice = long_factorisation_line(INST.n, kept.operations, kept.need);
    if (!notice.empty()) console() << notice << std::endl;
    factorise(INST, kept.need, kept.most);
    if (INFOG(INST, 1) != 0)
      stop_failed(INST, true, {kept.need * (1.0 + ICNTL(INST, 14) / 100.0), room});
    kept.allowance = ICNTL(INST, 14);
    return;
  }
  if (kept.held) restart_instance(INST);
  silence(INST);
  try {
    apply_out_of_core(INST);
  } catch (const RunStop&) {
    end_unfactorised();  // the folder went since the run's start
    throw;
  }
  announce_out_of_core();
  ICNTL(INST, 14) = kWorkspaceAllowance;
  fline(console(), {"Starting analysis..."});
  const JobMemory analysis = prepare_analysis(INST);
  INST.job = 1;
  {
    PhaseScope timed(Phase::ANALYSIS);
    run_job(INST, "THE ANALYSIS OF THE SPARSE MATRIX");
  }
  ++tally.analyses;
  if (INFOG(INST, 1) < 0) stop_failed(INST, false, analysis);
  give_back_what_the_analysis_freed();
  // The estimate without the allowance, which the sizing may change.
  const double need = factorisation_megabytes(INST);
  expect_factorisation(need, 0);
  const FactorisationSize size = size_factorisation(INST, need);
  const std::string notice = long_factorisation_line(INST.n, RINFOG(INST, 1), need);
  if (!notice.empty()) console() << notice << std::endl;
  factorise(INST, need, size.most);
  // A warning of the factorisation stops the run as well: its factors are
  // not trusted.
  if (INFOG(INST, 1) != 0)
    stop_failed(INST, true, {need * (1.0 + ICNTL(INST, 14) / 100.0), size.room});
  keep_analysis(INST, need, size.most);
}

void SPSSOLVE(double* RHS) {
  PhaseScope timed(Phase::SOLVE);
  std::copy(RHS, RHS + MUMPSID.n, MUMPSID.rhs);
  MUMPSID.job = 3;
  run_job(MUMPSID, "THE SPARSE SOLUTION");
  if (INFOG(MUMPSID, 1) < 0) stop_failed(MUMPSID, false, {0.0, memory_room()});
  std::copy(MUMPSID.rhs, MUMPSID.rhs + MUMPSID.n, RHS);
}

void SPSKILL() {
  fline(console(), {"Killing solver..."});
  const int n = MUMPSID.n;
  {
    PhaseScope timed(Phase::END);
    if (!kept.held) end_instance();
    release_arrays();
    // Under a memory limit address space is what runs out first: the heap
    // gives back what the cycle freed at its top, which the next cycle's
    // assembler and BLAS buffers, mapped apart from the heap, could not use.
    if (process_memory_limited()) malloc_trim(0);
  }
  phase_times_report(n);
}

}  // namespace zirf
