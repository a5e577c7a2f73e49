/*
 * Carries linear systems across to external programs as files and brings results back. The
 * elemental writers share one list order, built by location_list: the structure goes to one
 * channel, while values and right-hand sides are appended to another, so the caller's order of
 * calls fixes the order of the records there. EXTSOLVE expects those records to be written
 * already, flushes them, waits for the program and reads its answer. SKY2TRIP and RESIDCHK stand
 * apart from that path and work on raw triplet files. Failures end the run through handoff_stop.
 */
#include "outside/solvers/solver_handoff.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/array_files.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "outside/common/array_records.h"

extern char** environ;

namespace zirf {

namespace {

constexpr int64_t kValueBuffer = int64_t{1} << 26;
constexpr double kTripletDropped = 1.0E-20;

[[noreturn]] void handoff_stop(const char* routine, const std::string& what) {
  fline(console(), {routine, ": ", what});
  stop_run(kStopFailure);
}

// The location list of element IEL.
void location_list(const int32_t* NEL, const int32_t* ID, int IEL, int NN, int NKIND,
                   std::vector<int32_t>& list) {
  // Entries start at 0 and stay 0 where the node word is not positive, so callers treat 0 as "no
  // equation". With NN = 8, kind 2 of the node in position 3 lands at index 8 + 3 - 1 = 10.
  list.assign(static_cast<size_t>(NN) * NKIND, 0);
  const int32_t* row = NEL + static_cast<int64_t>(IEL - 1) * (NN + 1);
  for (int k = 1; k <= NKIND; ++k)
    for (int i = 1; i <= NN; ++i)
      if (row[i - 1] > 0)
        list[(k - 1) * NN + i - 1] = ID[static_cast<int64_t>(row[i - 1] - 1) * 11 + k - 1];
}

void check_kinds(const char* routine, int NKIND) {
  if (NKIND < 0 || NKIND > 11)
    handoff_stop(routine, std::to_string(NKIND) + " DOF kinds: a node has 11");
}

void integer_record(int channel, int32_t v, const char* routine) {
  std::vector<unsigned char> r;
  pack_le(r, v);
  write_record(channel, r, routine);
}

// Only the upper bound is tested, which is enough for the sums of non-negative counts passed here.
int32_t fits_int(const char* routine, const char* what, int64_t v) {
  if (v > std::numeric_limits<int32_t>::max())
    handoff_stop(routine,
                 std::string(what) + " " + std::to_string(v) + " does not fit a 4-byte integer");
  return static_cast<int32_t>(v);
}

// Reads exactly N bytes of FILE into BUF; false when the file is missing or shorter.
bool read_bytes(const char* file, std::vector<unsigned char>& buf, int64_t n) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  buf.resize(n);
  in.read(reinterpret_cast<char*>(buf.data()), n);
  // A file longer than n bytes passes; only the first n are looked at.
  return in.gcount() == n;
}

}  // namespace

void ELTWRSTR(const int32_t* NEL, const int32_t* ID, int N, int NELT, int NN, int NKIND) {
  if (SOLPTR.ISPARS == 0) return;
  check_kinds("ELTWRSTR", NKIND);
  const int u = SOLPTR.ISPUN1;
  // The totals precede the lists in the file, so a first pass counts each element and a second one
  // writes. The counts are kept because the position records need them too.
  std::vector<int32_t> list, count(std::max(NELT, 0));
  int64_t nvar = 0, nval = 0;
  for (int e = 1; e <= NELT; ++e) {
    location_list(NEL, ID, e, NN, NKIND, list);
    count[e - 1] = static_cast<int32_t>(
        std::count_if(list.begin(), list.end(), [](int32_t q) { return q != 0; }));
    nvar += count[e - 1];
    // Widening before the multiplication keeps the square in 64 bits; an element with 24 equations
    // adds 576.
    nval += int64_t{count[e - 1]} * count[e - 1];
  }
  // Both totals are checked before the channel is reopened, so an oversized system leaves the
  // earlier file as it was.
  const int32_t NVAR = fits_int("ELTWRSTR", "NVAR", nvar),
                NVAL = fits_int("ELTWRSTR", "NVAL", nval);
  close_chan(u);
  if (!open_output(u, "fort." + std::to_string(u)))
    handoff_stop("ELTWRSTR", "cannot open fort." + std::to_string(u));
  for (int32_t v : {N, NELT, NVAR, NVAL}) integer_record(u, v, "ELTWRSTR");
  // Positions are 1-based starts into the joined lists. Counts of 24 and 20 give 1 and 25, and the
  // closing NVAR + 1 = 45 lets a reader get every length as the difference of two neighbours.
  int32_t position = 1;
  for (int e = 1; e <= NELT; ++e) {
    integer_record(u, position, "ELTWRSTR");
    position += count[e - 1];
  }
  integer_record(u, NVAR + 1, "ELTWRSTR");
  for (int e = 1; e <= NELT; ++e) {
    location_list(NEL, ID, e, NN, NKIND, list);
    for (int32_t q : list)
      if (q != 0) integer_record(u, q, "ELTWRSTR");
  }
  chan(u).flush();
}

void ELTWRVAL(const double* SKE, const int32_t* NEL, const int32_t* ID, int LDS, int IEL, int NN,
              int NKIND) {
  if (SOLPTR.ISPARS == 0) return;
  check_kinds("ELTWRVAL", NKIND);
  std::vector<int32_t> list;
  location_list(NEL, ID, IEL, NN, NKIND, list);
  const int n = static_cast<int>(list.size());
  std::vector<unsigned char> record;
  int64_t held = 0;
  // l is the column and m the row, with m running fastest. Rows and columns follow the list order
  // ELTWRSTR writes, so both routines need the same NEL, ID, NN and NKIND for values and structure
  // to match.
  for (int l = 1; l <= n; ++l)
    for (int m = 1; m <= n; ++m) {
      if (list[m - 1] == 0 || list[l - 1] == 0) continue;
      // Testing before the append means a full buffer is written only when another value follows,
      // so an exact multiple of 2^26 leaves no empty record behind. An element without equations
      // still reaches the final write with an empty record.
      if (held == kValueBuffer) {
        write_record(SOLPTR.ISPUN2, record, "ELTWRVAL");
        record.clear();
        held = 0;
      }
      pack_le(record, SKE[static_cast<int64_t>(l - 1) * LDS + (m - 1)]);
      ++held;
    }
  write_record(SOLPTR.ISPUN2, record, "ELTWRVAL");
}

void ELTWRRHS(const double* V, int N) {
  if (SOLPTR.ISPARS == 0) return;
  std::vector<unsigned char> record;
  record.reserve(8 * static_cast<size_t>(std::max(N, 0)));
  for (int i = 0; i < N; ++i) pack_le(record, V[i]);
  write_record(SOLPTR.ISPUN2, record, "ELTWRRHS");
}

void EXTSOLVE(double* X, int N) {
  {
    // The inner block closes the stream before the program is started.
    std::ifstream params("params.txt");
    if (!params) handoff_stop("EXTSOLVE", "cannot open \"params.txt\"");
    std::string line;
    for (int i = 1; i <= 3; ++i)
      if (!std::getline(params, line))
        handoff_stop("EXTSOLVE", "\"params.txt\" ends before line " + std::to_string(i));
  }
  // Records still held in this process's buffers would be invisible to the child, so every channel
  // is flushed before the spawn.
  flush_all_channels();
  console().flush();
  char program[] = "ZirF_Elemental";
  char* argv[] = {program, nullptr};
  pid_t pid;
  // posix_spawnp returns the error number itself, which is why err and not errno goes to strerror.
  const int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (err != 0)
    handoff_stop("EXTSOLVE", std::string("cannot run ZirF_Elemental: ") + std::strerror(err));
  int status = 0;
  // A signal can interrupt the wait while the child still runs; EINTR therefore waits again, and
  // other errors stop the run.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR)
      handoff_stop("EXTSOLVE", std::string("lost ZirF_Elemental: ") + std::strerror(errno));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    handoff_stop("EXTSOLVE",
                 WIFEXITED(status)
                     ? "ZirF_Elemental ended with status " + std::to_string(WEXITSTATUS(status))
                     : std::string("ZirF_Elemental was ended by a signal"));
  std::vector<unsigned char> bytes;
  // The whole solution is read into a separate buffer first, so a short file cannot leave X half
  // filled.
  if (!read_bytes("RESENJE.OUT", bytes, 8 * int64_t{std::max(N, 0)}))
    handoff_stop("EXTSOLVE",
                 "\"RESENJE.OUT\" is missing or holds fewer than " + std::to_string(N) + " values");
  for (int i = 0; i < N; ++i) X[i] = unpack_le_double(bytes.data() + 8 * i);
}

void SKY2TRIP(const double* AUPP, const double* ALOW, const int32_t* MAXA, int N,
              const double* RHS) {
  // MAXA(j) is the 1-based place of diagonal j, and column j begins just after diagonal j - 1.
  // With MAXA = 1, 3, 5, column 3 fills places 4 and 5, so its first row is 3 - (5 - 4) = 2.
  auto first_row = [MAXA](int j) { return j - (MAXA[j - 1] - (j == 1 ? 1 : MAXA[j - 2] + 1)); };
  auto kept = [](double v) { return std::fabs(v) > kTripletDropped; };
  if (N < 0) handoff_stop("SKY2TRIP", std::to_string(N) + " equations");
  // Kept upper terms grouped by row (columns ascending) in one pass over the profile.
  std::vector<int64_t> start(static_cast<size_t>(N) + 2, 0);
  // Term (1, 1) is written whatever its size, so it is counted here and skipped in the loops
  // below.
  int64_t nnz = N >= 1 ? 1 : 0;
  for (int j = 1; j <= N; ++j)
    for (int i = first_row(j); i <= j; ++i) {
      const int a = MAXA[j - 1] - (j - i);
      if (i == 1 && j == 1) continue;
      if (kept(AUPP[a - 1])) {
        ++nnz;
        // Row i is counted one slot higher so that the running sum turns counts into offsets. Rows
        // with 2, 1 and 1 upper terms give start(1..4) = 0, 2, 3, 4, and the last entry is the
        // total.
        ++start[i + 1];
      }
      // ALOW holds term (j, i) at the place where AUPP holds (i, j). The diagonal is taken from
      // AUPP alone, hence i < j.
      if (i < j && kept(ALOW[a - 1])) ++nnz;
    }
  for (int i = 1; i <= N + 1; ++i) start[i] += start[i - 1];
  std::vector<int32_t> upper_col(start[N + 1]);
  {
    // The fill advances a copy, since start is needed again when the rows are written. Taking j in
    // ascending order leaves each row's columns sorted.
    std::vector<int64_t> next(start);
    for (int j = 1; j <= N; ++j)
      for (int i = first_row(j); i <= j; ++i)
        if (!(i == 1 && j == 1) && kept(AUPP[MAXA[j - 1] - (j - i) - 1])) upper_col[next[i]++] = j;
  }
  // The count is clamped before the cast, so a difference from nnz shows overflow; this happens
  // before the old output file is truncated.
  const int32_t NNZ =
      static_cast<int32_t>(std::min<int64_t>(nnz, std::numeric_limits<int32_t>::max()));
  if (nnz != NNZ)
    handoff_stop("SKY2TRIP", std::to_string(nnz) + " terms do not fit a 4-byte count");

  std::ofstream out("ZIRF_MUMPS.OUT", std::ios::binary | std::ios::trunc);
  if (!out) handoff_stop("SKY2TRIP", "cannot open \"ZIRF_MUMPS.OUT\"");
  std::vector<unsigned char> buf;
  auto term = [&](int i, int j, double v) {
    pack_le(buf, i);
    pack_le(buf, j);
    pack_le(buf, v);
  };
  pack_le(buf, N);
  pack_le(buf, NNZ);
  // Each row goes out as lower terms, then diagonal and upper terms, which keeps the columns
  // ascending. The filter must match the counting pass, or NNZ in the header would be wrong.
  for (int i = 1; i <= N; ++i) {
    if (i == 1) term(1, 1, AUPP[0]);
    // Row i below the diagonal: the lower terms stored in column i's profile.
    for (int k = first_row(i); k < i; ++k) {
      const double v = ALOW[MAXA[i - 1] - (i - k) - 1];
      if (kept(v)) term(i, k, v);
    }
    for (int64_t p = start[i]; p < start[i + 1]; ++p) {
      const int j = upper_col[p];
      term(i, j, AUPP[MAXA[j - 1] - (j - i) - 1]);
    }
    // Writing out after a row that takes the buffer past 1 MiB bounds the memory used; the
    // remainder goes out with RHS.
    if (buf.size() > (1u << 20)) {
      out.write(reinterpret_cast<const char*>(buf.data()),
                static_cast<std::streamsize>(buf.size()));
      buf.clear();
    }
  }
  for (int i = 0; i < N; ++i) pack_le(buf, RHS[i]);
  out.write(reinterpret_cast<const char*>(buf.data()), static_cast<std::streamsize>(buf.size()));
  // A failed write leaves the stream in an error state, so this one test also covers the earlier
  // writes.
  if (!out.flush()) handoff_stop("SKY2TRIP", "could not write \"ZIRF_MUMPS.OUT\"");
}

void RESIDCHK(const double* X, int& N, double* B, int NMAX) {
  std::ifstream in("FULLMATR.BIN", std::ios::binary);
  if (!in) handoff_stop("RESIDCHK", "cannot open \"FULLMATR.BIN\"");
  unsigned char head[8];
  if (!in.read(reinterpret_cast<char*>(head), 8))
    handoff_stop("RESIDCHK", "\"FULLMATR.BIN\" has no header");
  const int32_t n = unpack_le_int(head), nnz = unpack_le_int(head + 4);
  if (n < 0 || n > NMAX)
    handoff_stop("RESIDCHK", "\"FULLMATR.BIN\" holds " + std::to_string(n) +
                                 " equations; the arrays hold " + std::to_string(NMAX));
  if (nnz < 0) handoff_stop("RESIDCHK", "\"FULLMATR.BIN\" holds " + std::to_string(nnz) + " terms");
  std::vector<unsigned char> records;
  // The file is read again from its start, so the 8 header bytes are included. A term takes 4 + 4
  // + 8 = 16 bytes; 3 terms need 56.
  if (!read_bytes("FULLMATR.BIN", records, 8 + 16 * int64_t{nnz}))
    handoff_stop("RESIDCHK",
                 "\"FULLMATR.BIN\" is shorter than its " + std::to_string(nnz) + " terms");
  // All indices are checked in a pass of their own, because the update below changes B as it goes.
  for (int64_t t = 0; t < nnz; ++t) {
    const unsigned char* r = records.data() + 8 + 16 * t;
    const int32_t i = unpack_le_int(r), j = unpack_le_int(r + 4);
    if (i < 1 || i > n || j < 1 || j > n)
      handoff_stop("RESIDCHK", "term " + std::to_string(t + 1) + " of \"FULLMATR.BIN\" is (" +
                                   std::to_string(i) + ", " + std::to_string(j) + ") outside " +
                                   std::to_string(n) + " equations");
  }
  if (!open_output(78, "comparison.txt"))
    handoff_stop("RESIDCHK", "cannot open \"comparison.txt\"");
  N = n;
  // Negating B first lets each term simply be added, which ends at A X - B. Repeated (i, j) terms
  // sum.
  for (int i = 0; i < N; ++i) B[i] = -B[i];
  for (int64_t t = 0; t < nnz; ++t) {
    const unsigned char* r = records.data() + 8 + 16 * t;
    const int32_t i = unpack_le_int(r), j = unpack_le_int(r + 4);
    B[i - 1] = unpack_le_double(r + 8) * X[j - 1] + B[i - 1];
  }
  for (int i = 1; i <= N; ++i) fwrite(78, "(I5,1PD20.12)", {i, B[i - 1]});
  close_chan(78);
}

}  // namespace zirf
