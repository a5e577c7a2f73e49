#pragma once
// The analysis driver of one time step: set-up of the step, the equilibrium
// iterations of each pass over the element loops and solvers, and the work
// after the iterations (pressures, fluid-solid coupling, monitor line, nodal
// listing, output gate, pressure-volume table).
#include <cstdint>
#include <string>

namespace zirf {

// The driver's argument list. The scalar parameters are read and written in
// the parameter lists IPAR and RPAR themselves (slot names of
// common/parameter_slots.h); every array is a pointer into A, nullptr for a
// per-step array that the model does not need.
struct STEPDRVARGS {
  std::string& HEAD;  // problem heading, 130 characters
  int32_t* IPAR;
  double* RPAR;
  // Model arrays of IPAR slots 2 to 15, then INDEL, the nodal vector of
  // LNDVEC and the node values.
  int32_t* NTABF;
  int32_t* ID;
  double* CORD;
  int32_t* NEL;
  int32_t* NZAD;
  double* ZADVR;
  double* TABF;
  int32_t* ITFMAX;
  int32_t* NGPSIL;
  int32_t* MAXA;
  int32_t* MHT;
  double* TT1;
  double* TT10;
  double* CCORD;
  int32_t* INDEL;
  double* NDVEC;
  double* GNODE;
  // Per-step arrays.
  double* SKE;
  double* VNOD3;
  double* PRESEL;
  double* SKYA;
  double* SKYL;
  double* RHSX;
  int IPER;   // period number
  double DT;  // time step of the period
  // Time of the step, with the initial-state offset; a prescribed motion may
  // set it back, and the clock goes on from there.
  double TIME;
  int LTOP;   // running top of A after the per-step layout
  int LFREE;  // first word of the flow system, free once the iterations have ended
  int NTOT;
  double* AMASS;
  double* VMESH;
  double* VSPL;
  int32_t* IDSPL;
  double* VALE1;
  double* CORDST;
  double* VALE2;
  int32_t* ID2;
  int32_t* ISOL1;
  int32_t* ISOL2;
  int32_t* ISOL3;
  double* ONEW;
  // 1 in the first of the two runs of a step with IBOUND 1 (the step is run
  // again), 0 otherwise.
  int REPEAT;
};

// Runs one time step. Ends the run when the iterations do not converge or
// diverge, and at the converged output step of a segregated run.
void STEPDRV(STEPDRVARGS& a);

// The driver that the per-step set-up runs: STEPDRV unless another driver
// (the older one, or a test's) is plugged in; nullptr restores STEPDRV.
using StepDriver = void (*)(STEPDRVARGS&);
inline StepDriver& plugged_step_driver() {
  static StepDriver driver = nullptr;
  return driver;
}
inline void register_step_driver(StepDriver driver) { plugged_step_driver() = driver; }
inline StepDriver step_driver() { return plugged_step_driver() ? plugged_step_driver() : STEPDRV; }

}  // namespace zirf
