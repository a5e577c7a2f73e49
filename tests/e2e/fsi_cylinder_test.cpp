// A thick-walled cylinder under the pressure of a fluid core at rest, run
// through the whole program: the wall of bubble tetrahedra under plane strain
// against Lame's solution for the internal pressure that the interface load
// factor makes of the fluid pressure.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "fsi_deck.h"
#include "solid/solid_system.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf;
using namespace zirf::fsitest;
using namespace zirf::testsupport;

namespace {

constexpr double kA = 1.0, kB = 2.0, kP = 2.0e7;  // radii, fluid pressure
constexpr double kE = 1.0e6, kNu = 0.49;          // of the solid tetrahedra

// Lame, plane strain, internal pressure q.
double lame(double r) {
  const double q = kInterfaceLoadFactor * kP;
  return (1 + kNu) * q * kA * kA / (kE * (kB * kB - kA * kA)) * ((1 - 2 * kNu) * r + kB * kB / r);
}

// The slice of cylinder_slice under the pressure kP.
FsiDeck cylinder(int P, int nc, int m) {
  FsiDeck d = cylinder_slice(P, nc, m, kA, kB, kP);
  d.heading = "thick cylinder under the pressure of a fluid core";
  d.periods = {{3, 1.0}};
  d.ISPARS = 1;
  return d;
}

CylinderErrors run_cylinder(int P, int nc, int m, const std::string& name) {
  const FsiDeck d = cylinder(P, nc, m);
  const ProgramRun run = run_program("fsi_cylinder_" + name, d.text());
  EXPECT_EQ(run.status, 0) << run.console();
  CylinderErrors e{0.0, 0.0, 0.0};
  std::vector<double> first;
  for (int step = 1; step <= 3; ++step) {
    const VtkPointData r = read_vtk(run.read("ZIRF000" + std::to_string(step) + ".vtk"));
    const std::vector<double>& u = r["Displacements"];
    EXPECT_EQ(static_cast<int>(u.size()), 3 * d.NP());
    if (static_cast<int>(u.size()) != 3 * d.NP()) return {1e9, 1e9, 1e9};
    if (step == 1) first = u;
    for (int v = 1; v <= d.NP(); ++v) {
      const FsiNode& nd = d.node(v);
      if (!nd.vertex() || nd.kind == FsiNode::FLUID) continue;
      const double rad = d.r(v);
      const double ur = (u[3 * (v - 1)] * nd.x[0] + u[3 * (v - 1) + 1] * nd.x[1]) / rad;
      EXPECT_EQ(u[3 * (v - 1) + 2], 0.0);
      if (step == 1) {
        const double err = std::abs(ur - lame(rad)) / lame(rad);
        if (std::abs(rad - kA) < 1e-9) e.a = std::max(e.a, err);
        if (std::abs(rad - kB) < 1e-9) e.b = std::max(e.b, err);
      } else {
        const double ur1 = (first[3 * (v - 1)] * nd.x[0] + first[3 * (v - 1) + 1] * nd.x[1]) / rad;
        e.steps = std::max(e.steps, std::abs(ur - ur1) / lame(rad));
      }
    }
  }
  return e;
}

// The linear tetrahedra lock at nu = 0.49: the error is that of the cells
// across the wall (12: about 8 %, 24: about 2 %).
TEST(FsiCylinder, WallDisplacementConvergesToLame) {
  const CylinderErrors coarse = run_cylinder(24, 2, 12, "coarse");
  const CylinderErrors fine = run_cylinder(48, 3, 24, "fine");
  RecordProperty("coarse_error_a", std::to_string(coarse.a));
  RecordProperty("fine_error_a", std::to_string(fine.a));
  expect_cylinder_converges(coarse, fine);
}

}  // namespace
