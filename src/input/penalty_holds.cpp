/*
 * Decides what a pressure on a prescribed-value card can do in a penalty run. The judgement goes
 * from the form and the cards to the outer faces of the fluid. In a closed fluid the hold sets
 * PENLEVEL.SHIFT, or is refused in a fluid-solid run; with an open boundary, held values other
 * than 0 only give a note. PENLEVEL is shared state: each judgement clears it first, so an early
 * return leaves no shift from a previous model.
 */
#include "input/penalty_holds.h"

#include <string>
#include <vector>

#include "common/card_input.h"
#include "common/channels.h"
#include "common/records.h"
#include "input/pressure_level.h"
#include "mesh_checks/mesh_faces.h"

namespace zirf {

PenaltyLevel PENLEVEL;

namespace {

// The constant exists for its initialiser, which registers the lambda that puts PENLEVEL back to
// its defaults.
[[maybe_unused]] const bool kReset = register_reset([] { PENLEVEL = {}; });

// The rows of the fluid: in a fluid-solid run the solid's faces bound no
// fluid, and the fluid's faces on the interface are its boundary.
std::vector<int32_t> fluid_rows(const HeldPressureModel& M, int INDFL) {
  // A row is NDIM node words and the domain word. With NDIM = 9 a row takes 10 words, so row 3
  // starts at word 20. The 64-bit type keeps that product from overflowing.
  const int64_t words = M.NDIM + 1;
  std::vector<int32_t> rows;
  for (int E = 1; E <= M.NET; ++E) {
    const int32_t* row = M.NEL + words * (E - 1);
    if (INDFL != 3 || row[M.NDIM] == 1) rows.insert(rows.end(), row, row + words);
  }
  return rows;
}

// Only pressures that the penalty pass recovers and spreads to the nodes take
// the level of the holds: other forms hold their pressures by their codes.
bool penalty_pressures(ElementLoop loop, double PENALT, int INDFL) {
  // A PENALT of exactly 1.0 does not count as a penalty here, and the negated comparison turns a
  // NaN away as well.
  if (INDFL == 2 || !(PENALT > 1.0)) return false;
  const StepColumns& step = loop_traits(loop).step;
  return step.penalty != PenaltyPass::NONE && step.element_pressures;
}

}  // namespace

void judge_penalty_holds(const HeldPressureModel& M, double PENALT, int INDFL, int IIZLAZ) {
  PENLEVEL = {};
  if (!penalty_pressures(M.loop, PENALT, INDFL)) return;
  int first = 0, nonzero = 0, first_nonzero = 0;
  for (int i = 1; i <= M.NUMZAD; ++i) {
    // The second word of each NZAD triple is the DOF kind, and 4 is the pressure. The first hold
    // serves the refusal, the first nonzero one the note, and they may be different cards.
    if (M.NZAD[3 * int64_t{i - 1} + 1] != 4) continue;
    if (first == 0) first = i;
    if (M.ZADVR[i - 1] == 0.0) continue;
    ++nonzero;
    if (first_nonzero == 0) first_nonzero = i;
  }
  if (first == 0) return;
  const std::vector<int32_t> rows = fluid_rows(M, INDFL);
  const int net = static_cast<int>(rows.size() / size_t(M.NDIM + 1));
  const MeshFaces mesh(rows.data(), net, M.NETIP, M.NDIM, M.SPLIT);
  if (mesh.faces().empty()) return;
  // The kept rows replace NEL and NET, but their node words are still the model's numbers, so
  // CORD, ID and NP stay those of the whole model.
  const bool open =
      open_boundary(mesh, {rows.data(), net, M.NETIP, M.NDIM, M.SPLIT, M.CORD, M.ID, M.NP});
  auto held = [&](int i) {
    const int32_t* z = M.NZAD + 3 * int64_t{i - 1};
    return "the pressure (DOF kind 4) of node " + std::to_string(z[0]) + " at " +
           value_text(M.ZADVR[i - 1]);
  };
  if (!open && INDFL == 3)
    refuse_at(M.FILE, M.LINES[size_t(first - 1)],
              "prescribed value " + std::to_string(first) + " holds " + held(first) +
                  ", in a fluid that no velocity can leave. The penalty form recovers its "
                  "pressures from the velocities, and in a closed fluid they have no level of "
                  "their own; the wall forces of a fluid-solid run in that form come from the "
                  "velocities alone, so a held level would show in the results but never load "
                  "the wall. Use the mixed form (9-node hexahedra, 5-function tetrahedra), whose "
                  "pressures load the wall, or give the fluid a boundary that sets its pressure.");
  if (!open) {
    PENLEVEL.SHIFT = true;
    return;
  }
  // A hold at 0 is passed over in silence when the boundary is open; the note counts the other
  // values only.
  if (nonzero == 0) return;
  const bool one = nonzero == 1;
  const std::string note =
      " *** NOTE: " + std::to_string(nonzero) +
      (one ? " prescribed value holds a pressure" : " prescribed values hold pressures") +
      " of the penalty form at a value other than 0 (the first: line " +
      std::to_string(M.LINES[size_t(first_nonzero - 1)]) + ", " + held(first_nonzero) +
      "). The penalty form recovers its pressures from the velocities, and a boundary across "
      "which the velocity is free sets their level: " +
      (one ? "the value holds" : "the values hold") + " nothing.\n";
  console() << note;
  if (chan_is_open(IIZLAZ)) chan(IIZLAZ) << note;
}

}  // namespace zirf
