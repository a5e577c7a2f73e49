// The largest element Reynolds number rho |v| h / mu of the fluid rows of
// every family, and the lines that name it at the iteration limit.
#include "control/element_reynolds.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "common/card_places.h"
#include "common/node_rows.h"
#include "common/records.h"

using namespace zirf;

namespace {

// Nodes with positions and current velocities; rows of NDIM node words and
// the domain word.
struct Rows {
  int NDIM;
  std::vector<double> CCORD, GNODE;
  std::vector<int32_t> NEL;
  int node(std::array<double, 3> x, std::array<double, 3> v) {
    CCORD.insert(CCORD.end(), x.begin(), x.end());
    GNODE.resize(GNODE.size() + kNodValReals, 0.0);
    const int n = static_cast<int>(CCORD.size() / 3);
    for (int k = 1; k <= 3; ++k) CURVAL(GNODE.data(), k, n) = v[k - 1];
    return n;
  }
  void row(const std::vector<int>& nodes, int domain) {
    NEL.insert(NEL.end(), nodes.begin(), nodes.end());
    NEL.push_back(domain);
  }
  ElementReynolds largest(int NETIP) const {
    return largest_element_reynolds(GNODE.data(), CCORD.data(), NEL.data(),
                                    static_cast<int>(NEL.size()) / (NDIM + 1), NDIM, NETIP,
                                    static_cast<int>(CCORD.size() / 3));
  }
};

// A box [0, a] x [0, b] x [0, c] whose velocity is U at the node of largest
// x, y, z and (U0, 0, 0) elsewhere: in rows of NDIM words taking the first
// `corners` of its 8 corners, then `extra` nodes at its centre moving at
// 1000 (words that carry no velocity of the element).
Rows box(int NDIM, int corners, int extra, std::array<double, 3> U) {
  Rows r{NDIM, {}, {}, {}};
  std::vector<int> nodes;
  const double a = 2.0, b = 0.5, c = 0.25, U0 = 0.1;
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        const bool fast = i == 1 && j == 1 && k == 1;
        const int n = r.node({a * i, b * j, c * k}, fast ? U : std::array<double, 3>{U0, 0, 0});
        if (static_cast<int>(nodes.size()) < corners || fast) nodes.push_back(n);
      }
  nodes.resize(static_cast<size_t>(corners));
  if (nodes.back() != 8) nodes.back() = 8;  // the fast corner is in every row
  for (int e = 0; e < extra; ++e) nodes.push_back(r.node({a / 2, b / 2, c / 2}, {1000, 0, 0}));
  r.row(nodes, 1);
  return r;
}

class ElementReynoldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    FLUMTAB.NMATT = 2;
    FLUMTAB.DENS[1] = 3.0, FLUMTAB.AMI[1] = 0.5;
    FLUMTAB.DENS[2] = 1.0, FLUMTAB.AMI[2] = 4.0;
  }
};

// The fastest velocity node gives |v| and the direction along which the
// row's velocity nodes span h; the pressure node of a 9-node hexahedron and
// the bubble node of 5- and 11-function tetrahedra are no velocity nodes.
TEST_F(ElementReynoldsTest, FastestNodeAndTheRowsExtentAlongItsVelocity) {
  struct Case {
    const char* name;
    int NETIP, NDIM, corners, extra;
    std::array<double, 3> U;
    double h;  // the extent of the box's first corners along U
  };
  const Case cases[] = {
      {"8-node hexahedron along x", 3, 8, 8, 0, {2.0, 0, 0}, 2.0},
      {"8-node hexahedron along y", 3, 8, 8, 0, {0, -2.0, 0}, 0.5},
      {"9-node hexahedron, centre pressure node", 3, 9, 8, 1, {0, 0, 2.0}, 0.25},
      {"5-function tetrahedron, bubble node", 3, 5, 4, 1, {2.0, 0, 0}, 2.0},
      {"planar 4-node row", 2, 4, 4, 0, {0, 2.0, 0}, 0.5},
      {"8-node hexahedron across the diagonal", 3, 8, 8, 0, {1.2, 1.6, 0}, 0.6 * 2.0 + 0.8 * 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rows r = box(c.NDIM, c.corners, c.extra, c.U);
    const ElementReynolds R = r.largest(c.NETIP);
    EXPECT_EQ(R.ELEMENT, 1);
    EXPECT_DOUBLE_EQ(R.SPEED, 2.0);
    EXPECT_DOUBLE_EQ(R.LENGTH, c.h);
    EXPECT_DOUBLE_EQ(R.RE, 3.0 * 2.0 * c.h / 0.5);
  }
}

// Each row takes the material of its domain word (0: material 1); solid rows
// of a fluid-solid model, rows at rest and a material without viscosity are
// passed over.
TEST_F(ElementReynoldsTest, MaterialOfEachRowAndRowsPassedOver) {
  Rows r{4, {}, {}, {}};
  // Row e spans [e - 1, e] along x with a node moving at speed e along x.
  for (int e = 1; e <= 4; ++e) {
    const double x0 = e - 1.0;
    const int a = r.node({x0, 0, 0}, {0, 0, 0}), b = r.node({x0 + 1, 0, 0}, {1.0 * e, 0, 0});
    const int c = r.node({x0 + 1, 1, 0}, {0, 0, 0}), d = r.node({x0, 1, 0}, {0, 0, 0});
    r.row({c, d, a, b}, e == 1 ? 0 : e == 2 ? 2 : e == 3 ? 1 : 2);
  }
  // rho |v| h / mu: 3 x 1 / 0.5 = 6, 1 x 2 / 4 = 0.5, 3 x 3 / 0.5 = 18, 1 x 4 / 4 = 1.
  ElementReynolds R = r.largest(2);
  EXPECT_EQ(R.ELEMENT, 3);
  EXPECT_DOUBLE_EQ(R.RE, 18.0);
  ELCTL.INDFL = 3;  // domain word 2 is a solid row
  FLUMTAB.AMI[1] = 0.0;
  R = r.largest(2);
  EXPECT_EQ(R.ELEMENT, 0);
  EXPECT_EQ(R.RE, 0.0);
  ELCTL.INDFL = 1;
  R = r.largest(2);
  EXPECT_EQ(R.ELEMENT, 4);
  EXPECT_DOUBLE_EQ(R.RE, 1.0);
}

TEST_F(ElementReynoldsTest, OnlyALargeNumberIsNamedWithItsElementsCard) {
  std::ostringstream out;
  report_element_reynolds(out, {kLargeElementReynolds, 7, 2.0, 0.5});
  EXPECT_EQ(out.str(), "");
  note_element_card(7, "zirf.dat", 123);
  report_element_reynolds(out, {450.0, 7, 1.5, 0.75});
  EXPECT_EQ(out.str(),
            " AT THE LAST ITERATION THE LARGEST ELEMENT REYNOLDS NUMBER (DENSITY * SPEED * LENGTH"
            " ALONG THE FLOW / VISCOSITY) IS 4.500E+02, IN ELEMENT        7 (SPEED 1.500E+00,"
            " LENGTH 7.500E-01)\n"
            " ELEMENT 7 IS GIVEN IN FILE zirf.dat, LINE 123\n"
            " ABOVE 100 AN ELEMENT'S CONVECTION OUTWEIGHS ITS VISCOSITY SO FAR THAT THE ITERATIONS"
            " MAY NOT CONVERGE: REFINE THE MESH THERE ALONG THE FLOW, OR RAISE THE LOAD (THE"
            " PRESCRIBED VELOCITIES OR PRESSURES) OVER MORE STEPS BY A TIME FUNCTION, EACH STEP"
            " STARTING FROM THE FLOW OF THE LAST\n");
}

}  // namespace
