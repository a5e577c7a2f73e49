#include "tools/hidden_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <string_view>

#include "common/channels.h"

namespace fs = std::filesystem;

namespace zirf {
namespace {

constexpr std::string_view kMark = ".zirf-tools.";
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// The hidden files an interrupt removes. The handler may only read what
// needs no allocation, so each path sits in a fixed slot: a slot is filled
// before it is marked used and unmarked before it is filled again, so the
// handler never reads a path being written. A job writes two files at most;
// a path that finds no slot (or is too long for one) is left to the next
// job's sweep.
constexpr int kSlots = 16;
constexpr size_t kLongestPath = 4096;
char g_paths[kSlots][kLongestPath];
volatile std::sig_atomic_t g_used[kSlots];

void on_interrupt(int sig) {
  const int saved = errno;
  for (int i = 0; i < kSlots; ++i)
    if (g_used[i] != 0) ::unlink(g_paths[i]);
  errno = saved;
  // The handler was reset to the default action on entry: the signal, held
  // until this returns, ends the process as if it had never been caught.
  ::raise(sig);
}

void watch(const std::string& path) {
  if (path.size() >= kLongestPath) return;
  for (int i = 0; i < kSlots; ++i)
    if (g_used[i] == 0) {
      std::memcpy(g_paths[i], path.c_str(), path.size() + 1);
      std::atomic_signal_fence(std::memory_order_seq_cst);
      g_used[i] = 1;
      return;
    }
}

void unwatch(const std::string& path) {
  for (int i = 0; i < kSlots; ++i)
    if (g_used[i] != 0 && path == g_paths[i]) g_used[i] = 0;
}

sigset_t interrupt_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kInterrupts) sigaddset(&set, sig);
  return set;
}

// The process that wrote the hidden file NAME, or 0 when NAME is not one.
pid_t writer_of(const std::string& name) {
  const size_t at = name.rfind(kMark);
  if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at < 2) return 0;
  const std::string digits = name.substr(at + kMark.size());
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(digits));
}

bool still_running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

fs::path place_of(const std::string& NAME) {
  fs::path p = NAME;
  // As many links as the system follows when it opens a name.
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) return p;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p;
}

std::string hidden_name(const fs::path& PLACE) {
  return (PLACE.parent_path() /
          ("." + PLACE.filename().string() + std::string(kMark) + std::to_string(::getpid())))
      .string();
}

int create_hidden_file(const std::string& PATH) {
  // Watched before it exists: an interrupt between the two finds nothing to
  // remove rather than a file nobody removes.
  watch(PATH);
  const int fd = ::open(PATH.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int cause = errno;
    unwatch(PATH);
    errno = cause;
    return -1;
  }
  ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

void forget_hidden_file(const std::string& PATH, int LOCK) {
  unwatch(PATH);
  if (LOCK >= 0) ::close(LOCK);
}

void remove_hidden_files_on_interrupt() {
  for (int sig : kInterrupts) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction on {};
    on.sa_handler = on_interrupt;
    on.sa_mask = interrupt_set();
    on.sa_flags = SA_RESETHAND;
    ::sigaction(sig, &on, nullptr);
  }
}

void hold_interrupts(bool BLOCK) {
  const sigset_t set = interrupt_set();
  ::sigprocmask(BLOCK ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

void remove_leftover_files(const fs::path& FOLDER) {
  std::error_code ec;
  const fs::path folder = FOLDER.empty() ? fs::path(".") : FOLDER;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t pid = writer_of(name);
    if (pid <= 0 || pid == ::getpid() || still_running(pid)) continue;
    const fs::path path = FOLDER.empty() ? fs::path(name) : FOLDER / name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A process of the same number on another machine that shares the
    // folder holds the lock on the file it writes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0)
      console() << " REMOVED \"" << path.string() << "\", LEFT BY A JOB (PROCESS " << pid
                << ") THAT NO LONGER RUNS" << std::endl;
    ::close(fd);
  }
}

}  // namespace zirf
