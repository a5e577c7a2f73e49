#pragma once
// The solid codes of a fluid-solid model against its element rows.
#include <cstdint>

namespace zirf {

// Every node with a free solid code (ID2 words 6-8) must be a corner of a
// solid element (domain word 2; the first solid_node_count(NDIM) node words
// of its row): the solid system has no other terms for it, so its row would
// be empty. The first node that is not stops the run with a message naming
// it and its node card, on the console and the listing.
void check_solid_codes(const int32_t* NEL, int NET, int NDIM, const int32_t* ID2, int NP);

}  // namespace zirf
