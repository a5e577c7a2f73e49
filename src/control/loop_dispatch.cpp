#include "control/loop_dispatch.h"

namespace zirf {

void call_element_loop(ElementLoop loop, LoopCall& c) {
  if (LoopHook hook = registered_loop(loop)) {
    hook(c);
    return;
  }
  switch (loop) {
    // The program's element loops are called here as they land.
    default:
      break;
  }
}

void call_step_service(StepService service, LoopCall& /*c*/) {
  switch (service) {
    // The step services are called here as they land.
    default:
      break;
  }
}

}  // namespace zirf
