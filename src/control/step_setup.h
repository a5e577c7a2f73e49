#pragma once
// The per-step set-up: the per-step arrays laid out above the model arrays at
// the same words every step, then the analysis driver of the step.

#include <cstdint>

namespace zirf {

// Word indices of the per-step arrays in A. An array that the model does not
// need has no storage and index 0.
struct StepLayout {
  int LVMESH, LCORDST, LPRESEL;  // kept from step to step (cleared at step 1)
  int LAMASS, LVSPL;             // split-step scheme (METOD 2)
  int LVALE1, LVALE2;            // moving mesh (IALE 2)
  int LSKE, LVNOD3;
  int LISOL1, LISOL2, LISOL3;  // solid step work arrays (INDFL 3), 4-byte integers
  // The flow system: free once the iterations of the step have ended.
  int LSKYA, LSKYL;  // skyline arrays (LSKYL only for the nonsymmetric solver)
  int LRHSX;
  int LONEW;
  int LTOP;  // the running top after the layout
  int NWK;   // skyline terms reserved (1 with the sparse solver)
};

// Lays out the per-step arrays of step KOR from the first free word LMAX (odd)
// for the model of the parameter list IPAR, the flow system (LSKYA on) last:
// checks that the step fits (control/step_room.h; at step 1 with the
// systems solved after the iterations in the flow system's place), prints the
// memory report at step 1 and clears what the step starts from zero (nothing
// with the keep-matrix switch). With the sparse solver the skyline length
// NWKF of IPAR becomes 1 for the rest of the run.
StepLayout layout_step(int32_t* IPAR, int LMAX, int KOR);

// The same word indices, with nothing printed or cleared: where the last
// step left its arrays (element pressures, wall shear, ...) for a caller
// that reads them after the step.
StepLayout step_layout_words(int32_t* IPAR, int LMAX);

// The time at which the run's clock starts: that of the initial-state file
// when the restart card reads one (INITST 1), else 0. The steps run at the
// clock plus this offset.
double initial_state_time();

// Called by the period loop once per step of time step DT: stamps the step
// number into the parameter list, lays out the per-step arrays and runs the
// driver of the step at the clock TIME plus the initial-state offset (twice
// when IBOUND of CTLBND is 1; the first run is told that the step will be
// repeated). LAHEAD is the word of AHEAD. Returns the clock as the step
// leaves its time, less that offset.
double STEPSET(int LAHEAD, int IPER, int LMAX, double TIME, double DT, int KOR);

}  // namespace zirf
