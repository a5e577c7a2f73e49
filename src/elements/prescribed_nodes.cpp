/*
 * Builds a bit mask of prescribed kinds per node from the NZAD triples. Values are not copied but
 * read from GNODE on each lookup, so the node array must outlive the object.
 */
#include "elements/prescribed_nodes.h"

#include "common/node_rows.h"
#include "common/time_functions.h"

namespace zirf {

PrescribedNodes::PrescribedNodes(double* GNODE, const int32_t* NZAD, const double* ZADVR,
                                 int NUMZAD, const double* TABF, const int32_t* ITFMAX, int NTABFT,
                                 double TIME, int IUNIT, int NP)
    : PrescribedNodes(GNODE, NZAD, NUMZAD, NP) {
  double t = TIME;
  PRESVAL(GNODE, ZADVR, NZAD, TABF, t, ITFMAX, NTABFT, IUNIT, NUMZAD);
}

PrescribedNodes::PrescribedNodes(const double* GNODE, const int32_t* NZAD, int NUMZAD, int NP)
    : GNODE_(GNODE), kinds_(static_cast<size_t>(NP > 0 ? NP : 0), 0) {
  for (int n = 0; n < NUMZAD; ++n) {
    const int node = NZAD[3 * n], kind = NZAD[3 * n + 1];
    // OR makes repeated entries for a node harmless. Kind 3 sets the bit worth 8, and a kind has
    // to lie in 0 to 15 to fit the word.
    kinds_[node - 1] |= static_cast<uint16_t>(1u << kind);
  }
}

double PrescribedNodes::value(int K, int node) const {
  return prescribed(K, node) ? CURVAL(GNODE_, K, node) : 0.0;
}

}  // namespace zirf
