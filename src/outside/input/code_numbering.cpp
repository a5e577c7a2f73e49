#include "outside/input/code_numbering.h"

#include "input/equation_numbering.h"

namespace zirf {
namespace {

// The column-group numbering of input codes shared by EQNUMC and EQNUMC2;
// PLANAR_FIXED is the word a positive PENALT fixes on planar nodes.
void column_groups(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP, int planar_fixed) {
  if (NP <= 0) {
    NEQF = 0;
    return;
  }
  if (NETIP == 2) {
    if (PENALT > 0.0) set_id_word(ID, NP, planar_fixed, 1);
    NEQF = number_id_passes(ID, NP, {{1, 2}, {4}, {3}}, true);
  } else if (NETIP == 3) {
    if (PENALT > 0.0) set_id_word(ID, NP, 4, 1);
    NEQF = number_id_passes(ID, NP, {{1, 2, 3}, {4}}, true);
  }
}

}  // namespace

void EQNUMN(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP) {
  if (NP <= 0) {
    NEQF = 0;
    return;
  }
  if (NETIP == 2) {
    if (PENALT > 0.0) set_id_word(ID, NP, 3, 1);
    NEQF = number_id_passes(ID, NP, {{1, 2, 3, 4}}, true);
  } else if (NETIP == 3) {
    if (PENALT > 0.0) set_id_word(ID, NP, 4, 1);
    NEQF = number_id_passes(ID, NP, {{1, 2, 3}, {4}}, true);
  }
}

void EQNUMC(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP) {
  column_groups(ID, NEQF, NP, PENALT, NETIP, 3);
}

void EQNUMC2(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP) {
  column_groups(ID, NEQF, NP, PENALT, NETIP, 4);
}

}  // namespace zirf
