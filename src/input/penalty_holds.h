#pragma once
// Pressures held on rows of the penalty form. That form has no pressure
// unknowns: its pressures come from the velocities after the iterations
// (-PENALT div v), so a prescribed value holds nothing there by itself.
// Where no velocity can leave the fluid the flow leaves the level free, and
// the step takes it from the held pressures (elements/held_level.h); where an
// open boundary sets it, a held value other than 0 says nothing the run can
// honour, which the input notes. The wall forces of a fluid-solid run in the
// penalty form come from the velocities alone, so a level held in a closed
// fluid would reach its listing but not its wall: such a hold is refused.
#include "input/held_pressures.h"

namespace zirf {

struct PenaltyLevel {
  bool SHIFT = false;  // the step shifts the penalty pressures to the held level
  bool NOTED = false;  // the console has been told that the holds disagree
};
extern PenaltyLevel PENLEVEL;

// Sets PENLEVEL.SHIFT for a model whose penalty pressures a held pressure
// sets the level of; refuses such a hold in a fluid-solid run; notes the held
// values other than 0 that an open boundary leaves without effect.
// M is the model the check of the held pressures on open boundaries reads;
// IIZLAZ the listing.
void judge_penalty_holds(const HeldPressureModel& M, double PENALT, int INDFL, int IIZLAZ);

}  // namespace zirf
