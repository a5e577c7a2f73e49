#pragma once
// The call adapters of the element loops and step services: what the step
// driver hands them and how each is called. Which loop serves which model is
// the data of common/dispatch_table.h.
#include "common/dispatch_table.h"
#include "common/loop_args.h"
#include "control/step_driver.h"

namespace zirf {

// Everything an element loop or a step service can be handed in one call: the
// tetrahedral list (whose first 49 positions are the hexahedral one) for 3D
// loops, the 2D list for 2D loops, the driver's whole argument list, and the
// further positions of the individual routines.
struct LoopCall {
  LOOPARGSTET* A3;
  LOOPARGS2D* A2;
  STEPDRVARGS* S;
  int METOD;   // the METOD word, or the value a loop gets in its place
  int NPASS;
  int KKORAK;
  double* LOADTAB;  // solid step: function 1 at the time, time - DT, function 2 there
  int NDIMS;        // solid step: NDIM with 9 as 8 and 5 as 4
  int* LTOPC;       // solid step: copy of the running top of A
};

// Calls the element loop of the kind (a registered test loop first); a kind
// with neither assembles nothing.
void call_element_loop(ElementLoop loop, LoopCall& c);

// Calls a step service that has landed; one that has not does nothing (the
// input refuses the models that need it).
void call_step_service(StepService service, LoopCall& c);

// Tests plug their own element loops in here: a registered loop replaces the
// program's loop of that kind, and the kind counts as available.
using LoopHook = void (*)(LoopCall&);
inline LoopHook& registered_loop(ElementLoop l) {
  static LoopHook hooks[static_cast<int>(ElementLoop::COUNT)] = {};
  return hooks[static_cast<int>(l)];
}
inline void register_element_loop(ElementLoop l, LoopHook hook) {
  registered_loop(l) = hook;
  loop_plugged_in(l) = hook != nullptr;
}
inline void clear_registered_loops() {
  for (int i = 0; i < static_cast<int>(ElementLoop::COUNT); ++i)
    register_element_loop(static_cast<ElementLoop>(i), nullptr);
}

}  // namespace zirf
