// Moving-mesh point terms at the centre of the unit cube element, for mesh
// and fluid velocities simple enough to work the terms out by hand.
#include "outside/fluid_hex/alept3d.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/node_rows.h"
#include "elements/hex_shape.h"

using namespace zirf;

namespace {

constexpr double kRho = 1.7, kW = 0.3, kDT = 0.2, kP0 = 5.0;
constexpr double kX[3] = {1.0, 2.0, 3.0};

// Corner i of the unit cube: ((r_i, s_i, t_i) + 1) / 2. At its centre N_i = 1/8
// and dN_i/dx_a = (r, s, t)_i / 4.
double corner(int i, int a) { return 0.5 * (1 + HEX_CORNER[a - 1][i - 1]); }
double dN(int i, int a) { return HEX_CORNER[a - 1][i - 1] / 4.0; }

struct Case {
  const char* name;
  std::function<double(int, int)> mesh;    // m_a at corner i
  std::function<double(int, int)> ref;     // r_a at corner i
  std::function<double(int, int)> u2, u1;  // velocities a at corner i
  double pressure;                         // at every corner
  std::function<double(int, int)> expect;  // E(i, a)
};

TEST(ALEPT3D, TermsOfSimpleMotionsAgainstHandValues) {
  const double c = 0.4, q = 1.5, s = 0.8, a0 = 0.6;
  auto zero = [](int, int) { return 0.0; };
  const Case cases[] = {
      {"mesh stretching along x, fluid at rest at pressure P0",
       [&](int i, int a) { return a == 1 ? c * corner(i, 1) : 0.0; }, zero, zero, zero, kP0,
       // Volume change rho N tr(G1) X and the turning of the pressure force.
       [&](int i, int a) {
         return kRho * kW / 8 * kDT * c * kX[a - 1] -
                (a == 1 ? 0.0 : kW * 3 * kP0 * kDT * c * dN(i, a));
       }},
      {"mesh at rest, velocity changing", zero, zero,
       [&](int i, int a) { return a == 2 ? s * corner(i, 1) : 0.0; }, zero, kP0,
       [](int, int) { return 0.0; }},
      {"mesh translating, shear flow starting", [&](int, int a) { return a == 1 ? q : 0.0; }, zero,
       [&](int i, int a) { return a == 2 ? s * corner(i, 1) : 0.0; }, zero, kP0,
       // -3 vm_x G2(y, x) - G3(y, x) wm_x.
       [&](int, int a) { return a == 2 ? kRho * kW / 8 * (-3 * q * s - s * q) : 0.0; }},
      {"mesh stretching along x with the fluid's stretch along y, no pressure",
       [&](int i, int a) { return a == 1 ? c * corner(i, 1) : 0.0; },
       [&](int i, int a) { return a == 1 ? c * corner(i, 1) : 0.0; },
       [&](int i, int a) { return a == 2 ? a0 * corner(i, 2) : 0.0; },
       [&](int i, int a) { return a == 2 ? a0 * corner(i, 2) : 0.0; }, 0.0,
       // The volume change, and along y vrel_y tr(G1) G2(y,y) + the viscous
       // shape change + the continuity shape change of the weights 1/8.
       [&](int i, int a) {
         const double volume = kRho * kW / 8 * kDT * c * kX[a - 1];
         if (a != 2) return volume;
         return volume + kRho * kW / 8 * (a0 / 2) * kDT * c * a0 + kW * kDT * c * a0 * dN(i, 2) +
                kW / 8 * kDT * c * a0;
       }},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Element 2 of the rows, nodes 11..18, so that the row and node lookups count.
    std::vector<int32_t> nel(18, 0);
    for (int i = 1; i <= 8; ++i) nel[9 + i - 1] = 10 + i;
    nel[17] = 1;
    std::vector<double> gnode(22 * 18, 0.0), vmesh(3 * 18, 0.0), ref(3 * 18, 0.0);
    std::vector<double> U2(40, 0.0), U1(40, 0.0), PJ(3 * 8), H(8, 0.125);
    for (int i = 1; i <= 8; ++i) {
      for (int a = 1; a <= 3; ++a) {
        XYZ(vmesh.data(), a, 10 + i) = t.mesh(i, a);
        XYZ(ref.data(), a, 10 + i) = t.ref(i, a);
        CURVAL(gnode.data(), a, 10 + i) = t.u2(i, a);
        U2[(a - 1) * 8 + (i - 1)] = t.u2(i, a);
        U1[(a - 1) * 8 + (i - 1)] = t.u1(i, a);
        PJ[3 * (i - 1) + (a - 1)] = dN(i, a);
      }
      U2[24 + i - 1] = t.pressure;
    }
    std::vector<double> E(24, 0.25);  // E is added to
    ALEPT3D(E.data(), PJ.data(), nel.data(), 8, gnode.data(), vmesh.data(), ref.data(), U2.data(),
            H.data(), 8, 3, kRho, kW, H.data(), kDT, 2, kX, U1.data());
    for (int i = 1; i <= 8; ++i)
      for (int a = 1; a <= 3; ++a)
        EXPECT_NEAR(E[(a - 1) * 8 + (i - 1)], 0.25 + t.expect(i, a), 1e-14) << i << " " << a;
  }
}

}  // namespace
