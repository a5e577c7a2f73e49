#pragma once
// The memory limit a whole run is estimated to need as soon as the deck has
// given its nodes, equations and elements, before the input phase takes the
// rest of its memory (the mesh checks' tables, the prescribed values, the
// layout of the node values): a stop for want of memory in the rest of the
// input phase then names a limit under which the run goes through, not one
// that only lets the refused allocation in.
#include <cstdint>

namespace zirf {

// For a model of NP nodes, NET elements and NEQ equations; RUNS_STEPS when
// the run goes on past the input phase. A run on the skyline solver keeps its
// matrix in the work array: SKYLINE_TERMS is its length once the elements
// and the numbering of the equations give it, 0 before, when a skyline of a
// planar mesh of NP nodes numbered across its rows stands in.
void expect_run_of_deck(int64_t NP, int64_t NET, int64_t NEQ, bool RUNS_STEPS,
                        int64_t SKYLINE_TERMS);

}  // namespace zirf
