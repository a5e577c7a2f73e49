#include "outside/elements/tet_shape_linear_b.h"

#include <gtest/gtest.h>

#include "elements/tet_shape_checks.h"

using namespace zirf;
using namespace zirf::tet_test;

namespace {

const Member kShptet4g = {
    "SHPTET4G", 4, 'B', corners(),
    [](double R, double S, double T, const double* X, const double* V, int IEL, Point& p,
       TetDetReport& rep) { p.usable = SHPTET4G(R, S, T, X, V, IEL, 4, p, rep); }};

// The properties of every member of the family, and its own: corner order B
// (a negative DET on a positively oriented element) and the threshold 1.0E-15
// of |det J|.
TEST(Shptet4g, IsAMemberOfTheTetrahedralFamily) {
  expect_partition_of_unity(kShptet4g);
  expect_local_derivatives(kShptet4g);
  expect_linear_field(kShptet4g);
  EXPECT_DOUBLE_EQ(unit_tetrahedron_det(kShptet4g), -0.16666666666666666);
  expect_flat_element(kShptet4g, 1e-14, true, false);
  for (double height : {1e-16, 1e-19, 0.0}) expect_flat_element(kShptet4g, height, false, true);
}

TEST(Shptet4g, PressureFunctionsAreItsFunctions) {
  const auto X = element_x(corners(), natural_corners('A'));
  const double V[16] = {};
  TetDetReport rep;
  TetPoint o;
  o.H[4] = 7.0;
  ASSERT_TRUE(SHPTET4G(0.2, 0.3, 0.1, X.data(), V, 1, 4, o, rep));
  const double expected[4] = {0.2, 0.3, 0.1, 0.4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(o.H[i], expected[i], 1e-15);
    EXPECT_EQ(o.HP[i], o.H[i]);
  }
  EXPECT_EQ(o.H[4], 7.0);  // order B members touch only 1..N
  // Function 1 belongs to row corner 1 at the origin (1 - x - y - z) and
  // function 4 to row corner 4 at (0, 0, 1) (z), whatever the corner order.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(o.PJ[k], -1.0);
    EXPECT_EQ(o.PJ[9 + k], k == 2 ? 1.0 : 0.0);
  }
}

}  // namespace
