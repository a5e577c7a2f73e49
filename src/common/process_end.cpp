/*
 * Ends the process by running the registered hooks, flushing the output streams, passing the
 * status to the finish function if one is set, and leaving without exit handlers.
 */
#include "common/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zirf {
namespace {

std::vector<void (*)()>& end_hooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

void (*g_finish)(int) = nullptr;

}  // namespace

void before_process_end(void (*HOOK)()) {
  for (void (*h)() : end_hooks())
    if (h == HOOK) return;
  end_hooks().push_back(HOOK);
}

void at_process_end(void (*FINISH)(int STATUS)) { g_finish = FINISH; }

void end_process(int STATUS) {
  std::vector<void (*)()>& hooks = end_hooks();
  while (!hooks.empty()) {
    void (*hook)() = hooks.back();
    // Removed before it is called, so a hook that itself ends the process is not run again.
    hooks.pop_back();
    hook();
  }
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  if (g_finish != nullptr) g_finish(STATUS);
#if defined(__SANITIZE_ADDRESS__)
  // The leak check runs in an exit handler too; a leak still fails the run.
  __lsan_do_leak_check();
#endif
  // _Exit need not flush stdio buffers, hence the flushes above.
  std::_Exit(STATUS);
}

}  // namespace zirf
