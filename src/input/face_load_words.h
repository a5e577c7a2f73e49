#pragma once
// The words after the nodes of a boundary-side or boundary-face card, as the
// loop that assembles the group reads them: the coupled planar loop takes
// IND1 as the time function of the side's heat flux, the coupled hexahedral
// loops IND1 as the time function of the face pressure, the moving-mesh and
// split-step hexahedral loops IND1-IND3 as direction indicators (0 or 1) of
// a unit load, and the planar split-step loop none. A word outside those
// values would load nothing (a function the deck lacks, a side under the
// planar split step) or a multiple of the load, unannounced.
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/loop_catalogue.h"

namespace zirf {

struct LoadWordFault {
  std::string item;  // the word, named as the refusal names it
  int value = 0;
  std::string rule;  // what is wrong with it
};

// REC: the card's words (element, the nodes, then IND1-IND3: words 4-5 of a
// planar side, 6-8 of a face). NETIP 2 reads a side, 3 a face. Nothing for
// the loops that read no such word or take any weight.
std::optional<LoadWordFault> load_word_fault(const int32_t* REC, int NETIP, ElementLoop loop,
                                             int NTABFT);

}  // namespace zirf
