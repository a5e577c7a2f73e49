#include "solvers/sparse_solver.h"

#include <cblas.h>
#include <malloc.h>
#include <mpi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/memory_limits.h"
#include "common/run_stop.h"
#include "solvers/sparse_assembler/phase_times.h"
#include "solvers/sparse_assembler/sparse_store.h"

namespace zirf {

DMUMPS_STRUC_C MUMPSID;

namespace {

// The C interface's value for "use the world communicator" (the Fortran
// handle of MPI_COMM_WORLD, which the sequential build accepts).
constexpr int USE_COMM_WORLD = -987654;

// MUMPS numbers its control and status words from 1 in its documentation.
int& ICNTL(DMUMPS_STRUC_C& id, int k) { return id.icntl[k - 1]; }
int ICNTL(const DMUMPS_STRUC_C& id, int k) { return id.icntl[k - 1]; }
int INFO(const DMUMPS_STRUC_C& id, int k) { return id.info[k - 1]; }
int INFOG(const DMUMPS_STRUC_C& id, int k) { return id.infog[k - 1]; }
double RINFOG(const DMUMPS_STRUC_C& id, int k) { return id.rinfog[k - 1]; }

constexpr const char* kUnreadTriplets = "THE TRIPLET FILE COULD NOT BE READ";

// Percent added to the estimated working space of the factorisation.
constexpr int kWorkspaceAllowance = 250;

// Factorisations of more operations than this take about 4 s or more on one
// core (the solver's dense kernels reach about 25 GFLOP/s), long enough to
// announce.
constexpr double kLongFactorisation = 1.0E11;

// The entry arrays are the sparse assembler's, lent while it holds no terms.
bool entries_lent = false;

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

template <class T>
T* allocate(int n) {
  // One item at least, so that an empty system still gets a valid pointer.
  void* p = std::malloc(sizeof(T) * static_cast<size_t>(std::max(n, 1)));
  if (p == nullptr) {
    fline(console(), {"NO MEMORY FOR THE SPARSE SOLVER"});
    stop_run(kStopFailure, "NO MEMORY FOR THE SPARSE SOLVER'S ARRAYS");
  }
  return static_cast<T*>(p);
}

// The solver takes its work arrays anew in every cycle and frees them at its
// end: hundreds of megabytes for a large system. Memory that goes back to the
// system comes back as fresh pages, which the kernel clears and maps one at a
// time as they are first touched; kept in the heap, it serves the next cycle
// as it is. So no allocation gets pages of its own, and freed memory stays.
void keep_freed_memory_in_the_heap() {
  static const bool once = (mallopt(M_MMAP_MAX, 0), mallopt(M_TRIM_THRESHOLD, -1), true);
  (void)once;
}

bool set_in_environment(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// OpenBLAS takes its thread count from these when it starts.
bool user_sets_blas_threads() {
  return set_in_environment("OPENBLAS_NUM_THREADS") || set_in_environment("OMP_NUM_THREADS");
}

// No messages, warnings, statistics or other output from the solver.
void silence(DMUMPS_STRUC_C& inst) {
  ICNTL(inst, 1) = -1;
  ICNTL(inst, 2) = -1;
  ICNTL(inst, 3) = -1;
  ICNTL(inst, 4) = 0;
}

// Ends an instance that has not been factorised, for a stop of the run.
void end_unfactorised() {
  silence(MUMPSID);
  SPSKILL();
}

// The memory the factorisation will use, in MB, as the analysis estimated it.
// The analysis's in-core figure holds the allowance on top, which the solver
// reserves but touches only as far as the factors need it.
double factorisation_megabytes(const DMUMPS_STRUC_C& inst) {
  return INFOG(inst, 16) * 100.0 / (100.0 + ICNTL(inst, 14));
}

// A factorisation that cannot fit would run for minutes, or hours in swap,
// before it fails: the run stops after the analysis instead.
void stop_unless_factorisation_fits(const DMUMPS_STRUC_C& inst) {
  const double need = factorisation_megabytes(inst);
  const double have = available_memory_mb();
  if (have < 0.0 || need <= have) return;
  const int n = inst.n;
  SPSKILL();
  console() << " THE SPARSE FACTORISATION OF " << n << " EQUATIONS NEEDS ABOUT "
            << megabytes_text(need) << " MB (THE SOLVER'S ESTIMATE); THIS MACHINE HAS "
            << megabytes_text(have) << " MB AVAILABLE" << std::endl;
  stop_run(kStopFailure, "THE SPARSE FACTORISATION DOES NOT FIT IN THE AVAILABLE MEMORY");
}

// A job whose status fails the test ends the instance and the run. The
// status words are kept first: ending the instance overwrites them.
void stop_on_status(const DMUMPS_STRUC_C& inst, bool failed) {
  if (!failed) return;
  const int info1 = INFO(inst, 1), info2 = INFO(inst, 2);
  SPSKILL();
  fline(console(), {"ERROR IN SOLVER EXECUTION - STOPPING CALCULATION"});
  const std::string memory = sparse_memory_line(info1, info2);
  if (!memory.empty()) console() << memory << std::endl;
  if (info1 == -10)
    fline(console(), {"THE MATRIX IS SINGULAR: A COMBINATION OF UNKNOWNS THAT NO EQUATION FIXES"});
  stop_run(kStopFailure, "THE SPARSE SOLVER FAILED");
}

}  // namespace

void discard_triplet_file() { std::remove(kTripletFile); }

double mem_available_mb(const std::string& meminfo) {
  std::istringstream in(meminfo);
  std::string key, unit;
  double value = 0.0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    if (!(words >> key) || key != "MemAvailable:") continue;
    if (!(words >> value >> unit) || unit != "kB" || value < 0.0) return -1.0;
    return value * 1024.0 / 1.0E6;
  }
  return -1.0;
}

double available_memory_mb() {
  if (const char* fake = std::getenv("ZIRF_TEST_MEMAVAILABLE_MB"); fake != nullptr && *fake != '\0')
    return std::strtod(fake, nullptr);
  std::ifstream in("/proc/meminfo");
  if (!in) return -1.0;
  std::ostringstream text;
  text << in.rdbuf();
  const double system = mem_available_mb(text.str());
  if (system < 0.0) return -1.0;
  // What the heap keeps free after the earlier solves serves this one too.
  return system + static_cast<double>(mallinfo2().fordblks) / 1.0E6;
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

std::string sparse_memory_line(int info1, int info2) {
  if (info1 != -9 && info1 != -13) return {};
  // A negative count is in millions of entries; the entries are 8-byte reals
  // for the factors' work array and at most that for any other.
  const double entries = info2 < 0 ? -1.0E6 * info2 : static_cast<double>(info2);
  const double megabytes = entries * 8.0 / 1.0E6;
  std::string line = fformat(
      "(' THE SPARSE SOLVER RAN OUT OF MEMORY: IT ASKED FOR',1PE10.3,"
      "' ENTRIES (ABOUT',0PF12.1,' MB)',A)",
      {entries, megabytes,
       std::string(info1 == -9 ? " MORE FOR ITS FACTORS" : " IN ONE ALLOCATION")});
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

void SPSINIT(int N, int NZ) {
  fline(console(), {"Initializing solver..."});
  PhaseScope timed(Phase::INIT);
  // One BLAS thread unless the user asks for more: on a busy machine worker
  // threads only spin beside the program (three times slower).
  if (!user_sets_blas_threads()) openblas_set_num_threads(1);
  keep_freed_memory_in_the_heap();
  MPI_Init(nullptr, nullptr);
  MUMPSID = DMUMPS_STRUC_C{};
  MUMPSID.comm_fortran = USE_COMM_WORLD;
  MUMPSID.job = -1;
  MUMPSID.sym = 0;
  MUMPSID.par = 1;
  dmumps_c(&MUMPSID);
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

void SPSFACT(DMUMPS_STRUC_C& INST) {
  silence(INST);
  ICNTL(INST, 14) = kWorkspaceAllowance;
  fline(console(), {"Starting analysis..."});
  INST.job = 1;
  {
    PhaseScope timed(Phase::ANALYSIS);
    dmumps_c(&INST);
  }
  stop_on_status(INST, INFO(INST, 1) < 0);
  stop_unless_factorisation_fits(INST);
  const std::string notice =
      long_factorisation_line(INST.n, RINFOG(INST, 1), factorisation_megabytes(INST));
  if (!notice.empty()) console() << notice << std::endl;
  INST.job = 2;
  fline(console(), {"Starting factorization..."});
  {
    PhaseScope timed(Phase::FACTOR);
    dmumps_c(&INST);
  }
  // A warning of the factorisation stops the run as well: its factors are
  // not trusted.
  stop_on_status(INST, INFO(INST, 1) != 0);
}

void SPSSOLVE(double* RHS) {
  PhaseScope timed(Phase::SOLVE);
  std::copy(RHS, RHS + MUMPSID.n, MUMPSID.rhs);
  MUMPSID.job = 3;
  dmumps_c(&MUMPSID);
  stop_on_status(MUMPSID, INFO(MUMPSID, 1) < 0);
  std::copy(MUMPSID.rhs, MUMPSID.rhs + MUMPSID.n, RHS);
}

void SPSKILL() {
  fline(console(), {"Killing solver..."});
  const int n = MUMPSID.n;
  {
    PhaseScope timed(Phase::END);
    MUMPSID.job = -2;
    dmumps_c(&MUMPSID);
    release_arrays();
    MPI_Finalize();
  }
  phase_times_report(n);
}

}  // namespace zirf
