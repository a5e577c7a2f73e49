#pragma once
// Cards of the main input file that the decks of every element family write
// in one layout.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/card_fields.h"

namespace zirf::testsupport {

// Time functions of a deck: per function its (t, f) points.
using TimeFunctions = std::vector<std::vector<std::pair<double, double>>>;

// The comment line naming the deck, the heading and the format indicator
// INDFOR 2 (cards as described).
inline std::string heading_cards(const std::string& heading) {
  return "C  " + heading + "\n" + heading + "\n    2\n";
}

// Basic data of a model of one element group and one material: NP, NGET,
// NMATT, NSTAC, NPER, NPRINT, INDFL, IPENAL, IALE, INDHEART, INDCYCLES 0,
// INORMALH 0, NMATSOL, ISOLVE 0, IBOUND 0, INDVTK.
inline std::string basic_data_card(int NP, int NSTAC, int NPER, int NPRINT, int INDFL, int IPENAL,
                                   int INDVTK, int IALE = 0, int INDHEART = 0, int NMATSOL = 0) {
  std::string s = int_field(NP, 10);
  for (int v :
       {1, 1, NSTAC, NPER, NPRINT, INDFL, IPENAL, IALE, INDHEART, 0, 0, NMATSOL, 0, 0, INDVTK})
    s += int_field(v, 5);
  return s + "\n";
}

// The two cards that open the element group: NETIP, NET, INDAX (no moving
// boundary), then NMAT2D 1, MATMODEL, NP2DMX (nodes per element), PENALT.
inline std::string element_group_cards(int NETIP, int NET, int INDAX, int MATMODEL, int NP2DMX,
                                       double PENALT) {
  return int_field(NETIP, 5) + int_field(NET, 10) + int_field(INDAX, 5) + "    0    0\n" + "    1" +
         int_field(MATMODEL, 5) + int_field(NP2DMX, 5) + real10(PENALT) + "\n";
}

// The initial values of every node (Uo, Vo, Wo, P, T), all 0.
inline std::string initial_value_card() {
  return real10(0.0) + real10(0.0) + real10(0.0) + real10(0.0) + real10(0.0);
}

// The time-function cards: count and most points, then each function's
// number, point count and points.
inline std::string time_function_cards(const TimeFunctions& functions) {
  size_t most = 0;
  for (const auto& f : functions) most = std::max(most, f.size());
  std::string s = int_field(static_cast<long>(functions.size()), 5) +
                  int_field(static_cast<long>(most), 5) + "\n";
  for (size_t f = 0; f < functions.size(); ++f) {
    s += int_field(static_cast<long>(f + 1), 5) +
         int_field(static_cast<long>(functions[f].size()), 5) + "\n";
    for (const auto& [t, v] : functions[f]) s += real10(t) + real10(v) + "\n";
  }
  return s;
}

}  // namespace zirf::testsupport
