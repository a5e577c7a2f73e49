// A flexible tube with steady flow, run through the whole program on bubble
// tetrahedra with the sparse solver: the flow is carried through, the wall
// expands under the fluid pressure, more where the pressure is higher, and
// settles from step to step; the interface file of the exchange path is
// not written.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "fsi_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf;
using namespace zirf::fsitest;
using namespace zirf::testsupport;

namespace {

constexpr double kA = 0.5, kB = 0.6, kL = 3.0, kW = 1.0, kMu = 5.0e4;
constexpr int kSteps = 8;

// Parabolic inflow at z = 0, no slip on the wall, an open outlet; the wall
// is clamped at both ends. The inlet nodes hold their place, the others of
// the fluid follow the wall.
FsiDeck tube() {
  FsiDeck d = tube_deck(12, 2, 2, 8, kA, kB, kL);
  d.heading = "flexible tube with steady flow";
  d.periods = {{kSteps, 1.0}};
  d.ISPARS = 1;
  d.AMI = kMu;
  d.MAXIT = 20;
  d.EPSTR = 1.0e-10;
  for (int v = 1; v <= d.NP(); ++v) {
    FsiNode& nd = d.node(v);
    const double z = nd.x[2], r = d.r(v);
    const bool end = z < 1e-12 || z > kL - 1e-12;
    if (nd.kind == FsiNode::INTERFACE)
      for (int k = 1; k <= 3; ++k) d.fix(v, k);
    if (nd.kind == FsiNode::FLUID && z < 1e-12) {
      d.fix(v, 1);
      d.fix(v, 2);
      d.prescribe(v, 3, kW * (1.0 - r * r / (kA * kA)));
    }
    if ((nd.kind == FsiNode::INTERFACE || nd.kind == FsiNode::SOLID) && end)
      for (int k = 6; k <= 8; ++k) d.fix(v, k);
  }
  return d;
}

// The flux of the velocities through the triangles of the surface at z0,
// in the positions X (3 per node), oriented along +z.
double flux(const FsiDeck& d, const std::vector<double>& X, const std::vector<double>& V,
            double z0) {
  double q = 0.0;
  for (const auto& f : d.surface) {
    bool on = true;
    for (int v : f) on = on && std::abs(d.node(v).x[2] - z0) < 1e-12;
    if (!on) continue;
    auto p = [&](int i, int c) { return X[3 * (f[i] - 1) + c]; };
    double e1[3], e2[3];
    for (int c = 0; c < 3; ++c) {
      e1[c] = p(1, c) - p(0, c);
      e2[c] = p(2, c) - p(0, c);
    }
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                         e1[0] * e2[1] - e1[1] * e2[0]};
    const double sign = n[2] > 0 ? 0.5 : -0.5;
    for (int c = 0; c < 3; ++c) {
      double mean = 0.0;
      for (int v : f) mean += V[3 * (v - 1) + c] / 3.0;
      q += sign * n[c] * mean;
    }
  }
  return q;
}

TEST(FsiTube, FlowIsCarriedAndTheWallExpandsAndSettles) {
  const FsiDeck d = tube();
  const ProgramRun run = run_program("fsi_tube", d.text());
  ASSERT_EQ(run.status, 0) << run.console();
  EXPECT_EQ(run.console().find("WITHOUT MAKING CONVERGENCE"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(run.dir / "ZFLUID"));
  // One time function, whose table covers the run: no time-function warning
  // (the solid step's load table reads no function the model lacks).
  for (const std::string& text : {run.console(), run.read("zirf.lst")})
    EXPECT_EQ(text.find("WRONG DATA INPUT FOR TIME FUNCTION"), std::string::npos);

  std::vector<double> previous;
  double qin = 0.0, qout = 0.0, change = 0.0, largest = 0.0;
  for (int step = 1; step <= kSteps; ++step) {
    const std::string name = "ZIRF000" + std::to_string(step) + ".vtk";
    const VtkPointData r = read_vtk(run.read(name));
    const std::vector<double> X = read_vtk_points(run.read(name));
    const std::vector<double>& u = r["Displacements"];
    ASSERT_EQ(static_cast<int>(u.size()), 3 * d.NP()) << step;
    ASSERT_EQ(static_cast<int>(X.size()), 3 * d.NP()) << step;
    qin = flux(d, X, r.velocity(), 0.0);
    qout = flux(d, X, r.velocity(), kL);
    if (step == kSteps) {
      change = largest = 0.0;
      for (int v = 1; v <= d.NP(); ++v)
        for (int c = 0; c < 3; ++c) {
          largest = std::max(largest, std::abs(u[3 * (v - 1) + c]));
          change = std::max(change, std::abs(u[3 * (v - 1) + c] - previous[3 * (v - 1) + c]));
        }
      // The wall moves out, more near the inlet, where the pressure is higher.
      double upstream = 0.0, downstream = 0.0;
      for (int v = 1; v <= d.NP(); ++v) {
        const FsiNode& nd = d.node(v);
        if (nd.kind != FsiNode::INTERFACE) continue;
        const double ur = (u[3 * (v - 1)] * nd.x[0] + u[3 * (v - 1) + 1] * nd.x[1]) / d.r(v);
        if (std::abs(nd.x[2] - 0.25 * kL) < 1e-9) upstream += ur;
        if (std::abs(nd.x[2] - 0.75 * kL) < 1e-9) downstream += ur;
      }
      EXPECT_GT(downstream, 0.0);
      EXPECT_GT(upstream, 1.5 * downstream);
    }
    previous = u;
  }
  // The inflow that the prescribed values give on the inlet triangles.
  std::vector<double> X0, V0(3 * d.NP(), 0.0);
  for (int v = 1; v <= d.NP(); ++v) {
    const FsiNode& nd = d.node(v);
    X0.insert(X0.end(), nd.x.begin(), nd.x.end());
    if (nd.kind == FsiNode::FLUID) V0[3 * (v - 1) + 2] = kW * (1.0 - d.r(v) * d.r(v) / (kA * kA));
  }
  const double inflow = flux(d, X0, V0, 0.0);
  EXPECT_GT(inflow, 0.8 * 0.5 * std::acos(-1.0) * kA * kA * kW);  // the parabola on the disc
  EXPECT_NEAR(qin, inflow, 1e-6 * inflow);
  EXPECT_NEAR(qout, qin, 1e-6 * qin);
  EXPECT_GT(largest, 1.0e-5);
  EXPECT_LT(change, 0.01 * largest);
}

}  // namespace
