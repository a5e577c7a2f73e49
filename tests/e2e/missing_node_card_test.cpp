// A node card left out of a deck, through the whole program: the element
// group card then stands where the last node card was expected. The run is
// refused (status 2) at the connectivity card of the first element that uses
// the node without a card, naming the node and the element, before any
// result file; its twin with every card runs to the exact plane Poiseuille
// flow of 9-node rows. (The message used to be the read error of the group
// card taken as a node card, "the card ends after 5 of 9 values".)
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

TEST(MissingNodeCard, IsNamedWithTheElementThatUsesIt) {
  PlanarDeck d;
  d.N = 9, d.NX = 2, d.NY = 2, d.LX = 2.0, d.LY = 1.0, d.AMI = 0.1;
  d.build();
  auto u = [](double, double y) { return 4.0 * y * (1.0 - y); };
  auto held = [](double x, double y) { return on_line(y, 0) || on_line(y, 1) || on_line(x, 0); };
  d.fix(1, held, u);
  d.fix(2, held);
  const std::string deck = d.text();
  const ProgramRun twin = run_program("missing_node_twin", deck);
  ASSERT_EQ(twin.status, 0) << twin.console();
  const std::vector<double> v = read_vtk(twin.read("ZIRF0001.vtk")).velocity();
  ASSERT_EQ(v.size(), 3u * d.NP());
  for (int n = 1; n <= d.NP(); ++n) EXPECT_NEAR(v[3 * size_t(n - 1)], u(d.x(n), d.y(n)), 1e-6) << n;

  // The centre node of element 3 (its ninth word), and its card left out.
  const int node = d.elements[2][8];
  // Lines of the deck without it: the node cards follow their comment card,
  // the group card comes where the last was, element 3's second card holds
  // the node.
  std::istringstream in(deck);
  std::string cut, line;
  bool removed = false;
  int group = 0, element = 0, at = 0;
  while (std::getline(in, line)) {
    if (!removed && line.rfind(std::to_string(node) + " ", 0) == 0) {
      removed = true;
      continue;
    }
    cut += line + "\n";
    ++at;
    if (line.rfind("C- nodes", 0) == 0) group = at + d.NP();
    if (group != 0 && at > group && element == 0 && line.rfind(int_field(3, 10), 0) == 0)
      element = at + 1;
  }
  ASSERT_TRUE(removed);
  ASSERT_NE(element, 0);
  const ProgramRun r = run_program("missing_node", cut);
  EXPECT_EQ(r.status, 2) << r.console();
  const std::string what = "in file zirf.dat, line " + std::to_string(element) +
                           ": node number = " + std::to_string(node) +
                           " of element 3 has no node card";
  const std::string why = "line " + std::to_string(group) + ", where node card " +
                          std::to_string(d.NP()) + " of NP = " + std::to_string(d.NP()) +
                          " was expected, cannot be read as one";
  for (const std::string& part : {what, why}) {
    EXPECT_NE(r.console().find(part), std::string::npos) << part << "\n" << r.console();
    EXPECT_NE(r.read("zirf.lst").find(part), std::string::npos) << part;
  }
  EXPECT_EQ(r.read("zirf.unv"), "");
  EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
}

}  // namespace
