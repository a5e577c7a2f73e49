// Flow with coupled heat transfer: natural convection in a differentially
// heated square cavity (hot wall x = 0, cold wall x = L, adiabatic top and
// bottom, gravity in -y) against the benchmark of de Vahl Davis (1983), at
// Prandtl number 0.71.
#include <gtest/gtest.h>

#include <cmath>

#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

struct Benchmark {
  double Ra, Nu, umax, vmax;  // mean hot-wall Nusselt number, velocities in alpha / L
};

struct Result {
  double Nu, umax, vmax;
};

// The deck in units where the thermal diffusivity is alpha (nu = Pr alpha);
// the benchmark's velocities are in units of alpha / L.
Result cavity(double Ra, int n, double alpha) {
  const double Pr = 0.71, nu = Pr * alpha;
  PlanarDeck d;
  d.heading = "NATURAL CONVECTION IN A SQUARE CAVITY";
  d.INDFL = 0, d.N = 9, d.NX = n, d.NY = n, d.LX = 1.0, d.LY = 1.0;
  d.DENS = 1.0, d.AMI = nu, d.CONDUC = alpha, d.SPECH = 1.0;
  d.BETA = 1.0, d.TETA0 = 0.5, d.GY = -Ra * nu * alpha;  // g beta dT L^3 / (nu alpha) = Ra
  d.MAXIT = 30, d.EPSTR = 1.0E-8;
  d.build();
  auto wall = [](double x, double y) {
    return on_line(x, 0) || on_line(x, 1) || on_line(y, 0) || on_line(y, 1);
  };
  d.fix(1, wall);
  d.fix(2, wall);
  d.fix(4, [](double x, double y) { return on_line(x, 0) && on_line(y, 0); });
  d.fix(
      5, [](double x, double) { return on_line(x, 0) || on_line(x, 1); },
      [](double x, double) { return on_line(x, 0) ? 1.0 : 0.0; });
  ProgramRun r = run_program("cavity", d.text());
  EXPECT_EQ(r.status, 0) << r.console();
  const VtkPointData vtk = read_vtk(r.read("ZIRF0001.vtk"));
  const std::vector<double>& vel = vtk.velocity();
  const std::vector<double>& T = vtk.temperature();
  Result out{0, 0, 0};
  if (T.size() != static_cast<size_t>(d.NP())) return out;
  // Hot-wall gradient of the quadratic through the first three columns,
  // integrated over each element side by Simpson's rule.
  const double hx = 1.0 / n;
  auto wall_gradient = [&](int j) {
    return (-3.0 * T[d.node(0, j) - 1] + 4.0 * T[d.node(1, j) - 1] - T[d.node(2, j) - 1]) / hx;
  };
  for (int e = 0; e < n; ++e)
    out.Nu -= hx / 6.0 *
              (wall_gradient(2 * e) + 4.0 * wall_gradient(2 * e + 1) + wall_gradient(2 * e + 2));
  for (int j = 0; j < d.PY(); ++j)
    out.umax = std::max(out.umax, std::abs(vel[3 * (d.node(n, j) - 1)]) / alpha);
  for (int i = 0; i < d.PX(); ++i)
    out.vmax = std::max(out.vmax, std::abs(vel[3 * (d.node(i, n) - 1) + 1]) / alpha);
  return out;
}

// Under one refinement the tolerance shrinks from 8 % to 2 %, and the mean
// Nusselt number (a derivative, the slowest to converge) comes closer; the
// same in two systems of units.
TEST(NaturalConvection, SquareCavityMatchesTheBenchmark) {
  const int elements[2] = {6, 12};
  const double tolerance[2] = {0.08, 0.02};
  for (const double alpha : {1.0, 1.0E-4}) {
    for (const Benchmark& b :
         {Benchmark{1.0E3, 1.118, 3.649, 3.697}, Benchmark{1.0E4, 2.243, 16.178, 19.617}}) {
      double nu_error[2];
      for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(testing::Message() << "Ra " << b.Ra << ", " << elements[level] << " x "
                                        << elements[level] << " elements, alpha " << alpha);
        const Result r = cavity(b.Ra, elements[level], alpha);
        nu_error[level] = std::abs(r.Nu / b.Nu - 1.0);
        EXPECT_LT(nu_error[level], tolerance[level]) << r.Nu;
        EXPECT_LT(std::abs(r.umax / b.umax - 1.0), tolerance[level]) << r.umax;
        EXPECT_LT(std::abs(r.vmax / b.vmax - 1.0), tolerance[level]) << r.vmax;
      }
      EXPECT_LT(nu_error[1], nu_error[0]) << "Ra " << b.Ra << ", alpha " << alpha;
    }
  }
}

}  // namespace
