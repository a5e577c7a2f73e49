/*
 * Routes element matrices and vectors into the storage of the solver in use. The path is chosen
 * once, when an AssemblyTarget is built, and assemble_element then follows it for every element.
 * The target only borrows the caller's arrays, which must outlive the loop.
 */
#include "solvers/element_assembly.h"

#include "solvers/skyline_nonsym.h"
#include "solvers/skyline_sym.h"
#include "solvers/sparse_assembler/sparse_assembler.h"

namespace zirf {

void ADDRHS(double* RHS, const double* FE, const int32_t* LM, int ND) {
  for (int i = 0; i < ND; ++i)
    if (LM[i] > 0) RHS[LM[i] - 1] += FE[i];
}

void symmetric_part(double* K, int N) {
  for (int c = 0; c < N; ++c)
    for (int r = 0; r < c; ++r) {
      // Each off-diagonal pair is visited once and the diagonal is left alone; entries 2 and 4
      // both become 3.
      const double m = 0.5 * (K[c * N + r] + K[r * N + c]);
      K[c * N + r] = m;
      K[r * N + c] = m;
    }
}

AssemblyTarget begin_assembly(const AssemblySwitches& s, double* SKYA, double* SKYL, double* RHSX,
                              const int32_t* MAXA) {
  AssemblyPath path = AssemblyPath::SKYLINE;
  // The order sets the priority: ISPARS 1 assembles the matrix again even with IKEEPK 1 at ITER 3,
  // and a kept matrix comes before the symmetric skyline. At ITER 0 IKEEPK has no effect, so the
  // matrix to be kept gets formed.
  if (s.ISPARS == 1) path = AssemblyPath::SPARSE;
  else if (s.IKEEPK == 1 && s.ITER > 0) path = AssemblyPath::KEPT_MATRIX;
  else if (s.ISYMSK == 1) path = AssemblyPath::SYMMETRIC_SKYLINE;
  if (path == AssemblyPath::SPARSE) sparse_init(0);
  return AssemblyTarget{path, s.ISYMSK == 1, SKYA, SKYL, RHSX, MAXA};
}

AssemblyTarget begin_symmetric_assembly(int ISPARS, double* SKYA, double* RHSX,
                                        const int32_t* MAXA) {
  const bool sparse = ISPARS == 1;
  if (sparse) sparse_init(0);
  // The false flag keeps assemble_element from averaging K, and SKYL may be null because neither
  // of these two paths uses it.
  return AssemblyTarget{sparse ? AssemblyPath::SPARSE : AssemblyPath::SYMMETRIC_SKYLINE,
                        false,
                        SKYA,
                        nullptr,
                        RHSX,
                        MAXA};
}

void assemble_element(const AssemblyTarget& T, double* K, const double* F, const int32_t* LM, int N,
                      double* work) {
  // Comes before the switch so that a kernel's after() sees the symmetric K on every path, even
  // where only the vector is added.
  if (T.symmetric) symmetric_part(K, N);
  switch (T.path) {
    case AssemblyPath::SPARSE:
      sparse_add(N, LM, K);
      ADDRHS(T.RHSX, F, LM, N);
      break;
    case AssemblyPath::KEPT_MATRIX:
      ADDRHS(T.RHSX, F, LM, N);
      break;
    case AssemblyPath::SYMMETRIC_SKYLINE:
      PACKUT(K, work, N);
      ADDSKY(T.SKYA, T.MAXA, T.RHSX, work, F, LM, N, 1);
      break;
    case AssemblyPath::SKYLINE:
      ADDSTF(T.SKYA, T.RHSX, T.SKYL, K, F, T.MAXA, LM, N, 1);
      break;
  }
}

}  // namespace zirf
