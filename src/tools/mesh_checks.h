#pragma once
// The tools address particular meshes by fixed node and element counts and
// read fixed node words of every row. Before a tool opens anything, these
// checks stop the run (input status) with a message naming the tool, what it
// needs and what the mesh gives, instead of letting it read past an array.
// Counts are checked by tool_needs (tools/tool_checks.h).
#include <cstdint>
#include <string_view>

namespace zirf {

// Node words 1..WORDS of the first ROWS element rows (NDIM words and a domain
// word each) must name nodes 1..NP; with EMPTY_ALLOWED a word may also be 0,
// the empty word of a row with fewer nodes, which such a tool skips.
void require_nodes_in_range(std::string_view routine, const int32_t* NEL, int NDIM, int ROWS,
                            int WORDS, int NP, bool empty_allowed = false);

// Every entry of the prescribed-value list must name a node 1..NP.
void require_listed_nodes_in_range(std::string_view routine, const int32_t* NZAD, int NUMZAD,
                                   int NP);

}  // namespace zirf
