#include "common/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "common/channels.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

// The lock this process holds: the descriptor stays open until the process
// ends, which releases the lock.
struct HeldLock {
  int fd = -1;
  std::filesystem::path folder;
};

HeldLock& held() {
  static HeldLock h;
  return h;
}

}  // namespace

FolderLock lock_working_folder() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  HeldLock& h = held();
  if (h.fd >= 0 && h.folder == folder) return FolderLock::HELD;
  const int fd = ::open(kRunLockName, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return FolderLock::NO_FILE;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return FolderLock::BUSY;
  }
  if (h.fd >= 0) ::close(h.fd);  // a process that moved on to another folder
  h.fd = fd;
  h.folder = folder;
  return FolderLock::HELD;
}

void LOCKRUN() {
  switch (lock_working_folder()) {
    case FolderLock::HELD:
      return;
    case FolderLock::BUSY:
      console() << " ANOTHER RUN IS USING THIS FOLDER (IT HOLDS THE LOCK ON \"" << kRunLockName
                << "\"): ONE FOLDER HOLDS ONE RUN AT A TIME; START THIS ONE IN A FOLDER OF ITS"
                   " OWN"
                << std::endl;
      break;
    case FolderLock::NO_FILE:
      console() << " CANNOT CREATE \"" << kRunLockName
                << "\" IN THIS FOLDER: THE RUN NEEDS A FOLDER IT CAN WRITE IN" << std::endl;
      break;
  }
  stop_run(kStopInput);
}

}  // namespace zirf
