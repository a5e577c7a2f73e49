#include "common/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zirf {
namespace {

void (*g_finish)(int) = nullptr;

}  // namespace

void at_process_end(void (*FINISH)(int STATUS)) { g_finish = FINISH; }

void end_process(int STATUS) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  if (g_finish != nullptr) g_finish(STATUS);
#if defined(__SANITIZE_ADDRESS__)
  // The leak check runs in an exit handler too; a leak still fails the run.
  __lsan_do_leak_check();
#endif
  std::_Exit(STATUS);
}

}  // namespace zirf
