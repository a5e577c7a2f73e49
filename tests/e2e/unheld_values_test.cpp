// Prescribed values that hold nothing: on a DOF whose node card leaves it
// free (code 0), or at a node no element uses. The input says so, on the
// console and in the listing, and the run goes on as without them, a run in
// time taking them as its first state; where such a value can only be a
// mistake the input refuses it at its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::testsupport;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;

namespace {

// Plane Poiseuille flow along x on 4 x 2 nine-node rows (mu 0.1): the
// profile u = 4 y (1 - y) given at the inlet, the walls at rest, the outlet
// open.
PlanarDeck channel() {
  PlanarDeck d;
  d.heading = "CHANNEL";
  d.NX = 4, d.NY = 2, d.LX = 2.0;
  d.build();
  auto held = [](double x, double y) { return on_line(x, 0) || on_line(y, 0) || on_line(y, 1); };
  d.fix(1, held, [](double x, double y) { return on_line(x, 0) ? 4 * y * (1 - y) : 0.0; });
  d.fix(2, held);
  return d;
}

// The line of the deck's prescribed-value card of node N and DOF kind K.
int card_line(const std::string& deck, int n, int k) {
  const size_t at = deck.find("\n" + std::to_string(n) + " " + std::to_string(k) + " 1 ");
  return 2 + static_cast<int>(std::count(deck.begin(), deck.begin() + at, '\n'));
}

const std::string kFree = ": its code on the node card is 0 (free)";

TEST(UnheldValues, AreNotedAndTheRunGoesOnAsWithoutThem) {
  const PlanarDeck plain = channel();
  PlanarDeck d = plain;
  // Node NP + 1, which no element uses, and seven values on free DOFs, a
  // pressure among them, at 0.
  d.nodes.push_back({1.0, 2.0, {1, 1, 1, 1, 1}});
  const int lone = d.NP();
  d.prescribed.push_back({lone, 2, 1, 0.5});
  const int middle = d.node(4, 2);
  d.prescribed.push_back({middle, 1, 1, 0.3});
  d.prescribed.push_back({middle, 2, 1, -0.2});
  d.prescribed.push_back({d.node(8, 2), 4, 1, 0.0});
  for (int i = 2; i <= 6; ++i) d.prescribed.push_back({d.node(i, 3), 1, 1, 0.1 * i});
  const std::string deck = d.text();
  const ProgramRun run = run_program("unheld_noted", deck);
  const ProgramRun reference = run_program("unheld_reference", plain.text());
  ASSERT_EQ(run.status, 0) << run.console();
  ASSERT_EQ(reference.status, 0) << reference.console();

  const std::vector<std::string> listed = {
      "line " + std::to_string(card_line(deck, lone, 2)) + ": node " + std::to_string(lone) +
          ", DOF kind 2 (velocity Y), value 0.5: no element uses the node",
      "line " + std::to_string(card_line(deck, middle, 1)) + ": node " + std::to_string(middle) +
          ", DOF kind 1 (velocity X), value 0.3" + kFree,
      "line " + std::to_string(card_line(deck, middle, 2)) + ": node " + std::to_string(middle) +
          ", DOF kind 2 (velocity Y), value -0.2" + kFree,
      "line " + std::to_string(card_line(deck, d.node(8, 2), 4)) + ": node " +
          std::to_string(d.node(8, 2)) + ", DOF kind 4 (pressure), value 0" + kFree,
      "line " + std::to_string(card_line(deck, d.node(2, 3), 1)) + ": node " +
          std::to_string(d.node(2, 3)) + ", DOF kind 1 (velocity X), value 0.2" + kFree};
  for (const std::string& text : {run.console(), run.read("zirf.lst")}) {
    EXPECT_EQ(occurrences(text,
                          " *** NOTE: 9 prescribed values hold nothing (8 on a free DOF, 1 "
                          "at a node no element uses); the first 5:\n"),
              1)
        << text;
    for (const std::string& l : listed) EXPECT_EQ(occurrences(text, "   " + l + "\n"), 1) << l;
    EXPECT_EQ(occurrences(text, kFree), 4);  // the first five only
    EXPECT_NE(text.find("Give the DOF the code 1 to hold it."), std::string::npos);
    EXPECT_NE(text.find("A node that no element uses takes part in no equation."),
              std::string::npos);
  }
  EXPECT_EQ(occurrences(reference.console(), "prescribed value"), 0);
  // The flow of the deck without them: they started the iterations only.
  const VtkPointData a = read_vtk(run.read("ZIRF0001.vtk")),
                     b = read_vtk(reference.read("ZIRF0001.vtk"));
  ASSERT_EQ(a.np, plain.NP() + 1);
  ASSERT_EQ(b.np, plain.NP());
  for (int n = 1; n <= plain.NP(); ++n) {
    EXPECT_NEAR(a.velocity()[3 * (n - 1)], b.velocity()[3 * (n - 1)], 1e-6) << n;
    EXPECT_NEAR(a.velocity()[3 * (n - 1) + 1], b.velocity()[3 * (n - 1) + 1], 1e-6) << n;
    EXPECT_NEAR(a.pressure()[n - 1], b.pressure()[n - 1], 1e-6) << n;
  }
}

// A slab 0 < x < 1 (heat only, k 1, rho c 1) held at 0 at both ends, its
// inside given the temperature sin(pi x) by values on free DOFs: the run in
// time takes them as its first state, and the slab's first mode decays from
// there by exp(-pi^2 t), as a deck may rely on; without them it stays at 0.
TEST(UnheldValues, GiveARunInTimeItsFirstState) {
  const double pi = std::acos(-1.0), dt = 0.001;
  PlanarDeck d;
  d.heading = "SLAB";
  d.INDFL = 2, d.CONDUC = 1.0, d.SPECH = 1.0, d.NSTAC = 0, d.periods = {{1, dt}};
  d.NX = 4, d.NY = 1;
  d.build();
  d.fix(5, [](double x, double) { return on_line(x, 0) || on_line(x, 1); });
  const PlanarDeck cold = d;
  for (int n = 1; n <= d.NP(); ++n)
    if (d.nodes[n - 1].codes[4] == 0) d.prescribed.push_back({n, 5, 1, std::sin(pi * d.x(n))});
  const ProgramRun warm = run_program("unheld_first_state", d.text());
  const ProgramRun plain = run_program("unheld_first_state_cold", cold.text());
  ASSERT_EQ(warm.status, 0) << warm.console();
  ASSERT_EQ(plain.status, 0) << plain.console();
  EXPECT_NE(warm.console().find(" *** NOTE: " + std::to_string(d.prescribed.size()) +
                                " prescribed values hold nothing; the first 5:"),
            std::string::npos)
      << warm.console();
  const VtkPointData t = read_vtk(warm.read("ZIRF0001.vtk")),
                     t0 = read_vtk(plain.read("ZIRF0001.vtk"));
  ASSERT_EQ(t.np, d.NP());
  ASSERT_EQ(t0.np, d.NP());
  for (int n = 1; n <= d.NP(); ++n) {
    EXPECT_NEAR(t.temperature()[n - 1], std::exp(-pi * pi * dt) * std::sin(pi * d.x(n)), 2e-4) << n;
    EXPECT_EQ(t0.temperature()[n - 1], 0.0) << n;
  }
}

// Values that can only be mistakes are refused at their card: a pressure
// other than 0 on a free pressure of the coupled scheme, which sets every
// free pressure in its first iteration whatever its start (a channel
// "driven" by pressures at both ends stayed at rest with status 0), and any
// value on a free DOF of the segregated scheme, whose steps reset the DOF to
// the value before they blend in 0.1 % of its solution (a free velocity given
// 5e-3 ended there, where the coupled scheme gives 1.6e-6).
TEST(UnheldValues, ThatCanOnlyBeMistakesAreRefusedAtTheirCard) {
  struct Case {
    const char* name;
    int METOD;
    int node_i, node_j, kind;
    double value;
    const char* why;
  };
  const Case cases[] = {
      {"inlet pressure, coupled", 1, 0, 2, 4, 2.4,
       "so the pressure has an equation and the value holds nothing"},
      {"velocity inside, segregated", 4, 4, 2, 1, 5e-3,
       "the DOF would stay at the value against its own equation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarDeck d = channel();
    if (c.METOD == 4) {
      d.METOD = 4, d.IPENAL = 1, d.PENALT = 1.0, d.MBAND = 0, d.NPRINT = 100;
      d.periods = {{100, 1.0}};
    }
    const int n = d.node(c.node_i, c.node_j);
    // A pressure held at the outlet: the inlet's is what the user meant to drive by.
    if (c.kind == 4) d.fix(4, [](double x, double y) { return on_line(x, 2) && on_line(y, 0.5); });
    d.prescribed.push_back({n, c.kind, 1, c.value});
    const std::string deck = d.text();
    const ProgramRun run = run_program("unheld_refused", deck);
    EXPECT_EQ(run.status, 2) << run.console();
    const std::string card = "line " + std::to_string(card_line(deck, n, c.kind)) +
                             ": prescribed value " + std::to_string(d.prescribed.size()) +
                             ", node " + std::to_string(n) + ", DOF kind " + std::to_string(c.kind);
    for (const std::string& text : {run.console(), run.read("zirf.lst")}) {
      EXPECT_NE(text.find(card), std::string::npos) << text;
      EXPECT_NE(text.find(c.why), std::string::npos) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(run.dir / "ZIRF0001.vtk"));
  }
}

}  // namespace
