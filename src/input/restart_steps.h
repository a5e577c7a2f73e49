#pragma once
// Where a restart takes up a model that counts its steps from the run's
// start rather than reading the clock.
namespace zirf {

// The steps of the first period's DT (VREME[0]) up to the time of the
// initial state of a restart (RSTDAT.TINIT), from which a model that counts
// its steps goes on: motion code 11 of 2D meshes (its cycles of 100 steps)
// and the heart material of 3D fluid-solid runs (MATMODEL 16 of the element
// group: linear elastic over the first steps, iterated after). Refused,
// naming the initial-state file, when the time is not a whole number of
// those steps or lies before the run's start. 0 without a restart, or for
// any other model, whose laws are ones of the time.
int initial_state_steps(const double* VREME, int NETIP);

}  // namespace zirf
