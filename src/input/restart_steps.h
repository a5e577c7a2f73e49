#pragma once
// Where a restart takes up a model that counts its steps from the run's
// start rather than reading the clock.
namespace zirf {

// The steps a restart's initial state had made (the count line 1 of
// "INITIAL.UNV" gives after the time), from which a model that counts its
// steps goes on: motion code 11 of 2D meshes (its cycles of 100 steps) and
// the heart material of 3D fluid-solid runs (MATMODEL 16 of the element
// group: linear elastic over the first steps, iterated after). A state at
// t0 = 0 has made none. Refused, naming the file's line 1, when the file
// gives a later time without a count: the time does not give it once the
// run has changed its step. 0 without a restart, or for any other model,
// whose laws are ones of the time.
int initial_state_steps(const double* VREME, int NETIP);

}  // namespace zirf
