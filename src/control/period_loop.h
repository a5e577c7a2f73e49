#pragma once
#include <cstdint>

namespace zirf {

// The routine run once per time step (the step set-up in the program), told
// the step's end time and its DT. It returns the clock at the end of the
// step: a step may set it back (a prescribed motion restarts it), and the
// loop goes on from there.
using StepRoutine = double (*)(int LAHEAD, int IPER, int LMAX, double TIME, double DT, int KOR);

// Walks the periods and their steps, step numbers running on across periods,
// and ends the run with ENDRUN on the listing. Does not return.
[[noreturn]] void PERLOOP(const int32_t* NTABF, const double* VREME, int NPER, int LAHEAD, int LMAX,
                          StepRoutine step);

// Writes the end-of-analysis block to the channel and ends the run normally.
[[noreturn]] void ENDRUN(int IUNIT);

}  // namespace zirf
