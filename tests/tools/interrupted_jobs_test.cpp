// A tools job stopped by a signal, as a user stops it (Ctrl-C, kill, a
// closed terminal): the built program in a fresh folder, the signal sent to
// its process while its hidden file exists.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"

namespace fs = std::filesystem;
using zirf::testsupport::read_file;
using zirf::testsupport::run_folder;

namespace {

// A started zirf-tools process: its standard input is a pipe the test keeps
// open (a question waits for it), its console goes to "console.txt".
struct Job {
  pid_t pid = -1;
  int input = -1;
};

Job start(const fs::path& dir, const std::vector<std::string>& args, bool ignore_interrupt) {
  int in[2];
  if (::pipe(in) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::close(in[0]);
    ::close(in[1]);
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    const int out = ::open("console.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    // A job started in the background of a script: SIGINT ignored.
    if (ignore_interrupt) std::signal(SIGINT, SIG_IGN);
    std::vector<char*> argv{const_cast<char*>(ZIRF_TOOLS_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(ZIRF_TOOLS_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  return {pid, in[1]};
}

// Waits (at most a minute) until PATH exists.
bool appears(const fs::path& path) {
  for (int i = 0; i < 60000; ++i) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The names of the files in DIR but the console's.
std::set<std::string> folder_files(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& f : fs::directory_iterator(dir))
    if (f.path().filename() != "console.txt") names.insert(f.path().filename().string());
  return names;
}

// SIGINT, SIGTERM and SIGHUP while the job writes its file, or while it asks
// whether to replace the earlier one: the process ends by the signal (its
// status tells it), the earlier file is as it was and nothing of the job is
// left, hidden or not. A SIGINT that the job was started ignoring does not
// stop it: it asks on and, at the end of its input, keeps the earlier file.
TEST(InterruptedJobs, SignalRemovesTheHiddenFile) {
  const struct {
    int signal;
    const char* command;  // stripmesh is still writing; genchan2d asks
    bool ignored;
  } cases[] = {
      {SIGINT, "stripmesh", false}, {SIGTERM, "stripmesh", false}, {SIGHUP, "stripmesh", false},
      {SIGINT, "genchan2d", false}, {SIGTERM, "genchan2d", false}, {SIGHUP, "genchan2d", false},
      {SIGINT, "genchan2d", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " signal " + std::to_string(c.signal) +
                 (c.ignored ? " (ignored)" : ""));
    const fs::path dir = run_folder("interrupted");
    std::ofstream(dir / "mesh.dat") << "earlier\n";
    const Job job = start(dir, {c.command, "mesh.dat"}, c.ignored);
    ASSERT_GT(job.pid, 0);
    const fs::path hidden = dir / (".mesh.dat.zirf-tools." + std::to_string(job.pid));
    ASSERT_TRUE(appears(hidden));
    if (std::string(c.command) == "genchan2d") {
      const fs::path console = dir / "console.txt";
      for (int i = 0; i < 60000 && read_file(console).find("BYPASS") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(::kill(job.pid, c.signal), 0);
    if (c.ignored) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ::close(job.input);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(job.pid, &status, 0), job.pid);
    if (!c.ignored) ::close(job.input);
    if (c.ignored) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 2);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << read_file(dir / "console.txt");
      EXPECT_EQ(WTERMSIG(status), c.signal);
    }
    EXPECT_EQ(folder_files(dir), std::set<std::string>{"mesh.dat"});
    EXPECT_EQ(read_file(dir / "mesh.dat"), "earlier\n");
  }
}

// A process number that no process has now: a child that has ended.
pid_t ended_process() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// A hidden file that a job no longer running left (killed by SIGKILL, which
// no program can catch) is removed by the next job in that folder, which
// names it; one of a running process, or one whose writer holds its lock
// (a process of another machine sharing the folder), is kept.
TEST(InterruptedJobs, NextJobRemovesWhatEndedJobsLeft) {
  const fs::path dir = run_folder("leftovers");
  const std::string dead = std::to_string(ended_process());
  const std::string left = ".GENCHAN2D.DAT.zirf-tools." + dead;
  const std::string other = ".INPUT.DAT.zirf-tools." + dead;
  const std::string locked = ".NODES.TXT.zirf-tools." + std::to_string(ended_process());
  const std::string running = ".MERGE.DAT.zirf-tools." + std::to_string(::getpid());
  const std::string not_ours = ".MERGE.DAT.zirf-tools." + dead + "x";
  for (const std::string& name : {left, other, locked, running, not_ours})
    std::ofstream(dir / name) << "part of a file\n";
  const int held = ::open((dir / locked).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const zirf::testsupport::ProgramRun r =
      zirf::testsupport::run_binary_in_folder(dir, ZIRF_TOOLS_BINARY, {"genchan2d"}, "");
  ::close(held);
  EXPECT_EQ(r.status, 0) << r.console();
  for (const std::string& name : {left, other})
    EXPECT_NE(r.console().find(" REMOVED \"" + name + "\", LEFT BY A JOB (PROCESS " + dead +
                               ") THAT NO LONGER RUNS\n"),
              std::string::npos)
        << r.console();
  EXPECT_EQ(folder_files(dir), (std::set<std::string>{running, not_ours, locked, "GENCHAN2D.DAT"}));
}

}  // namespace
