#pragma once
// Where each element of the group was given: the file and line of its
// connectivity card. A refusal met later, in an element loop, names the card
// that set the refused value as the input's own refusals do.
#include <string>

namespace zirf {

// Element E (1-based) was read from LINE of FILE.
void note_element_card(int E, const std::string& FILE, int LINE);

// " ELEMENT E IS GIVEN IN FILE f, LINE n", or empty when no card gave it.
std::string element_card_place(int E);

// Forgets every element's card (a new model is read).
void forget_element_cards();

}  // namespace zirf
