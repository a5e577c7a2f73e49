// Plane Couette flow by the split-step scheme (METOD 2) with ends across the
// flow, through the program: ends where the velocity across them and the
// pressure are both free are refused at input, naming their nodes, and
// holding either one there gives the closed form u = U y / H, p = 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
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

// Where the node cards of NODES stand in DECK: "file zirf.dat, lines a, b, ..."
// in ascending node order. A node card is the first line that starts with its
// number and a blank (the prescribed-value cards, which do too, come later).
std::string card_lines(const std::string& deck, std::vector<int> nodes) {
  std::sort(nodes.begin(), nodes.end());
  std::vector<std::string> lines;
  std::istringstream in(deck);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::string s = "file zirf.dat, lines ";
  for (size_t k = 0; k < nodes.size(); ++k) {
    const std::string head = std::to_string(nodes[k]) + " ";
    size_t at = 0;
    while (at < lines.size() && lines[at].rfind(head, 0) != 0) ++at;
    s += (k == 0 ? "" : ", ") + std::to_string(at + 1);
  }
  return s;
}

template <class Couette>
void refused_open_and_exact_held(const Couette& f) {
  const auto open = f.deck(Ends::OPEN);
  const ProgramRun refused = run_program("split_open_end", open.text());
  EXPECT_EQ(refused.status, 2) << refused.console();
  const std::string list = node_list(f.open_nodes(open), f.flow_axis());
  const std::string cards = card_lines(open.text(), f.open_nodes(open));
  for (const std::string& text : {refused.console(), refused.read("zirf.lst")}) {
    EXPECT_NE(text.find("INPUT ERROR"), std::string::npos) << text;
    EXPECT_NE(text.find(list), std::string::npos) << list << "\n" << text;
    EXPECT_NE(text.find(" *** their node cards: " + cards + "\n"), std::string::npos)
        << cards << "\n"
        << text;
    EXPECT_NE(text.find("fix"), std::string::npos) << text;
  }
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
