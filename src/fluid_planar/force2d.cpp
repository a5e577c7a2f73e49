/*
 * Computes the nodal forces of the flow by forming each element's momentum matrices again and
 * multiplying them by the current velocities and pressures. The results are subtracted from
 * L.NDVEC, where elements that share a node add up; the array is not cleared here. One material
 * setup, taken from the list, serves the whole loop.
 */
#include "fluid_planar/force2d.h"

#include "fluid_planar/planar_element.h"

namespace zirf {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// F_u, F_v of one element: the momentum rows times the current values.
void element_forces(const PlanarElement& E, const PlanarMomentum& T, int NSTAC, double DT,
                    double* FU, double* FV) {
  const int N = E.N;
  const double* V = E.V;
  const double* V0 = E.V0;
  for (int a = 0; a < N; ++a) {
    double fu = 0.0, fv = 0.0;
    for (int b = 0; b < N; ++b) {
      const double u = V[pos_u(b)], v = V[pos_v(N, b)];
      // The same products that coupled_residual subtracts, but without buoyancy or body force, so
      // the weight of the fluid is not part of these forces.
      fu += (T.AU[a][b] + T.C[a][b] + T.HU[a][b] + T.QUU[a][b]) * u + T.PUV[a][b] * v;
      fv += (T.PVU[a][b] + T.QVU[a][b]) * u + (T.AV[a][b] + T.C[a][b] + T.HV[a][b]) * v;
      if (NSTAC == 0) {
        fu += T.M[a][b] * (u - V0[pos_u(b)]) / DT;
        fv += T.M[a][b] * (v - V0[pos_v(N, b)]) / DT;
      }
    }
    for (int c = 0; c < 4; ++c) {
      fu += T.GU[a][c] * V[pos_p(N, c)];
      fv += T.GV[a][c] * V[pos_p(N, c)];
    }
    FU[a] = fu;
    FV[a] = fv;
  }
}

}  // namespace

void FORCE2D(const LOOPARGS2D& L, const double* VMESH, int IALE) {
  PlanarElement E;
  PlanarMomentum T;
  Shp2dPoint PT;
  const int N = L.NDIM;
  const PointSetup S = point_setup(L);
  const double scale = L.INDAX == 1 ? kTwoPi : 1.0;
  for (int iel = 1; iel <= L.NET; ++iel) {
    gather_planar(E, L.NEL, iel, N, L.ID, L.CORD, L.GNODE, VMESH, IALE);
    first_step_start(E, L.KKORAK, L.ITER);
    // The point functions only add, so sums left from the previous element would enter this one's
    // forces.
    clear_momentum(T);
    for_each_flow_point(E, L.NGAUSS, PT, S, IALE, L.INDAMI, T, [&](double W, double) {
      if (L.PENALT < 1.0) add_pressure_point(T, PT, N, W);
    });
    if (L.PENALT > 0.0) {
      for_each_element_point(E, L.NGAUSS - 1, PT, S, [&](double W, double R) {
        add_penalty_point(T, PT, N, W, R, L.PENALT, L.INDAX);
      });
    }
    double FU[kQuadMaxNodes], FV[kQuadMaxNodes];
    element_forces(E, T, L.NSTAC, L.DT, FU, FV);
    for (int a = 0; a < N; ++a) {
      const int64_t n = E.nodes[a];
      // Node numbers start at 1 and each node has two entries: node 5 writes entries 8 and 9.
      L.NDVEC[2 * (n - 1)] -= FU[a] / scale;
      L.NDVEC[2 * (n - 1) + 1] -= FV[a] / scale;
    }
  }
}

}  // namespace zirf
