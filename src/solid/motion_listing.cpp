/*
 * Writes the nodal results of a step as a text block between two -1 lines. PRTMOTION tests the
 * step against the output schedule first, then has each node's values gathered and writes them as
 * one line.
 */
#include "solid/motion_listing.h"

#include <cmath>
#include <ostream>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"

namespace zirf {

namespace {

// Both ends count: with NOUTF 10, NOUTL 20 and NOUTIV 5, steps 10, 15 and 20 pass. NOUTIV must not
// be 0.
bool on_schedule(int K) {
  const RstDat& r = RSTDAT;
  if (K < r.NOUTF || K > r.NOUTL) return false;
  return r.NOUTIV == 1 || (K - r.NOUTF) % r.NOUTIV == 0;
}

}  // namespace

void motion_node_values(const double* GNODE, const double* CCORD, const double* CORD, int i,
                        double v[6]) {
  v[0] = XYZ(CCORD, 1, i) - XYZ(CORD, 1, i);
  v[1] = XYZ(CCORD, 2, i) - XYZ(CORD, 2, i);
  v[2] = CURVAL(GNODE, 1, i);
  v[3] = CURVAL(GNODE, 2, i);
  v[4] = CURVAL(GNODE, 4, i);
  v[5] = CURVAL(GNODE, 6, i);
}

void PRTMOTION(const double* GNODE, int NP, const double* CCORD, const double* CORD, int KKORAK,
               int IUNIT, const double* WSHEAR) {
  if (!on_schedule(KKORAK)) return;
  std::ostream& os = chan(IUNIT);
  fwrite(os, "(2I6)", {-1, KKORAK});
  const bool shear = MOVBND.MOTCODE == 4;
  std::vector<FArg> items;
  for (int i = 1; i <= NP; ++i) {
    double v[6];
    motion_node_values(GNODE, CCORD, CORD, i, v);
    // Refilling the list drops the previous node's shear; with the shear a line has seven values,
    // within the format's eight.
    items.assign(v, v + 6);
    if (shear) items.emplace_back(std::hypot(XYZ(WSHEAR, 1, i), XYZ(WSHEAR, 2, i)));
    fwrite(os, "(8(1PE13.5))", items);
  }
  fwrite(os, "(2I6)", {-1});
}

}  // namespace zirf
