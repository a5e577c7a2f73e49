// The pressure of a penalty element at its nodes, from its row of the element
// pressure table.
#include "elements/element_node_pressures.h"

#include <gtest/gtest.h>

#include <vector>

namespace zirf {
namespace {

// A 9-node quadrilateral's four point values, at (r, s) = (+g, +g), (+g, -g),
// (-g, +g), (-g, -g), of any bilinear field give that field at every node:
// corners, mid-sides and centre.
TEST(ElementNodePressures, NineNodeQuadrilateralsExtendTheirPointsBilinearly) {
  const double g = 0.5773502588272095;
  const double node_r[9] = {1, -1, -1, 1, 0, -1, 0, 1, 0};
  const double node_s[9] = {1, 1, -1, -1, 1, 0, -1, 0, 0};
  struct Field {
    double a, b, c, d;  // a + b r + c s + d r s
  };
  for (const Field f : {Field{7.0, 0.0, 0.0, 0.0}, Field{24.0, -2.0, 0.0, 0.0},
                        Field{-1.5, 0.0, 3.0, 0.0}, Field{2.0, 0.5, -4.0, 1.25}}) {
    auto p = [&f](double r, double s) { return f.a + f.b * r + f.c * s + f.d * r * s; };
    const double points[4] = {p(g, g), p(g, -g), p(-g, g), p(-g, -g)};
    double at[9];
    element_node_pressures(2, 9, 4, points, at);
    for (int n = 0; n < 9; ++n)
      EXPECT_NEAR(at[n], p(node_r[n], node_s[n]), 1e-12)
          << "node " << n + 1 << " of " << f.a << " + " << f.b << " r + " << f.c << " s + " << f.d
          << " r s";
  }
}

// Elements of one pressure value hold it at every node.
TEST(ElementNodePressures, OneValueElementsHoldItEverywhere) {
  struct Kind {
    int NETIP, NDIM, IDPRIT;
  };
  const double values[4] = {3.5, -1.0, 8.0, 2.0};
  for (const Kind k : {Kind{2, 4, 1}, Kind{3, 4, 1}, Kind{3, 8, 1}, Kind{3, 10, 1}}) {
    std::vector<double> at(k.NDIM, -99.0);
    element_node_pressures(k.NETIP, k.NDIM, k.IDPRIT, values, at.data());
    EXPECT_EQ(at, std::vector<double>(k.NDIM, 3.5)) << k.NETIP << " " << k.NDIM;
  }
}

}  // namespace
}  // namespace zirf
