/*
 * Accumulates the node-pair integrals of one element, point by point. NodeBlocks::clear comes
 * first, since it fixes the node count that sets the stride of the blocks and zeroes the sums. The
 * flow and penalty routines then add to separate blocks, so they can be run with different
 * integration rules. Time factors and signs are left to the code that reads the blocks.
 */
#include "outside/fluid_hex/hex_node_blocks.h"

#include <algorithm>

namespace zirf {

void NodeBlocks::clear(int ns) {
  // at() uses NS as its stride, so just the leading ns * ns entries are in use: 64 of 441 for
  // eight nodes.
  NS = ns;
  const int n = ns * ns;
  for (double* b : {C, V, M, KT}) std::fill(b, b + n, 0.0);
  for (auto& b : NB) std::fill(b, b + n, 0.0);
  for (auto& b : HB) std::fill(b, b + n, 0.0);
  for (auto& b : P) std::fill(b, b + n, 0.0);
  std::fill(BV, BV + ns, 0.0);
  std::fill(BW, BW + ns, 0.0);
}

void add_flow_point(NodeBlocks& B, const HexPoint& PT, double VX, double VY, double VZ, double W,
                    const NodeBlockProps& P) {
  const int ns = B.NS;
  // The convecting velocity's derivative depends on j alone, so it is formed once per node instead
  // of once per pair.
  double conv[kMaxHexShapeNodes];
  for (int j = 1; j <= ns; ++j)
    conv[j - 1] = VX * PT.pj(1, j) + VY * PT.pj(2, j) + VZ * PT.pj(3, j);
  const double rhoc = P.RHO * P.CP;
  for (int j = 1; j <= ns; ++j) {
    const double Nj = PT.H[j - 1];
    for (int i = 1; i <= ns; ++i) {
      const double Ni = PT.H[i - 1];
      const double NN = Ni * Nj * W;
      const double gg =
          (PT.pj(1, i) * PT.pj(1, j) + PT.pj(2, i) * PT.pj(2, j) + PT.pj(3, i) * PT.pj(3, j)) * W;
      // With NS = 8, the pair (2, 3) lies at 2 * 8 + 1 = 17.
      const int e = B.at(i, j);
      B.C[e] += P.RHO * Ni * conv[j - 1] * W;
      B.V[e] += P.MU * gg;
      B.M[e] += P.RHO * NN;
      B.KT[e] += P.COND * gg;
      for (int ab = 0; ab < 9; ++ab) B.NB[ab][e] += P.RHO * PT.DV[ab] * NN;
      for (int b = 0; b < 3; ++b) B.HB[b][e] += rhoc * PT.DT[b] * NN;
    }
  }
  const double lift = P.RHO * W * P.LIFT;
  for (int i = 1; i <= ns; ++i) {
    B.BV[i - 1] += PT.H[i - 1] * P.FB2 * lift;
    B.BW[i - 1] += PT.H[i - 1] * P.FB3 * lift;
  }
}

void add_penalty_point(NodeBlocks& B, const double* PJ, double W, double F) {
  const int ns = B.NS;
  const double f = F * W;
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) {
      // Swapping both the directions and the nodes gives the same value, so block P_ab is the
      // transpose of P_ba.
      double* Pab = B.P[3 * (a - 1) + (b - 1)];
      for (int j = 1; j <= ns; ++j) {
        const double dj = f * PJ[3 * (j - 1) + (b - 1)];
        for (int i = 1; i <= ns; ++i) Pab[B.at(i, j)] += PJ[3 * (i - 1) + (a - 1)] * dj;
      }
    }
}

}  // namespace zirf
