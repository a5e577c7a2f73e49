#pragma once
// State of one run of the step driver, shared by the files of the driver:
// set-up and passes (step_driver.cpp), equation numbering of the passes
// (step_numbering.cpp), equilibrium iterations (step_iterations.cpp) and the
// work after the iterations (step_after.cpp).
#include <cstdint>

#include "common/parameter_slots.h"
#include "control/loop_dispatch.h"
#include "control/step_driver.h"

namespace zirf {

struct StepRun {
  STEPDRVARGS& a;
  int32_t* IPAR;
  double* RPAR;

  int ip(int slot) const { return IPAR[slot - 1]; }
  double& rp(int slot) const { return RPAR[slot - 1]; }
  double& TIME() const { return a.TIME; }  // time of the step (with the initial-state offset)
  int NP() const { return ip(NPT); }
  int KOR() const { return ip(KKORAK); }
  // The last step of the last period: the step the run's closing line reports.
  bool last_step_of_run() const {
    int steps = 0;
    for (int i = 0; i < ip(NPER); ++i) steps += a.NTABF[i];
    return KOR() == steps;
  }
  int LIST() const { return ip(IIZLAZ); }
  double DT() const { return a.DT; }
  // The row that assembles the model, looked up once at the driver's entry
  // (nullptr for a driver that looks up none), and what the step does around
  // its loop.
  const DispatchRow* row = nullptr;
  const StepColumns& step() const { return step_columns(row, ip(NETIP)); }

  int NEQ = 0;     // equations of the current numbering
  int NWK = 0;     // skyline terms of the current numbering
  int NWKRES = 0;  // skyline terms the per-step layout reserved
  int IPASS = 1;
  int NPASS = 4;
  int ITER = 0;
  int NGAUSS = 2;  // loops of kinds without a driver rule keep this order
  int IASSEM = 1;  // assembly flag
  double ALFA = 1.0;
  int IFLAG[6] = {};  // convergence flags of DOF kinds 1 to 6
  // Convergence flags of the segregated passes; a pass without equations
  // keeps its 1.
  int PASSFLAG[4] = {1, 1, 1, 1};

  // Pass mask of pass p: 0 pressure, then velocity X, Y, Z.
  static constexpr int kPassMask[4] = {0, 1, 2, 3};
  int mask() const { return kPassMask[IPASS - 1]; }
  // DOF kind numbered by the current pass.
  int pass_kind() const { return mask() == 0 ? 4 : mask(); }
  bool passes_converged() const {
    for (int f : PASSFLAG)
      if (f != 1) return false;
    return true;
  }
};

// The set-up of a step before its numbering: the prescribed values and the
// level copy of kinds 1-6, the
// interface motion, the moving-mesh copies and the first step's clearing;
// the lumped outlet pressure when OUTLET asks for it.
void begin_step(StepRun& s, bool outlet);

// Numbers the equations of the current segregated pass and sizes its skyline.
void number_segregated_pass(StepRun& s);

// The equilibrium iterations of the current pass; with the segregated scheme
// it goes on through the remaining passes.
void iterate_passes(StepRun& s);

// Builds the argument lists of one element-loop or service call.
struct LoopLists {
  LOOPARGSTET a3;
  LOOPARGS2D a2;
  LoopCall call;
  // The call with its lists attached (the lists live in this object).
  LoopCall& bound() {
    call.A3 = &a3;
    call.A2 = &a2;
    return call;
  }
};
LoopLists loop_lists(StepRun& s);

// Writes the material words that a loop or service left into RPAR, where the
// rest of the step reads them, and into the lists for a later call on them.
void store_material(StepRun& s, LoopLists& lists, const FluidMaterial& m);

// Pieces of one equilibrium iteration, in the order the drivers use them.
// U(e) := the current value of the DOF of every equation of the numbering.
void load_iteration_vector(StepRun& s);
// The limit on the iteration count, the clearing of the iteration's arrays,
// the Gauss order, the assembly flag, the time factor and the prescribed motion.
void begin_iteration(StepRun& s);
// Calls the loop of ROW; nothing for no row or rows of an NDIM it does not take.
void assemble_row(StepRun& s, const DispatchRow* row);
// Solves the assembled system into RHSX: the sparse path, or the skyline
// solvers (factorising at iteration 0 or without the keep-matrix switch).
void solve(StepRun& s);
// In a run whose mesh moves (elements/element_inversion.h), an element that
// the assembly found inverted stops the run with a failure status at this
// step; in any run the shape routines' note is taken.
void stop_if_element_inverted(const StepRun& s);
// The progress block of the iteration on the console.
void progress(const StepRun& s);
// The six convergence tests of the coupled scheme: true when all kinds pass;
// a norm that is not a number stops the run.
bool coupled_converged(StepRun& s);

// The penalty pressures of PENALT > 1 that the step's columns name: PRESGP2D
// in 2D, PENPRESEL for 8-node rows and PENPRESGP for the others in 3D.
void penalty_pressures(StepRun& s);

// Everything after the iterations of the last pass.
void after_iterations(StepRun& s);

// Writes the maximum-iterations lines on the listing and ends the run with a
// failure status.
[[noreturn]] void stop_without_convergence(const StepRun& s);

}  // namespace zirf
