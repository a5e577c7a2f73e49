#pragma once
// A real written without its decimal point in a fixed field with decimals
// takes the point from the field list (`5` read by D10.2 is 0.05), as the
// decks written for the program rely on. A user who meant 5 gets a model a
// hundred times off without a word, so the first such field of a run is
// named, once, on the console and in the listing.
#include <string>
#include <string_view>

#include "common/card.h"

namespace zirf {

// The note of the run: whether a field was named, and its text while the
// listing was not yet open to take it.
struct ImpliedPointNote {
  bool NAMED = false;
  std::string PENDING;
};
extern ImpliedPointNote IMPLIEDPT;

// Field ITEM ("item 4, the viscosity AMI") of CARD, written TEXT, was read by
// DESCRIPTOR ("D10.2") as VALUE with the point the field placed. The first
// call of a run writes the note to the console, and to the listing when it
// is open (otherwise it is kept for write_implied_point_note).
void note_implied_point(const Card& CARD, std::string_view ITEM, std::string_view TEXT,
                        std::string_view DESCRIPTOR, double VALUE);

// Writes a kept note to the listing once the listing is open.
void write_implied_point_note();

}  // namespace zirf
