#include "fluid_tet/tetsegr.h"

#include <memory>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/prescribed_nodes.h"
#include "elements/surface_index.h"
#include "elements/wall_face_counts.h"
#include "elements/wall_face_shear.h"
#include "fluid_tet/tet_segregated_terms.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

struct TetSegrWork : TetSegrElement {
  double PJ[3 * kTetMaxFunctions], H[kTetMaxFunctions + 1], HP[4];  // of the wall pass
};

[[noreturn]] void stop(int IUNIT, std::initializer_list<FArg> line) {
  for (std::ostream* os : {&console(), &chan(IUNIT)}) fline(*os, line);
  stop_run(kStopInput);
}

// Every pressure position of the element takes the pressure of node Q.
void share_pressure(TetElement& E, int Q, const LOOPARGSTET& LA) {
  if (Q < 1 || Q > LA.NP)
    stop(LA.IIZLAZ, {"SEGREGATED TETRAHEDRON ", E.IEL, ": PRESSURE NODE WORD ", Q,
                     " OUTSIDE 1 ..", LA.NP});
  for (int k = 1; k <= E.NP4; ++k) {
    const int p = tet_p(E.N, k) - 1;
    E.LM[p] = IDROW(LA.ID, 4, Q);
    E.U[p] = CURVAL(LA.GNODE, 4, Q);
    E.U0[p] = PREVVAL(LA.GNODE, 4, Q);
  }
}

}  // namespace

FluidMaterial TETSEGR(const LOOPARGSTET& LA, int METOD, int /*NPASS*/, const int32_t* ID2) {
  const FluidMaterial M{LA.GUSM, LA.CC, LA.AKT, LA.AMI};
  const PrescribedNodes fixed(LA.GNODE, LA.NZAD, LA.ZADVR, LA.NUMZAD, LA.TABF, LA.ITFMAX,
                              LA.NTABFT, LA.TIME, LA.IIZLAZ, LA.NP);
  TETFCLR(LA.NEL, LA.INDEL, LA.NET, LA.NP, LA.NDIM, ID2);
  const AssemblyTarget target = begin_assembly({SOLPTR.ISPARS, LA.IKEEPK, LA.ISYMSK, LA.ITER},
                                                LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA);
  if (LA.NET < 1) return M;
  const int N = LA.NDIM;
  if (N != 4 && N != 10 && N != 11)
    stop(LA.IIZLAZ, {"SEGREGATED TETRAHEDRA WITH ", N, " NODES PER ELEMENT: NOT 4, 10 OR 11"});

  const TetSegrSettings S = tet_segregated_settings(LA, METOD, TetSegrForm::SEGREGATED);
  const SurfaceIndex faces(LA.NGPSIL, LA.MAXSIL, LA.NET);
  auto W = std::make_unique<TetSegrWork>();
  TetElement& E = W->E;
  TetDetReport REP;
  // A pass that numbers no unknown has nothing to assemble; the wall shear
  // is still formed.
  const bool assemble = LA.NEQ > 0;
  for (int IEL = 1; IEL <= LA.NET; ++IEL) {
    tet_gather(E, IEL, N, LA.NEL, LA.CCORD, LA.GNODE, LA.ID);
    if (E.DOMAIN != 0) share_pressure(E, E.DOMAIN, LA);
    WALLSHRTET(LA.NEL, N, ID2, E.X, W->PJ, W->H, W->HP, E.U, LA.AMI, LA.VNOD3, LA.INDEL, IEL,
               LA.CCORD, REP);
    if (!assemble) continue;
    tet_segregated_integrals(S, E, &faces, LA.NGPSIL, LA.CCORD, W->SUMS, REP);
    tet_prescribed_vector(E, fixed, E.DOMAIN, W->UBAR);
    const int NE = tet_segregated_system(S, E, W->UBAR, W->SUMS, W->K, W->F);
    assemble_element(target, W->K, W->F, E.LM, NE, W->PACKED);
  }
  return M;
}

}  // namespace zirf
