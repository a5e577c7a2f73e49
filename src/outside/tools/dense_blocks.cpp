/*
 * Moves data between packed or element-wise storage and dense column-major arrays, and sizes dense
 * blocks by node kind. SKYUNPACK and ADDBLKG work only on the arrays passed to them, and ADDBLKG
 * validates its input before it adds anything. PARTRES leaves its counts in the shared NODKIND,
 * from which it derives the sizes of the blocks it reserves. IFCBOXLST is a final step: it lists
 * nodes and ends the run.
 */
#include "outside/tools/dense_blocks.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "tools/tool_checks.h"

namespace zirf {

NodeKinds NODKIND;

namespace {

constexpr int kBoxChannel = 82;

// RESERV of a dense block of a x b reals; a block too large for an int
// count is surely too large for the work array, and RESERV says so.
void reserve_block(int& L, int& LMAX, int64_t a, int64_t b, int LIMIT, int IUNIT) {
  // The product is formed in 64 bits and capped at 1073741823. A block of 50000 x 50000 has 2.5e9
  // items, which would not fit the int argument.
  const int64_t n = std::min<int64_t>(a * b, std::numeric_limits<int32_t>::max() / 2);
  RESERV(L, LMAX, static_cast<int>(n), 2, LIMIT, IUNIT);
}

}  // namespace

void SKYUNPACK(const double* S, const int32_t* P, double* B, int N, int NB, int J0, int NS0) {
  if (J0 + N - 1 > N)
    tool_refuse("SKYUNPACK", "rows " + std::to_string(J0) + " to " + std::to_string(J0 + N - 1) +
                                 " pass the " + std::to_string(N) + " rows of B");
  // P holds the end of column j at index j - 1; the 0 for j = 0 makes the first column start at
  // the beginning of S.
  auto end = [P](int j) { return j == 0 ? 0 : P[j - 1]; };
  const int e = std::max(NS0, 1);
  for (int j = J0; j <= J0 + N - 1; ++j) {
    // With P = 2, 5 column 2 has h = 3, and S[2], S[3], S[4] go to B(2, 1..3).
    const int h = end(j) - end(j - 1);
    auto b = [&](int m) -> double& { return B[static_cast<int64_t>(m - 1) * N + (j - 1)]; };
    for (int m = e; m <= h; ++m) b(m) = S[end(j - 1) + m - 1];
    for (int m = h + 1; m <= NB + NS0 - 1; ++m) b(m) = 0.0;
  }
}

void ADDBLKG(double* G, int LD, const double* E, int R, const int32_t* NEL, int NEN, int IEL,
             int K) {
  // Zero-based offset of the block in both directions, so K = -1 is the first block. For NEN = 8
  // and K = 2 it is 24, giving rows 25 to 32.
  const int64_t first = static_cast<int64_t>(NEN) * (K + 1);
  if (first < 0 || first + NEN > R)
    tool_refuse("ADDBLKG", "block " + std::to_string(K) + " of " + std::to_string(NEN) +
                               " rows passes the " + std::to_string(R) +
                               " rows of the element matrix");
  const int32_t* nodes = NEL + static_cast<int64_t>(IEL - 1) * (NEN + 1);
  // All nodes are tested before the first addition, because a stop halfway would leave G partly
  // assembled.
  for (int i = 0; i < NEN; ++i)
    if (nodes[i] < 1 || nodes[i] > LD)
      tool_refuse("ADDBLKG", "node " + std::to_string(nodes[i]) + " of element " +
                                 std::to_string(IEL) + " is outside the " + std::to_string(LD) +
                                 " rows of G");
  // Entries are added, not set, so elements sharing nodes accumulate and G must hold its starting
  // values on entry.
  for (int j = 1; j <= NEN; ++j)
    for (int i = 1; i <= NEN; ++i)
      G[static_cast<int64_t>(nodes[j - 1] - 1) * LD + (nodes[i - 1] - 1)] +=
          E[(first + j - 1) * R + (first + i - 1)];
}

void ADDBLK4(double* G, int LD, const double* E, int R, const int32_t* NEL, int NEN, int IEL) {
  ADDBLKG(G, LD, E, R, NEL, NEN, IEL, 2);
}

void PARTRES(const int32_t* ID, int NP, int (&LFLUID)[4], int& LMAX, int LIMIT, int IUNIT,
             int (&LREST)[6]) {
  // Clearing first keeps repeated calls from adding up. Nodes with a kind other than 0, 1 or 2
  // enter none of the counts.
  NODKIND = {};
  for (int n = 1; n <= NP; ++n) {
    const int kind = IDROW(ID, 11, n);
    if (kind == 0) ++NODKIND.NF;
    else if (kind == 1) ++NODKIND.NS;
    else if (kind == 2) ++NODKIND.NI;
  }
  const int64_t F = NODKIND.NF, S = NODKIND.NS, I = NODKIND.NI;
  const int64_t fluid[4][2] = {{F, F}, {F, I}, {F, I}, {F, S}};
  const int64_t rest[6][2] = {{I, I}, {I, I}, {I, S}, {I, S}, {S, S}, {S, S}};
  for (int k = 0; k < 4; ++k)
    reserve_block(LFLUID[k], LMAX, fluid[k][0], fluid[k][1], LIMIT, IUNIT);
  for (int k = 0; k < 6; ++k) reserve_block(LREST[k], LMAX, rest[k][0], rest[k][1], LIMIT, IUNIT);
}

void IFCBOXLST(int NP, const int32_t* ID, const double* CORD) {
  for (int n = 1; n <= NP; ++n) {
    const double x = XYZ(CORD, 1, n), y = XYZ(CORD, 2, n), z = XYZ(CORD, 3, n);
    // The limits are strict, so a node exactly on one is left out; Y has no lower limit.
    if (IDROW(ID, 11, n) == 2 && -260.0 < z && z < -180.0 && y < 125.0 && 0.0 < x && x < 200.0)
      fwrite(kBoxChannel, "(I5)", {n});
  }
  // The listing is flushed first because stop_run does not come back.
  chan(kBoxChannel).flush();
  stop_run(kStopNormal);
}

}  // namespace zirf
