// Hagen-Poiseuille flow in square ducts of 8-node hexahedra, run through the
// input phase and the period loop inside the test process; after the last
// step the straight-tube table reads the solved state from the per-step
// arrays. In fully developed flow the pressure force on a stretch of duct and
// the wall-shear force on its wall balance: the table's increments of the two
// columns between lines 50 and 90 agree closer as the mesh is refined.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "common/parameter_slots.h"
#include "common/work_array.h"
#include "control/step_setup.h"
#include "elements/hex_shape.h"
#include "outside/hex_box_mesh.h"
#include "outside/tools/tube_tables.h"
#include "support/deck_3d.h"
#include "support/in_process_run.h"

using namespace zirf;
using zirf::testsupport::run_in_process;

namespace {

std::vector<std::vector<double>> table;

// The period loop's step: the program's step, then, at the last (only) step,
// the tube table of the state it left.
double step_then_table(int LAHEAD, int IPER, int LMAX, double TIME, double DT, int KOR) {
  const double clock = STEPSET(LAHEAD, IPER, LMAX, TIME, DT, KOR);
  int32_t* IPAR = A.ints(A.word(LAHEAD + 2));
  const StepLayout w = step_layout_words(IPAR, LMAX);
  const TubeState s{A.reals(IPAR[LGNODE - 1]),
                    A.reals(IPAR[LCORD - 1]),
                    A.ints(IPAR[LID - 1]),
                    IPAR[NPT - 1],
                    A.ints(IPAR[LNEL - 1]),
                    IPAR[NDIM - 1],
                    IPAR[NET - 1],
                    IPAR[IDPRIT - 1],
                    A.reals(w.LPRESEL),
                    A.reals(w.LVNOD3),
                    nullptr,
                    0};
  TUBETAB(s, 1.0);
  table = zirf::testing::read_table("ANG3D.TXT");
  return clock;
}

// A duct of n x n elements across (side 1) and 100 layers along Z (length
// 10), layer after layer: element words 1-4 on the downstream section of a
// layer, 5-8 on the upstream one (the third local direction along the axis).
// Walls fixed at rest, pressure 2 on the inlet section, an open outlet.
double balance_gap(int n) {
  const int layers = 100;
  const double h = 0.1;
  testsupport::Deck3D d;
  d.heading = "square duct";
  d.IPENAL = 1;
  d.PENALT = 1.0e6;
  d.AMI = 0.1;
  d.DENS = 1.0;  // mean velocity about 0.07: Re about 1
  d.ISPARS = 1;
  d.MAXIT = 30;
  d.EPSTR = 1.0e-8;
  auto node = [n](int a, int p, int q) { return 1 + q + (n + 1) * (p + (n + 1) * a); };
  struct Node {
    std::array<double, 3> x;
    std::array<int, 5> codes;
  };
  std::vector<Node> nodes;
  for (int a = 0; a <= layers; ++a)
    for (int p = 0; p <= n; ++p)
      for (int q = 0; q <= n; ++q) {
        const int wall = (p == 0 || p == n || q == 0 || q == n) ? 1 : 0;
        nodes.push_back({{double(p) / n, double(q) / n, a * h}, {wall, wall, wall, 0, 0}});
      }
  std::vector<std::vector<int>> elements;
  for (int a = 0; a < layers; ++a)
    for (int p = 0; p < n; ++p)
      for (int q = 0; q < n; ++q) {
        std::vector<int>& row = elements.emplace_back();
        for (int c = 0; c < 8; ++c)
          row.push_back(node(a + (1 + HEX_CORNER[2][c]) / 2, p + (1 + HEX_CORNER[0][c]) / 2,
                             q + (1 + HEX_CORNER[1][c]) / 2));
      }
  const int load = d.constant_function(2.0);
  for (int e = 1; e <= n * n; ++e) {
    const std::vector<int>& r = elements[e - 1];
    d.faces.push_back({e, r[4], r[5], r[6], r[7], load});
  }
  table.clear();
  const auto run = run_in_process("tube_duct_" + std::to_string(n), d.deck_text(nodes, 8, elements),
                                  {.step = step_then_table});
  EXPECT_EQ(run.status, 0) << run.console;
  if (table.size() != 99) return 1e9;
  const double pressure = table[89][1] - table[49][1], shear = table[89][2] - table[49][2];
  // The drop G = 0.2 over 40 layers of 0.1 on the unit section, twice.
  EXPECT_NEAR(pressure, 2 * 0.2 * 4.0, 2e-4);  // two values of five digits
  // The wall area of line q: q + 1 layers of the perimeter 4.
  EXPECT_NEAR(table[89][6], 91 * 0.1 * 4, 5e-5 * 36.4);
  std::cout << "duct " << n << " x " << n << ": pressure force " << pressure << ", wall shear "
            << shear << "\n";
  return (pressure - shear) / pressure;
}

}  // namespace

// The nodal wall shear of trilinear elements is the one-sided difference
// u(h)/h across the wall element: in the duct (u = 0 on the walls, so
// u_xx = -G/mu there) it falls short of the wall slope by h G / (2 mu), which
// against the mean wall shear G A / (P mu) = G / (4 mu) is a gap of 2h, halving
// with h: 50 % and 25 % at most on 4 x 4 and 8 x 8 elements.
TEST(TubeDuct, PressureAndWallShearForcesBalanceAlongTheDuct) {
  const double coarse = balance_gap(4);
  const double fine = balance_gap(8);
  std::cout << "gap 4 x 4: " << coarse << ", 8 x 8: " << fine << "\n";
  EXPECT_GT(fine, 0.0);
  EXPECT_LT(coarse, 2.0 / 4);
  EXPECT_LT(fine, 2.0 / 8);
  EXPECT_GT(coarse / fine, 1.5);
  EXPECT_LT(coarse / fine, 2.5);
}
