/*
 * Assembles coupled flow and heat tetrahedra and, in one pass of mode 4, also corrects the nodal
 * velocities. For each element the data are gathered into one shared work area, integrate fills
 * the sums, element_system turns them into matrix and residual, and the result is assembled. The
 * pressure block and the velocity correction both divide by the row sums D, so integrate must have
 * run for the same element. Corrections go straight into GNODE while the loop is running, so later
 * elements gather the corrected velocities of nodes they share.
 */
#include "outside/fluid_tet/tetcoupo.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/time_functions.h"
#include "fluid_tet/tet_coupled_terms.h"
#include "fluid_tet/tet_element.h"
#include "fluid_tet/tet_face_loads.h"
#include "fluid_tet/tet_group.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

// The sums' G holds the integral of N_i dL_q/dx_a here.
struct TetCoupoWork {
  TetElement E;
  TetFlowSums S;
  // Counterpart of G with the derivative on the velocity function instead of the vertex function.
  // It stays zero when PENALT is 1 or more.
  double H[3][11][4];  // integral of dN_i/dx_a L_q
  // One positive divisor per node, used for all three velocity components.
  double D[11];
  double K[kTetMaxUnknowns * kTetMaxUnknowns];
  double F[kTetMaxUnknowns];
  double PACKED[assembly_work_size(kTetMaxUnknowns)];
  TetDetReport REP;
};

// Gradients of the four vertex functions of E, from its first four nodes:
// the function of node q is 1 there and 0 at the other three.
void vertex_gradients(const TetElement& E, double g[4][3]) {
  // Rows are the edges from node 1 to nodes 2, 3 and 4. The four nodes must not lie in one plane,
  // since the determinant divides below.
  double e[3][3];
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) e[k][c] = tet_x(E.X, k + 2, c + 1) - tet_x(E.X, 1, c + 1);
  const double det = e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
                     e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
                     e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
  // Rows of the inverse of the edge matrix are the gradients of nodes 2..4.
  for (int k = 0; k < 3; ++k) {
    // Each gradient is the cross product of the other two edges over the determinant. For edges
    // along the unit axes, node 2 gets (1, 0, 0) and node 1 then gets (-1, -1, -1). A reversed
    // node order changes the sign of both product and determinant, so the gradients stay right.
    const double* a = e[(k + 1) % 3];
    const double* b = e[(k + 2) % 3];
    g[k + 1][0] = (a[1] * b[2] - a[2] * b[1]) / det;
    g[k + 1][1] = (a[2] * b[0] - a[0] * b[2]) / det;
    g[k + 1][2] = (a[0] * b[1] - a[1] * b[0]) / det;
  }
  // The four functions sum to 1 everywhere, so their gradients sum to zero.
  for (int c = 0; c < 3; ++c) g[0][c] = -(g[1][c] + g[2][c] + g[3][c]);
}

void integrate(const LOOPARGSTET& LA, const SurfaceIndex& faces, TetCoupoWork& W) {
  const TetElement& E = W.E;
  const int N = E.N;
  const bool coupled = LA.PENALT<1.0, penalty = LA.PENALT> 0.0;
  // The sums and H are only added to below, so both are emptied for each element.
  W.S = TetFlowSums{};
  std::fill(&W.H[0][0][0], &W.H[0][0][0] + 3 * 44, 0.0);
  const double buoy = LA.GUSM * (1.0 + LA.BETA * LA.TETAO);
  TetPoint P;
  // The first rule takes the flow and heat integrals and H; the second takes G and the penalty
  // terms. With PENALT 0.5 both the coupling and the penalty terms are formed.
  for (int k = 1; k <= tet_rule_size(N, 1); ++k) {
    double r, s, t, w;
    tet_rule_point(N, 1, k, r, s, t, w);
    tet_volume_point(E, r, s, t, P, W.REP);
    const double wJ = w * P.DET;
    add_flow_integrals(W.S, P, N, wJ, LA.GUSM, LA.AMI, LA.AKT, buoy * LA.FB2, buoy * LA.FB3);
    if (coupled)
      for (int a = 0; a < 3; ++a)
        for (int i = 0; i < N; ++i)
          for (int q = 0; q < 4; ++q) W.H[a][i][q] += wJ * tet_pj(P.PJ, a + 1, i + 1) * P.HP[q];
  }
  double dphi[4][3];
  // The vertex functions are linear, so their gradients are constant and one evaluation serves all
  // points.
  if (coupled) vertex_gradients(E, dphi);
  if (coupled || penalty)
    for (int k = 1; k <= tet_rule_size(N, 2); ++k) {
      double r, s, t, w;
      tet_rule_point(N, 2, k, r, s, t, w);
      tet_volume_point(E, r, s, t, P, W.REP);
      const double wJ = w * P.DET;
      for (int a = 0; a < 3; ++a)
        for (int i = 0; i < N; ++i) {
          if (coupled)
            for (int q = 0; q < 4; ++q) W.S.G[a][i][q] += wJ * P.H[i] * dphi[q][a];
          if (penalty)
            for (int b = 0; b < 3; ++b)
              for (int j = 0; j < N; ++j)
                W.S.PAB[a][b][i][j] +=
                    LA.PENALT * wJ * tet_pj(P.PJ, a + 1, i + 1) * tet_pj(P.PJ, b + 1, j + 1);
        }
    }
  // This loop loads its faces with the element's own pressures.
  const TetFaces listed{faces, LA.NGPSIL, LA.CCORD, E.U + 3 * N};
  // Reads the pressures from E.U, so a shared pressure must have been put there before integrate
  // is called.
  tet_face_loads(E, listed, LA.AMI, W.S.FACE, W.REP);
  // Absolute values keep the entries from cancelling: a viscous row 2, -1, -1 sums to 0 but gives
  // D = 4.
  for (int i = 0; i < N; ++i) {
    W.D[i] = 0.0;
    for (int j = 0; j < N; ++j) W.D[i] += std::abs(W.S.C[i][j]) + std::abs(W.S.KMU[i][j]);
  }
}

// The coupled element without Newton blocks, and the pressure terms of mode 4.
void element_system(const LOOPARGSTET& LA, int MODE, int IPASS, TetCoupoWork& W) {
  const TetElement& E = W.E;
  const int N = E.N, NE = E.NE;
  TetFlowSettings S = tet_flow_settings(LA);
  // The list's heat capacity and conductivity are set whatever the element, overriding what the
  // settings routine chose.
  S.CC = LA.CC;
  S.AKT = LA.AKT;
  tet_coupled_system(S, E, W.S, false, W.K, W.F);
  if (MODE != 4) return;
  // Adds a scaled multiple of minus the integrated velocity divergence to the pressure rows. For
  // PENALT of 1 or more H is zero and the rows do not change.
  if (IPASS == 4)
    for (int q = 1; q <= 4; ++q) {
      double h = 0.0;
      for (int j = 1; j <= N; ++j)
        for (int p = 1; p <= 3; ++p) h -= W.H[p - 1][j - 1][q - 1] * E.U[tet_u(N, p, j) - 1];
      W.F[tet_p(N, q) - 1] += 0.01 * h;
    }
  // Dividing G by D estimates how a node's velocity answers a pressure gradient; multiplying by H
  // and summing over nodes gives a pressure-to-pressure block. It is added to the entries already
  // there, with q as row and s as column.
  if (LA.PENALT < 1.0 && (IPASS == 0 || IPASS == 4))
    for (int q = 1; q <= 4; ++q)
      for (int s = 1; s <= 4; ++s) {
        double v = 0.0;
        for (int i = 0; i < N; ++i)
          for (int p = 0; p < 3; ++p) v += W.H[p][i][q - 1] * W.S.G[p][i][s - 1] / W.D[i];
        W.K[(tet_p(N, s) - 1) * NE + (tet_p(N, q) - 1)] += v;
      }
}

// The kind-5 values of the pressure nodes as a pressure correction of the
// element's free velocities.
void correct_velocities(const LOOPARGSTET& LA, const TetCoupoWork& W) {
  const TetElement& E = W.E;
  const int N = E.N;
  for (int i = 0; i < N; ++i)
    for (int a = 1; a <= 3; ++a) {
      // Equation number 0 marks a velocity that is not solved for, so its value is left alone.
      if (E.LM[tet_u(N, a, i + 1) - 1] == 0) continue;
      double v = 0.0;
      for (int q = 1; q <= 4; ++q) v += W.S.G[a - 1][i][q - 1] * E.U[tet_theta(N, q) - 1];
      // Changes GNODE and not E.U. A node is corrected once by every element that contains it,
      // each time with that element's own G and D.
      CURVAL(LA.GNODE, a, E.nodes[i]) += v / W.D[i];
    }
}

}  // namespace

FluidMaterial TETCOUPO(const LOOPARGSTET& LA, int MODE, int IPASS) {
  // Stands before the return for an empty group, so the assembly is opened even when no element
  // follows.
  const AssemblyTarget target = begin_assembly({SOLPTR.ISPARS, LA.IKEEPK, LA.ISYMSK, LA.ITER},
                                               LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA);
  const FluidMaterial M{LA.GUSM, LA.CC, LA.AKT, LA.AMI};
  if (LA.NUMZAD > 0) {
    double T = LA.TIME;
    PRESVAL(LA.GNODE, LA.ZADVR, LA.NZAD, LA.TABF, T, LA.ITFMAX, LA.NTABFT, LA.IIZLAZ, LA.NUMZAD);
  }
  if (LA.NET < 1) return M;
  tet_require_kind(LA.NDIM, LA.IIZLAZ);
  const SurfaceIndex faces(LA.NGPSIL, LA.MAXSIL, LA.NET);
  auto W = std::make_unique<TetCoupoWork>();
  TetElement& E = W->E;
  for (int IEL = 1; IEL <= LA.NET; ++IEL) {
    tet_gather(E, IEL, LA.NDIM, LA.NEL, LA.CCORD, LA.GNODE, LA.ID);
    // A nonzero word replaces the equation number and both pressure values of all corners by those
    // of node q. The four pressure rows and columns then add into one equation, and the pressure
    // is constant over the element because the vertex functions sum to 1.
    if (const int q = E.DOMAIN; q != 0) {
      if (q < 1 || q > LA.NP) {
        for (std::ostream* os : {&console(), &chan(LA.IIZLAZ)})
          fline(*os, {"ELEMENT", IEL, "SHARES THE PRESSURE OF NODE", q, "WHICH IS NO NODE"});
        stop_run(kStopInput);
      }
      for (int c = 1; c <= E.NP4; ++c) {
        E.LM[tet_p(E.N, c) - 1] = IDROW(LA.ID, 4, q);
        E.U[tet_p(E.N, c) - 1] = CURVAL(LA.GNODE, 4, q);
        E.U0[tet_p(E.N, c) - 1] = PREVVAL(LA.GNODE, 4, q);
      }
    }
    integrate(LA, faces, *W);
    element_system(LA, MODE, IPASS, *W);
    assemble_element(target, W->K, W->F, E.LM, E.NE, W->PACKED);
    // Runs after assembly, so the system of this element is formed with the velocities from before
    // its own correction.
    if (MODE == 4 && IPASS == 5) correct_velocities(LA, *W);
  }
  return M;
}

}  // namespace zirf
