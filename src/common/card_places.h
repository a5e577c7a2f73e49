#pragma once
// Where the cards of the model were given: the file and line of each node
// card, fibre card and connectivity card, and of the single cards that later
// checks name. A refusal met after the cards are read (in a check of the
// whole model, or in an element loop) names the card that set the refused
// value, as the input's own refusals do.
#include <string>
#include <string_view>

namespace zirf {

struct CardPlace {
  std::string file;
  int line = 0;  // 0: no card was noted
};

// Element E (1-based) was read from LINE of FILE.
void note_element_card(int E, const std::string& FILE, int LINE);
CardPlace element_card(int E);

// " ELEMENT E IS GIVEN IN FILE f, LINE n", or empty when no card gave it.
std::string element_card_place(int E);

// Node N was read from LINE of FILE; its (first) fibre card from LINE of FILE.
void note_node_card(int N, const std::string& FILE, int LINE);
void note_fibre_card(int N, const std::string& FILE, int LINE);
CardPlace node_card(int N);
CardPlace fibre_card(int N);

// A card read once per model, by the name a message gives it ("element group
// card", "motion card B").
void note_card(std::string_view NAME, const std::string& FILE, int LINE);
CardPlace named_card(std::string_view NAME);

// Forgets every card noted above (a new model is read).
void forget_card_places();

}  // namespace zirf
