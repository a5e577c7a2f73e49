#pragma once
// The older analysis driver of one time step, kept beside STEPDRV: nothing in
// the analysis calls it; a caller runs it in STEPDRV's place through
// register_step_driver. It differs from STEPDRV in its choice of element loop
// (2D: METOD 2 SPLIT2D, IALE 2 ALE2D, METOD 4 the pressure-correction loop
// PCORR2D, otherwise COUP2D; 3D: METOD 2 FLUSPLIT3D, IALE 2 FLUHEXALE, rows of
// 8 or 21 nodes FLUHEX8, otherwise TETCOUP), in the constraint switching of
// IBOUND models, and after the iterations: the wall forces of 8-node rows in
// every step, Gmsh views of 4- and 10-node rows on output steps, the
// penalty-form pressures cleared after the output; no lumped outlet, no
// pressure window, no fluid-solid coupling, monitor line or pressure-volume
// table.
#include <string>

#include "catalogue/refusals.h"
#include "control/step_driver.h"
#include "outside/fluid_planar/pcorr2d.h"

namespace zirf {

// Empty when the older driver can run the model; otherwise the refusal, in the
// words of the input's refusal: a loop that does not take the rows, solver
// switches the loop does not serve, flow with heat transfer (INDFL 0, whose numbering the older
// driver would make from codes no node card carries), METOD 4 in 3D.
std::string older_driver_refusal(const DispatchKey& k);

// One time step; stops at entry, before anything changes, on a model that
// older_driver_refusal refuses.
void STEPDRVO(STEPDRVARGS& a);

// The pressure-correction loop that STEPDRVO calls sub-step by sub-step:
// PCORR2D unless a test plugs in a stand-in; nullptr restores PCORR2D.
using PressureCorrectionLoop = void (*)(LOOPARGS2D& L, const double* VMESH, int IALE,
                                        const PCORRTABLES& T, int& ISTEP);
inline PressureCorrectionLoop& plugged_pressure_correction() {
  static PressureCorrectionLoop loop = nullptr;
  return loop;
}
inline PressureCorrectionLoop pressure_correction_loop() {
  return plugged_pressure_correction() ? plugged_pressure_correction() : PCORR2D;
}

}  // namespace zirf
