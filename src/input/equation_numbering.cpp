/*
 * Rewrites the ID words in place as running equation numbers, with 0 where a node has no equation.
 * Pressure words are cleared before the count, so that the numbers that remain have no gaps.
 */
#include "input/equation_numbering.h"

#include <initializer_list>
#include <vector>

#include "input/node_cards.h"

namespace zirf {

void set_id_word(int32_t* ID, int NP, int K, int value) {
  for (int I = 1; I <= NP; ++I) id_word(ID, K, I) = value;
}

int number_id_passes(int32_t* ID, int NP, std::initializer_list<std::vector<int>> passes,
                     bool codes) {
  int counter = 0;
  for (const std::vector<int>& pass : passes)
    for (int I = 1; I <= NP; ++I)
      for (int K : pass) {
        // Without codes, words (5,0,7) and (0,9,0) of two nodes become (1,0,2) and (0,3,0) in a
        // pass over kinds 1 to 3. With codes a kind may stand in one pass only: a second visit
        // would take its new number for a fixed word and clear it.
        int32_t& w = id_word(ID, K, I);
        const bool free = codes ? w <= 0 : w > 0;
        w = free ? ++counter : 0;
      }
  return counter;
}

void EQNUMG(int32_t* ID, int& NEQF, int NP, double PENALT, int NETIP) {
  if (NP <= 0) {
    NEQF = 0;
    return;
  }
  // NEQF keeps the caller's value on this exit.
  if (NETIP != 2 && NETIP != 3) return;
  if (penalty_form(PENALT, NETIP)) set_id_word(ID, NP, 4, 0);
  NEQF = number_id_passes(ID, NP, {{1, 2, 3}, {5}, {4}}, false);
}

bool penalty_form(double PENALT, int NETIP) { return NETIP == 2 ? PENALT >= 1.0 : PENALT > 0.0; }

void drop_pressure_equations(int32_t* ID, int& NEQF, int NP, int KINDS) {
  set_id_word(ID, NP, 4, 0);
  std::vector<int> kinds;
  for (int K = 1; K <= KINDS; ++K) kinds.push_back(K);
  NEQF = number_id_passes(ID, NP, {kinds}, false);
}

void fix_unnumbered_codes(const int32_t* ID, int32_t* ID2, int NP) {
  for (int I = 1; I <= NP; ++I)
    for (int K = 1; K <= 5; ++K) {
      int32_t& code = id_word(ID2, K, I);
      if (id_word(ID, K, I) == 0 && code == 0) code = 1;
    }
}

}  // namespace zirf
