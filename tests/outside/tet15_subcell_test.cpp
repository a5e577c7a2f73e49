// The macro-element's term routine FLUTET15SUB: the two penalty scales on a
// unit cube sub-cell and the unit tetrahedron, and its scatter into the
// macro-element's positions.
#include "outside/fluid_hex/tet15_subcell.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/records.h"
#include "elements/hex_shape.h"
#include "fluid_tet/tet_box_mesh.h"
#include "outside/older_hex_fixture.h"

using namespace zirf;

namespace {

using MacroSubcell = hextest::OlderLoopTest;

double entry(const std::vector<double>& K, int r, int c) { return K[(c - 1) * 45 + (r - 1)]; }

TEST_F(MacroSubcell, PenaltyScalesOfTheSubcellAndTheWholeTetrahedron) {
  // No density and no viscosity, so the penalty is the only term. PENALT 0.5:
  // the unit cube sub-cell takes 1 / PENALT = 2 at its centre, where
  // dN/dx = +-1/4 and the weight 8 J = 1; the unit tetrahedron (positive
  // orientation, V = 1/6) takes -0.8E5 PENALT V = -40000 / 6 with the
  // derivatives 0 or +-1 of its linear functions.
  tettest::TetBox m(4, 1, 1, 1, 1.0, 1.0, 1.0);
  m.GUSM = 0.0;
  m.AMI = 0.0;
  const double ALFA = 0.5;
  const LOOPARGS3D la = m.args(0.5);
  const double U[24] = {}, U0[24] = {};

  // The cube [0, 1]^3 as an 8-node sub-cell, its nodes scattered to the macro
  // nodes 8 down to 1 (node 1 of the cell is macro node 8).
  double X[3 * 21] = {};
  int32_t nodes[8];
  for (int l = 1; l <= 8; ++l) {
    for (int c = 0; c < 3; ++c) X[c * 21 + l - 1] = 0.5 * (1 + HEX_CORNER[c][l - 1]);
    nodes[l - 1] = 9 - l;
  }
  std::vector<double> K(45 * 45, 0.0), F(45, 0.0);
  FLUTET15SUB(la, ALFA, 0, 8, U, U0, nullptr, X, 1, nodes, K.data(), F.data());
  for (int l = 1; l <= 8; ++l)
    for (int k = 1; k <= 8; ++k)
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
          const double want =
              ALFA * 2.0 * (0.25 * HEX_CORNER[i - 1][l - 1]) * (0.25 * HEX_CORNER[j - 1][k - 1]);
          EXPECT_NEAR(entry(K, 3 * (nodes[l - 1] - 1) + i, 3 * (nodes[k - 1] - 1) + j), want, 1e-7)
              << l << " " << k << " " << i << " " << j;
        }

  // The unit tetrahedron as macro nodes 1 to 4: N1 = 1 - x - y - z, N2 = x,
  // N3 = y, N4 = z.
  double T[3 * 21] = {};
  T[0 * 21 + 1] = 1.0;
  T[1 * 21 + 2] = 1.0;
  T[2 * 21 + 3] = 1.0;
  const double grad[4][3] = {{-1, -1, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const int32_t corners[4] = {1, 2, 3, 4};
  std::vector<double> KT(45 * 45, 0.0), FT(45, 0.0);
  FLUTET15SUB(la, ALFA, 0, 4, U, U0, nullptr, T, 1, corners, KT.data(), FT.data());
  for (int l = 1; l <= 4; ++l)
    for (int k = 1; k <= 4; ++k)
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
          EXPECT_NEAR(entry(KT, 3 * (l - 1) + i, 3 * (k - 1) + j),
                      -ALFA * 0.8e5 * 0.5 / 6.0 * grad[l - 1][i - 1] * grad[k - 1][j - 1],
                      1e-7 * 0.8e5)
              << l << " " << k << " " << i << " " << j;
  for (int p = 13; p <= 45; ++p)
    for (int q = 1; q <= 45; ++q) EXPECT_EQ(entry(KT, p, q), 0.0);
}

}  // namespace
