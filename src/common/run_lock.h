#pragma once
// One run per working folder. The run's files have fixed names ("sparse.bin",
// the step files, "fort.N"), so two runs in one folder would write into each
// other's files. A run takes an exclusive lock on a file of the folder at
// start-up; the lock dies with the process, whatever ends it.
#include <string>

namespace zirf {

constexpr const char* kRunLockName = "zirf.lock";

enum class FolderLock {
  HELD,     // this process holds it (a second call in the same folder too)
  BUSY,     // another process holds it
  NO_FILE,  // "zirf.lock" cannot be created (a folder without write access)
};

// Takes the lock of the working folder, creating "zirf.lock".
FolderLock lock_working_folder();

// The lock of the working folder, or a stop (status 2) with a console message
// when it cannot be had.
void LOCKRUN();

}  // namespace zirf
