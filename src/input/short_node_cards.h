#pragma once
// Node cards that run short. A node card left out brings the first card of
// the section after the nodes in as the last node card, whose read then
// fails for reasons that name no node ("the card ends after 5 of 9 values").
// When that card cannot be a node card but reads as the next section's first
// card, the node section is taken to end before it: the card goes back to the
// channel, the input reads on, and the connectivity card of the first element
// that uses a node without a card is refused, naming the node and the
// element. Every refusal met on the way says how the card was taken (the
// standing note of common/card.h), so a node card that was only mistyped
// still shows its own read error.
#include <string>
#include <vector>

#include "common/card.h"

namespace zirf {

// A node section begins: nothing is known to have run short.
void begin_node_cards();

// Whether CARD, read as the next node card but not one (WHY: its read error,
// or its node number out of range or given before), reads as the first card
// of the section after the nodes: a solid material card (NMATSOL > 0) with a
// model number of 1..50 and 0..10 parameters, else the element group card
// with an element type of 2 or 3 and elements.
bool starts_next_section(const Card& card);

// Ends the node cards before CARD, node card CARD_NO of NP (WHY as above;
// GIVEN: the line of each node's card, 0 where it has none): gives CARD back to
// channel IULAZ and notes how it was taken.
void end_node_cards(int IULAZ, const Card& card, int CARD_NO, int NP, const std::string& why,
                    const std::vector<int>& given);

// When the node cards ended short, the least node of 1..NP without a card
// (0: none, or the node section was whole).
int node_without_card(int NP);

// Refuses NODE of element E on its connectivity CARD when the node cards
// ended short and it has no card.
void check_node_has_card(const Card& card, int node, int E);

// After the connectivity cards: refuses a node that has no card while no
// element uses it, at the card that ended the node cards.
void check_every_node_has_card(int NP);

}  // namespace zirf
