#pragma once
// The mesh of a main input file as the tools take it: read by the input
// phase with its decoders, checks and messages but without the questions,
// the listing and the graphics file, and without stopping at a check-only
// restart card or refusing a model the analysis cannot run (converting a
// mesh needs no solver).
#include <cstdint>
#include <string>
#include <vector>

namespace zirf {

struct DeckMesh {
  int NP = 0, NET = 0, NDIM = 0, NUMZAD = 0;
  std::vector<double> CORD;   // X, Y, Z per node
  std::vector<int32_t> NEL;   // NET rows of NDIM node words and a domain word
  std::vector<int32_t> ID;    // 11 words per node, equations numbered
  std::vector<int32_t> NZAD;  // node, DOF kind, time function per prescribed value
  std::vector<double> ZADVR;  // factor per prescribed value
};

// Reads DECK; bad input stops the run with the input phase's message.
DeckMesh read_deck_mesh(const std::string& DECK);

// The code table of a numbered ID: 1 where a word is 0 (no equation), else 0.
std::vector<int32_t> code_table(const std::vector<int32_t>& ID);

}  // namespace zirf
