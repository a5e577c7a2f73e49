// A thick-walled cylinder of the heart-wall material under the pressure of a
// fluid core at rest, run through the whole program: fibres round the axis,
// normals radial. The fibre curve is E (lambda - 1) and the sheet curve
// (E / 0.3)(lambda - 1), which the radial (normal) direction reads at its
// stretch reduced by 0.3, so that both in-plane directions answer with E and
// without cross terms: under plane strain the wall is Lame's with nu = 0.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "fsi_deck.h"
#include "heart_deck.h"
#include "solid/solid_system.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf;
using namespace zirf::fsitest;
using namespace zirf::hearttest;
using namespace zirf::testsupport;

namespace {

constexpr double kA = 1.0, kB = 2.0, kP = 2.0e7;  // radii, fluid pressure
constexpr double kE = 1.0e6;
constexpr int kSteps = 6;

// Lame, nu = 0, internal pressure q.
double lame(double r) {
  const double q = kInterfaceLoadFactor * kP;
  return q * kA * kA * (r + kB * kB / r) / (kE * (kB * kB - kA * kA));
}

// The slice of cylinder_slice under the pressure kP, of the heart material.
FsiDeck cylinder(int P, int nc, int m) {
  FsiDeck d = cylinder_slice(P, nc, m, kA, kB, kP);
  d.heading = "heart-wall cylinder under the pressure of a fluid core";
  d.periods = {{kSteps, 1.0}};
  use_heart_material(d, heart_material_cards(linear_wall_curves(kE)), 1, 80, 1.0e-7);
  for (int v = 1; v <= d.NP(); ++v) {
    const FsiNode& nd = d.node(v);
    const double r = d.r(v);
    // The axis node is fluid only; any frame serves it.
    d.frames.push_back(r < 1e-12 ? std::array<double, 6>{1, 0, 0, 0, 1, 0}
                                 : std::array<double, 6>{-nd.x[1] / r, nd.x[0] / r, 0.0,
                                                         nd.x[0] / r, nd.x[1] / r, 0.0});
  }
  return d;
}

CylinderErrors run_cylinder(int P, int nc, int m, const std::string& name) {
  const FsiDeck d = cylinder(P, nc, m);
  const ProgramRun run = run_program("heart_cylinder_" + name, d.text());
  EXPECT_EQ(run.status, 0) << run.console();
  const std::string lst = run.read("zirf.lst");

  // Linear elastic steps first, the heart iterations from step 5 on.
  // A heart iteration's table opens with a line " <step> 0 VTOT ...".
  std::vector<int> iterated;
  std::istringstream lines(lst);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int step = 0;
    std::string zero, tag;
    if (line.rfind(' ', 0) == 0 && words >> step >> zero >> tag && zero == "0" && tag == "VTOT")
      iterated.push_back(step);
  }
  EXPECT_EQ(iterated, (std::vector<int>{5, 6})) << name;

  CylinderErrors e;
  std::vector<double> u5;
  for (int step = 5; step <= kSteps; ++step) {
    const std::map<int, std::array<double, 3>> listed = solid_translations(lst, step);
    const std::vector<double> X =
        read_vtk_points(run.read("ZIRF000" + std::to_string(step) + ".vtk"));
    EXPECT_EQ(static_cast<int>(X.size()), 3 * d.NP()) << name;
    if (static_cast<int>(X.size()) != 3 * d.NP()) return e;
    std::vector<double> u(3 * d.NP(), 0.0);
    double a = 0.0, b = 0.0;
    for (int v = 1; v <= d.NP(); ++v) {
      const FsiNode& nd = d.node(v);
      if (nd.kind != FsiNode::INTERFACE && nd.kind != FsiNode::SOLID) continue;
      // The written position is the node's place plus its listed translation.
      const auto t = listed.find(v);
      EXPECT_NE(t, listed.end()) << name << " node " << v << " step " << step;
      if (t == listed.end()) return e;
      for (int c = 0; c < 3; ++c) {
        u[3 * (v - 1) + c] = t->second[c];
        EXPECT_NEAR(X[3 * (v - 1) + c], nd.x[c] + t->second[c], 1e-6)
            << name << " node " << v << " step " << step;
      }
      const double rad = d.r(v);
      const double ur = (t->second[0] * nd.x[0] + t->second[1] * nd.x[1]) / rad;
      const double err = std::abs(ur - lame(rad)) / lame(rad);
      if (std::abs(rad - kA) < 1e-9) a = std::max(a, err);
      if (std::abs(rad - kB) < 1e-9) b = std::max(b, err);
    }
    if (step == 5) {
      u5 = u;
    } else {
      e.a = a;
      e.b = b;
      e.steps = 0.0;
      for (int v = 1; v <= d.NP(); ++v)
        for (int c = 0; c < 3; ++c)
          e.steps =
              std::max(e.steps, std::abs(u[3 * (v - 1) + c] - u5[3 * (v - 1) + c]) / lame(kB));
    }
  }
  return e;
}

TEST(HeartCylinder, WallDisplacementConvergesToLameWithoutPoisson) {
  const CylinderErrors coarse = run_cylinder(24, 2, 4, "coarse");
  const CylinderErrors fine = run_cylinder(48, 2, 8, "fine");
  expect_cylinder_converges(coarse, fine);
}

}  // namespace
