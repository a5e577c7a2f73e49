#include "outside/fluid_planar/ale2dtl.h"

#include <cstring>

#include "common/node_rows.h"
#include "fluid_planar/ale2d_kernel.h"

namespace zirf {

namespace {

// ALE2D's element on the current mesh, convection relative to the mesh, and
// the element once more on the start-of-step configuration.
class Ale2dtlKernel : public AleKernel {
 public:
  using AleKernel::AleKernel;

  // Also the velocities at the start of the step before, which the
  // start-of-step operator takes as its previous values.
  int pieces(int iel) {
    AleKernel::pieces(iel);
    const PlanarElement& E = w_.E;
    for (int a = 0; a < E.N; ++a) {
      VPREV_[a] = XYZ(M_.VPREV, 1, E.nodes[a]);
      VPREV_[E.N + a] = XYZ(M_.VPREV, 2, E.nodes[a]);
    }
    return 1;
  }

  ElementSystem form(int, int) {
    begin_element(1);
    const PlanarElement& E = w_.E;
    const int N = E.N;
    old_ = E;
    for (int a = 0; a < N; ++a) {
      old_.X[a] = XYZ(M_.CORDST, 1, E.nodes[a]);
      old_.Y[a] = XYZ(M_.CORDST, 2, E.nodes[a]);
      old_.VM[a] = XYZ(M_.VMESH0, 1, E.nodes[a]);
      old_.VM[N + a] = XYZ(M_.VMESH0, 2, E.nodes[a]);
    }
    std::memcpy(old_.V, E.V0, sizeof old_.V);
    std::memset(old_.V0, 0, sizeof old_.V0);
    std::memcpy(old_.V0, VPREV_, sizeof(double) * 2 * N);
    volume_terms(old_, Told_, Dold_, 1, [](double) {});
    std::memset(Dold_.FU, 0, sizeof Dold_.FU);
    std::memset(Dold_.FV, 0, sizeof Dold_.FV);
    coupled_residual(Fold_, old_, Told_, Dold_, f_);
    // Its temperature terms stay out: only the flow rows take the old operator.
    for (int i = 0; i < 2 * N + 4; ++i) w_.F[i] += Fold_[i];
    return end_element();
  }

 private:
  double VPREV_[2 * kQuadMaxNodes];
  PlanarElement old_;
  PlanarMomentum Told_;
  CoupledTerms Dold_;
  double Fold_[kPlanarMaxDofs];
};

}  // namespace

FluidMaterial ALE2DTL(const LOOPARGS2D& L, const AleArrays& M) {
  return ale_loop<Ale2dtlKernel>(L, M);
}

}  // namespace zirf
