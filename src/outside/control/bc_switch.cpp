/*
 * Switches the velocity constraints in a private copy of the ID words and commits the copy once
 * nothing can refuse it any more. The first element's node words give the column size, the element
 * flags decide which valve nodes open or close, and the remaining equations are counted from 1.
 * The skyline comes last, because MAXATE has to see the new numbers and the new NEQ.
 */
#include "outside/control/bc_switch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/run_stop.h"
#include "solvers/skyline_heights.h"

namespace zirf {

namespace {

[[noreturn]] void refuse(const std::string& why) {
  fline(console(), {" BCSWITCH: ", why});
  stop_run(kStopInput);
}

}  // namespace

void BCSWITCH(double* GNODE, int32_t* ID, const int32_t* NEL, int NET, int NP, int NDIM, int& NEQ,
              int& NWK, int32_t* MHT, int32_t* MAXA, int IUNIT, int NEQMAX) {
  if (NET < 1) refuse("no element gives the column size");
  const int64_t R = NDIM + 1;
  auto row = [&](int e) { return NEL + (e - 1) * R; };
  auto flag = [&](int e) { return row(e)[NDIM]; };
  const int NC = row(1)[3] - row(1)[0];
  if (NC <= 1)
    refuse("node words 4 and 1 of element 1 give columns of " + std::to_string(NC) + " nodes");
  // Rounded up so that a short last column is visited too: nodes 1 and 6 give NC 5 and EPC 4, and
  // 10 elements then make 3 columns.
  const int EPC = NC - 1;
  const int columns = (NET + EPC - 1) / EPC;
  // A quarter of the summed current Y velocities of an element's nodes.
  auto flow = [&](int e) {
    double v = 0.0;
    for (int k = 0; k < NDIM; ++k)
      if (row(e)[k] > 0) v += CURVAL(GNODE, 2, row(e)[k]);
    return 0.25 * v;
  };

  std::vector<int32_t> id(ID, ID + static_cast<int64_t>(kIdWords) * NP);
  auto word = [&](int w, int n) -> int32_t& {
    return id[static_cast<int64_t>(n - 1) * kIdWords + (w - 1)];
  };
  bool any_flow = false, any_valve = false;
  for (int e = 1; e <= NET; ++e) {
    any_flow = any_flow || flag(e) == 1;
    any_valve = any_valve || flag(e) == 2;
  }
  for (int c = 0; c < columns; ++c) {
    const int first = c * EPC + 1;
    if (flag(first) != 1) continue;
    double S = 0.0;
    // S is a running sum, so a valve element sees only the flow elements before it. The column's
    // last element stays out: with EPC 4, column 1 covers elements 1 to 3.
    for (int e = first; e <= std::min(first + EPC - 2, NET); ++e) {
      if (flag(e) == 1) S += flow(e);
      if (flag(e) != 2) continue;
      for (int k = 0; k < NDIM; ++k)
        if (row(e)[k] > 0) word(1, row(e)[k]) = word(2, row(e)[k]) = S >= 0.0 ? 1 : 0;
    }
  }
  if (!any_flow && any_valve) {
    const int last = NET - EPC + 1;
    if (last < 1) refuse("the last column starts before element 1");
    const double S = flow(last);
    for (int e = 1; e <= NET; ++e)
      if (flag(e) == 2)
        for (int k = 0; k < NDIM; k += 3)
          if (row(e)[k] > 0) word(2, row(e)[k]) = S >= 0.0 ? 1 : 0;
  }

  int count = 0;
  for (int n = 1; n <= NP; ++n) {
    for (int w = 3; w <= 6; ++w)
      if (word(w, n) != 0)
        refuse("node " + std::to_string(n) + " holds an equation of kind " + std::to_string(w) +
               ": only the velocities are numbered again");
    // A non-zero word is only a mark here: whatever it held, it takes the next number, which
    // closes the gaps left by newly fixed velocities.
    for (int k = 1; k <= 2; ++k)
      if (word(k, n) != 0) word(k, n) = ++count;
  }
  if (count > NEQMAX)
    refuse(std::to_string(count) + " velocity equations: the skyline arrays hold " +
           std::to_string(NEQMAX));

  std::copy(id.begin(), id.end(), ID);
  for (int n = 1; n <= NP; ++n)
    for (int k = 1; k <= 2; ++k)
      if (IDROW(ID, k, n) == 0) PREVVAL(GNODE, k, n) = CURVAL(GNODE, k, n) = 0.0;
  NEQ = count;
  std::fill(MHT, MHT + NEQ, 0);
  MAXATE(MAXA, MHT, ID, NEL, NET, NDIM, NEQ, NWK, 6, NDIM + 1, IUNIT);
}

}  // namespace zirf
