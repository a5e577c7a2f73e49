// Pipes of axisymmetric rows in the penalty form through the whole program,
// against their closed forms. The penalty form has no pressure unknowns; the
// node numbering gave planar rows pressure equations all the same (MBAND 1
// gave every node one, free pressure codes kept theirs), and the hoop term of
// continuity filled their rows against no diagonal: the velocities converged,
// the pressure increments never fell, and the run stopped at MAXIT naming a
// zero pivot in "DOF KIND 4" and asking for MBAND 1 and a held pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

constexpr double kR = 1.0, kL = 4.0, kMu = 1.0, kUmax = 1.0;

// Hagen-Poiseuille flow in the pipe 0 < r < R (x the radius), 0 < z < L (y
// the axis): the parabola given at the inlet z = 0, the wall held, the radial
// velocity held on the axis, the outlet open. v = umax (1 - r^2 / R^2), the
// pressure falls linearly to 0 at the outlet with dp/dz = -4 mu umax / R^2.
PlanarDeck pipe(int N, int NX, int NY) {
  PlanarDeck d;
  d.heading = "HAGEN-POISEUILLE FLOW, PENALTY FORM";
  d.N = N, d.NX = NX, d.NY = NY, d.LX = kR, d.LY = kL, d.AMI = kMu, d.INDAX = 1;
  d.PENALT = 1.0E6, d.IPENAL = 1, d.MAXIT = 30, d.EPSTR = 1.0E-9;
  d.build();
  d.fix(1, [](double r, double z) { return on_line(r, 0) || on_line(r, kR) || on_line(z, 0); });
  d.fix(
      2, [](double r, double z) { return on_line(r, kR) || on_line(z, 0); },
      [](double r, double) { return kUmax * (1.0 - r * r / (kR * kR)); });
  return d;
}

// The largest difference of the step file's velocities from the closed form
// (radial velocity 0, axial V(r)), and of the element table's pressures from
// the linear pressure P(z) at the points (one at the centre of a 4-node
// element, four at the 2 x 2 points of a 9-node one).
struct PipeErrors {
  double velocity = 1.0E30, pressure = 1.0E30;
};

PipeErrors pipe_errors(const PlanarDeck& d, const ProgramRun& r,
                       const std::function<double(double)>& V,
                       const std::function<double(double)>& P) {
  PipeErrors e;
  const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
  if (v.velocity().size() != 3u * d.NP()) return e;
  e.velocity = 0.0;
  for (int n = 1; n <= d.NP(); ++n) {
    e.velocity = std::max(e.velocity, std::abs(v.velocity()[3 * (n - 1)]));
    e.velocity = std::max(e.velocity, std::abs(v.velocity()[3 * (n - 1) + 1] - V(d.x(n))));
  }
  const int NET = static_cast<int>(d.elements.size());
  const auto table = element_pressure_table(r.read("zirf.lst"), NET);
  if (static_cast<int>(table.size()) != NET) return e;
  e.pressure = 0.0;
  const double g = 1.0 / std::sqrt(3.0);
  for (int el = 0; el < NET; ++el) {
    const std::vector<int>& nodes = d.elements[el];
    const double z0 = d.y(nodes[2]), z1 = d.y(nodes[0]);  // corners 3 and 1
    const double zc = 0.5 * (z0 + z1), h = 0.5 * (z1 - z0);
    // The four points of a 9-node element: s = -g, +g, -g, +g along z.
    const std::vector<double> zs =
        d.N == 4 ? std::vector<double>{zc}
                 : std::vector<double>{zc + g * h, zc - g * h, zc + g * h, zc - g * h};
    if (table[el].size() != zs.size()) return PipeErrors{};
    for (size_t k = 0; k < zs.size(); ++k)
      e.pressure = std::max(e.pressure, std::abs(table[el][k] - P(zs[k])));
  }
  return e;
}

// The pipe of the issue (8 x 16 four-node rows, every pressure held by IPENAL
// 1, MBAND 1) and its variants: 9-node rows, node-by-node numbering, the
// pressure codes left free. On 4-node rows the error is that of the bilinear
// field (0.8 % of umax); refined once it falls by about 3.
TEST(AxisymmetricPipe, HagenPoiseuilleOnPenaltyRowsThroughTheAxis) {
  auto V = [](double r) { return kUmax * (1.0 - r * r / (kR * kR)); };
  auto P = [](double z) { return 4.0 * kMu * kUmax / (kR * kR) * (kL - z); };
  struct Case {
    const char* name;
    int N, NX, NY, MBAND, IPENAL;
    double velocity, pressure;  // the errors allowed, of umax and of P(0)
  };
  const Case cases[] = {
      {"4-node rows, MBAND 1", 4, 8, 16, 1, 1, 1.0E-2, 1.0E-2},
      {"4-node rows, MBAND 0", 4, 8, 16, 0, 1, 1.0E-2, 1.0E-2},
      {"4-node rows, pressure codes free", 4, 8, 16, 1, 0, 1.0E-2, 1.0E-2},
      {"4-node rows refined, MBAND 1", 4, 16, 32, 1, 1, 3.3E-3, 3.3E-3},
      {"9-node rows, MBAND 1", 9, 4, 8, 1, 1, 1.0E-4, 1.0E-4},
      {"9-node rows, pressure codes free", 9, 4, 8, 0, 0, 1.0E-4, 1.0E-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarDeck d = pipe(c.N, c.NX, c.NY);
    d.MBAND = c.MBAND, d.IPENAL = c.IPENAL;
    const ProgramRun r = run_program("axisymmetric_pipe", d.text());
    EXPECT_EQ(r.status, 0) << r.console();
    EXPECT_EQ(r.console().find("DOF KIND"), std::string::npos);
    const PipeErrors e = pipe_errors(d, r, V, P);
    EXPECT_LT(e.velocity, c.velocity * kUmax);
    EXPECT_LT(e.pressure, c.pressure * P(0.0));
  }
}

}  // namespace
