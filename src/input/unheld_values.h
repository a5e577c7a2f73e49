#pragma once
// Prescribed values that hold nothing. A value holds only a DOF that its
// node card fixes (code 1): on a DOF whose code leaves it free the DOF keeps
// its equation, and the value only starts each step's iterations (and gives
// a run in time its first state, which decks may rely on); at a node no
// element uses nothing reads it. Two such values can only be mistakes: a
// pressure other than 0 on a free pressure of the coupled scheme, which has
// no first state of a pressure and whose Newton step sets every free pressure
// whatever its start (a channel "driven" so stays at rest), and any value on
// a free DOF of the segregated scheme, whose steps blend 0.1 % of a solution
// into a value the step has just reset to the card's: the DOF stays at the
// card's value against its own equation.
#include "input/held_pressures.h"

namespace zirf {

// Refuses the first prescribed value that can only be a mistake (above),
// naming its card, node, DOF kind and value; otherwise notes on the console
// and in the listing how many values of the flow and heat kinds (1 to 5) lie
// on a free DOF, and of any kind at a node no element uses, and the first few
// with their line, node, DOF kind and value.
// M is the model the check of the held pressures on open boundaries reads,
// its ID after the numbering (above 0 where a DOF is free); IIZLAZ the
// listing.
void check_unheld_values(const HeldPressureModel& M, int METOD, int IIZLAZ);

}  // namespace zirf
