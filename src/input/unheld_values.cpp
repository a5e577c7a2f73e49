/*
 * Looks for prescribed values that hold no DOF and reports them. It marks the nodes the element
 * rows use, then tests each value against that mark and against the numbered ID. A value on a free
 * DOF for which mistake() gives a reason ends the run at its card; the others are counted and the
 * first few listed, and one note goes out after the loop.
 */
#include "input/unheld_values.h"

#include <algorithm>

#include "common/card_input.h"
#include "common/channels.h"
#include "common/node_rows.h"
#include "common/records.h"

namespace zirf {

namespace {

constexpr int kListed = 5;
// Indexed by DOF kind, which starts at 1; dof_text looks a name up only for kinds up to 5, the
// last entry.
constexpr const char* kKindName[] = {"",           "velocity X", "velocity Y",
                                     "velocity Z", "pressure",   "temperature"};

// Motion code 1 with ITABV 1 reads the factors of the first NCOLN values as
// the amplitudes of its inflow, whatever DOF they name.
int motion_amplitudes() {
  const MovBnd& m = MOVBND;
  return m.MOTCODE == 1 && m.MOTI7 == 1 ? std::max(m.MOTI4, 0) : 0;
}

std::string dof_text(int node, int kind, double value) {
  return "node " + std::to_string(node) + ", DOF kind " + std::to_string(kind) +
         (kind <= 5 ? std::string(" (") + kKindName[kind] + ")" : "") + ", value " +
         value_text(value);
}

// Why a value on a free DOF can only be a mistake, or empty.
std::string mistake(int METOD, int kind, double value) {
  // Under METOD 4 every kind and value counts, zero included, while METOD 1 objects only to a
  // nonzero pressure. The caller applies the answer to free DOFs alone.
  if (METOD == 4)
    return ": its code on the node card is 0 (free), and the segregated scheme (METOD 4) "
           "blends 0.1 % of each pass's solution into the node value, which every step first "
           "resets to the prescribed one: the DOF would stay at the value against its own "
           "equation. Give it the code 1 to hold it, or drop the card.";
  if (METOD == 1 && kind == 4 && value != 0.0)
    return ": its code on the node card is 0 (free), so the pressure has an equation and the "
           "value holds nothing: the coupled scheme sets every free pressure in its first "
           "iteration whatever its start, and a pressure has no first state in time (a channel "
           "driven by such values stays at rest). Give the pressure the code 1 to hold it (0 "
           "on an open outlet; to drive a flow, give the inflow velocities or a body force).";
  return {};
}

}  // namespace

void check_unheld_values(const HeldPressureModel& M, int METOD, int IIZLAZ) {
  std::vector<char> used(size_t(M.NP) + 1, 0);
  for (int E = 1; E <= M.NET; ++E)
    for (int k = 0; k < M.NDIM; ++k) {
      const int32_t n = M.NEL[int64_t{M.NDIM + 1} * (E - 1) + k];
      if (n >= 1 && n <= M.NP) used[size_t(n)] = 1;
    }
  int free = 0, unused = 0;
  std::string listed;
  // With three amplitudes the loop starts at value 4, as the motion reads those first factors even
  // where their DOF is free.
  for (int i = motion_amplitudes() + 1; i <= M.NUMZAD; ++i) {
    const int32_t* z = M.NZAD + 3 * int64_t{i - 1};
    const int node = z[0], kind = z[1];
    const double value = M.ZADVR[i - 1];
    const bool no_element = !used[size_t(node)];
    // The kind is tested first, so kinds above 5 are not looked up in ID and can be reported only
    // for an unused node.
    const bool free_code = kind <= 5 && IDROW(M.ID, kind, node) > 0;
    if (!no_element && !free_code) continue;
    // Comes before the counting, so a refusal ends the run without a note on the values before it.
    if (const std::string why = mistake(METOD, kind, value); free_code && !why.empty())
      refuse_at(M.FILE, M.LINES[size_t(i - 1)],
                "prescribed value " + std::to_string(i) + ", " + dof_text(node, kind, value) + why);
    (no_element ? unused : free) += 1;
    // The counts go on past the list: with 7 values five lines are shown and the total says 7. A
    // value that is both free and at an unused node counts as unused.
    if (free + unused > kListed) continue;
    listed +=
        "   line " + std::to_string(M.LINES[size_t(i - 1)]) + ": " + dof_text(node, kind, value) +
        (no_element ? ": no element uses the node\n" : ": its code on the node card is 0 (free)\n");
  }
  if (free + unused == 0) return;
  std::string note = " *** NOTE: " + std::to_string(free + unused) +
                     (free + unused == 1 ? " prescribed value holds" : " prescribed values hold") +
                     " nothing";
  if (free > 0 && unused > 0)
    note += " (" + std::to_string(free) + " on a free DOF, " + std::to_string(unused) +
            " at a node no element uses)";
  note += free + unused > kListed ? "; the first " + std::to_string(kListed) + ":\n" : ":\n";
  note += listed;
  if (free > 0)
    note +=
        "   A value on a DOF whose code is 0 does not hold it: the DOF keeps its equation, and "
        "the value only starts each step's iterations (and is the first state of a run in "
        "time). Give the DOF the code 1 to hold it.\n";
  if (unused > 0) note += "   A node that no element uses takes part in no equation.\n";
  console() << note;
  if (chan_is_open(IIZLAZ)) chan(IIZLAZ) << note;
}

}  // namespace zirf
