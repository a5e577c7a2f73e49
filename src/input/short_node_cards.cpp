/*
 * Carries one fact between the reading stages: the place kEnd, whose nonzero line says that the
 * node cards ended early and at which card. It is cleared when a node section begins and set when
 * a card is taken as the next section's first one, and the later checks do nothing while it is
 * clear. A node without a card is thus refused where an element uses it, or at the ending card
 * once the connectivity cards are read.
 */
#include "input/short_node_cards.h"

#include <algorithm>

#include "common/card_input.h"
#include "common/card_layouts.h"
#include "common/card_places.h"
#include "common/records.h"

namespace zirf {
namespace {

// The card before which the node cards ended, among the named card places.
constexpr const char* kEnd = "card after the short node cards";

std::string section_title() {
  return ELGRP.NMATSOL > 0 ? "solid material card 1" : "element group card";
}

}  // namespace

void begin_node_cards() {
  note_card(kEnd, "", 0);
  set_standing_note("");
}

bool starts_next_section(const Card& card) {
  int v[8] = {};
  double r = 0.0;
  if (ELGRP.NMATSOL > 0) {
    const FOut outs[8] = {&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &r};
    return card_fault(card, card_layout(CardKind::SOLID_MATERIAL), outs).empty() && v[0] >= 1 &&
           v[0] <= MAXSOLMOD && v[1] >= 0 && v[1] <= 10;
  }
  const FOut outs[5] = {&v[0], &v[1], &v[2], &v[3], &v[4]};
  return card_fault(card, card_layout(CardKind::ELEMENT_GROUP), outs).empty() &&
         (v[0] == 2 || v[0] == 3) && v[1] >= 1;
}

void end_node_cards(int IULAZ, const Card& card, int CARD_NO, int NP, const std::string& why,
                    const std::vector<int>& given) {
  unread_card(IULAZ, card);
  note_card(kEnd, card.file, card.line);
  std::string missing;
  int count = 0, first = 0, last = 0;
  for (int n = 1; n <= NP; ++n) {
    const int line = given[size_t(n)];
    // Cards may give the nodes in any order, so the least and greatest nonzero lines are sought,
    // not those of nodes 1 and NP.
    if (line != 0 && (first == 0 || line < first)) first = line;
    last = std::max(last, line);
  }
  // The count goes on past the five nodes that are named: with 7 missing, five numbers and "and 2
  // more" appear.
  for (int n = 1; n <= NP; ++n)
    if (given[size_t(n)] == 0 && ++count <= 5)
      missing += (count > 1 ? ", " : "") + std::to_string(n);
  if (count > 5) missing += " and " + std::to_string(count - 5) + " more";
  set_standing_note(
      "line " + std::to_string(card.line) + ", where node card " + std::to_string(CARD_NO) +
      " of NP = " + std::to_string(NP) + " was expected, cannot be read as one (" + why +
      ") but reads as the " + section_title() + ": the node cards are taken to end before it, " +
      std::to_string(CARD_NO - 1) + " of NP = " + std::to_string(NP) +
      (first == 0 ? std::string()
                  : " on lines " + std::to_string(first) + "-" + std::to_string(last)) +
      ", " + (count > 1 ? "nodes " : "node ") + missing + " without a card");
}

int node_without_card(int NP) {
  if (named_card(kEnd).line == 0) return 0;
  for (int n = 1; n <= NP; ++n)
    if (node_card(n).line == 0) return n;
  return 0;
}

void check_node_has_card(const Card& card, int node, int E) {
  if (named_card(kEnd).line != 0 && node_card(node).line == 0)
    bad_value_int(card, "node number", node,
                  "of element " + std::to_string(E) + " has no node card");
}

void check_every_node_has_card(int NP) {
  // Nodes that elements use have been refused by check_node_has_card before this, so one found
  // here belongs to no element; called earlier, the message could be untrue.
  const int n = node_without_card(NP);
  if (n == 0) return;
  const CardPlace end = named_card(kEnd);
  refuse_at(end.file, end.line,
            "node " + std::to_string(n) +
                " has no node card, and no element uses it: NP counts more nodes than the "
                "node cards give");
}

}  // namespace zirf
