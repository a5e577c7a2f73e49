// The wall-force passes of fluid-solid steps on hexahedra: forces of single
// elements built by hand, the passes against the coupled loops' residuals,
// and the wall forces of a converged plane Poiseuille flow against the
// pressure drop.
#include "output/wall_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "elements/hex_shape.h"
#include "fluid_hex/hex_channel_model.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

constexpr int kList = 56;

// One 9-node element on the unit cube, corner c at ((r, s, t) + 1) / 2 of
// its reference position, centre node 9 with pressure P; the corners in
// WALL have no velocity equations, the others have.
struct Cube9 {
  std::vector<int32_t> NEL = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
  std::vector<int32_t> ID = std::vector<int32_t>(11 * 9, 0);
  std::vector<double> CCORD = std::vector<double>(3 * 9, 0.5);
  std::vector<double> GNODE = std::vector<double>(22 * 9, 0.0);
  std::vector<double> WSHEAR = std::vector<double>(3 * 9, 0.0);
  std::vector<double> NDVEC = std::vector<double>(3 * 9, 0.0);
  std::vector<double> SHEAR = std::vector<double>(3 * 9, 7.0);  // cleared by the pass
  std::vector<int32_t> NZAD;
  std::ostringstream listing;

  Cube9(std::initializer_list<int> wall, double P) {
    for (int c = 1; c <= 8; ++c) {
      for (int k = 1; k <= 3; ++k) XYZ(CCORD.data(), k, c) = 0.5 * (1 + HEX_CORNER[k - 1][c - 1]);
      bool w = false;
      for (int n : wall) w = w || n == c;
      if (!w)
        for (int k = 1; k <= 3; ++k) IDROW(ID.data(), k, c) = 3 * c + k;
    }
    CURVAL(GNODE.data(), 4, 9) = P;
  }
  void run(int INDFL = 1) {
    attach_output(kList, listing);
    WFORCE9(GNODE.data(), NEL.data(), ID.data(), CCORD.data(), 3, kList, NDVEC.data(),
            static_cast<int>(NZAD.size() / 3), 9, 9, 1, WSHEAR.data(), NZAD.data(), SHEAR.data(),
            INDFL);
    close_chan(kList);
  }
  double force(int node, int k) const { return XYZ(NDVEC.data(), k, node); }
};

TEST(WFORCE9, PressureOnTheUnitCubeFacePointsOutOfTheFluid) {
  reset_records();
  Cube9 m({1, 2, 3, 4}, 1.0);
  m.run();
  for (int c = 1; c <= 9; ++c)
    for (int k = 1; k <= 3; ++k) {
      EXPECT_NEAR(m.force(c, k), (c <= 4 && k == 3) ? 0.25 : 0.0, 1e-15) << c << " " << k;
      EXPECT_EQ(XYZ(m.SHEAR.data(), k, c), 0.0);
    }
  const std::string l = m.listing.str();
  EXPECT_NE(l.find("total force Fz= "), std::string::npos) << l;
  std::istringstream lines(l);
  std::string line;
  std::vector<std::string> labels;
  std::vector<double> values;
  while (std::getline(lines, line)) {
    const size_t eq = line.find("= ");
    labels.push_back(line.substr(0, eq + 2));
    values.push_back(std::stod(line.substr(eq + 2)));
  }
  ASSERT_EQ(labels.size(), 6u) << l;
  const char* want[] = {
      " total force Fx= ",       " total force Fy= ",       " total force Fz= ",
      " total SHEAR force Fx= ", " total SHEAR force Fy= ", " total SHEAR force Fz= "};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(labels[i], want[i]);
    EXPECT_NEAR(values[i], i == 2 ? 1.0 : 0.0, 1e-15) << i;
  }
}

TEST(WFORCE9, FaceShapesGiveTheirAreaAndNeverANaN) {
  struct Case {
    const char* name;
    double x1, y1;  // where corner 1 of the face t = +1 is moved (z stays 1)
    double area;    // of the face 3-4-1-2
  };
  const Case cases[] = {
      {"unit square", 1.0, 1.0, 1.0},
      {"trapezoid of parallel sides 1 and 1.5", 1.5, 1.0, 1.25},
      {"corner 1 on corner 2: a triangle", 0.0, 1.0, 0.5},
      {"corner 1 on the edge 3-2: the triangle 3-4-1", 0.0, 0.5, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    Cube9 m({1, 2, 3, 4}, 2.0);
    XYZ(m.CCORD.data(), 1, 1) = c.x1;
    XYZ(m.CCORD.data(), 2, 1) = c.y1;
    m.run();
    double fz = 0.0;
    for (int n = 1; n <= 4; ++n) {
      EXPECT_NEAR(m.force(n, 3), 2.0 * c.area / 4, 1e-15) << n;
      fz += m.force(n, 3);
    }
    EXPECT_NEAR(fz, 2.0 * c.area, 1e-14);
  }

  // A face collapsed to a line adds nothing.
  reset_records();
  Cube9 line({1, 2, 3, 4}, 2.0);
  for (int n : {1, 4})
    for (int k = 1; k <= 2; ++k)
      XYZ(line.CCORD.data(), k, n) = XYZ(line.CCORD.data(), k, 2 + n / 4);
  line.run();
  for (double f : line.NDVEC) EXPECT_EQ(f, 0.0);
}

TEST(WFORCE9, WallsAreNodesWithoutVelocityEquationsOrValues) {
  struct Case {
    const char* name;
    std::vector<int32_t> nzad;  // node, kind, function
    int INDFL, domain;
    bool loaded;
  };
  const Case cases[] = {
      {"all four corners walls", {}, 1, 1, true},
      {"a prescribed pressure does not matter", {1, 4, 1}, 1, 1, true},
      {"a prescribed velocity of one corner: an inflow node", {2, 3, 1}, 1, 1, false},
      {"the solid element of a fluid-solid problem", {}, 3, 2, false},
      {"domain word 2 of a fluid problem", {}, 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    Cube9 m({1, 2, 3, 4}, 3.0);
    m.NZAD = c.nzad;
    m.NEL[9] = c.domain;
    m.run(c.INDFL);
    EXPECT_EQ(m.force(1, 3), c.loaded ? 0.75 : 0.0);
  }
}

TEST(WFORCE9, WallShearIsSpreadOverTheFaceAndKeptApart) {
  reset_records();
  Cube9 m({1, 2, 3, 4}, 0.0);
  // Shear (1, 2, 0) at corners 1 and 2, (3, 0, 0) at 3 and 4: mean (2, 1, 0).
  for (int n : {1, 2}) {
    XYZ(m.WSHEAR.data(), 1, n) = 1.0;
    XYZ(m.WSHEAR.data(), 2, n) = 2.0;
  }
  for (int n : {3, 4}) XYZ(m.WSHEAR.data(), 1, n) = 3.0;
  m.run();
  for (int n = 1; n <= 4; ++n) {
    EXPECT_DOUBLE_EQ(m.force(n, 1), 0.5);
    EXPECT_DOUBLE_EQ(m.force(n, 2), 0.25);
    EXPECT_DOUBLE_EQ(XYZ(m.SHEAR.data(), 1, n), 0.5);
    EXPECT_DOUBLE_EQ(XYZ(m.SHEAR.data(), 2, n), 0.25);
  }
  for (int n = 5; n <= 9; ++n) EXPECT_EQ(XYZ(m.SHEAR.data(), 1, n), 0.0);
  EXPECT_NE(m.listing.str().find("total SHEAR force Fx= "), std::string::npos);
}

// WFORCE8 against the residual of the coupled loop on a small mesh whose
// every unknown is free: the loop's right-hand side is the residual of each
// equation, the pass's NDVEC the same sum node by node.
TEST(WFORCE8, ForcesAreTheCoupledLoopsMomentumResidual) {
  struct Case {
    const char* name;
    double penalt;
    int nstac, iale, indami;
  };
  const Case cases[] = {
      {"penalty, steady", 1.0e3, 1, 0, 0},
      {"mixed, transient", 0.0, 0, 0, 0},
      {"penalty, transient, relative to the mesh, viscosity law", 50.0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    ILANG = 1;
    ELCTL.INDFL = 1;
    testsupport::set_fluid_material(1, 1.3, 0.07, 0.0, 0.0);
    testsupport::set_fluid_material(2, 0.6, 0.2, 0.0, 0.0);
    HexMesh m(2, 1, 1, 2.0, 1.2, 0.9);
    std::vector<double> ndvec(3 * m.NP, 0.0), shear(3 * m.NP, 5.0);
    m.NDVEC = ndvec.data();
    m.iupw = 0;
    m.iale = c.iale;
    m.indami = c.indami;
    m.row(2)[8] = 2;  // the second element is of material 2
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 3; ++k) XYZ(m.CCORD, k, n) += 0.08 * std::sin(1.7 * n + k);
    m.number([](int, int k) { return k == 5; });
    for (int n = 1; n <= m.NP; ++n) {
      for (int k = 1; k <= 4; ++k) {
        CURVAL(m.GNODE, k, n) = std::sin(0.9 * n + 1.3 * k);
        PREVVAL(m.GNODE, k, n) = std::cos(0.4 * n + k);
      }
      for (int k = 1; k <= 3; ++k) XYZ(m.VMESH, k, n) = 0.3 * std::cos(n + 2.0 * k);
    }
    const double DT = 0.25;
    m.assemble(c.penalt, 0, c.nstac, DT);
    std::ostringstream listing;
    attach_output(kList, listing);
    WFORCE8(m.args(c.penalt, c.nstac, 1.0, DT), 1, shear.data());
    close_chan(kList);
    for (int n = 1; n <= m.NP; ++n)
      for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(XYZ(m.NDVEC, k, n), m.RHSX[IDROW(m.ID, k, n) - 1], 1e-12) << n << " " << k;
    for (double s : shear) EXPECT_EQ(s, 0.0);
    EXPECT_NE(listing.str().find("total SHEAR force Fz= "), std::string::npos);
  }
}

TEST(WFORCE8, SolidRowsTakeNoForce) {
  reset_records();
  ILANG = 1;
  ELCTL.INDFL = 3;
  testsupport::set_fluid_material(1, 1.0, 1.0, 0.0, 0.0);
  // Unit cubes side by side; the second is solid.
  HexMesh m(2, 1, 1, 2.0, 1.0, 1.0);
  std::vector<double> ndvec(3 * m.NP, 0.0), shear(3 * m.NP, 0.0);
  m.NDVEC = ndvec.data();
  m.row(2)[8] = 2;
  m.number([](int, int k) { return k >= 4; });
  // Pressure p = 4 + x at the nodes: the fluid presses on its face x = 0.
  for (int n = 1; n <= m.NP; ++n) CURVAL(m.GNODE, 4, n) = 4.0 + m.x(n, 1);
  std::ostringstream listing;
  attach_output(kList, listing);
  WFORCE8(m.args(0.0), 3, shear.data());
  close_chan(kList);
  // Nodes of the solid cube alone get nothing.
  for (int n = 1; n <= m.NP; ++n) {
    if (m.x(n, 1) < 0.5) {
      EXPECT_NE(XYZ(m.NDVEC, 1, n), 0.0) << n;
    }
    if (m.x(n, 1) < 1.5) continue;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(XYZ(m.NDVEC, k, n), 0.0);
  }
}

// Converged plane Poiseuille flow: the fluid drags both plates along +x
// with the force of the pressure drop, PIN H W in all.
struct PlateForces {
  double plates_x;  // sum of the x forces of the plate nodes
  double total_x;   // printed total Fx
};

double printed(const std::string& listing, const std::string& label) {
  const size_t at = listing.rfind(label);
  return at == std::string::npos ? 1e300 : std::stod(listing.substr(at + label.size()));
}

PlateForces plate_forces(int nx, int ny, int ndim) {
  reset_records();
  ILANG = 1;
  ELCTL.INDFL = 1;
  testsupport::set_fluid_material(1, 1.0, 1.0, 0.0, 0.0);
  const double pin = 0.8, penalt = 1.0e8;
  Channel m(nx, ny, pin, ndim);
  std::vector<double> ndvec(3 * m.NP, 0.0), shear(3 * m.NP, 0.0);
  m.NDVEC = ndvec.data();
  m.solve_steady(ndim == 8 ? penalt : 0.0, 3);
  m.assemble(ndim == 8 ? penalt : 0.0);  // the wall shear of the converged state
  std::ostringstream listing;
  attach_output(kList, listing);
  if (ndim == 9)
    WFORCE9(m.GNODE, m.NEL, m.ID, m.CCORD, 3, kList, m.NDVEC, 0, m.NP, 9, m.NET, m.VNOD3, nullptr,
            shear.data(), 1);
  else WFORCE8(m.args(penalt), 1, shear.data());
  close_chan(kList);
  PlateForces f{0.0, printed(listing.str(), "total force Fx= ")};
  for (int n = 1; n <= m.NP; ++n)
    if (m.plate(n)) f.plates_x += XYZ(m.NDVEC, 1, n);
  return f;
}

TEST(WallForces, PlatesOfAPoiseuilleFlowCarryThePressureDrop) {
  const double drop = 0.8 * Channel::H * Channel::W;
  for (int ndim : {8, 9}) {
    SCOPED_TRACE(ndim);
    const PlateForces coarse = plate_forces(4, 4, ndim), fine = plate_forces(8, 8, ndim);
    const double ec = std::fabs(coarse.plates_x / drop - 1),
                 ef = std::fabs(fine.plates_x / drop - 1);
    // First order in h: the plate nodes of the inlet carry a share of its
    // load, and the wall shear is the slope of the first element.
    EXPECT_LT(ec, 0.3);
    EXPECT_LT(ef, 0.6 * ec);
    if (ndim == 8) {
      // The reactions of the plates balance the load at the inlet.
      EXPECT_LT(std::fabs(coarse.total_x), 1e-6 * drop);
      EXPECT_LT(std::fabs(fine.total_x), 1e-6 * drop);
    }
  }
}

}  // namespace
