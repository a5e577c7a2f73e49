// Flows between two parallel plates on 8-node hexahedra, run through the whole
// program and compared with their analytical solutions: plane Couette flow,
// pressure-driven plane Poiseuille flow in the penalty form (with one mesh
// refinement), and Couette flow of the shear-thinning viscosity law. The mixed
// form of these rows is refused.
//
// The plates are y = 0 and y = H; x runs along the channel, z across it. Only
// the plates are prescribed: the natural conditions of the Laplacian viscous
// form (zero normal derivative, pressure equal to the applied load) hold for
// every flow here at the open ends and the side faces. The z velocity is held
// at 0 everywhere (two-dimensional flows).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "common/fortran_format.h"
#include "fluid_hex/hex_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

// Channel of NX x NY x NZ elements on [0, L] x [0, H] x [0, W]; the plates
// carry the velocities (u_bottom, 0, 0) and (u_top, 0, 0) through time
// function 1 (constant 1).
HexDeck channel(int nx, int ny, int nz, double L, double H, double W, double u_bottom,
                double u_top) {
  HexDeck d;
  d.NX = nx, d.NY = ny, d.NZ = nz;
  d.LX = L, d.LY = H, d.LZ = W;
  d.codes = [ny](int, int j, int) {
    const int plate = (j == 0 || j == ny) ? 1 : 0;
    return std::array<int, 5>{plate, plate, 1, 0, 0};
  };
  const int one = d.constant_function(1.0);
  for (int i = 0; i <= nx; ++i)
    for (int k = 0; k <= nz; ++k) {
      if (u_bottom != 0.0) d.prescribed.push_back({d.node(i, 0, k), 1, one, u_bottom});
      if (u_top != 0.0) d.prescribed.push_back({d.node(i, ny, k), 1, one, u_top});
    }
  return d;
}

TEST(HexChannel, PlaneCouetteFlowIsExact) {
  // u = U y / H lies in the element space. The balancing diffusion of the
  // loop grows with the speed (2.5e-5 x element diagonal x |v|, here up to
  // 2.3e-5); against a viscosity of 1000 it moves the profile by a few 1e-9,
  // below the 8 decimals of the VTK file.
  HexDeck d = channel(6, 4, 2, 3.0, 1.0, 0.5, 0.0, 1.5);
  d.heading = "plane Couette flow";
  d.DENS = 2.0;
  d.AMI = 1000.0;
  const ProgramRun run = run_program("hex_channel_couette", d.text());
  ASSERT_EQ(run.status, 0) << run.console();
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  ASSERT_EQ(r.np, d.NP());
  d.for_each_node([&](int, int j, int, int n) {
    EXPECT_NEAR(r.velocity()[3 * (n - 1)], 1.5 * d.y(j), 1.5e-8) << n;
    EXPECT_NEAR(r.velocity()[3 * (n - 1) + 1], 0.0, 1.5e-8) << n;
    EXPECT_NEAR(r.velocity()[3 * (n - 1) + 2], 0.0, 1.5e-8) << n;
  });
}

// Pressure-driven flow: p_in at x = 0, 0 at x = L: u = G y (H - y) / (2 mu)
// with G = p_in / L, p = p_in (1 - x / L).
struct Poiseuille {
  double max_velocity_error;  // at element centres, against the exact profile
  double max_pressure_error;  // element-centre pressures against p(x)
};

Poiseuille poiseuille(int nx, int ny, const std::string& name) {
  const double L = 4.0, H = 1.0, mu = 1.0, pin = 8.0;
  HexDeck d = channel(nx, ny, 1, L, H, 0.25, 0.0, 0.0);
  d.heading = "plane Poiseuille flow";
  d.AMI = mu;
  d.DENS = 1.0;
  d.PENALT = 1.0e6;
  d.pressure_on_x_face(false, pin);
  const ProgramRun run = run_program("hex_channel_" + name, d.text());
  EXPECT_EQ(run.status, 0) << run.console();
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  const auto p = element_pressure_table(run.read("zirf.lst"), d.NET());
  Poiseuille out{1e9, 1e9};
  if (r.np != d.NP() || static_cast<int>(p.size()) != d.NET()) return out;
  out = {0.0, 0.0};
  const double G = pin / L;
  for (int i = 0; i < d.NX; ++i)
    for (int j = 0; j < d.NY; ++j) {
      // The trilinear field at the element centre: the mean of its corners.
      double u = 0.0;
      for (int c = 1; c <= 8; ++c) u += r.velocity()[3 * (d.corner_node(i, j, 0, c) - 1)] / 8.0;
      const double yc = 0.5 * (d.y(j) + d.y(j + 1)), xc = 0.5 * (d.x(i) + d.x(i + 1));
      out.max_velocity_error =
          std::max(out.max_velocity_error, std::fabs(u - G * yc * (H - yc) / (2 * mu)));
      out.max_pressure_error = std::max(
          out.max_pressure_error, std::fabs(p[d.element(i, j, 0) - 1].at(0) - pin * (1 - xc / L)));
    }
  return out;
}

TEST(HexChannel, PressureDrivenPoiseuilleFlowConvergesAtSecondOrder) {
  // Peak velocity 0.25; an element of height 1/4 misses the centre value by
  // G h^2 / 8 = 0.0156, of height 1/8 by a quarter of that.
  const Poiseuille coarse = poiseuille(8, 4, "poiseuille_coarse");
  const Poiseuille fine = poiseuille(16, 8, "poiseuille_fine");
  EXPECT_LT(coarse.max_velocity_error, 0.02);
  EXPECT_GT(coarse.max_velocity_error, 0.01);
  const double rate = std::log2(coarse.max_velocity_error / fine.max_velocity_error);
  EXPECT_NEAR(rate, 2.0, 0.15);
  // Element-centre pressures of the penalty form fall linearly from 8 to 0
  // (the listing prints them with five digits).
  EXPECT_LT(coarse.max_pressure_error, 1e-3);
  EXPECT_LT(fine.max_pressure_error, 1e-3);
}

TEST(HexChannel, ShearThinningCouetteFlowHasTheLawsViscosityAndWallShear) {
  // u = U y / H has one strain rate everywhere, S = U / (2 H) = 0.25, so the
  // law gives one viscosity; the profile stays linear and the plates feel
  // mu U / H (the bottom plate dragged along +x, the top one held back).
  const double U = 0.5, H = 1.0, S = U / (2 * H);
  const double mu = 0.0035 + 0.1565 * std::pow(1.0 + std::pow(8.2 * S, 0.64), -3.6992481203007523);
  HexDeck d = channel(4, 4, 2, 2.0, H, 0.5, 0.0, U);
  d.heading = "shear-thinning Couette flow";
  d.INDAMI = 1;
  d.AMI = 0.01;  // replaced by the law wherever the fluid is sheared
  d.DENS = 1.0;
  // The matrix leaves out how the viscosity follows the strain rate, so the
  // iterations converge linearly (by about 0.7 per iteration here).
  d.MAXIT = 80;
  d.EPSTR = 1.0e-6;
  const ProgramRun run = run_program("hex_channel_law", d.text());
  ASSERT_EQ(run.status, 0) << run.console();
  const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
  ASSERT_EQ(r.np, d.NP());
  // The balancing diffusion adds up to 2.5e-5 x 0.6 x 0.5 to a viscosity of
  // about 0.0063: a few parts in 1e3 of the profile and of the shear.
  d.for_each_node([&](int, int j, int, int n) {
    EXPECT_NEAR(r.velocity()[3 * (n - 1)], U * d.y(j) / H, 2e-3 * U) << n;
    const double want = j == 0 ? mu * U / H : j == d.NY ? -mu * U / H : 0.0;
    EXPECT_NEAR(r.shear()[3 * (n - 1)], want, 5e-3 * std::fabs(want)) << n;
    EXPECT_NEAR(r.shear()[3 * (n - 1) + 1], 0.0, 1e-6) << n;
  });
}

// The mixed form of 8-node rows sees only the sum of each element's nodal
// pressures: the checkerboard is a null vector of its system, and Couette
// flow on 3 x 3 x 3 elements comes out about 10 % wrong. The input refuses it,
// naming the values and what to use instead, before any result is written.
TEST(HexChannel, MixedFormOnEightNodeRowsIsRefusedAtInput) {
  for (const double PENALT : {0.0, 0.5}) {
    SCOPED_TRACE(PENALT);
    HexDeck d = channel(3, 3, 3, 1.0, 1.0, 1.0, 0.0, 1.0);
    d.heading = "plane Couette flow, mixed form";
    d.IPENAL = 0;
    d.PENALT = PENALT;
    const ProgramRun run = run_program("hex_channel_mixed", d.text());
    EXPECT_EQ(run.status, 2) << run.console();
    for (const std::string& text : {run.console(), run.read("zirf.lst")}) {
      EXPECT_NE(text.find("NDIM=  8 METOD=  1 PENALT="), std::string::npos) << text;
      EXPECT_NE(text.find(zirf::fformat("(1PE12.4)", {PENALT}).substr(0, 12)), std::string::npos)
          << text;
      EXPECT_NE(text.find("9-node rows"), std::string::npos) << text;
      EXPECT_NE(text.find("penalty form"), std::string::npos) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(run.dir / "ZIRF0001.vtk"));
  }
}

}  // namespace
