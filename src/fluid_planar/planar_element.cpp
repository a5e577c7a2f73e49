/*
 * Copies one quadrilateral from the model arrays into a PlanarElement and adds the momentum
 * integrals of single integration points to a PlanarMomentum. A caller gathers the element, clears
 * the matrices once and then calls the add functions from its point loops. Those functions only
 * accumulate, so without the clearing the terms of one element would leak into the next.
 */
#include "fluid_planar/planar_element.h"

#include <cstring>

#include "common/node_rows.h"

namespace zirf {

namespace {
// The previous-step level of DOF kind K of a node (node_rows.h gives only the
// writable form).
inline double prev_value(const double* GNODE, int K, int node) {
  // Each kind takes two words and this is the first of them, so kind 4 of node 3 lies at 2 *
  // kNodValReals + 6.
  return GNODE[static_cast<int64_t>(node - 1) * kNodValReals + 2 * (K - 1)];
}
}  // namespace

void gather_planar(PlanarElement& E, const int32_t* NEL, int IEL, int N, const int32_t* ID,
                   const double* CCORD, const double* GNODE, const double* VMESH, int IALE) {
  // With N = 4 a row has 5 words, so element 3 starts at word 10 (0-based) and its domain word is
  // word 14.
  const int32_t* row = NEL + static_cast<int64_t>(IEL - 1) * (N + 1);
  E.IEL = IEL;
  E.N = N;
  E.DOMAIN = row[N];
  for (int a = 0; a < N; ++a) {
    const int n = row[a];
    E.nodes[a] = n;
    E.X[a] = XYZ(CCORD, 1, n);
    E.Y[a] = XYZ(CCORD, 2, n);
    E.LM[pos_u(a)] = ID ? IDROW(ID, 1, n) : 0;
    E.LM[pos_v(N, a)] = ID ? IDROW(ID, 2, n) : 0;
    E.LM[pos_t(N, a)] = ID ? IDROW(ID, 5, n) : 0;
    E.V[pos_u(a)] = CURVAL(GNODE, 1, n);
    E.V[pos_v(N, a)] = CURVAL(GNODE, 2, n);
    E.V[pos_t(N, a)] = CURVAL(GNODE, 5, n);
    E.V0[pos_u(a)] = prev_value(GNODE, 1, n);
    E.V0[pos_v(N, a)] = prev_value(GNODE, 2, n);
    E.V0[pos_t(N, a)] = prev_value(GNODE, 5, n);
    // Only the corners carry pressure; a = 4 would give position 2N + 4, which is already the
    // first temperature.
    if (a < 4) {
      E.LM[pos_p(N, a)] = ID ? IDROW(ID, 4, n) : 0;
      E.V[pos_p(N, a)] = CURVAL(GNODE, 4, n);
      E.V0[pos_p(N, a)] = prev_value(GNODE, 4, n);
    }
    // VMESH may be null unless IALE is 1; E.VM then keeps whatever an earlier gather left in it.
    if (IALE == 1) {
      E.VM[a] = XYZ(VMESH, 1, n);
      E.VM[N + a] = XYZ(VMESH, 2, n);
    }
  }
}

void first_step_start(PlanarElement& E, int KKORAK, int ITER) {
  // Must follow the gather, which fills V0 from GNODE and would undo this copy.
  if (KKORAK == 1 && ITER == 1) std::memcpy(E.V0, E.V, sizeof(double) * (3 * E.N + 4));
}

void clear_momentum(PlanarMomentum& T) { std::memset(&T, 0, sizeof T); }

void add_flow_point(PlanarMomentum& T, const Shp2dPoint& PT, int N, double W, double R, double AMU,
                    double RHO, double U, double V, int INDAX) {
  for (int a = 0; a < N; ++a) {
    for (int b = 0; b < N; ++b) {
      const double visc = AMU * W * (PT.PX[a] * PT.PX[b] + PT.PY[a] * PT.PY[b]);
      T.AU[a][b] += visc;
      T.AV[a][b] += visc;
      T.C[a][b] += RHO * W * PT.H[a] * (U * PT.PX[b] + V * PT.PY[b]);
      T.M[a][b] += RHO * W * PT.H[a] * PT.H[b];
      if (INDAX == 1) {
        T.HU[a][b] -= AMU * W * PT.H[a] * (PT.PX[b] / R - PT.H[b] / (R * R));
        T.HV[a][b] -= AMU * W * PT.H[a] * PT.PX[b] / R;
      }
    }
  }
}

void add_pressure_point(PlanarMomentum& T, const Shp2dPoint& PT, int N, double W) {
  for (int a = 0; a < N; ++a) {
    for (int b = 0; b < 4; ++b) {
      T.GU[a][b] -= W * PT.PX[a] * PT.HP[b];
      T.GV[a][b] -= W * PT.PY[a] * PT.HP[b];
    }
  }
}

void add_hoop_point(PlanarMomentum& T, const Shp2dPoint& PT, int N, double W, double R) {
  for (int a = 0; a < N; ++a)
    for (int b = 0; b < 4; ++b) T.GR[a][b] -= W * PT.H[a] * PT.HP[b] / R;
}

void add_penalty_point(PlanarMomentum& T, const Shp2dPoint& PT, int N, double W, double R,
                       double PENALT, int INDAX) {
  const double pw = PENALT * W;
  for (int a = 0; a < N; ++a) {
    for (int b = 0; b < N; ++b) {
      // PVU[b][a] equals PUV[a][b], so these four blocks together stay symmetric; the Q terms
      // below do not.
      T.AU[a][b] += pw * PT.PX[a] * PT.PX[b];
      T.AV[a][b] += pw * PT.PY[a] * PT.PY[b];
      T.PUV[a][b] += pw * PT.PX[a] * PT.PY[b];
      T.PVU[a][b] += pw * PT.PY[a] * PT.PX[b];
      if (INDAX == 1) {
        T.QUU[a][b] += pw * PT.PX[a] * PT.H[b] / R;
        T.QVU[a][b] += pw * PT.PY[a] * PT.H[b] / R;
      }
    }
  }
}

}  // namespace zirf
