#pragma once
// The shape every element loop shares: rows 1..NET in order, each row formed
// as none, one or several pieces by the family's kernel, every piece ended by
// one assemble_element call into the target of the call. A loop is then its
// checks and settings, a kernel, and whatever it does with the assembled
// system afterwards.
//
// A kernel supplies
//   int pieces(int e)                   gathers row e and says how many systems
//                                       it forms: 0 (a row that takes no
//                                       equations), 1, or more (a row cut into
//                                       several elements)
//   ElementSystem form(int e, int p)    forms piece p (from 0) of row e
//   double* packed                      assembly_work_size(largest N) reals
// and may supply
//   void after(int e, const ElementSystem&, const AssemblyTarget&)
//                                       reads the piece as assembled (on the
//                                       symmetric path K is then its symmetric
//                                       part)
//   void end_row(int e)                 after the pieces of every row, also of
//                                       a row of no piece
#include <cstdint>

#include "common/loop_args.h"
#include "solvers/element_assembly.h"

namespace zirf {

// One element's system as the kernel leaves it: the N x N column-major matrix
// K (symmetrised in place on a symmetric target), the vector F and the
// equations LM.
struct ElementSystem {
  double* K;
  const double* F;
  const int32_t* LM;
  int N;
};

template <class Kernel>
void element_loop(const AssemblyTarget& T, int NET, Kernel& k) {
  for (int e = 1; e <= NET; ++e) {
    const int n = k.pieces(e);
    for (int p = 0; p < n; ++p) {
      const ElementSystem s = k.form(e, p);
      assemble_element(T, s.K, s.F, s.LM, s.N, k.packed);
      if constexpr (requires { k.after(e, s, T); }) k.after(e, s, T);
    }
    if constexpr (requires { k.end_row(e); }) k.end_row(e);
  }
}

// The same into the target of the switches S over the arrays of A (begun here,
// so once per call).
template <class Kernel>
void element_loop(const AssemblySwitches& S, const LoopArrays& A, int NET, Kernel& k) {
  element_loop(begin_assembly(S, A.SKYA, A.SKYL, A.RHSX, A.MAXA), NET, k);
}

}  // namespace zirf
