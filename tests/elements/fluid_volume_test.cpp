#include "elements/fluid_volume.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/node_rows.h"
#include "elements/hex_shape.h"

using namespace zirf;

namespace {

using Point = std::array<double, 3>;
using Field = std::function<double(const Point&)>;

// Nodes with their positions and current pressures, and rows of NDIM node
// words and a domain word.
struct Model {
  int NDIM;
  std::vector<Point> x;
  std::vector<double> p;
  std::vector<int32_t> nel;

  int add(const Point& at, double pressure) {
    x.push_back(at);
    p.push_back(pressure);
    return static_cast<int>(x.size());
  }
  FluidVolume measure() const {
    std::vector<double> ccord, gnode(22 * x.size(), 0.0);
    for (size_t n = 0; n < x.size(); ++n) {
      ccord.insert(ccord.end(), x[n].begin(), x[n].end());
      CURVAL(gnode.data(), 4, static_cast<int>(n + 1)) = p[n];
    }
    const int NET = static_cast<int>(nel.size()) / (NDIM + 1);
    return fluid_volume(nel.data(), NDIM, NET, ccord.data(), gnode.data());
  }
};

// The hexahedron of corners MAP(corner of the unit cube) with the pressure
// P at its corners, in the corner order of the rows or mirrored (the corners
// of t = 1 and t = -1 exchanged); a 9-node row gets a centre node of
// pressure CENTRE.
void add_hexahedron(Model& m, const std::function<Point(const Point&)>& map, const Field& p,
                    int domain, bool mirrored = false, double centre = 0.0) {
  int32_t nodes[8];
  for (int c = 0; c < 8; ++c) {
    const Point u = {0.5 * (1 + HEX_CORNER[0][c]), 0.5 * (1 + HEX_CORNER[1][c]),
                     0.5 * (1 + HEX_CORNER[2][c])};
    nodes[c] = m.add(map(u), p(map(u)));
  }
  for (int c = 0; c < 8; ++c) m.nel.push_back(nodes[mirrored ? (c + 4) % 8 : c]);
  if (m.NDIM == 9) m.nel.push_back(m.add({0.5, 0.5, 0.5}, centre));
  m.nel.push_back(domain);
}

Point identity(const Point& u) { return u; }

TEST(FluidVolume, HexahedraOfEveryShapeAndOrderAreMeasuredExactly) {
  struct Case {
    const char* name;
    std::function<Point(const Point&)> map;
    Field p;
    bool mirrored;
    double vol, pvol;
  };
  // The prism under z = 1 + x: volume 3/2, the integral of z over it 7/6.
  const auto prism = [](const Point& u) { return Point{u[0], u[1], u[2] * (1 + u[0])}; };
  const Case cases[] = {
      {"unit cube, p = 4 + x", identity, [](const Point& y) { return 4 + y[0]; }, false, 1, 4.5},
      {"prism, p = z", prism, [](const Point& y) { return y[2]; }, false, 1.5, 7.0 / 6.0},
      {"prism mirrored, p = z", prism, [](const Point& y) { return y[2]; }, true, 1.5, 7.0 / 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model m{8, {}, {}, {}};
    add_hexahedron(m, c.map, c.p, 1, c.mirrored);
    // A solid row beside it adds nothing.
    add_hexahedron(
        m,
        [](const Point& u) {
          return Point{u[0] + 1, u[1], u[2]};
        },
        [](const Point&) { return 50.0; }, 2);
    const FluidVolume v = m.measure();
    EXPECT_NEAR(v.VOL, c.vol, 1e-14);
    EXPECT_NEAR(v.PVOL, c.pvol, 1e-13);
  }
}

TEST(FluidVolume, NineNodeRowsTakeTheirCentrePressure) {
  Model m{9, {}, {}, {}};
  const auto prism = [](const Point& u) { return Point{u[0], u[1], u[2] * (1 + u[0])}; };
  add_hexahedron(
      m, prism, [](const Point& y) { return y[2]; }, 1, false, 7.0);
  add_hexahedron(
      m, identity, [](const Point&) { return 3.0; }, 2, false, 3.0);
  const FluidVolume v = m.measure();
  EXPECT_NEAR(v.VOL, 1.5, 1e-14);
  EXPECT_NEAR(v.PVOL, 7.0 * 1.5, 1e-13);
}

TEST(FluidVolume, TetrahedraOfFourAndFiveNodesInEitherOrder) {
  for (int ndim : {4, 5})
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "NDIM " << ndim << (reversed ? ", reversed" : ""));
      Model m{ndim, {}, {}, {}};
      // The corner tetrahedron of edge 2 with p = 1 + 3 x: volume 8/6, mean p 2.5.
      int32_t c[4] = {m.add({0, 0, 0}, 1), m.add({2, 0, 0}, 7), m.add({0, 2, 0}, 1),
                      m.add({0, 0, 2}, 1)};
      if (reversed) std::swap(c[1], c[2]);
      m.nel.insert(m.nel.end(), c, c + 4);
      if (ndim == 5) m.nel.push_back(m.add({0.5, 0.5, 0.5}, 1000.0));  // the bubble's own
      m.nel.push_back(1);
      // A solid tetrahedron adds nothing.
      m.nel.insert(m.nel.end(), c, c + 4);
      if (ndim == 5) m.nel.push_back(m.add({0.5, 0.5, 0.5}, 0.0));
      m.nel.push_back(2);
      const FluidVolume v = m.measure();
      EXPECT_NEAR(v.VOL, 8.0 / 6.0, 1e-14);
      EXPECT_NEAR(v.PVOL, 2.5 * 8.0 / 6.0, 1e-13);
    }
}

}  // namespace
