#include "tools/mesh_checks.h"

#include <ostream>
#include <string>

#include "common/channels.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

[[noreturn]] void refuse(std::string_view routine, const std::string& text) {
  console() << " *** " << routine << ": " << text << std::endl;
  stop_run(kStopInput);
}

}  // namespace

void require_at_least(std::string_view routine, std::string_view what, long needed, long given) {
  if (given >= needed) return;
  refuse(routine, "needs a mesh of at least " + std::to_string(needed) + " " +
                      std::string(what) + "; the mesh has " + std::to_string(given));
}

void require_node_words(std::string_view routine, int NDIM, int needed, bool exact) {
  if (exact ? NDIM == needed : NDIM >= needed) return;
  refuse(routine, "needs element rows of " + std::string(exact ? "exactly " : "at least ") +
                      std::to_string(needed) + " node words; the mesh has " +
                      std::to_string(NDIM));
}

void require_nodes_in_range(std::string_view routine, const int32_t* NEL, int NDIM, int ROWS,
                            int WORDS, int NP) {
  for (int e = 1; e <= ROWS; ++e)
    for (int w = 1; w <= WORDS; ++w) {
      const int32_t n = NEL[int64_t{NDIM + 1} * (e - 1) + (w - 1)];
      if (n < 1 || n > NP)
        refuse(routine, "node word " + std::to_string(w) + " of element " + std::to_string(e) +
                            " is " + std::to_string(n) + "; it must name a node 1.." +
                            std::to_string(NP));
    }
}

void require_listed_nodes_in_range(std::string_view routine, const int32_t* NZAD, int NUMZAD,
                                   int NP) {
  for (int j = 1; j <= NUMZAD; ++j) {
    const int32_t n = NZAD[3 * int64_t{j - 1}];
    if (n < 1 || n > NP)
      refuse(routine, "prescribed value " + std::to_string(j) + " names node " +
                          std::to_string(n) + "; it must name a node 1.." + std::to_string(NP));
  }
}

}  // namespace zirf
