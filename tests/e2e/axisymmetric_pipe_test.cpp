// Pipes of axisymmetric rows in the penalty form through the whole program,
// against their closed forms. The penalty form has no pressure unknowns; the
// node numbering gave planar rows pressure equations all the same (MBAND 1
// gave every node one, free pressure codes kept theirs), and the hoop term of
// continuity filled their rows against no diagonal: the velocities converged,
// the pressure increments never fell, and the run stopped at MAXIT naming a
// zero pivot in "DOF KIND 4" and asking for MBAND 1 and a held pressure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "support/card_fields.h"
#include "support/result_files.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

constexpr double kR = 1.0, kL = 4.0, kMu = 1.0, kUmax = 1.0;

// Poiseuille flow in the pipe A < r < R (x the radius; A = 0: the axis),
// 0 < z < L (y the axis of the pipe): the profile given at the inlet z = 0,
// the walls held, the radial velocity held on the axis, the outlet open. The
// pressure falls linearly to 0 at the outlet with dp/dz = -4 mu umax / R^2;
// the axial velocity is umax (1 - r^2 / R^2) in the pipe, and in the annulus
// umax / R^2 ((R^2 - r^2) - (R^2 - A^2) ln(R / r) / ln(R / A)).
double axial_velocity(double A, double r) {
  const double log_term = A > 0.0 ? (kR * kR - A * A) * std::log(kR / r) / std::log(kR / A) : 0.0;
  return kUmax / (kR * kR) * (kR * kR - r * r - log_term);
}
double pressure(double z) { return 4.0 * kMu * kUmax / (kR * kR) * (kL - z); }

PlanarDeck pipe(int N, int NX, int NY, double A = 0.0) {
  PlanarDeck d;
  d.heading = "POISEUILLE FLOW IN A PIPE, PENALTY FORM";
  d.N = N, d.NX = NX, d.NY = NY, d.X0 = A, d.LX = kR - A, d.LY = kL, d.AMI = kMu, d.INDAX = 1;
  d.PENALT = 1.0E6, d.IPENAL = 1, d.MAXIT = 30, d.EPSTR = 1.0E-9;
  d.build();
  auto walls = [A](double r) { return (A > 0.0 && on_line(r, A)) || on_line(r, kR); };
  d.fix(1, [&](double r, double z) { return on_line(r, A) || walls(r) || on_line(z, 0); });
  d.fix(
      2, [&](double r, double z) { return walls(r) || on_line(z, 0); },
      [A](double r, double) { return axial_velocity(A, r); });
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

// The pipe of 8 x 16 four-node rows with every pressure held by IPENAL 1 and
// MBAND 1, and its variants: node-by-node numbering, the pressure codes left
// free, 9-node rows, the annulus 0.5 < r < 1. On 4-node rows the error is that
// of the bilinear field (0.8 % of umax); refined once it falls by about 3.
TEST(AxisymmetricPipe, PoiseuilleFlowOnPenaltyRowsThroughTheAxisAndInAnAnnulus) {
  struct Case {
    const char* name;
    int N, NX, NY, MBAND, IPENAL;
    double A;
    double velocity, pressure;  // the errors allowed, of umax and of P(0)
  };
  const Case cases[] = {
      {"4-node rows, MBAND 1", 4, 8, 16, 1, 1, 0.0, 1.0E-2, 1.0E-2},
      {"4-node rows, MBAND 0", 4, 8, 16, 0, 1, 0.0, 1.0E-2, 1.0E-2},
      {"4-node rows, pressure codes free", 4, 8, 16, 1, 0, 0.0, 1.0E-2, 1.0E-2},
      {"4-node rows refined, MBAND 1", 4, 16, 32, 1, 1, 0.0, 3.3E-3, 3.3E-3},
      {"4-node rows, annulus", 4, 8, 16, 1, 1, 0.5, 2.0E-4, 2.0E-3},
      {"9-node rows, MBAND 1", 9, 4, 8, 1, 1, 0.0, 1.0E-4, 1.0E-4},
      {"9-node rows, pressure codes free", 9, 4, 8, 0, 0, 0.0, 1.0E-4, 1.0E-4},
      {"9-node rows, annulus", 9, 4, 8, 1, 1, 0.5, 1.0E-4, 5.0E-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarDeck d = pipe(c.N, c.NX, c.NY, c.A);
    d.MBAND = c.MBAND, d.IPENAL = c.IPENAL;
    const ProgramRun r = run_program("axisymmetric_pipe", d.text());
    EXPECT_EQ(r.status, 0) << r.console();
    EXPECT_EQ(r.console().find("DOF KIND"), std::string::npos);
    const PipeErrors e = pipe_errors(
        d, r, [&c](double x) { return axial_velocity(c.A, x); }, pressure);
    EXPECT_LT(e.velocity, c.velocity * kUmax);
    EXPECT_LT(e.pressure, c.pressure * pressure(0.0));
  }
}

// The line number of the first line of TEXT that equals LINE (0 if none).
int line_of(const std::string& text, const std::string& line) {
  const size_t at = text.find("\n" + line + "\n");
  if (at == std::string::npos) return 0;
  return 2 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// IPENAL 1 fixes every pressure; with PENALT 0 there is no penalty term
// either, and the pipe's flow came out as its inlet profile carried along
// (v 1.98 off a peak of 2 at the axis, every pressure 0) with status 0. The
// pair is refused at the element data card, in a check-only run as in a job
// run, and the twin with a penalty factor holds its closed form.
TEST(AxisymmetricPipe, PenaltySwitchWithoutPenaltyFactorIsRefusedAtTheElementDataCard) {
  for (const int N : {4, 9}) {
    for (const int IREST : {1, 0}) {
      SCOPED_TRACE(std::to_string(N) + "-node rows, IREST " + std::to_string(IREST));
      PlanarDeck d = pipe(N, N == 4 ? 8 : 4, N == 4 ? 16 : 8);
      d.IREST = IREST;
      const ProgramRun twin = run_program("penalty_switch_twin", d.text());
      ASSERT_EQ(twin.status, 0) << twin.console();
      if (IREST == 1) {
        const PipeErrors e = pipe_errors(
            d, twin, [](double x) { return axial_velocity(0.0, x); }, pressure);
        EXPECT_LT(e.velocity, 1.0E-2 * kUmax);
      }
      d.PENALT = 0.0;
      const std::string text = d.text();
      const int line = line_of(text, "    1    0" + int_field(N, 5) + real10(0.0));
      ASSERT_GT(line, 0);
      const ProgramRun r = run_program("penalty_switch_refused", text);
      EXPECT_EQ(r.status, 2) << r.console();
      const std::string what = "*** INPUT ERROR in file zirf.dat, line " + std::to_string(line) +
                               ": penalty factor PENALT = 0 leaves the flow without continuity";
      EXPECT_NE(r.console().find(what), std::string::npos) << r.console();
      EXPECT_NE(r.read("zirf.lst").find(what), std::string::npos);
      EXPECT_NE(r.console().find("give PENALT 1.0 or more for the penalty form"),
                std::string::npos);
      EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
    }
  }
}

// Womersley flow from rest in the pipe 0 < r < 1, nu = 1: under the pressure
// gradient -dp/dz = rho G cos(w t) the axial velocity is the Bessel series
// sum c_n J0(l_n r) G (m_n cos w t + w sin w t - m_n exp(-m_n t)) / (m_n^2 +
// w^2), l_n the zeros of J0, m_n = nu l_n^2, c_n = 2 / (l_n J1(l_n)). Its value
// at each inlet node is that node's time function; the flow inside follows
// at t = one period, on 4- and 9-node penalty rows numbered by MBAND 1, and
// on 9-node rows the error falls with the time step (backward Euler).
class Womersley {
 public:
  static constexpr double kG = 8.0, kPeriod = 1.0, kOmega = 2.0 * std::numbers::pi / kPeriod;

  // The series at the radii k / 8 of the nodes of both meshes.
  Womersley() {
    for (int n = 1; n <= 400; ++n) {
      double l = (n - 0.25) * std::numbers::pi;
      for (int k = 0; k < 6; ++k) l += std::cyl_bessel_j(0.0, l) / std::cyl_bessel_j(1.0, l);
      zeros_.push_back(l);
    }
    for (int k = 0; k <= 8; ++k)
      for (const double l : zeros_)
        terms_[k].push_back(2.0 / (l * std::cyl_bessel_j(1.0, l)) *
                            std::cyl_bessel_j(0.0, l * k / 8));
  }
  double velocity(double r, double t) const {
    const std::vector<double>& c = terms_[std::lround(8.0 * r)];
    double v = 0.0;
    for (size_t n = 0; n < zeros_.size(); ++n) {
      const double m = zeros_[n] * zeros_[n];
      v += c[n] * kG *
           (m * std::cos(kOmega * t) + kOmega * std::sin(kOmega * t) - m * std::exp(-m * t)) /
           (m * m + kOmega * kOmega);
    }
    return v;
  }

  // The largest difference from the series at t = one period of STEPS steps,
  // on N-node rows 1 / 8 apart across the pipe.
  double error(int N, int steps) const {
    PlanarDeck d = pipe(N, N == 4 ? 8 : 4, N == 4 ? 4 : 2);
    d.LY = 2.0, d.NSTAC = 0, d.periods = {{steps, kPeriod / steps}}, d.NPRINT = steps;
    d.build();
    d.fix(1, [](double r, double z) { return on_line(r, 0) || on_line(r, kR) || on_line(z, 0); });
    d.fix(2, [](double r, double z) { return on_line(r, kR) || on_line(z, 0); });
    for (int n = 1; n <= d.NP(); ++n) {
      if (!on_line(d.y(n), 0) || on_line(d.x(n), kR)) continue;
      std::vector<std::pair<double, double>> f;
      for (int i = 0; i <= 256; ++i) {
        const double t = kPeriod * i / 256;
        f.push_back({t, velocity(d.x(n), t)});
      }
      d.functions.push_back(f);
      d.prescribed.push_back({n, 2, static_cast<int>(d.functions.size()), 1.0});
    }
    const ProgramRun r = run_program("womersley_pipe", d.text());
    EXPECT_EQ(r.status, 0) << r.console();
    const std::vector<double> v = read_vtk(r.read(printf_text("ZIRF%04d.vtk", steps))).velocity();
    if (v.size() != 3u * d.NP()) return 1.0E30;
    double e = 0.0;
    for (int n = 1; n <= d.NP(); ++n) {
      e = std::max(e, std::abs(v[3 * (n - 1)]));
      e = std::max(e, std::abs(v[3 * (n - 1) + 1] - velocity(d.x(n), kPeriod)));
    }
    return e;
  }

 private:
  std::vector<double> zeros_;
  std::vector<double> terms_[9];
};

TEST(AxisymmetricPipe, WomersleyFlowOnPenaltyRowsThroughTheAxis) {
  const Womersley w;
  const double peak = w.velocity(0.0, Womersley::kPeriod);  // 0.81
  EXPECT_LT(w.error(4, 64), 6.0E-3 * peak);
  const double e32 = w.error(9, 32), e64 = w.error(9, 64);
  EXPECT_LT(e32, 6.0E-3 * peak);
  EXPECT_LT(e64, 0.6 * e32);
}

}  // namespace
