/*
 * Compares the viscosity found for a simple shear flow with the law written out by hand.
 */
#include "outside/elements/casson_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "elements/gradient_field.h"

using namespace zirf;
using zirf::testsupport::GradientField;

namespace {

TEST(Viscass3d, CassonLawOfTheDoubledShearRate) {
  const double G[3][3] = {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}};
  GradientField f(G);
  double AMU = 0;
  VISCASS3D(f.PJ, f.V, AMU, 3);
  const double gamma = 1.0;  // 2 S with S = 0.5
  EXPECT_DOUBLE_EQ(AMU, std::pow(0.6125 + 0.174 * std::sqrt(gamma), 2) / gamma);
  const double before = AMU;
  // The law divides by the shear rate, which is zero here; AMU must then keep the value it came in
  // with.
  const double rest[3][3] = {};
  GradientField still(rest);
  VISCASS3D(still.PJ, still.V, AMU, 3);
  EXPECT_EQ(AMU, before);
}

}  // namespace
