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
#include "solvers/element_loop.h"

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
    stop(LA.IIZLAZ,
         {"SEGREGATED TETRAHEDRON ", E.IEL, ": PRESSURE NODE WORD ", Q, " OUTSIDE 1 ..", LA.NP});
  for (int k = 1; k <= E.NP4; ++k) {
    const int p = tet_p(E.N, k) - 1;
    E.LM[p] = IDROW(LA.ID, 4, Q);
    E.U[p] = CURVAL(LA.GNODE, 4, Q);
    E.U0[p] = PREVVAL(LA.GNODE, 4, Q);
  }
}

// One call's segregated tetrahedra: every row is gathered, takes its
// pressure node and gives its wall shear; the rows are formed only when the
// pass numbers an unknown.
class TetSegrKernel {
 public:
  TetSegrKernel(const LOOPARGSTET& LA, int METOD, const int32_t* ID2, const PrescribedNodes& fixed)
      : LA_(LA),
        ID2_(ID2),
        fixed_(fixed),
        S_(tet_segregated_settings(LA, METOD, TetSegrForm::SEGREGATED)),
        faces_(LA.NGPSIL, LA.MAXSIL, LA.NET),
        W_(std::make_unique<TetSegrWork>()),
        E_(W_->E),
        // A pass that numbers no unknown has nothing to assemble; the wall
        // shear is still formed.
        assemble_(LA.NEQ > 0),
        packed(W_->PACKED) {}

  int pieces(int IEL) {
    const int N = LA_.NDIM;
    tet_gather(E_, IEL, N, LA_.NEL, LA_.CCORD, LA_.GNODE, LA_.ID);
    if (E_.DOMAIN != 0) share_pressure(E_, E_.DOMAIN, LA_);
    WALLSHRTET(LA_.NEL, N, ID2_, E_.X, W_->PJ, W_->H, W_->HP, E_.U, LA_.AMI, LA_.VNOD3, LA_.INDEL,
               IEL, LA_.CCORD, REP_);
    return assemble_ ? 1 : 0;
  }

  ElementSystem form(int, int) {
    tet_prescribed_vector(E_, fixed_, E_.DOMAIN, W_->UBAR);
    // The held pressures of the vertices are the prescribed ones.
    const TetFaces faces{faces_, LA_.NGPSIL, LA_.CCORD, W_->UBAR + 3 * E_.N};
    tet_segregated_integrals(S_, E_, &faces, W_->SUMS, REP_);
    const int NE = tet_segregated_system(S_, E_, W_->UBAR, W_->SUMS, W_->K, W_->F);
    return {W_->K, W_->F, E_.LM, NE};
  }

 private:
  const LOOPARGSTET& LA_;
  const int32_t* ID2_;
  const PrescribedNodes& fixed_;
  const TetSegrSettings S_;
  const SurfaceIndex faces_;
  std::unique_ptr<TetSegrWork> W_;
  TetElement& E_;
  TetDetReport REP_;
  const bool assemble_;

 public:
  double* packed;
};

}  // namespace

FluidMaterial TETSEGR(const LOOPARGSTET& LA, int METOD, int /*NPASS*/, const int32_t* ID2) {
  const FluidMaterial M{LA.GUSM, LA.CC, LA.AKT, LA.AMI};
  const PrescribedNodes fixed(LA.GNODE, LA.NZAD, LA.ZADVR, LA.NUMZAD, LA.TABF, LA.ITFMAX, LA.NTABFT,
                              LA.TIME, LA.IIZLAZ, LA.NP);
  TETFCLR(LA.NEL, LA.INDEL, LA.NET, LA.NP, LA.NDIM, ID2);
  const AssemblyTarget target = begin_assembly({SOLPTR.ISPARS, LA.IKEEPK, LA.ISYMSK, LA.ITER},
                                               LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA);
  if (LA.NET < 1) return M;
  const int N = LA.NDIM;
  if (N != 4 && N != 10 && N != 11)
    stop(LA.IIZLAZ, {"SEGREGATED TETRAHEDRA WITH ", N, " NODES PER ELEMENT: NOT 4, 10 OR 11"});

  TetSegrKernel k(LA, METOD, ID2, fixed);
  element_loop(target, LA.NET, k);
  return M;
}

}  // namespace zirf
