/*
 * Forms one scalar residual per element from its diagonal momentum terms, sums these in X by
 * equation, then corrects the element values Q with X. The passes stay separate because an entry
 * of X is complete only after the last element has added to it. Q is updated in place, so a
 * repeated call corrects it again.
 */
#include "outside/fluid_planar/segr2d_diag.h"

#include <algorithm>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/run_stop.h"
#include "fluid_planar/planar_element.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

[[noreturn]] void diag_error(int IUNIT, std::initializer_list<FArg> items) {
  fline(console(), items);
  fline(IUNIT, items);
  stop_run(kStopInput);
}

}  // namespace

void SEGR2DDIAG(LOOPARGS2D& L, const double* VMESH, int IALE, const SEGR2DDIAGARGS& a) {
  if (L.NDIM != 4)
    diag_error(L.IIZLAZ, {"DIAGONAL RESIDUAL LOOP: ELEMENTS OF 4 NODES ONLY, NOT", L.NDIM});
  const int NET = std::max(L.NET, 0);
  int neq = 0;
  for (int n = 1; n <= L.NP; ++n) neq = std::max(neq, static_cast<int>(IDROW(L.ID, a.K, n)));
  if (a.LENX < std::max(NET, neq))
    diag_error(L.IIZLAZ, {"DIAGONAL RESIDUAL LOOP: A VECTOR OF", a.LENX, "FOR", NET, "ELEMENTS AND",
                          neq, "EQUATIONS"});
  // The elements add into one another's entries: cleared once, here.
  CLEAR(a.X, std::max(NET, neq));

  PlanarElement E;
  PlanarMomentum T;
  Shp2dPoint PT;
  const PointSetup S = point_setup(L);
  for (int e = 1; e <= NET; ++e) {
    L.NBREL = e;
    gather_planar(E, L.NEL, e, 4, L.ID, L.CORD, L.GNODE, VMESH, IALE);
    clear_momentum(T);
    for_each_flow_point(E, L.NGAUSS, PT, S, IALE, L.INDAMI, T, [](double, double) {});
    if (a.ISW != 0) continue;
    double r = 0.0;
    // Velocities lie in blocks of four per component, so K = 2 reads E.V[4] to E.V[7].
    for (int i = 0; i < 4; ++i)
      r -= (T.M[i][i] / L.DT + T.C[i][i] + T.AU[i][i]) * E.V[(a.K - 1) * 4 + i];
    const int32_t eq[1] = {a.IELEQ[e - 1]};
    ADDRHS(a.X, &r, eq, 1);
  }
  L.NBREL = NET + 1;

  for (int e = 1; e <= NET; ++e)
    for (int j = 0; j < 4; ++j) {
      const int m = IDROW(L.ID, a.K, L.NEL[5 * static_cast<int64_t>(e - 1) + j]);
      if (m == 0) continue;
      // With e = 2, K = 2, j = 1 and m = 3 this takes COEF[13], DIV[5] and X[2]; the divisor must
      // be nonzero for every numbered equation, even when X is zero.
      a.Q[e - 1] -= a.COEF[8 * static_cast<int64_t>(e - 1) + 4 * (a.K - 1) + j] /
                    a.DIV[2 * static_cast<int64_t>(m - 1) + (a.K - 1)] * a.X[m - 1];
    }
}

}  // namespace zirf
