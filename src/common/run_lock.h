#pragma once
// One run per folder. The run's files have fixed names ("sparse.bin", the step
// files, "fort.N"), so two runs in one folder would write into each other's
// files. A run takes an exclusive lock on a file of its working folder at
// start-up, and one in the folder of every output file it is given elsewhere;
// a lock dies with the process, whatever ends it.
#include <filesystem>

namespace zirf {

constexpr const char* kRunLockName = "zirf.lock";

enum class FolderLock {
  HELD,     // this process holds it (a second call for the same folder too)
  BUSY,     // another process holds it
  NO_FILE,  // "zirf.lock" cannot be created (a folder without write access)
};

// Takes the lock of FOLDER, creating "zirf.lock" there; the lock is kept
// until the process ends or takes the lock of another working folder.
FolderLock lock_folder(const std::filesystem::path& FOLDER);

// Takes the lock of the working folder. A process that has moved to another
// working folder (a new run in the same process) first gives up every lock
// it holds.
FolderLock lock_working_folder();

// The lock of the working folder, or a stop (status 2) with a console message
// when it cannot be had.
void LOCKRUN();

}  // namespace zirf
