// The pseudo-solid motion of the fluid mesh on a solid block under two layers
// of fluid bubble tetrahedra (and hexahedra): which nodes are held, moved or
// left alone, the bubble nodes, the mesh velocity, both solvers, and
// linearity in the targets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "listing_capture.h"
#include "solid/mesh_motion.h"
#include "solid_model.h"

using namespace zirf;
using namespace zirf::solidtest;

namespace {

constexpr double L3 = 1.0, H = 1.0, DT = 0.05, UNTOUCHED = 42.0;

class MeshMove : public solidtest::ListingTest {};

// The nodes of the cases.
struct Marked {
  int held_top;         // fluid node (1, 1, 1) that nothing moved
  int held_interface;   // interface node (1, 1, 1) moved by the solid
  int free_x_fixed;     // fluid node (1, 0, 0)
  int loose_interface;  // interface node (1, 0, 1)
  int minus_ones;       // fluid node (-1, -1, 1)
  int free_inner;       // fluid node (0, 0, 0)
  int solid_only;       // node of solid rows only
};

Marked mark(SolidModel& m) {
  return {m.vertex(1, 1, 3), m.vertex(1, 1, 1), m.vertex(1, 1, 2), m.vertex(2, 0, 1),
          m.vertex(0, 1, 2), m.vertex(2, 1, 2), m.vertex(1, 1, 0)};
}

// Velocity codes of the cases; the solid moves the interface z = L3 by d(x).
void set_up(SolidModel& m, const Marked& c, const std::function<std::array<double, 3>(int)>& d) {
  m.set_codes(
      [](int) -> std::array<int, 3> {
        return {1, 1, 1};
      },
      [&](int n) -> std::array<int, 3> {
        if (n == c.free_x_fixed) return {1, 0, 0};
        if (n == c.loose_interface) return {1, 0, 1};
        if (n == c.minus_ones) return {-1, -1, 1};
        if (n > m.NVERT()) return {0, 0, 0};
        const double z = m.x(n, 3);
        if (z < L3 - 1e-12) return {0, 0, 0};  // solid only: free codes, no equation
        if (z > L3 + 1e-12 && z < L3 + H - 1e-12) return {0, 0, 0};
        return {1, 1, 1};
      });
  for (int n = 1; n <= m.NP; ++n)
    for (int k = 1; k <= 3; ++k) {
      XYZ(m.CCORD, k, n) = XYZ(m.CCOLD, k, n) = XYZ(m.CORD, k, n);
      XYZ(m.VMESH, k, n) = UNTOUCHED;
    }
  for (int n = 1; n <= m.NVERT(); ++n)
    if (std::abs(m.x(n, 3) - L3) < 1e-12) {
      const auto dn = d(n);
      for (int k = 1; k <= 3; ++k) XYZ(m.CCORD, k, n) += dn[k - 1];
    }
}

std::array<double, 3> bulge(SolidModel& m, int n) {
  const double x = m.x(n, 1), y = m.x(n, 2);
  return {0.01 * x, -0.02 * y, 0.03 + 0.01 * x * y};
}

TEST_F(MeshMove, HeldMovedAndUntouchedNodesOnBothSolvers) {
  for (const Cells cells : {Cells::TET5, Cells::HEX8})
    for (const int ISPARS : {0, 1}) {
      SCOPED_TRACE(testing::Message()
                   << (cells == Cells::HEX8 ? "hexahedra" : "tetrahedra") << " ISPARS " << ISPARS);
      SolidModel m(cells, 2, 2, 1, 2, 2.0, 2.0, L3, H);
      const Marked c = mark(m);
      set_up(m, c, [&](int n) { return bulge(m, n); });
      const std::vector<double> solid_position(m.CCORD, m.CCORD + 3 * m.NP);
      MESHMOVE(m.mesh_args(ISPARS, DT));

      auto moved = [&](int n, int k) { return XYZ(m.CCORD, k, n) - XYZ(m.CORD, k, n); };
      auto eq = [&](int n, int k) { return m.IDSW[3 * (n - 1) + k - 1]; };
      struct Expect {
        const char* name;
        int node;
        std::array<bool, 3> equation;
      };
      const Expect table[] = {
          {"held fluid node", c.held_top, {true, true, true}},
          {"held interface node", c.held_interface, {true, true, true}},
          {"(1, 0, 0)", c.free_x_fixed, {false, true, true}},
          {"interface (1, 0, 1)", c.loose_interface, {false, true, false}},
          {"(-1, -1, 1)", c.minus_ones, {true, true, true}},
          {"free fluid node", c.free_inner, {true, true, true}},
          {"solid only", c.solid_only, {false, false, false}},
      };
      for (const Expect& e : table) {
        SCOPED_TRACE(e.name);
        for (int k = 1; k <= 3; ++k) {
          EXPECT_EQ(eq(e.node, k) != 0, e.equation[k - 1]) << k;
          const double before = solid_position[3 * (e.node - 1) + k - 1];
          if (!e.equation[k - 1]) {
            EXPECT_EQ(XYZ(m.CCORD, k, e.node), before) << k;
            EXPECT_EQ(XYZ(m.VMESH, k, e.node), UNTOUCHED) << k;
          } else {
            EXPECT_NEAR(XYZ(m.VMESH, k, e.node),
                        (XYZ(m.CCORD, k, e.node) - XYZ(m.CCOLD, k, e.node)) / DT, 1e-12)
                << k;
          }
        }
      }
      // Held nodes stay where the solid step (or nothing) put them.
      for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(moved(c.held_top, k), 0.0, 1e-14);
        EXPECT_NEAR(XYZ(m.VMESH, k, c.held_top), 0.0, 1e-12);
        EXPECT_NEAR(moved(c.held_interface, k), bulge(m, c.held_interface)[k - 1], 1e-14);
        EXPECT_NEAR(XYZ(m.VMESH, k, c.held_interface), bulge(m, c.held_interface)[k - 1] / DT,
                    1e-12);
      }
      // Free nodes follow the interface, loose ones are not held at it.
      EXPECT_GT(moved(c.free_inner, 3), 1e-3);
      EXPECT_LT(moved(c.free_inner, 3), 0.03 + 0.04 + 1e-12);
      EXPECT_GT(std::abs(moved(c.loose_interface, 2) - bulge(m, c.loose_interface)[1]), 1e-5);
      EXPECT_GT(moved(c.minus_ones, 3), 1e-3);
      // Marks: nodes of the fluid rows' corner words.
      for (int n = 1; n <= m.NP; ++n) {
        const bool fluid = n <= m.NVERT() && m.x(n, 3) > L3 - 1e-12;
        EXPECT_EQ(IDROW(m.ID2, 11, n), fluid ? 1 : 0) << n;
      }
      // Bubble nodes follow the centroid of their corners, in both domains.
      if (cells == Cells::TET5)
        for (int e = 1; e <= m.NET; ++e)
          for (int k = 1; k <= 3; ++k) {
            double centroid = 0.0;
            for (int w = 0; w < 4; ++w) centroid += 0.25 * XYZ(m.CCORD, k, m.row(e)[w]);
            const int b = m.row(e)[4];
            EXPECT_NEAR(XYZ(m.CCORD, k, b), centroid, 1e-15) << e;
            EXPECT_NEAR(XYZ(m.VMESH, k, b), (centroid - XYZ(m.CCOLD, k, b)) / DT, 1e-12) << e;
          }
      // A second call with the same targets gives the same positions.
      const std::vector<double> first(m.CCORD, m.CCORD + 3 * m.NP);
      MESHMOVE(m.mesh_args(ISPARS, DT));
      for (int w = 0; w < 3 * m.NP; ++w) EXPECT_NEAR(m.CCORD[w], first[w], 1e-13);
    }
}

TEST_F(MeshMove, SkylineAndSparsePathsAgreeAndTheResponseIsLinearInTheTargets) {
  auto displacements = [&](int ISPARS,
                           const std::function<std::array<double, 3>(SolidModel&, int)>& d) {
    SolidModel m(Cells::TET5, 2, 2, 1, 2, 2.0, 2.0, L3, H);
    const Marked c = mark(m);
    set_up(m, c, [&](int n) { return d(m, n); });
    MESHMOVE(m.mesh_args(ISPARS, DT));
    std::vector<double> u(3 * m.NP);
    for (int w = 0; w < 3 * m.NP; ++w) u[w] = m.CCORD[w] - m.CORD[w];
    return u;
  };
  auto d1 = [](SolidModel& m, int n) { return bulge(m, n); };
  auto d2 = [](SolidModel& m, int n) -> std::array<double, 3> {
    return {-0.01 * m.x(n, 2), 0.005, 0.02 * m.x(n, 1) * m.x(n, 1)};
  };
  auto sum = [&](SolidModel& m, int n) {
    const auto a = d1(m, n), b = d2(m, n);
    return std::array<double, 3>{a[0] - 2 * b[0], a[1] - 2 * b[1], a[2] - 2 * b[2]};
  };
  const std::vector<double> u1 = displacements(0, d1), u2 = displacements(0, d2);
  const std::vector<double> both = displacements(0, sum), sparse = displacements(1, sum);
  for (size_t w = 0; w < u1.size(); ++w) {
    EXPECT_NEAR(both[w], u1[w] - 2 * u2[w], 1e-12) << w;
    EXPECT_NEAR(sparse[w], both[w], 1e-12) << w;
  }
}

TEST_F(MeshMove, RowsWithoutAnElementPassStopTheRun) {
  SolidModel m(Cells::TET4, 1, 1, 1, 1, 1.0, 1.0, L3, H);
  MESHMOVEARGS a = m.mesh_args(0);
  a.NETIP = 2;
  EXPECT_THROW(MESHMOVE(a), RunStop);
  EXPECT_NE(listing_.str().find("NO MESH-MOTION ELEMENT PASS"), std::string::npos);
}

}  // namespace
