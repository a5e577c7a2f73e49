#include "input/equation_numbering.h"

#include <initializer_list>
#include <vector>

#include "input/node_cards.h"

namespace zirf {
namespace {

using Pass = std::vector<int>;

void set_word(int32_t* ID, int NP, int K, int value) {
  for (int I = 1; I <= NP; ++I) id_word(ID, K, I) = value;
}

// Numbers the kinds of every pass over all nodes. With `codes` a word of 0 or
// less is free; otherwise a positive word marks an existing equation.
int number_passes(int32_t* ID, int NP, std::initializer_list<Pass> passes, bool codes) {
  int counter = 0;
  for (const Pass& pass : passes)
    for (int I = 1; I <= NP; ++I)
      for (int K : pass) {
        int32_t& w = id_word(ID, K, I);
        const bool free = codes ? w <= 0 : w > 0;
        w = free ? ++counter : 0;
      }
  return counter;
}

// The column-group numbering of input codes shared by EQNUMC and EQNUMC2;
// PLANAR_FIXED is the word a positive PENALT fixes on planar nodes.
void column_groups(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP, int planar_fixed) {
  if (NP <= 0) {
    NEQF = 0;
    return;
  }
  if (NETIP == 2) {
    if (PENALT > 0.0) set_word(ID, NP, planar_fixed, 1);
    NEQF = number_passes(ID, NP, {{1, 2}, {4}, {3}}, true);
  } else if (NETIP == 3) {
    if (PENALT > 0.0) set_word(ID, NP, 4, 1);
    NEQF = number_passes(ID, NP, {{1, 2, 3}, {4}}, true);
  }
}

}  // namespace

void EQNUMG(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP) {
  if (NP <= 0) {
    NEQF = 0;
    return;
  }
  if (NETIP != 2 && NETIP != 3) return;
  if (PENALT > 0.0) set_word(ID, NP, 4, NETIP == 2 ? 1 : 0);
  NEQF = number_passes(ID, NP, {{1, 2, 3}, {5}, {4}}, false);
}

void EQNUMN(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP) {
  if (NP <= 0) {
    NEQF = 0;
    return;
  }
  if (NETIP == 2) {
    if (PENALT > 0.0) set_word(ID, NP, 3, 1);
    NEQF = number_passes(ID, NP, {{1, 2, 3, 4}}, true);
  } else if (NETIP == 3) {
    if (PENALT > 0.0) set_word(ID, NP, 4, 1);
    NEQF = number_passes(ID, NP, {{1, 2, 3}, {4}}, true);
  }
}

void fix_unnumbered_codes(const int32_t* ID, int32_t* ID2, int NP) {
  for (int I = 1; I <= NP; ++I)
    for (int K = 1; K <= 5; ++K) {
      int32_t& code = id_word(ID2, K, I);
      if (id_word(ID, K, I) == 0 && code == 0) code = 1;
    }
}

void EQNUMC(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP) {
  column_groups(ID, NEQF, NP, PENALT, NETIP, 3);
}

void EQNUMC2(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP) {
  column_groups(ID, NEQF, NP, PENALT, NETIP, 4);
}

}  // namespace zirf
