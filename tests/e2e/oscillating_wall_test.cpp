// Stokes' second problem in a gap: the wall y = 0 moves in its own plane with
// u = U sin(w t) from rest, the wall y = H is at rest. The flow is a pure
// shear u(y, t) (no convection, no pressure), so the time error of the scheme
// and the boundary values' entry into the time derivative show alone.
//
// Each family runs the same dimensionless problem (w H^2 / nu = 18, U H / nu
// = 1) in the units of a viscosity nu: the times scale with 1/nu, U with nu.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::testsupport;

namespace {

constexpr double kH = 1.0, kOmega = 18.0, kU = 1.0;  // in units of nu = 1
const double kPeriod = 2.0 * std::numbers::pi / kOmega;

// u_t = u_yy, u(0, t) = U sin(w t), u(H, t) = 0, u(y, 0) = 0, as
// f(t)(1 - y/H) plus a sine series whose coefficients solve their own ODEs.
double exact(double y, double t) {
  constexpr double kNu = 1.0;
  const double f = kU * std::sin(kOmega * t);
  double w = 0.0;
  for (int n = 1; n <= 4000; ++n) {
    const double k = n * std::numbers::pi / kH, lam = kNu * k * k;
    const double c = 2.0 / (n * std::numbers::pi);
    const double b =
        -c * kU * kOmega *
        (lam * std::cos(kOmega * t) + kOmega * std::sin(kOmega * t) - lam * std::exp(-lam * t)) /
        (lam * lam + kOmega * kOmega);
    w += b * std::sin(k * y);
  }
  return f * (1.0 - y / kH) + w;
}

// The wall's time function in the deck's time unit (the time scale 1/nu),
// exact at every multiple of the finest step.
TimeFunctions wall_function(int points_per_period, double nu) {
  TimeFunctions fns(1);
  for (int i = 0; i <= points_per_period + 1; ++i) {
    const double t = kPeriod * i / points_per_period;
    fns[0].push_back({t / nu, std::sin(kOmega * t)});
  }
  return fns;
}

// Largest nodal error in u / U at t = one period.
double max_error(const std::string& vtk, const std::function<double(int)>& y_of, int np, double U) {
  const std::vector<double> vel = read_vtk(vtk).velocity();
  EXPECT_EQ(vel.size(), 3u * np);
  double e = 0.0;
  for (int n = 1; n <= np; ++n)
    e = std::max(e, std::abs(vel[3 * (n - 1)] / U - exact(y_of(n), kPeriod)));
  return e;
}

double hex_error(int NY, int steps, double nu) {
  zirf::hextest::HexDeck d;
  d.heading = "OSCILLATING WALL, HEXAHEDRA";
  d.NX = 1, d.NY = NY, d.NZ = 1, d.LX = 0.25, d.LY = kH, d.LZ = 0.25;
  d.NSTAC = 0, d.AMI = nu, d.DENS = 1.0;
  d.periods = {{steps, kPeriod / nu / steps}};
  d.NPRINT = steps;
  d.functions = wall_function(1024, nu);
  d.codes = [NY](int, int j, int) {
    const int wall = (j == 0 || j == NY) ? 1 : 0;
    return std::array<int, 5>{wall, 1, 1, 1, 1};
  };
  d.for_each_node([&](int, int j, int, int n) {
    if (j == 0) d.prescribed.push_back({n, 1, 1, nu * kU});
  });
  ProgramRun r = run_program("oscillating_hex", d.text());
  EXPECT_EQ(r.status, 0) << r.console();
  std::vector<double> y(d.NP() + 1);
  d.for_each_node([&](int, int j, int, int n) { y[n] = d.y(j); });
  return max_error(
      r.read(zirf::testsupport::printf_text("ZIRF%04d.vtk", steps)), [&](int n) { return y[n]; },
      d.NP(), nu * kU);
}

double quad_error(int NY, int steps, double nu) {
  using zirf::planar_test::on_line;
  zirf::planar_test::PlanarDeck d;
  d.heading = "OSCILLATING WALL, 9-NODE ELEMENTS";
  d.N = 9, d.NX = 2, d.NY = NY, d.LX = 0.5, d.LY = kH, d.AMI = nu, d.DENS = 1.0;
  d.NSTAC = 0;
  d.periods = {{steps, kPeriod / nu / steps}};
  d.NPRINT = steps;
  d.functions = wall_function(1024, nu);
  d.build();
  d.fix(
      1, [](double, double y) { return on_line(y, 0); }, [&](double, double) { return nu * kU; });
  d.fix(1, [](double, double y) { return on_line(y, kH); });
  // The pure shear has v = 0 and p = 0 everywhere; open ends would need the
  // shear traction of the exact flow, so both are held at their exact values.
  d.fix(2, [](double, double) { return true; });
  d.fix(4, [](double, double) { return true; });
  d.fix(5, [](double, double) { return true; });
  ProgramRun r = run_program("oscillating_quad", d.text());
  EXPECT_EQ(r.status, 0) << r.console();
  return max_error(
      r.read(zirf::testsupport::printf_text("ZIRF%04d.vtk", steps)), [&](int n) { return d.y(n); },
      d.NP(), nu * kU);
}

struct Family {
  const char* name;
  double (*error)(int NY, int steps, double nu);
  int NY;
  double nu;
};

TEST(OscillatingWall, ErrorFallsWithTheTimeStepOnEveryMesh) {
  for (const Family& f :
       {Family{"hexahedra", hex_error, 16, 1.0}, Family{"9-node", quad_error, 8, 1.0},
        Family{"9-node, nu 1e-4", quad_error, 8, 1.0E-4}})
    for (int refine : {1, 2}) {
      double e[3];
      for (int i = 0; i < 3; ++i) e[i] = f.error(f.NY * refine, 128 << i, f.nu);
      // Backward Euler: the error halves with the step, down to the level of the
      // mesh's own error, which lies below these at the finest step.
      EXPECT_LT(e[1], 0.6 * e[0]) << f.name << " refine " << refine;
      EXPECT_LT(e[2], 0.6 * e[1]) << f.name << " refine " << refine;
    }
}

// Womersley flow between plates y = 0, H from rest: the pressure p_in = P
// cos(w t) on x = 0 (the outlet x = L open) drives u_t = A cos(w t) + nu
// u_yy, A = P / (rho L); the start-up solution is a cosine series across the
// gap. Recorded on hexahedra: the error at t = one period falls with DT.
double womersley(double y, double t, double A) {
  constexpr double kNu = 1.0;
  const double eta = y - kH / 2.0;
  double u = 0.0;
  for (int n = 1; n <= 4000; ++n) {
    const double lam = (2 * n - 1) * std::numbers::pi / kH, mu = kNu * lam * lam;
    const double c = 4.0 * ((n % 2 == 1) ? 1.0 : -1.0) / ((2 * n - 1) * std::numbers::pi);
    u += c * A *
         (mu * std::cos(kOmega * t) + kOmega * std::sin(kOmega * t) - mu * std::exp(-mu * t)) /
         (mu * mu + kOmega * kOmega) * std::cos(lam * eta);
  }
  return u;
}

double womersley_error(int steps) {
  const double P = 8.0, L = 1.0, A = P / L;
  zirf::hextest::HexDeck d;
  d.heading = "WOMERSLEY FLOW, HEXAHEDRA";
  d.NX = 2, d.NY = 16, d.NZ = 1, d.LX = L, d.LY = kH, d.LZ = 0.25;
  d.NSTAC = 0, d.AMI = 1.0, d.DENS = 1.0;
  d.periods = {{steps, kPeriod / steps}};
  d.NPRINT = steps;
  d.functions.resize(1);
  for (int i = 0; i <= 1025; ++i) {
    const double t = kPeriod * i / 1024;
    d.functions[0].push_back({t, P * std::cos(kOmega * t)});
  }
  d.load_x_face(false, 1);
  d.codes = [&d](int, int j, int) {
    const int wall = (j == 0 || j == d.NY) ? 1 : 0;
    return std::array<int, 5>{wall, 1, 1, 1, 1};
  };
  ProgramRun r = run_program("womersley", d.text());
  EXPECT_EQ(r.status, 0) << r.console();
  const std::vector<double> vel =
      read_vtk(r.read(zirf::testsupport::printf_text("ZIRF%04d.vtk", steps))).velocity();
  if (vel.size() != 3u * d.NP()) return 1.0E30;
  double e = 0.0;
  d.for_each_node([&](int, int j, int, int n) {
    e = std::max(e, std::abs(vel[3 * (n - 1)] - womersley(d.y(j), kPeriod, A)));
  });
  return e;
}

TEST(OscillatingWall, WomersleyFlowErrorFallsWithTheTimeStep) {
  double e[3];
  for (int i = 0; i < 3; ++i) e[i] = womersley_error(32 << i);
  EXPECT_LT(e[1], 0.6 * e[0]);
  EXPECT_LT(e[2], 0.6 * e[1]);
}

}  // namespace
