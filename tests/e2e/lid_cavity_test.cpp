// The lid-driven square cavity on 9-node elements against the benchmark
// solution of Ghia, Ghia and Shin (J. Comput. Phys. 48, 1982): u on the
// vertical and v on the horizontal centre line, read from the step file and
// interpolated along the line by the element's quadratic functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

struct Benchmark {
  double position;  // y for u on x = 0.5, x for v on y = 0.5
  double re100, re400;
};

// Their tables I and II without the walls (which the deck holds). Their
// Re 400 value v = -0.23827 at x = 0.9063 is out of line with its neighbours
// (-0.22847 and -0.44993) and is left out.
const Benchmark u_on_vertical_line[] = {
    {0.9766, 0.84123, 0.75837},   {0.9688, 0.78871, 0.68439},   {0.9609, 0.73722, 0.61756},
    {0.9531, 0.68717, 0.55892},   {0.8516, 0.23151, 0.29093},   {0.7344, 0.00332, 0.16256},
    {0.6172, -0.13641, 0.02135},  {0.5000, -0.20581, -0.11477}, {0.4531, -0.21090, -0.17119},
    {0.2813, -0.15662, -0.32726}, {0.1719, -0.10150, -0.24299}, {0.1016, -0.06434, -0.14612},
    {0.0703, -0.04775, -0.10338}, {0.0625, -0.04192, -0.09266}, {0.0547, -0.03717, -0.08186},
};
const Benchmark v_on_horizontal_line[] = {
    {0.9688, -0.05906, -0.12146}, {0.9609, -0.07391, -0.15663}, {0.9531, -0.08864, -0.19254},
    {0.9453, -0.10313, -0.22847}, {0.9063, -0.16914, NAN},      {0.8594, -0.22445, -0.44993},
    {0.8047, -0.24533, -0.38598}, {0.5000, 0.05454, 0.05186},   {0.2344, 0.17527, 0.30174},
    {0.2266, 0.17507, 0.30203},   {0.1563, 0.16077, 0.28124},   {0.0938, 0.12317, 0.22965},
    {0.0781, 0.10890, 0.20920},   {0.0703, 0.10091, 0.19713},   {0.0625, 0.09233, 0.18360},
};

// The value at s of the quadratic through the three nodes of the element
// that holds s on a line of 2 NE + 1 equally spaced nodes over [0, 1].
double along_line(const std::vector<double>& values, int NE, double s) {
  const int e = std::min(static_cast<int>(s * NE), NE - 1);
  const double t = 2.0 * (s * NE - e) - 1.0;  // -1 .. 1 over the element
  const double a = values[2 * e], b = values[2 * e + 1], c = values[2 * e + 2];
  return a * t * (t - 1.0) / 2.0 + b * (1.0 - t * t) + c * t * (t + 1.0) / 2.0;
}

using LidDrivenCavity = PlanarRunTest;

// 16 x 16 elements, mixed form, the pressure held at one corner; the lid
// (u = 1 on y = 1 between its corners, which stay at rest with the side walls)
// is raised over four steady steps so that Newton's iterations start near
// each next flow. Measured: 0.0092 at Re 100 and 0.0100 at Re 400.
TEST_F(LidDrivenCavity, CentreLinesFollowTheBenchmark) {
  struct Case {
    double Re;
    double tolerance;  // largest deviation allowed, in units of the lid speed
  };
  for (const Case c : {Case{100.0, 0.0095}, Case{400.0, 0.0105}}) {
    SCOPED_TRACE(testing::Message() << "Re " << c.Re);
    PlanarDeck d;
    d.heading = "LID-DRIVEN CAVITY";
    d.N = 9, d.NX = 16, d.NY = 16, d.AMI = 1.0 / c.Re, d.DENS = 1.0;
    d.MAXIT = 30, d.EPSTR = 1.0E-8;
    d.periods = {{4, 1.0}};
    d.NPRINT = 4;
    d.functions = {{{0.0, 0.0}, {4.0, 1.0}, {100.0, 1.0}}};
    d.build();
    hold_lid_driven_walls(d);
    d.fix(4, [](double x, double y) { return on_line(x, 0) && on_line(y, 0); });
    const ProgramRun r = run(d);
    const VtkPointData vtk = read_vtk(r.read("ZIRF0004.vtk"));
    const std::vector<double>& vel = vtk.velocity();
    ASSERT_EQ(vel.size(), 3u * d.NP()) << "in " << r.dir;
    const int mid = d.PX() / 2;  // the node line x = 0.5 (and y = 0.5)
    std::vector<double> u, v;
    for (int j = 0; j < d.PY(); ++j) u.push_back(vel[3 * (d.node(mid, j) - 1)]);
    for (int i = 0; i < d.PX(); ++i) v.push_back(vel[3 * (d.node(i, mid) - 1) + 1]);
    double worst = 0.0;
    for (const Benchmark& b : u_on_vertical_line) {
      const double ghia = c.Re == 100.0 ? b.re100 : b.re400;
      const double deviation = std::abs(along_line(u, d.NY, b.position) - ghia);
      EXPECT_LT(deviation, c.tolerance) << "u at y = " << b.position;
      worst = std::max(worst, deviation);
    }
    for (const Benchmark& b : v_on_horizontal_line) {
      const double ghia = c.Re == 100.0 ? b.re100 : b.re400;
      if (std::isnan(ghia)) continue;
      const double deviation = std::abs(along_line(v, d.NX, b.position) - ghia);
      EXPECT_LT(deviation, c.tolerance) << "v at x = " << b.position;
      worst = std::max(worst, deviation);
    }
    RecordProperty(c.Re == 100.0 ? "deviation_re100" : "deviation_re400", std::to_string(worst));
  }
}

}  // namespace
