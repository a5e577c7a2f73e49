// Calcium contraction through the whole program: a cube of bubble tetrahedra
// of the heart material, fibres along x, on rollers on three faces, stands
// beside a plane Couette box of fluid. Calcium rises from the fifth step on;
// the fibres shorten until the passive fibre curve E (lambda - 1) balances
// the active stress s = SIGMAX c^N / (C50 + c^N): lambda = 1 - s / E when the
// active stress is constant (ETA 0), E / (E + s) when it grows with the
// stretch (ETA 1). The fluid keeps its Couette flow. A calcium table that
// ends before the run does holds its last value past its end: the fibres keep
// the stretch of that value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fluid_tet/tet_deck.h"
#include "fsi_deck.h"
#include "heart_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf;
using namespace zirf::fsitest;
using namespace zirf::hearttest;
using namespace zirf::testsupport;

namespace {

constexpr double kE = 100.0, kC50 = 0.2, kSigmax = 30.0, kN = 2.0;
constexpr double kU = 2.0;     // speed of the moving plate
constexpr double kX0 = 4.0;    // the cube's roller face x = kX0
constexpr double kSide = 1.0;  // the cube's edge
constexpr int kSteps = 6;
const Curve kCalcium = {{0.0, 0.0}, {4.0, 0.0}, {8.0, 0.8}};  // rises from t = 4
// The same rise cut at t = 5, before the last step.
const Curve kCutCalcium = {{0.0, 0.0}, {4.0, 0.0}, {5.0, 0.2}};

// The Couette box 3 x 1 x 1 (plates y = 0 at rest and y = 1 moving along x)
// and the cube [kX0, kX0 + kSide]^3, both of 5-function tetrahedra.
FsiDeck calcium_deck(double ETA, const Curve& calcium_table) {
  FsiDeck d;
  d.heading = "calcium contraction beside a Couette box";
  d.periods = {{kSteps, 1.0}};
  d.AMI = 0.5;
  d.constant_function(1.0);
  HeartCards h;
  h.fibre = h.sheet = line_curve(1.0, 2.0, kE);
  for (Curve& c : h.shear) c = line_curve(0.0, 1.0, kE);
  const CalciumCards calcium{
      .C50 = kC50, .SIGMAX = kSigmax, .N = kN, .ETA = ETA, .concentration = calcium_table};
  use_heart_material(d, heart_material_cards(h) + calcium_material_cards(calcium), 2, 40, 1.0e-10);
  auto add = [&d](const tettest::TetDeck& part, bool solid) {
    const int offset = d.NP();
    for (const tettest::DeckNode& n : part.nodes) {
      FsiNode nd{n.x};
      nd.kind = solid ? (n.vertex ? FsiNode::SOLID : FsiNode::SOLID_BUBBLE)
                      : (n.vertex ? FsiNode::FLUID : FsiNode::FLUID_BUBBLE);
      // Solid codes on the fluid and the bubbles, fluid codes on the solid;
      // no pressure at the bubbles.
      for (int c = solid ? 0 : 5; c < (solid ? 4 : 8); ++c) nd.codes[c] = 1;
      if (!n.vertex) nd.codes[3] = nd.codes[5] = nd.codes[6] = nd.codes[7] = 1;
      d.nodes.push_back(nd);
      d.frames.push_back({1.0, 0.0, 0.0, 0.0, 0.0, 1.0});
    }
    for (const std::vector<int>& e : part.elements) {
      std::vector<int> row;
      for (int v : e) row.push_back(v + offset);
      d.elements.push_back(row);
      d.domains.push_back(solid ? 2 : 1);
    }
  };
  add(tettest::box_deck(5, 3, 2, 2, 3.0, 1.0, 1.0), false);
  add(tettest::grid_deck(
          5, 2, 2, 2,
          [](int i, int j, int k) {
            return std::array<double, 3>{kX0 + 0.5 * kSide * i, 0.5 * kSide * j, 0.5 * kSide * k};
          }),
      true);
  for (int v = 1; v <= d.NP(); ++v) {
    const FsiNode& nd = d.node(v);
    if (nd.kind == FsiNode::FLUID) {
      const double y = nd.x[1];
      if (y < 1e-12 || y > 1.0 - 1e-12) {
        d.prescribe(v, 1, y > 0.5 ? kU : 0.0);
        d.prescribe(v, 2, 0.0);
        d.prescribe(v, 3, 0.0);
      }
    }
    if (nd.kind == FsiNode::SOLID) {
      if (std::abs(nd.x[0] - kX0) < 1e-12) d.fix(v, 6);
      if (std::abs(nd.x[1]) < 1e-12) d.fix(v, 7);
      if (std::abs(nd.x[2]) < 1e-12) d.fix(v, 8);
    }
  }
  return d;
}

TEST(HeartCalcium, FibresContractAgainstTheFibreCurveFromTheFifthStep) {
  struct Case {
    std::string name;
    double ETA;
    Curve table;
    double end;  // the calcium is 0.2 (t - 4) from t = 4 up to t = end, then stays
  };
  const Case cases[] = {{"constant active stress", 0.0, kCalcium, 8.0},
                        {"active stress with the stretch", 1.0, kCalcium, 8.0},
                        {"table cut at t = 5", 0.0, kCutCalcium, 5.0}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    const double ETA = cs.ETA;
    const FsiDeck d = calcium_deck(ETA, cs.table);
    const ProgramRun run = run_program("heart_calcium", d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    // Past its table a function warns once and keeps its last value.
    EXPECT_EQ(run.console().find("OF ITS NEAREST END THERE") != std::string::npos, cs.end < kSteps)
        << run.console();
    const std::string lst = run.read("zirf.lst");
    for (int step = 5; step <= kSteps; ++step) {
      const double c = 0.2 * (std::min(step * 1.0, cs.end) - 4.0);
      const double s = kSigmax * std::pow(c, kN) / (kC50 + std::pow(c, kN));
      const double lambda = ETA == 0.0 ? 1.0 - s / kE : kE / (kE + s);
      const auto listed = solid_translations(lst, step);
      int seen = 0;
      for (int v = 1; v <= d.NP(); ++v) {
        const FsiNode& nd = d.node(v);
        if (nd.kind != FsiNode::SOLID) continue;
        const auto t = listed.find(v);
        ASSERT_NE(t, listed.end()) << "node " << v << " step " << step;
        ++seen;
        const double want[3] = {(lambda - 1.0) * (nd.x[0] - kX0), 0.0, 0.0};
        // Five significant digits are printed.
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(t->second[k], want[k], 5e-5 * std::abs(want[k]) + 1e-12)
              << "node " << v << " step " << step << " component " << k + 1;
      }
      EXPECT_EQ(seen, 27);
    }
    // The fluid beside it keeps its Couette flow.
    const VtkPointData r = read_vtk(run.read("ZIRF0006.vtk"));
    ASSERT_EQ(r.np, d.NP());
    for (int v = 1; v <= d.NP(); ++v) {
      if (d.node(v).kind != FsiNode::FLUID) continue;
      EXPECT_NEAR(r.velocity()[3 * (v - 1)], kU * d.node(v).x[1], 1e-6) << v;
      EXPECT_NEAR(r.velocity()[3 * (v - 1) + 1], 0.0, 1e-6) << v;
    }
  }
}

}  // namespace
