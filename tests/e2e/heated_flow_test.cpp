// Forced convection with coupled heat transfer (INDFL 0): thermally developed
// flows whose temperature rises linearly along the flow, T = gamma s + theta,
// where the heat the wall lets in is carried away by the flow.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

// Units of a deck: viscosity, thermal diffusivity and mean speed.
struct Units {
  double nu, alpha, um;
};

struct PlanarCase {
  const char* name;
  Units u;
  int INDAX;                               // 1: x = 0 is the axis, 0: a wall
  double width;                            // R of the pipe, H of the channel
  double gamma;                            // axial gradient of the developed flow
  std::function<double(double)> velocity;  // across the flow
  std::function<double(double)> theta;     // developed profile, 0 where the flux enters
};

// A pipe of radius R (axisymmetric, r = x, flow along y) heated by the wall
// flux q: gamma = 2 q / (rho c u_m R), theta = (2 u_m gamma / alpha)(r^2/4 -
// r^4/(16 R^2)).
PlanarCase pipe(double q, Units u) {
  const double R = 2.0, g = 2.0 * q / (u.um * R);
  return {"pipe",
          u,
          1,
          R,
          g,
          [R, u](double r) { return 2.0 * u.um * (1.0 - r * r / (R * R)); },
          [R, g, u](double r) {
            return 2.0 * u.um * g / u.alpha * (r * r / 4.0 - std::pow(r, 4) / (16.0 * R * R));
          }};
}

// A plane channel 0 < x < H (flow along y), adiabatic at x = 0 and heated
// through x = H by q: gamma = q / (rho c u_m H), theta = (6 u_m gamma /
// alpha)(x^3/(6H) - x^4/(12 H^2)).
PlanarCase channel(double q, Units u) {
  const double H = 2.0, g = q / (u.um * H);
  return {"channel",
          u,
          0,
          H,
          g,
          [H, u](double x) { return 6.0 * u.um * x / H * (1.0 - x / H); },
          [H, g, u](double x) {
            return 6.0 * u.um * g / u.alpha *
                   (std::pow(x, 3) / (6.0 * H) - std::pow(x, 4) / (12.0 * H * H));
          }};
}

// The developed flow over a length 5 R: velocity and temperature held at
// the inlet y = 0, the wall flux on x = width, and on the outlet the axial
// conduction flux k gamma of the developed flow, so that the developed flow
// is the exact solution of the whole domain.
double planar_error(const PlanarCase& c, double q, int NX) {
  const double L = 5.0 * c.width;
  PlanarDeck d;
  d.heading = std::string("HEATED ") + c.name;
  d.INDFL = 0, d.INDAX = c.INDAX, d.N = 9, d.NX = NX, d.NY = 5 * NX / 2;
  d.LX = c.width, d.LY = L, d.DENS = 1.0, d.AMI = c.u.nu, d.CONDUC = c.u.alpha, d.SPECH = 1.0;
  d.MAXIT = 20, d.EPSTR = 1.0E-9;
  d.build();
  const double W = c.width;
  d.fix(1, [W](double x, double y) { return on_line(x, 0) || on_line(x, W) || on_line(y, 0); });
  const bool wall_at_zero = c.INDAX == 0;
  d.fix(
      2,
      [W, wall_at_zero](double x, double y) {
        return on_line(x, W) || on_line(y, 0) || (wall_at_zero && on_line(x, 0));
      },
      [&](double x, double y) { return on_line(y, 0) ? c.velocity(x) : 0.0; });
  d.fix(
      5, [](double, double y) { return on_line(y, 0); },
      [&](double x, double) { return c.theta(x); });
  d.functions.push_back({{0.0, q}, {100.0, q}});
  d.functions.push_back({{0.0, c.u.alpha * c.gamma}, {100.0, c.u.alpha * c.gamma}});
  for (int ey = 0; ey < d.NY; ++ey) {  // side 1-4 of the outer column is x = W
    const int e = (d.NX - 1) + d.NX * ey + 1;
    d.edges.push_back({e, d.elements[e - 1][0], d.elements[e - 1][3], 2});
  }
  for (int ex = 0; ex < d.NX; ++ex) {  // side 1-2 of the last row is y = L
    const int e = ex + d.NX * (d.NY - 1) + 1;
    d.edges.push_back({e, d.elements[e - 1][0], d.elements[e - 1][1], 3});
  }
  ProgramRun r = run_program(std::string("heated_") + c.name, d.text());
  EXPECT_EQ(r.status, 0) << r.console();
  const std::vector<double> T = read_vtk(r.read("ZIRF0001.vtk")).temperature();
  if (T.size() != static_cast<size_t>(d.NP())) return 1.0E30;
  double e = 0.0;
  for (int n = 1; n <= d.NP(); ++n)
    e = std::max(e, std::abs(T[n - 1] - (c.theta(d.x(n)) + c.gamma * d.y(n))));
  return e;
}

// Reynolds and Peclet numbers of 20 in two systems of units, the flux giving
// a temperature rise of order 1.
TEST(HeatedFlow, DevelopedPipeAndChannelCarryTheWallFlux) {
  for (const Units u : {Units{1.0, 1.0, 10.0}, Units{1.0E-6, 1.0E-6, 1.0E-5}}) {
    const double q = 0.1 * u.um;
    for (const PlanarCase& c : {pipe(q, u), channel(q, u)}) {
      SCOPED_TRACE(testing::Message() << c.name << ", nu " << u.nu);
      const double scale = c.gamma * 5.0 * c.width;  // temperature rise along the domain
      const double coarse = planar_error(c, q, 2), fine = planar_error(c, q, 4);
      EXPECT_LT(fine, 5.0E-4 * scale) << "coarse " << coarse;
      EXPECT_LT(fine, 0.25 * coarse);
    }
  }
}

// Plates y = 0 and y = H of 8-node hexahedra whose walls warm up linearly along
// the flow, T = gamma x, so that the developed temperature is gamma x + theta(y)
// with theta = (6 u_m gamma / alpha)(y^3/(6H) - y^4/(12 H^2) - y H/12). The
// hexahedral body force does not depend on the temperature: forced convection.
// Inlet profile, wall and end temperatures are held; the largest nodal error
// of the temperature is returned.
double hex_channel_error(int NY) {
  const double H = 1.0, L = 4.0, um = 1.0, alpha = 1.0, gamma = 1.0;
  auto theta = [&](double y) {
    return 6.0 * um * gamma / alpha *
           (std::pow(y, 3) / (6.0 * H) - std::pow(y, 4) / (12.0 * H * H) - y * H / 12.0);
  };
  auto developed = [&](double x, double y) { return gamma * x + theta(y); };
  zirf::hextest::HexDeck d;
  d.heading = "HEATED PLATES, HEXAHEDRA";
  d.INDFL = 0, d.NX = 4 * NY, d.NY = NY, d.NZ = 1, d.LX = L, d.LY = H, d.LZ = 0.25;
  d.DENS = 1.0, d.AMI = 1.0, d.CONDUC = alpha, d.SPECH = 1.0;
  d.constant_function(1.0);
  d.codes = [&d](int i, int j, int) {
    const bool inlet = i == 0, end = i == d.NX, wall = j == 0 || j == d.NY;
    const int v = (inlet || wall) ? 1 : 0;
    return std::array<int, 5>{v, v, 1, 0, (inlet || end || wall) ? 1 : 0};
  };
  d.for_each_node([&](int i, int j, int, int n) {
    const double x = d.x(i), y = d.y(j);
    if (i == 0 && j > 0 && j < d.NY)
      d.prescribed.push_back({n, 1, 1, 6.0 * um * y / H * (1.0 - y / H)});
    if (i == 0 || i == d.NX || j == 0 || j == d.NY) {
      const double T = developed(x, y);
      if (T != 0.0) d.prescribed.push_back({n, 5, 1, T});
    }
  });
  ProgramRun r = run_program("heated_plates", d.text());
  EXPECT_EQ(r.status, 0) << r.console();
  const std::vector<double> T = read_vtk(r.read("ZIRF0001.vtk")).temperature();
  if (T.size() != static_cast<size_t>(d.NP())) return 1.0E30;
  double e = 0.0;
  d.for_each_node([&](int i, int j, int, int n) {
    e = std::max(e, std::abs(T[n - 1] - developed(d.x(i), d.y(j))));
  });
  return e;
}

TEST(HeatedFlow, DevelopedTemperatureBetweenPlatesOfHexahedra) {
  const double coarse = hex_channel_error(4), fine = hex_channel_error(8);
  EXPECT_LT(fine, 0.3 * coarse);
  EXPECT_LT(fine, 3.0E-3);  // 2 % of the largest theta, 0.156
}

}  // namespace
