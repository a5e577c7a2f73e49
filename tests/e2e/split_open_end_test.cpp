// Plane Couette flow by the split-step scheme (METOD 2) with ends across the
// flow, through the program: ends where the velocity across them and the
// pressure are both free are refused at input, naming their nodes, and
// holding either one there gives the closed form u = U y / H, p = 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/card_fields.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/split_couette.h"

using namespace zirf::testsupport;

namespace {

// The refusal's node list: "n (X), ..." in ascending node order.
std::string node_list(std::vector<int> nodes, char axis) {
  std::sort(nodes.begin(), nodes.end());
  std::string s;
  for (int n : nodes) s += (s.empty() ? "" : ", ") + std::to_string(n) + " (" + axis + ")";
  return std::to_string(nodes.size()) + " in all: " + s;
}

template <class Couette>
void refused_open_and_exact_held(const Couette& f) {
  const auto open = f.deck(Ends::OPEN);
  const ProgramRun refused = run_program("split_open_end", open.text());
  EXPECT_EQ(refused.status, 2) << refused.console();
  const std::string list = node_list(f.open_nodes(open), f.flow_axis());
  EXPECT_NE(refused.console().find("INPUT ERROR"), std::string::npos) << refused.console();
  EXPECT_NE(refused.console().find(list), std::string::npos) << list << "\n" << refused.console();
  EXPECT_NE(refused.console().find("fix"), std::string::npos) << refused.console();
  EXPECT_EQ(refused.console().find("ISTEP="), std::string::npos) << "the run started";

  for (const Ends ends : {Ends::INLET_VELOCITY, Ends::BOTH_PRESSURES}) {
    SCOPED_TRACE(ends == Ends::INLET_VELOCITY ? "inlet velocity held" : "both pressures held");
    const auto d = f.deck(ends);
    const ProgramRun r = run_program("split_couette", d.text());
    ASSERT_EQ(r.status, 0) << r.console().substr(0, 3000);
    const VtkPointData v = read_vtk(r.read(printf_text("ZIRF%04d.vtk", f.steps)));
    ASSERT_EQ(v.np, d.NP());
    const auto exact = f.exact(d);
    for (int n = 1; n <= d.NP(); ++n) {
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(v.velocity()[3 * (n - 1) + c], exact[n - 1][c], 1.0e-6) << n << " " << c;
      EXPECT_NEAR(v.pressure()[n - 1], 0.0, 1.0e-6) << n;
    }
  }
}

TEST(SplitStepOpenEnds, HexahedralCouetteFlowIsRefusedOpenAndExactWithEitherEndCondition) {
  const HexCouette cases[] = {
      {0, 1, 1.0, 0.01, 200},  // along x, walls normal to y
      {2, 0, 0.1, 0.05, 400},  // along z, walls normal to x
      {1, 2, 1.0, 0.01, 200},  // along y, walls normal to z
  };
  for (const HexCouette& f : cases) {
    SCOPED_TRACE(std::string("flow along ") + f.flow_axis() + ", walls normal to " + "XYZ"[f.b] +
                 ", mu " + std::to_string(f.mu));
    refused_open_and_exact_held(f);
  }
}

TEST(SplitStepOpenEnds, PlanarCouetteFlowIsRefusedOpenAndExactWithEitherEndCondition) {
  const PlanarCouette cases[] = {{true, 1.0, 0.004, 500}, {false, 0.1, 0.02, 1000}};
  for (const PlanarCouette& f : cases) {
    SCOPED_TRACE(std::string("flow along ") + f.flow_axis() + ", mu " + std::to_string(f.mu));
    refused_open_and_exact_held(f);
  }
}

}  // namespace
