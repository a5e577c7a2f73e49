/*
 * Marks the corners of the solid rows first, then walks the nodes upwards and refuses, at its node
 * card, the first unmarked one with a zero among its three solid codes.
 */
#include "input/solid_codes.h"

#include <ostream>
#include <string>
#include <vector>

#include "catalogue/loop_catalogue.h"
#include "common/card_input.h"
#include "common/card_places.h"
#include "common/channels.h"
#include "common/node_rows.h"
#include "common/run_stop.h"

namespace zirf {

void check_solid_codes(const int32_t* NEL, int NET, int NDIM, const int32_t* ID2, int NP) {
  const int NDIMS = solid_node_count(NDIM);
  std::vector<bool> corner(static_cast<size_t>(NP) + 1, false);
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + static_cast<int64_t>(e - 1) * (NDIM + 1);
    if (row[NDIM] != 2) continue;
    // The bound NDIM keeps the domain word from being taken as a node, and the range test keeps
    // words outside 1..NP from indexing the marks.
    for (int n = 0; n < NDIMS && n < NDIM; ++n)
      if (row[n] >= 1 && row[n] <= NP) corner[row[n]] = true;
  }
  for (int I = 1; I <= NP; ++I) {
    if (corner[I]) continue;
    const int c[3] = {IDROW(ID2, 6, I), IDROW(ID2, 7, I), IDROW(ID2, 8, I)};
    // Zero is the free code here, so on an unmarked node the codes 1 1 0 are refused and 1 1 1
    // pass.
    if (c[0] != 0 && c[1] != 0 && c[2] != 0) continue;
    const std::string msg =
        "node " + std::to_string(I) +
        ": solid codes (node card words 6-8) = " + std::to_string(c[0]) + " " +
        std::to_string(c[1]) + " " + std::to_string(c[2]) +
        " leave a solid unknown free, but the node is not among the first " +
        std::to_string(NDIMS) +
        " node words of any solid element (domain word 2), so its solid equation would be"
        " empty; set its solid codes to 1";
    const CardPlace p = node_card(I);
    refuse_at(p.file, p.line, msg);
  }
}

}  // namespace zirf
