/*
 * Refuses spatial models that leave an unknown free although the chosen element loop has no
 * equation for it. check_loop_equations looks up the loop and hands the model to the nine-node
 * check or the split-step check; other loops pass unexamined. Both checks read a nonzero ID word
 * as a free unknown and stop the run at the first conflict, usually naming the node's card.
 */
#include "input/loop_equations.h"

#include <ostream>
#include <string>
#include <vector>

#include "catalogue/loop_catalogue.h"
#include "common/card_input.h"
#include "common/card_places.h"
#include "common/channels.h"
#include "common/node_rows.h"
#include "common/run_stop.h"

namespace zirf {

namespace {

// Indexed directly by DOF kind 1 to 5; entry 0 is only a filler.
constexpr const char* kKindName[] = {"",           "velocity X", "velocity Y",
                                     "velocity Z", "pressure",   "temperature"};

[[noreturn]] void refuse(int node, int kind, const std::string& why, int /*IIZLAZ*/) {
  const std::string msg = "node " + std::to_string(node) + ": its " + kKindName[kind] +
                          " (DOF kind " + std::to_string(kind) + ") is free, but " + why +
                          "; fix it on the node card";
  const CardPlace p = node_card(node);
  refuse_at(p.file, p.line, msg);
}

// Bit k (1..5) of a node: some fluid row holds its DOF kind k.
using KindSet = unsigned;
constexpr KindSet kind_bit(int k) { return KindSet{1} << k; }
constexpr KindSet kCornerKinds = kind_bit(1) | kind_bit(2) | kind_bit(3) | kind_bit(5);

void check_nine_node_rows(const int32_t* NEL, int NET, const int32_t* ID, int NP,
                          bool centre_pressure, int INDFL, int IIZLAZ) {
  constexpr int NDIM = 9;
  // One entry extra, so that node numbers from 1 index directly.
  std::vector<KindSet> held(static_cast<size_t>(NP) + 1, 0);
  std::vector<bool> in_row(static_cast<size_t>(NP) + 1, false);
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + static_cast<int64_t>(e - 1) * (NDIM + 1);
    // With INDFL 3, rows of domain 2 are passed over, so nodes found only in them are not judged.
    if (INDFL == 3 && row[NDIM] == 2) continue;
    for (int w = 0; w < NDIM; ++w) {
      const int n = row[w];
      if (n < 1 || n > NP) continue;
      in_row[n] = true;
      // Bits add up over all rows that share a node. The first 8 nodes get 2 + 4 + 8 + 32 = 46,
      // plus 16 for pressure in the moving-mesh case; a ninth node gets 16 in the coupled case and
      // otherwise nothing.
      if (w < 8) held[n] |= kCornerKinds | (centre_pressure ? 0 : kind_bit(4));
      else if (centre_pressure) held[n] |= kind_bit(4);
    }
  }
  const std::string why =
      centre_pressure
          ? "the 9-node rows of the coupled loop hold velocities and temperatures at their "
            "first 8 nodes and the element pressure at the ninth only"
          : "the moving-mesh loop takes the first 8 nodes of a 9-node row and nothing of the ninth";
  for (int n = 1; n <= NP; ++n) {
    if (!in_row[n]) continue;
    for (int k = 1; k <= 5; ++k)
      if (IDROW(ID, k, n) != 0 && (held[n] & kind_bit(k)) == 0) refuse(n, k, why, IIZLAZ);
  }
}

void check_split_step(const int32_t* ID, int NP, int IIZLAZ) {
  bool fixed_pressure = false;
  for (int n = 1; n <= NP; ++n) {
    if (IDROW(ID, 5, n) != 0)
      refuse(n, 5, "the split-step scheme (METOD 2) never advances temperatures", IIZLAZ);
    if (IDROW(ID, 4, n) == 0) fixed_pressure = true;
  }
  // One fixed pressure anywhere is enough to set the level.
  if (fixed_pressure || NP < 1) return;
  const std::string msg =
      " *** INPUT ERROR: every pressure is free, but the split-step scheme (METOD 2) fixes the "
      "level of its pressure equation by prescribed pressures; fix the pressure of a node "
      "(an outlet node, say) on its node card";
  console() << msg << std::endl;
  if (chan_is_open(IIZLAZ)) chan(IIZLAZ) << msg << '\n';
  stop_run(kStopInput);
}

}  // namespace

void check_split_step_codes(const int32_t* ID, int NP, int IIZLAZ) {
  check_split_step(ID, NP, IIZLAZ);
}

void check_loop_equations(const int32_t* NEL, int NET, int NDIM, const int32_t* ID, int NP,
                          int METOD, double PENALT, int IALE, int INDFL, int IIZLAZ) {
  // The 3 is the spatial element type, so callers must have tested NETIP.
  const DispatchRow* row = dispatch_row(3, NDIM, METOD, PENALT, IALE);
  if (row == nullptr) return;
  switch (row->loop) {
    case ElementLoop::FLUHEX9:
      check_nine_node_rows(NEL, NET, ID, NP, true, INDFL, IIZLAZ);
      return;
    case ElementLoop::FLUHEXALE:
      // Rows of 8 nodes have no ninth node to leave out, so only 9-node rows are checked.
      if (NDIM == 9) check_nine_node_rows(NEL, NET, ID, NP, false, INDFL, IIZLAZ);
      return;
    case ElementLoop::FLUSPLIT3D:
      check_split_step(ID, NP, IIZLAZ);
      return;
    default:
      return;
  }
}

}  // namespace zirf
