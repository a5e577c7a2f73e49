// The worked deck of the card reference (docs/input-cards.md), taken from the
// reference as it stands: it runs, and its result is plane Poiseuille flow,
// u = 4 y (1 - y) and p = 8 mu (2 - x), for its viscosity and for ten times
// it; the refusal the reference quotes for a deck without one node card is
// the program's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
