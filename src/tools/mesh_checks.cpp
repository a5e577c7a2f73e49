#include "tools/mesh_checks.h"

#include <string>

#include "tools/tool_checks.h"

namespace zirf {

void require_nodes_in_range(std::string_view routine, const int32_t* NEL, int NDIM, int ROWS,
                            int WORDS, int NP, bool empty_allowed) {
  for (int e = 1; e <= ROWS; ++e)
    for (int w = 1; w <= WORDS; ++w) {
      const int32_t n = NEL[int64_t{NDIM + 1} * (e - 1) + (w - 1)];
      if ((n < 1 || n > NP) && !(empty_allowed && n == 0))
        tool_refuse(routine, "node word " + std::to_string(w) + " of element " + std::to_string(e) +
                                 " is " + std::to_string(n) + ", not a node 1.." +
                                 std::to_string(NP));
    }
}

void require_listed_nodes_in_range(std::string_view routine, const int32_t* NZAD, int NUMZAD,
                                   int NP) {
  for (int j = 1; j <= NUMZAD; ++j) {
    const int32_t n = NZAD[3 * int64_t{j - 1}];
    if (n < 1 || n > NP)
      tool_refuse(routine, "prescribed value " + std::to_string(j) + " names node " +
                               std::to_string(n) + ", not a node 1.." + std::to_string(NP));
  }
}

}  // namespace zirf
