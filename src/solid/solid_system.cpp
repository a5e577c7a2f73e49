/*
 * Places, loads and solves symmetric systems with three unknowns per node, with ISPARS choosing
 * between skyline and sparse storage. reserve_symmetric_system takes the room, element loops fill
 * it, and SOLSOLVE adds the interface load, solves and moves the nodes. symmetric_system_top goes
 * through the same placing routine without reserving, so its result follows the same order and
 * sizes.
 */
#include "solid/solid_system.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/node_rows.h"
#include "common/work_array.h"
#include "solid/solid_kernels.h"
#include "solvers/skyline_sym.h"
#include "solvers/sparse_assembler/sparse_assembler.h"
#include "solvers/sparse_solver.h"

namespace zirf {

namespace {

// The skyline terms (none with the sparse solver) and the right-hand side,
// each placed by TAKE(n) for n reals; the skyline's place is 0 without one.
template <class Take>
std::pair<int64_t, int64_t> place_system(int NWK, int NEQ, int ISPARS, Take take) {
  const int64_t SK = ISPARS != 1 ? take(NWK) : 0;
  return {SK, take(NEQ)};
}

}  // namespace

SymmetricSystem reserve_symmetric_system(int& TOP, int NTOT, int IUNIT, int32_t* MAXA, int32_t* MHT,
                                         const int32_t* LEQ, const int32_t* NEL, int NET, int NDIM,
                                         int NEQ, int ISPARS) {
  SymmetricSystem s{nullptr, nullptr, 0};
  if (ISPARS != 1) SOLSKYH(MAXA, MHT, LEQ, NEL, NET, NDIM, NEQ, s.NWK, 3);
  const auto [SK, RHS] = place_system(s.NWK, NEQ, ISPARS, [&](int64_t n) {
    int L = 0;
    RESERV(L, TOP, n, 2, NTOT, IUNIT);
    return int64_t{L};
  });
  if (ISPARS != 1) s.SK = A.reals(SK);
  s.RHS = A.reals(RHS);
  return s;
}

int64_t symmetric_system_top(int64_t TOP, const int32_t* LEQ, const int32_t* NEL, int NET, int NDIM,
                             int NEQ, int ISPARS, int& NWK) {
  NWK = 0;
  if (ISPARS != 1) {
    // SOLSKYH writes two entries of each array even with NEQ 0.
    std::vector<int32_t> MAXA(std::max(NEQ + 1, 2)), MHT(MAXA.size());
    SOLSKYH(MAXA.data(), MHT.data(), LEQ, NEL, NET, NDIM, NEQ, NWK, 3);
  }
  // The places are thrown away; only the raised TOP counts.
  place_system(NWK, NEQ, ISPARS, [&](int64_t n) {
    TOP = top_after(TOP, n, 2);
    return int64_t{0};
  });
  return TOP;
}

void solve_symmetric_system(double* SK, const int32_t* MAXA, double* RHS, int NEQ, int NWK,
                            int ISPARS) {
  if (ISPARS == 1) {
    int NZ = 0;
    sparse_count(NZ);
    if (NEQ < 1) {
      sparse_kill();
      return;
    }
    SPSINIT(NEQ, NZ);
    // The export fills arrays of the solver instance, so SPSINIT comes first, and the assembler
    // can be emptied only after its terms are out.
    sparse_export(NZ, MUMPSID.irn, MUMPSID.jcn, MUMPSID.a);
    sparse_kill();
    SPSFACT(MUMPSID);
    SPSSOLVE(RHS);
    SPSKILL();
    return;
  }
  if (NEQ < 1) return;
  // The first call factorises SK, the second uses the factors to turn RHS into the solution.
  SKYLDL(SK, RHS, MAXA, NEQ, NWK, 1);
  SKYLDL(SK, RHS, MAXA, NEQ, NWK, 2);
}

void SOLSOLVE(const int32_t* ID2, const int32_t* IDSW, double* X, const int32_t* MAXA, double* SK,
              double* RHS, int NP, int NEQS, int NWK, const double* NDVEC, int NETIP, int ISPARS) {
  for (int I = 1; I <= NP; ++I) {
    if (IDROW(ID2, 11, I) != 2) continue;
    // A force array of fewer than three components per node loads only those.
    for (int k = 0; k < 3 && k < NETIP; ++k) {
      // Equation numbers start at 1 and 0 marks a fixed component, so equation 4 loads RHS[3].
      const int eq = IDSW[3 * int64_t{I - 1} + k];
      if (eq != 0) RHS[eq - 1] += kInterfaceLoadFactor * NDVEC[int64_t{NETIP} * (I - 1) + k];
    }
  }
  solve_symmetric_system(SK, MAXA, RHS, NEQS, NWK, ISPARS);
  // RHS is now the solution, and X must already hold the position it is added to.
  for (int64_t w = 0; w < 3 * int64_t{NP}; ++w)
    if (IDSW[w] != 0) X[w] += RHS[IDSW[w] - 1];
}

}  // namespace zirf
