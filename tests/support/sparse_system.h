#pragma once
// The system that a loop has assembled into the sparse assembler: solved with
// the sparse solver as the step driver does, or read back as a dense matrix.
#include <cstdint>
#include <vector>

#include "solvers/sparse_assembler/sparse_assembler.h"
#include "solvers/sparse_solver.h"

namespace zirf::testsupport {

// Factors and solves the assembled system of NEQ equations; RHS becomes the
// solution. The assembler's matrix is freed.
inline void solve_sparse(int NEQ, double* RHS) {
  int NZ = 0;
  sparse_count(NZ);
  SPSINIT(NEQ, NZ);
  sparse_export(NZ, MUMPSID.irn, MUMPSID.jcn, MUMPSID.a);
  sparse_kill();
  SPSFACT(MUMPSID);
  SPSSOLVE(RHS);
  SPSKILL();
}

// The assembled matrix as NEQ x NEQ values, column by column; the assembler's
// matrix is freed.
inline std::vector<double> sparse_dense(int NEQ) {
  int NZ = 0;
  sparse_count(NZ);
  std::vector<int32_t> I(NZ), J(NZ);
  std::vector<double> V(NZ);
  sparse_export(NZ, I.data(), J.data(), V.data());
  sparse_kill();
  std::vector<double> dense(static_cast<size_t>(NEQ) * NEQ, 0.0);
  for (int t = 0; t < NZ; ++t) dense[static_cast<size_t>(J[t] - 1) * NEQ + (I[t] - 1)] += V[t];
  return dense;
}

}  // namespace zirf::testsupport
