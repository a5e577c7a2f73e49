// Plane Couette flow through the whole program on 8-node hexahedra (penalty
// form) and 9-node hexahedra (mixed form), flow along each axis, both solver
// paths, with and without heat, at two viscosities, against the closed form.
//
// u = U y / H lies in every element's space, but the coupled hexahedral loops
// add a balancing diffusion of 2.5E-5 h |v| to the viscosity (h the element's
// diagonal from node 1 to node 7, no density factor). In Couette flow |v| = u,
// so the viscosity grows across the channel while the shear stress
// (mu + k h u) du/dy stays one value: mu u + k h u^2 / 2 = (mu U + k h U^2 / 2)
// y / H. Trilinear velocities meet it at the nodes: the two-point rule takes
// each element's mean viscosity, mu + k h (u_j + u_j+1) / 2, exactly, and an
// element's shear times its height is then the difference of
// mu u + k h u^2 / 2 between its nodes. The slower half of the channel, with
// the smaller viscosity, takes more of the shear: the profile bulges above
// the line by about k h U / (8 mu) at mid-channel, a size that grows as 1 / mu; any other
// term that does not scale with the viscosity (a tolerance, a load, the
// penalty's rounding) would show against the closed form.
//
// The plates are normal to the axis after the flow's; the ends are open (the
// Laplacian form's natural condition, zero normal derivative, holds for a
// profile that does not change along the flow) and the third component is
// held at 0 everywhere. With heat the plates are at temperatures 0 and 1: the
// flow runs along the isotherms and the temperature stays linear.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "fluid_hex/hex_deck.h"
#include "support/case_name.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

constexpr double kBalancing = 2.5e-5;  // balancing diffusion per unit of element size and speed
constexpr double L = 4.0, H = 1.0, W = 0.5, U = 1.0;

struct CouetteCase {
  const char* name;
  int NDIM;
  int axis;  // the axis along the flow
  int ISPARS;
  double mu;
  bool heat;
  double penalty = 1.0e6;  // PENALT / mu of the 8-node rows
};

class HexCouette : public ::testing::TestWithParam<CouetteCase> {};

HexDeck couette(const CouetteCase& c) {
  HexDeck d;
  d.heading = "plane Couette flow on hexahedra";
  d.NDIM = c.NDIM;
  d.AXIS = c.axis;
  d.NX = 8, d.NY = 8, d.NZ = 2;
  d.LX = L, d.LY = H, d.LZ = W;
  d.AMI = c.mu;
  d.DENS = 1.0;
  // The penalty form's rounding grows with PENALT / mu and the element
  // Reynolds number: a million keeps it below the printed digits at mu 1 and
  // 0.01, ten thousand at mu 0.001.
  d.IPENAL = c.NDIM == 8 ? 1 : 0;
  d.PENALT = c.NDIM == 8 ? c.penalty * c.mu : 0.0;
  d.ISPARS = c.ISPARS;
  d.INDFL = c.heat ? 0 : 1;
  d.CONDUC = 1.0;
  d.SPECH = 1.0;
  const int ny = d.NY;
  const bool heat = c.heat;
  d.codes = [ny, heat](int, int j, int) {
    const int plate = (j == 0 || j == ny) ? 1 : 0;
    return std::array<int, 5>{plate, plate, 1, 0, heat ? plate : 1};
  };
  const int one = d.constant_function(1.0);
  d.for_each_node([&](int, int j, int, int n) {
    if (j != d.NY) return;
    d.prescribed.push_back({n, 1 + c.axis, one, U});
    if (heat) d.prescribed.push_back({n, 5, one, 1.0});
  });
  return d;
}

// The closed form of the flow with the balancing diffusion, at y / H = eta.
double balanced_profile(double mu, double kh, double eta) {
  const double K = mu * U + 0.5 * kh * U * U;
  return 2.0 * K * eta / (mu + std::sqrt(mu * mu + 2.0 * kh * K * eta));
}

TEST_P(HexCouette, NodalVelocitiesFollowTheBalancedProfile) {
  const CouetteCase& c = GetParam();
  const HexDeck d = couette(c);
  const ProgramRun run = run_program("hex_couette", d.text());
  ASSERT_EQ(run.status, 0) << run.console();
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  ASSERT_EQ(r.np, d.NP() + (c.NDIM == 9 ? d.NET() : 0));
  const double dx = L / d.NX, dy = H / d.NY, dz = W / d.NZ;
  const double kh = kBalancing * std::sqrt(dx * dx + dy * dy + dz * dz);
  double bulge = 0.0;  // how far mid-channel lies above the line
  d.for_each_node([&](int, int j, int, int n) {
    const double eta = d.y(j) / H;
    for (int a = 0; a < 3; ++a) {
      const double want = a == c.axis ? balanced_profile(c.mu, kh, eta) : 0.0;
      EXPECT_NEAR(r.velocity()[3 * (n - 1) + a], want, 1e-8 * U) << n << " " << a;
    }
    if (2 * j == d.NY) bulge = std::max(bulge, r.velocity()[3 * (n - 1) + c.axis] - U * eta);
    if (c.heat) {
      EXPECT_NEAR(r.temperature()[n - 1], eta, 1e-8) << n;
    }
    EXPECT_NEAR(r.pressure()[n - 1], 0.0, 1e-6 * c.mu * U / H) << n;
  });
  // 1.8E-6 of U at mu 1, 1.8E-4 at mu 0.01, 1.8E-3 at mu 0.001 on these elements.
  EXPECT_NEAR(bulge, kh * U * U / (8 * c.mu), 0.01 * kh * U * U / (8 * c.mu) + 1e-8 * U);
  if (c.NDIM != 9) return;
  for (int e = 1; e <= d.NET(); ++e)
    EXPECT_NEAR(r.pressure()[d.centre_node(e) - 1], 0.0, 1e-6 * c.mu * U / H) << e;
}

const CouetteCase kCases[] = {
    {"8 nodes along x, skyline, mu 1", 8, 0, 0, 1.0, false},
    {"8 nodes along y, sparse, mu 0.01, heat", 8, 1, 1, 0.01, true},
    {"8 nodes along z, skyline, mu 0.01", 8, 2, 0, 0.01, false},
    {"9 nodes along x, sparse, mu 0.01", 9, 0, 1, 0.01, false},
    {"9 nodes along y, skyline, mu 1, heat", 9, 1, 0, 1.0, true},
    {"9 nodes along z, skyline, mu 0.01, heat", 9, 2, 0, 0.01, true},
    {"9 nodes along x, skyline, mu 0.001", 9, 0, 0, 0.001, false},
    {"8 nodes along y, sparse, mu 0.001", 8, 1, 1, 0.001, false, 1.0e4},
};

INSTANTIATE_TEST_SUITE_P(Cases, HexCouette, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return case_name(p.param.name); });

}  // namespace
