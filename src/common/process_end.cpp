#include "common/process_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zirf {

void end_process(int STATUS) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  // The leak check runs in an exit handler too; a leak still fails the run.
  __lsan_do_leak_check();
#endif
  std::_Exit(STATUS);
}

}  // namespace zirf
