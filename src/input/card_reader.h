#pragma once
// The heading and format cards of the main input file; fetching cards and
// refusing values is common to every reader.
#include <string>

#include "common/card_input.h"

namespace zirf {

// The heading card: its first 80 columns into HEAD (130 characters), echoed.
void HEADNG(int IULAZ, std::string& HEAD, int IIZLAZ);

// The format card: IFMT (the caller passes INDFOR) from columns 1-5, echoed; it
// changes no decoding.
void FMTIND(int IULAZ, int& IFMT, int IIZLAZ);

}  // namespace zirf
