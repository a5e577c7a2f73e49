/*
 * Forms one linear tetrahedron at a time for loops that share a TetElemCall. Building the call
 * settles the settings, starts the assembly and allocates the work area; each TETELEM then
 * gathers, integrates and builds its system in that area.
 */
#include "fluid_tet/tetelem.h"

#include "common/records.h"

namespace zirf {

struct TetElemWork : TetSegrElement {};

TetElemCall::TetElemCall(const LOOPARGSTET& A, int METOD)
    : LA(A),
      S(tet_segregated_settings(A, METOD, TetSegrForm::SPLIT_ROW)),
      target(begin_assembly({SOLPTR.ISPARS, A.IKEEPK, A.ISYMSK, A.ITER}, A.SKYA, A.SKYL, A.RHSX,
                            A.MAXA)),
      fixed(A.GNODE, A.NZAD, A.ZADVR, A.NUMZAD, A.TABF, A.ITFMAX, A.NTABFT, A.TIME, A.IIZLAZ, A.NP),
      faces(A.NGPSIL, A.MAXSIL, A.NET),
      W(std::make_unique<TetElemWork>()),
      packed(W->PACKED) {}

// Defined here because unique_ptr needs the complete TetElemWork to delete it.
TetElemCall::~TetElemCall() = default;

ElementSystem TETELEM(TetElemCall& C, int IEL, const int32_t* NODES) {
  TetElemWork& W = *C.W;
  TetElement& E = W.E;
  const LOOPARGSTET& LA = C.LA;
  tet_gather_nodes(E, IEL, 4, NODES, LA.CCORD, LA.GNODE, LA.ID);
  // Must precede the faces, which read the pressures behind three velocity blocks of UBAR, at
  // offset 12 for N = 4.
  tet_prescribed_vector(E, C.fixed, 0, W.UBAR);
  // The held pressures of the vertices are the prescribed ones.
  const TetFaces faces{C.faces, LA.NGPSIL, LA.CCORD, W.UBAR + 3 * E.N};
  tet_segregated_integrals(C.S, E, &faces, W.SUMS, C.REP);
  const int NE = tet_segregated_system(C.S, E, W.UBAR, W.SUMS, W.K, W.F);
  // Points into the shared work area: assemble it before the next TETELEM call overwrites it.
  return {W.K, W.F, E.LM, NE};
}

}  // namespace zirf
