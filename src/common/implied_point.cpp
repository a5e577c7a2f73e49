/*
 * Tells the user once per run that a field without a decimal point had its point placed by the
 * descriptor. The first call writes the note to the console and keeps it as pending; the listing
 * takes it at once if open, otherwise at a later call of write_implied_point_note.
 */
#include "common/implied_point.h"

#include <ostream>

#include "common/card_input.h"
#include "common/channels.h"

namespace zirf {

ImpliedPointNote IMPLIEDPT;

void note_implied_point(const Card& CARD, std::string_view ITEM, std::string_view TEXT,
                        std::string_view DESCRIPTOR, double VALUE) {
  if (IMPLIEDPT.NAMED) return;
  IMPLIEDPT.NAMED = true;
  const std::string note = " *** NOTE: file " + CARD.file + ", line " + std::to_string(CARD.line) +
                           ", " + std::string(ITEM) + ": '" + std::string(TEXT) +
                           "' has no decimal point, so its field " + std::string(DESCRIPTOR) +
                           " placed the point and " + value_text(VALUE) +
                           " was taken; write the point where another value is meant (a later "
                           "such field is not named)";
  console() << note << std::endl;
  IMPLIEDPT.PENDING = note;
  write_implied_point_note();
}

// May be called repeatedly: the text is cleared once written, so the listing gets it once.
void write_implied_point_note() {
  if (IMPLIEDPT.PENDING.empty() || !chan_is_open(kListingChannel)) return;
  chan(kListingChannel) << IMPLIEDPT.PENDING << '\n';
  IMPLIEDPT.PENDING.clear();
}

}  // namespace zirf
