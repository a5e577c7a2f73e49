/*
 * Merges nodes that coincide and writes the reduced mesh. merge_coincident_nodes fills NEW, and
 * the node, element and value sections are then numbered through it.
 */
#include "tools/node_merge.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/channels.h"
#include "tools/coincident_merge.h"
#include "tools/merge_file.h"
#include "tools/mesh_checks.h"
#include "tools/tool_files.h"

namespace zirf {

void NODMERGE(const double* CORD, int32_t* NEL, int NDIM, int& NP, int NET, int32_t* NEW,
              const int32_t* NZAD, const double* ZADVR, int NUMZAD) {
  require_nodes_in_range("NODMERGE", NEL, NDIM, NET, NDIM, NP, true);
  require_listed_nodes_in_range("NODMERGE", NZAD, NUMZAD, NP);
  open_merge_file();
  auto X = [&](int j, int n) { return CORD[3 * int64_t{n - 1} + (j - 1)]; };
  const int C = merge_coincident_nodes(CORD, NP, 0.001, NEW);

  const int NROW = NDIM + 1;
  for (int e = 0; e < NET; ++e)
    for (int w = 0; w < NDIM; ++w) {
      int32_t& n = NEL[int64_t{NROW} * e + w];
      // A merged node has a negative entry: -4 sends its words to survivor 4. An empty word has no
      // entry in NEW and is skipped.
      if (n != 0) n = std::abs(NEW[n - 1]);
    }

  merge_comment("C NODES");
  // Runs over the old count, as CORD keeps the old numbering: coordinates come from I, the printed
  // number from NEW. NP may only shrink afterwards.
  for (int I = 1; I <= NP; ++I)
    if (NEW[I - 1] > 0)
      put(kMergeChannel, "(I5,5I5,3F10.7)", {NEW[I - 1], 1, 1, 1, 1, 1, X(1, I), X(2, I), X(3, I)});
  NP = C;
  merge_comment("C ELEMENTS");
  for (int e = 1; e <= NET; ++e) {
    std::vector<FArg> items{e};
    for (int w = 0; w < NDIM; ++w) items.emplace_back(NEL[int64_t{NROW} * (e - 1) + w]);
    items.emplace_back(1);
    put(kMergeChannel, "(10I5)", items);
  }
  merge_comment("C VELOCITIES");
  for (int J = 1; J <= NUMZAD; ++J) {
    const int32_t* z = NZAD + 3 * int64_t{J - 1};
    // NZAD keeps its old node numbers; they are translated only on the card.
    put(kMergeChannel, "(3I5,F10.7)", {std::abs(NEW[z[0] - 1]), z[1], z[2], ZADVR[J - 1]});
  }
  close_chan(kMergeChannel);
}

}  // namespace zirf
