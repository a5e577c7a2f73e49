#pragma once
// A dump of a problem's state: the heading and the parameter lists as named
// text lines in "DATA.FLU", a block of the work array from its start as
// array records (WRITED) in "VECTOR.FLU"; the reader brings both back.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/work_array.h"

namespace zirf {

// Opens "DATA.FLU" on ITXT and "VECTOR.FLU" on IREC (both emptied), writes
// the heading (its first 80 characters), NINT integers of IPAR and NREAL
// reals of RPAR, each under the name of its slot, and the first NBLOCK reals
// of A; then rewinds both channels and leaves them open for READFLU. A block
// longer than A stops the run before anything is written.
void DUMPFLU(std::string_view HEAD, WorkArray& WA, const int32_t* IPAR, const double* RPAR,
             int ITXT, int IREC, int NINT, int NREAL, int NBLOCK);

// Reads back from the two channels as they stand what DUMPFLU wrote with the
// same counts, then closes both. HEAD receives the 80 characters blank-padded
// to 130. A block longer than A, a line that does not read or a file shorter
// than asked stops the run with a message before A, IPAR or RPAR change.
void READFLU(std::string& HEAD, WorkArray& WA, int32_t* IPAR, double* RPAR, int ITXT, int IREC,
             int NINT, int NREAL, int NBLOCK);

// Blanks the heading (130 characters) and zeroes NINT integers, NREAL reals
// and the first NBLOCK reals of A.
void CLEARFLU(std::string& HEAD, WorkArray& WA, int32_t* IPAR, double* RPAR, int NINT, int NREAL,
              int NBLOCK);

}  // namespace zirf
