#pragma once

namespace zirf {

// The program: floating-point mode, input phase, then the periods and steps.
// Ends by throwing RunStop (normal end included).
[[noreturn]] void MAINPR();

// Sets flush-to-zero and denormals-are-zero, leaving every other bit of the
// control word as it was; does nothing on processors without that control word.
void set_flush_to_zero();

}  // namespace zirf
