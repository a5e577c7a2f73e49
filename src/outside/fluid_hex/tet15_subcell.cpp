/*
 * Builds the velocity system of one 8-node sub-cell, or the penalty of the whole tetrahedron, and
 * adds it to the macro-element's matrix and vector. The helpers fill a NodeBlocks indexed by node
 * pair; FLUTET15SUB turns those blocks into a dense local matrix and a residual and scatters both
 * through NODES. SKE and FE are added to and not cleared here, so the caller zeroes them before
 * the first sub-cell.
 */
#include "outside/fluid_hex/tet15_subcell.h"

#include <algorithm>
#include <memory>

#include "common/records.h"
#include "elements/hex_shape.h"
#include "elements/relative_velocity.h"
#include "elements/tet_shape_linear.h"
#include "outside/fluid_hex/hex_node_blocks.h"
#include "outside/fluid_hex/hex_older_loops.h"

namespace zirf {

namespace {

// Penalty factor of the whole tetrahedron per unit of PENALT.
constexpr double kTetPenalty = -0.8 * 100000.0;

void subcell_volume_terms(const LOOPARGS3D& LA, const double* U, const double* VM, const double* X,
                          int IEL, const int32_t* NODES, NodeBlocks& B) {
  constexpr int NN = 8;
  // RELVEL3D takes component blocks.
  double VB[3 * NN], VMB[3 * NN];
  for (int l = 0; l < NN; ++l)
    for (int c = 0; c < 3; ++c) {
      // From node by node to component blocks: the z velocity of the second node (l = 1, c = 2)
      // moves from U[5] to VB[17].
      VB[c * NN + l] = U[3 * l + c];
      VMB[c * NN + l] = VM == nullptr ? 0.0 : VM[3 * l + c];
    }
  NodeBlockProps props = older_props(LA);
  HexPoint PT;
  volume_rule(2, [&](double r, double s, double t, double wg) {
    HEXSHPDET(r, s, t, X, 0, U, IEL, LA.AMI, NN, LA.IIZLAZ, LA.IASSEM, NODES, PT, 1);
    double vx = PT.VX, vy = PT.VY, vz = PT.VZ;
    if (LA.IALE == 1) RELVEL3D(VB, VMB, vx, vy, vz, NN, PT.H);
    add_flow_point(B, PT, vx, vy, vz, wg * PT.DET, props);
  });
  if (LA.PENALT > 0.0) {
    // One centre point with weight 8, the volume of the reference cube, stands in for the 2 x 2 x
    // 2 rule.
    HEXSHPDET(0.0, 0.0, 0.0, X, 0, U, IEL, LA.AMI, NN, LA.IIZLAZ, LA.IASSEM, NODES, PT, 1);
    add_penalty_point(B, PT.PJ, 8.0 * PT.DET, 1.0 / LA.PENALT);
  }
}

void tetrahedron_penalty(const LOOPARGS3D& LA, const double* X, int IEL, NodeBlocks& B) {
  if (LA.PENALT <= 0.0) return;
  // Zero velocities suffice here, since the penalty reads just the gradients and the determinant
  // of the point.
  const double V[4 * kTetMaxFunctions] = {};
  TetPoint P;
  TetDetReport REP;
  SHPTET4(0.25, 0.25, 0.25, X, V, IEL, 4, 1, P, REP);
  add_penalty_point(B, P.PJ, P.DET, kTetPenalty * LA.PENALT);
}

}  // namespace

void FLUTET15SUB(const LOOPARGS3D& LA, double ALFA, int ISYMSK, int NN, const double* U,
                 const double* U0, const double* VM, const double* X, int IEL, const int32_t* NODES,
                 double* SKE, double* FE) {
  auto blocks = std::make_unique<NodeBlocks>();
  NodeBlocks& B = *blocks;
  B.clear(NN);
  if (NN == 8) subcell_volume_terms(LA, U, VM, X, IEL, NODES, B);
  else tetrahedron_penalty(LA, X, IEL, B);

  const int n = 3 * NN;
  double S[24 * 24] = {}, F[24] = {};
  // One-based access, column by column, with leading dimension n; for NN 4 the system fills the
  // first 144 entries of S.
  auto s = [&](int r, int c) -> double& { return S[(c - 1) * n + (r - 1)]; };
  const bool transient = LA.NSTAC == 0;
  const bool penalised = LA.PENALT > 0.0;
  for (int l = 1; l <= NN; ++l)
    for (int m = 1; m <= NN; ++m) {
      const int e = B.at(l, m);
      const double CL = B.C[e] + B.V[e];
      // A steady run zeroes M, but the quotient by DT is still formed below, so DT must be
      // non-zero there too.
      const double M = transient ? B.M[e] : 0.0;
      for (int i = 1; i <= 3; ++i) {
        const int r = 3 * (l - 1) + i;
        for (int j = 1; j <= 3; ++j) {
          const int ij = 3 * (i - 1) + (j - 1);
          // The NB blocks enter the matrix and not the residual, whereas the penalty enters both,
          // in the residual without ALFA. For i = 2, j = 3 the block index is 5.
          double v = ALFA * B.NB[ij][e];
          if (i == j) v += ALFA * CL + M / LA.DT;
          if (penalised) {
            v += ALFA * B.P[ij][e];
            F[r - 1] -= B.P[ij][e] * U[3 * (m - 1) + j - 1];
          }
          s(r, 3 * (m - 1) + j) = v;
        }
        const double u = U[3 * (m - 1) + i - 1], u0 = U0[3 * (m - 1) + i - 1];
        F[r - 1] -= CL * u + M * (u - u0) / LA.DT;
      }
    }
  for (int l = 1; l <= NN; ++l) {
    F[3 * (l - 1) + 1] += B.BV[l - 1];
    F[3 * (l - 1) + 2] += B.BW[l - 1];
  }
  // F was formed from the blocks, so averaging changes the matrix and leaves the residual as it
  // is.
  if (ISYMSK == 1)
    for (int c = 1; c <= n; ++c)
      for (int r = c + 1; r <= n; ++r) s(r, c) = s(c, r) = 0.5 * (s(r, c) + s(c, r));

  for (int l = 1; l <= NN; ++l)
    for (int i = 1; i <= 3; ++i) {
      // Macro node 5 with i = 2 gives row 14.
      const int R = 3 * (NODES[l - 1] - 1) + i;
      FE[R - 1] += F[3 * (l - 1) + i - 1];
      for (int m = 1; m <= NN; ++m)
        for (int j = 1; j <= 3; ++j) {
          const int C = 3 * (NODES[m - 1] - 1) + j;
          SKE[(C - 1) * kMacroUnknowns + (R - 1)] += s(3 * (l - 1) + i, 3 * (m - 1) + j);
        }
    }
}

}  // namespace zirf
