/*
 * Cuts the plane z = 0 out of a 3D mesh and writes it as cards for a planar run. The node pass
 * fills NEWNUM, which the element and velocity passes use both as the test for lying on the plane
 * and as the new number, so it has to run first.
 */
#include "outside/output/section_cards.h"

#include <ostream>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "output/result_io.h"
#include "output/step_results.h"
#include "outside/output/side_channel.h"

namespace zirf {

void STREDAT(int NP, int NET, const double* GNODE, const int32_t* NEL, int NDIMROW,
             const double* CORD, int32_t* NEWNUM, int KKORAK) {
  const int channel = side_channel(KKORAK + 100);
  open_result_file(channel, "STRE" + NUMTXT4(KKORAK) + ".DAT");
  std::ostream& os = chan(channel);
  int count = 0;
  for (int i = 1; i <= NP; ++i) {
    const double* x = node_xyz(CORD, i);
    NEWNUM[i - 1] = x[2] == 0.0 ? ++count : 0;
    if (NEWNUM[i - 1] != 0) fwrite(os, "(6I5,3F10.4)", {count, 1, 1, 1, 1, 1, x[0], x[1], x[2]});
  }
  fline(os, {"C ELEMENTS"});
  int label = 0;
  std::vector<int32_t> on;
  for (int e = 1; e <= NET; ++e) {
    on.clear();
    for (int k = 1; k <= NDIMROW; ++k) {
      const int32_t n = row_node(NEL, NDIMROW, e, k);
      if (n >= 1 && n <= NP && NEWNUM[n - 1] != 0) on.push_back(NEWNUM[n - 1]);
    }
    // New numbers met as 5, 6, 8, 9 are written 5, 6, 9, 8. Labels count only the elements
    // written.
    if (on.size() == 4) fwrite(os, "(5I5)", {++label, on[0], on[1], on[3], on[2]});
  }
  fline(os, {"C VELOCITES"});
  int lines = 0;
  for (int i = 1; i <= NP; ++i) {
    if (NEWNUM[i - 1] == 0) continue;
    fwrite(os, "(3I5,F10.7)", {NEWNUM[i - 1], 1, 1, node_value(GNODE, i, 1)});
    fwrite(os, "(3I5,F10.7)", {NEWNUM[i - 1], 2, 1, node_value(GNODE, i, 2)});
    lines += 2;
  }
  // The total counts cards, not nodes: 12 plane nodes give 24.
  fline(os, {"TOTAL VELOCITIES", lines});
  close_chan(channel);
}

}  // namespace zirf
