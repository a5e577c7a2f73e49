/*
 * Keeps a process-wide table of folders, each with its lock file open under an exclusive flock.
 * LOCKRUN turns a refusal into a stop; the functions it builds on only report one. The working
 * folder must be locked before other folders, since its first successful call drops locks taken
 * earlier.
 */
#include "common/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <ostream>

#include "common/channels.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

// The locks this process holds, by folder: each descriptor stays open until
// the process ends, which releases its lock.
struct HeldLocks {
  std::map<std::filesystem::path, int> fds;
  std::filesystem::path working;
};

HeldLocks& held() {
  static HeldLocks h;
  return h;
}

}  // namespace

FolderLock lock_folder(const std::filesystem::path& FOLDER) {
  std::error_code ec;
  // One canonical key per folder, so that "out" and "./out" find the same entry.
  const std::filesystem::path folder = std::filesystem::weakly_canonical(FOLDER, ec);
  HeldLocks& h = held();
  // Without this test a second open of the file would conflict with the process's own flock and
  // report BUSY.
  if (h.fds.count(folder) != 0) return FolderLock::HELD;
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and prolonging the
  // lock.
  const int fd = ::open((folder / kRunLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return FolderLock::NO_FILE;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return FolderLock::BUSY;
  }
  h.fds[folder] = fd;
  return FolderLock::HELD;
}

FolderLock lock_working_folder() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  HeldLocks& h = held();
  if (folder != h.working) {
    for (const auto& [f, fd] : h.fds) ::close(fd);
    h.fds.clear();
  }
  const FolderLock lock = lock_folder(folder);
  // After a refusal the old name stays, so a retry clears the table again.
  if (lock == FolderLock::HELD) h.working = folder;
  return lock;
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
