#pragma once
// The call adapters of the element loops and step services: what the step
// driver hands them and how each is called. Which loop serves which model is
// the data of catalogue/loop_catalogue.h; loop_dispatch.cpp keeps one adapter per
// loop or service, and the compiler checks that every loop a row names has one.
#include "catalogue/loop_catalogue.h"
#include "common/loop_args.h"
#include "control/step_driver.h"
#include "elements/fluid_material.h"

namespace zirf {

// What every element loop and step service is handed: the tetrahedral list
// (whose first 49 positions are the hexahedral one) for 3D loops, the 2D list
// for 2D loops, the driver's whole argument list, and the further positions
// that several routines share.
struct LoopCall {
  LOOPARGSTET* A3;
  LOOPARGS2D* A2;
  STEPDRVARGS* S;
  int METOD;  // the METOD word, or the value a loop gets in its place
  int NPASS;
  int KKORAK;
};

// Arguments of a step service beyond the call; most take none.
template <StepService S>
struct ServiceArgs {};

// The solid step and the mesh motion after it.
struct SolidStepArgs {
  double* LOADTAB;  // function 1 at the time, time - DT, function 2 there
  int NDIMS;        // NDIM with 9 as 8 and 5 as 4
  int* LTOPC;       // copy of the word their systems are reserved from
};
template <>
struct ServiceArgs<StepService::SOLIDSTEP> : SolidStepArgs {};
template <>
struct ServiceArgs<StepService::MESHMOVE> : SolidStepArgs {};

// Calls the element loop of the kind (a registered test loop first) and
// returns the material words that the loop leaves for RPAR (the lists' own
// when the loop takes no element's material); a kind with neither assembles
// nothing.
[[nodiscard]] FluidMaterial call_element_loop(ElementLoop loop, LoopCall& c);

// Calls a step service and returns the material words it leaves for RPAR, as
// call_element_loop does.
template <StepService S>
[[nodiscard]] FluidMaterial call_step_service(LoopCall& c, const ServiceArgs<S>& x = {});

// Tests plug their own element loops in here: a registered loop replaces the
// program's loop of that kind.
using LoopHook = void (*)(LoopCall&);
inline LoopHook& registered_loop(ElementLoop l) {
  static LoopHook hooks[static_cast<int>(ElementLoop::COUNT)] = {};
  return hooks[static_cast<int>(l)];
}
inline void register_element_loop(ElementLoop l, LoopHook hook) { registered_loop(l) = hook; }
// Tests plug stand-ins for step services in here the same way: a registered
// service runs in place of the program's and hands back the
// lists' material words.
inline LoopHook& registered_service(StepService s) {
  static LoopHook hooks[static_cast<int>(StepService::COUNT)] = {};
  return hooks[static_cast<int>(s)];
}
inline void register_step_service(StepService s, LoopHook hook) { registered_service(s) = hook; }

inline void clear_registered_loops() {
  for (int i = 0; i < static_cast<int>(ElementLoop::COUNT); ++i)
    register_element_loop(static_cast<ElementLoop>(i), nullptr);
  for (int i = 0; i < static_cast<int>(StepService::COUNT); ++i)
    register_step_service(static_cast<StepService>(i), nullptr);
}

}  // namespace zirf
