// The worked deck of the card reference (docs/input-cards.md), taken from the
// reference as it stands: it runs, and its result is plane Poiseuille flow,
// u = 4 y (1 - y) and p = 8 mu (2 - x), for its viscosity and for ten times
// it; the refusal the reference quotes for a deck without one node card is
// the program's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/card_fields.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::testsupport;

namespace {

std::string reference() {
  return read_file(std::filesystem::path(ZIRF_SOURCE_DIR) / "docs" / "input-cards.md");
}

// The text of the fenced block that starts at AT ("```deck" or "```").
std::string block_at(const std::string& doc, size_t at) {
  const size_t begin = doc.find('\n', at) + 1;
  return doc.substr(begin, doc.find("\n```", begin) + 1 - begin);
}

std::string worked_deck(const std::string& doc) {
  std::string deck;
  for (size_t at = doc.find("```deck"); at != std::string::npos; at = doc.find("```deck", at + 1))
    deck += block_at(doc, at);
  return deck;
}

struct Node {
  int codes[5];
  double x, y;
};

// The node cards of the deck: the lines of nine values, five codes among them.
std::vector<Node> node_cards(const std::string& deck) {
  std::vector<Node> nodes;
  std::istringstream in(deck);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::vector<std::string> t;
    for (std::string w; l >> w;) t.push_back(w);
    if (t.size() != 9 || line[0] == 'C') continue;
    Node n{};
    for (int k = 0; k < 5; ++k) n.codes[k] = std::stoi(t[1 + k]);
    n.x = std::stod(t[6]);
    n.y = std::stod(t[7]);
    EXPECT_EQ(std::stoi(t[0]), static_cast<int>(nodes.size()) + 1) << line;
    nodes.push_back(n);
  }
  return nodes;
}

// The run R of the worked deck gave plane Poiseuille flow for the viscosity
// MU at NODES (by node number).
void expect_poiseuille(const ProgramRun& r, const std::vector<Node>& nodes, double mu) {
  const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
  ASSERT_EQ(v.velocity().size(), 3 * nodes.size());
  int pressures = 0;
  for (size_t n = 0; n < nodes.size(); ++n) {
    const double x = nodes[n].x, y = nodes[n].y;
    EXPECT_NEAR(v.velocity()[3 * n], 4.0 * y * (1.0 - y), 1.0E-6) << "node " << n + 1;
    EXPECT_NEAR(v.velocity()[3 * n + 1], 0.0, 1.0E-6) << "node " << n + 1;
    if (nodes[n].codes[3] != 0) continue;
    ++pressures;
    EXPECT_NEAR(v.pressure()[n], 8.0 * mu * (2.0 - x), 1.0E-5 * mu) << "node " << n + 1;
  }
  EXPECT_EQ(pressures, 9);
}

TEST(WorkedDeck, RunsToPlanePoiseuilleFlowForTwoViscosities) {
  const std::string deck = worked_deck(reference());
  const std::vector<Node> nodes = node_cards(deck);
  ASSERT_EQ(nodes.size(), 25u);
  const std::string viscosity_card =
      "        0.        0.        0.       0.1        0.        0.\n";
  ASSERT_NE(deck.find(viscosity_card), std::string::npos);
  for (const double mu : {0.1, 1.0}) {
    SCOPED_TRACE(mu);
    std::string text = deck;
    if (mu != 0.1)
      text.replace(text.find(viscosity_card), viscosity_card.size(),
                   "        0.        0.        0.       1.0        0.        0.\n");
    const ProgramRun r = run_program("worked_deck", text);
    ASSERT_EQ(r.status, 0) << r.console();
    expect_poiseuille(r, nodes, mu);
  }
}

// The worked deck under MBAND 0, its nodes renumbered by NUMBER (node n of
// the reference becomes NUMBER(n) on its node card, in the connectivity and
// prescribed-value cards) and its node cards put in the order of FIRST (the
// cards of which FIRST is true first, in their order, then the others).
std::string node_by_node(const std::string& deck, const std::function<int(int)>& number,
                         const std::function<bool(int)>& first) {
  std::istringstream in(deck);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  auto renumbered = [&](const std::string& line, int width, size_t from) {
    std::string out = line.substr(0, from);
    for (size_t at = from; at + size_t(width) <= line.size(); at += size_t(width))
      out += printf_text("%*d", width, number(std::stoi(line.substr(at, size_t(width)))));
    return out;
  };
  std::vector<std::string> early, late;
  size_t node_at = 0, element_cards = 0, value_cards = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string& l = lines[i];
    std::istringstream t(l);
    std::vector<std::string> w;
    for (std::string x; t >> x;) w.push_back(x);
    if (l == "    1    0    0   10        0.    1.E-06    1    1    0    0    0")
      l = "    1    0    0   10        0.    1.E-06    1    0    0    0    0";
    if (element_cards > 0) {
      l = element_cards % 2 == 0 ? renumbered(l, 10, 10) : renumbered(l, 5, 0);
      --element_cards;
    } else if (value_cards > 0) {
      l = std::to_string(number(std::stoi(w[0]))) + l.substr(w[0].size());
      --value_cards;
    } else if (w.size() == 9 && l[0] != 'C') {
      const int n = std::stoi(w[0]);
      if (node_at == 0) node_at = i;
      (first(n) ? early : late).push_back(std::to_string(number(n)) + l.substr(w[0].size()));
      continue;
    }
    if (l == "    1    0    9 0.000E+00") element_cards = 8;
    if (l == "    3         0    0") value_cards = 3;
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == node_at) {
      for (const std::string& c : early) out += c + "\n";
      for (const std::string& c : late) out += c + "\n";
    }
    std::istringstream t(lines[i]);
    std::vector<std::string> w;
    for (std::string x; t >> x;) w.push_back(x);
    if (w.size() == 9 && lines[i][0] != 'C') continue;
    out += lines[i] + "\n";
  }
  return out;
}

// Node by node (MBAND 0) numbers the equations in the order of the node
// cards, not by the node numbers: the worked deck with the row y = 0.25
// numbered before the bottom wall (nodes 1-5 and 6-10 exchanged) but its
// cards left in place brings the pressure of its first card's node (now
// node 6) first and stops at its zero pivot; with the cards in the order of
// the new numbers, or with the old numbers and the row's cards before the
// wall's, it runs to plane Poiseuille flow.
TEST(WorkedDeck, NodeByNodeFollowsTheOrderOfTheNodeCards) {
  const std::string deck = worked_deck(reference());
  const std::vector<Node> nodes = node_cards(deck);
  ASSERT_EQ(nodes.size(), 25u);
  auto exchanged = [](int n) { return n <= 5 ? n + 5 : n <= 10 ? n - 5 : n; };
  auto same = [](int n) { return n; };
  auto row_first = [](int n) { return n >= 6 && n <= 10; };
  auto in_place = [](int) { return false; };
  // The nodes by their number in the renumbered deck.
  std::vector<Node> renumbered(nodes.size());
  for (int n = 1; n <= 25; ++n) renumbered[size_t(exchanged(n) - 1)] = nodes[size_t(n - 1)];

  const ProgramRun stuck =
      run_program("worked_deck_renumbered", node_by_node(deck, exchanged, in_place));
  EXPECT_EQ(stuck.status, 1);
  EXPECT_NE(stuck.console().find(" THE SKYLINE SOLVER MET A ZERO PIVOT IN EQUATION         1, DOF "
                                 "KIND  4 OF NODE         6"),
            std::string::npos)
      << stuck.console();
  const ProgramRun sorted =
      run_program("worked_deck_sorted", node_by_node(deck, exchanged, row_first));
  ASSERT_EQ(sorted.status, 0) << sorted.console();
  expect_poiseuille(sorted, renumbered, 0.1);
  const ProgramRun moved = run_program("worked_deck_moved", node_by_node(deck, same, row_first));
  ASSERT_EQ(moved.status, 0) << moved.console();
  expect_poiseuille(moved, nodes, 0.1);
}

TEST(WorkedDeck, WithoutANodeCardStopsWithTheMessageTheReferenceQuotes) {
  const std::string doc = reference();
  std::string deck = worked_deck(doc);
  const std::string card = "13 0 0 1 0 1 1.0 0.5 0.0\n";
  ASSERT_NE(deck.find(card), std::string::npos);
  deck.erase(deck.find(card), card.size());
  const size_t quoted = doc.find("```", doc.find("delete one node card"));
  ASSERT_NE(quoted, std::string::npos);
  const std::string message = block_at(doc, quoted);
  const ProgramRun r = run_program("worked_deck_short", deck);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.console().find(message), std::string::npos) << message << "\n" << r.console();
}

}  // namespace
