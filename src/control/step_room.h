#pragma once
// The room a step needs in the work array. The flow system (the skyline
// arrays and the right-hand side) is the last part of the per-step layout;
// once the iterations of a step have ended it is dead until the next step
// assembles it again, and the passes after the iterations that solve
// systems of their own reserve their work space in its place: the stream
// function of 2D output steps, the solid step and the mesh motion of
// fluid-solid runs. A model stops before its first iteration unless the
// larger of the two fits.
#include <cstdint>

namespace zirf {

// Checks, before the flow system is reserved from the word FROM, that the
// work array (LIMIT words) holds the flow system of NWK skyline terms and,
// at the first step (KOR 1), the work space of every pass after the
// iterations that the run will call. Otherwise the run stops with the
// out-of-memory lines on the listing LIST, the megabytes the model needs
// and the sizes of what needs them; when the model's element loop feeds the
// sparse solver, the lines say that it stores only the nonzeros. Returns
// the top the step reaches: the larger of the two (the flow system's alone
// after the first step).
int check_step_room(const int32_t* IPAR, int FROM, int NWK, int LIMIT, int LIST, int KOR);

}  // namespace zirf
