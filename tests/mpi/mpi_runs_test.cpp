// zirf-mpi under mpirun, run as a user runs it, against zirf on the same
// decks: the same files with the same results (the factorisation's sums in
// another order change only the last digits) and the same iterations; a stop
// ends every process with the program's status and its one message; a
// process killed in the middle of a run ends the run, named, with nothing
// left running.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>  // setenv, unsetenv
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "mpi/mpirun_environment.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::testsupport;
namespace fs = std::filesystem;

namespace {

// The words of mpirun's command before the program: 2 processes may share a
// smaller machine, and the processes are not bound to the first cores, which
// the runs of other tests at the same time would be bound to as well.
std::vector<std::string> mpirun_words(int processes) {
  std::vector<std::string> words{"env"};
  for (const std::string& w : mpirun_environment()) words.push_back(w);
  for (const std::string& w :
       {std::string("timeout"), std::to_string(kHangGuardSeconds), std::string("mpirun"),
        std::string("--oversubscribe"), std::string("--bind-to"), std::string("none"),
        std::string("-np"), std::to_string(processes)})
    words.push_back(w);
  return words;
}

// Runs zirf-mpi on PROCESSES processes in DIR.
ProgramRun run_mpi(const fs::path& dir, int processes) {
  std::vector<std::string> words = mpirun_words(processes);
  const std::string env = words.front();
  words.erase(words.begin());
  words.push_back(ZIRF_MPI_BINARY);
  return run_binary_in_folder(dir, env, words, kDefaultAnswers);
}

// A folder for the run LABEL holding a copy of the example EXAMPLE.
fs::path deck_folder(const std::string& label, const std::string& example) {
  const fs::path dir = run_folder(label);
  fs::copy(fs::path(ZIRF_SOURCE_DIR) / "examples" / example, dir);
  return dir;
}

// The plug-flow duct of scripts/duct_deck.py, N x N x N 8-node hexahedra on
// the sparse solver, at most MAXIT iterations.
fs::path duct_folder(const std::string& label, int n, int maxit) {
  const fs::path dir = run_folder(label);
  const std::string command = "python3 '" + std::string(ZIRF_SOURCE_DIR) +
                              "/scripts/duct_deck.py' " + std::to_string(n) + " '" +
                              (dir / "zirf.dat").string() + "' --maxit " + std::to_string(maxit);
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return dir;
}

fs::path twin_of(const fs::path& dir, const std::string& label) {
  const fs::path twin = run_folder(label);
  for (const auto& e : fs::directory_iterator(dir)) fs::copy(e.path(), twin / e.path().filename());
  return twin;
}

std::set<std::string> file_names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

bool is_number(const std::string& w) {
  static const std::regex number(R"([-+]?(\d+\.?\d*|\.\d+)([EeDd][-+]?\d+)?)");
  return std::regex_match(w, number);
}

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Compares a text file of the two runs word by word: the same words, and
// numbers equal to within 1e-10 of the largest number of the file.
void expect_same_text(const std::string& name, const std::string& a, const std::string& b) {
  const std::vector<std::string> wa = words_of(a), wb = words_of(b);
  ASSERT_EQ(wa.size(), wb.size()) << name;
  double largest = 0.0;
  for (const std::string& w : wa)
    if (is_number(w)) largest = std::max(largest, std::fabs(result_value(w)));
  for (size_t k = 0; k < wa.size(); ++k) {
    if (is_number(wa[k]) && is_number(wb[k])) {
      ASSERT_LE(std::fabs(result_value(wa[k]) - result_value(wb[k])), 1e-10 * largest)
          << name << ", word " << k << ": " << wa[k] << " and " << wb[k];
    } else {
      ASSERT_EQ(wa[k], wb[k]) << name << ", word " << k;
    }
  }
}

// The triplet file: the same rows and columns, values within 1e-10 of the
// largest.
void expect_same_triplets(const std::string& a, const std::string& b) {
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 0u);
  ASSERT_EQ(a.size() % 16, 0u);
  double largest = 0.0, worst = 0.0;
  for (size_t at = 0; at < a.size(); at += 16) {
    ASSERT_EQ(std::memcmp(a.data() + at, b.data() + at, 8), 0) << "record " << at / 16;
    double x, y;
    std::memcpy(&x, a.data() + at + 8, 8);
    std::memcpy(&y, b.data() + at + 8, 8);
    largest = std::max(largest, std::fabs(x));
    worst = std::max(worst, std::fabs(x - y));
  }
  EXPECT_LE(worst, 1e-10 * largest);
}

struct SameResultsCase {
  const char* name;
  fs::path (*deck)(const std::string& label);
};

const SameResultsCase kSameResults[] = {
    {"duct", [](const std::string& l) { return duct_folder(l, 8, 3); }},
    // Fluid, solid and mesh systems, each kind on its own instance.
    {"fsi_tube", [](const std::string& l) { return deck_folder(l, "fsi_tube"); }},
};

TEST(MpiRuns, TwoProcessesGiveTheSequentialResults) {
  if (!mpirun_present()) GTEST_SKIP() << "mpirun is not installed";
  for (const SameResultsCase& c : kSameResults) {
    SCOPED_TRACE(c.name);
    const fs::path seq_dir = c.deck(std::string(c.name) + "_seq");
    const fs::path mpi_dir = twin_of(seq_dir, std::string(c.name) + "_mpi");
    const ProgramRun seq = run_in_folder(seq_dir);
    const ProgramRun mpi = run_mpi(mpi_dir, 2);
    ASSERT_EQ(seq.status, 0) << seq.console();
    ASSERT_EQ(mpi.status, 0) << mpi.console();
    ASSERT_NE(seq.console().find("THE SPARSE SOLVER MADE"), std::string::npos);
    EXPECT_EQ(occurrences(seq.console(), "ITERATION ="), occurrences(mpi.console(), "ITERATION ="));
    EXPECT_EQ(occurrences(seq.console(), "Starting factorization"),
              occurrences(mpi.console(), "Starting factorization"));
    ASSERT_EQ(file_names(seq_dir), file_names(mpi_dir));
    for (const std::string& name : file_names(seq_dir)) {
      SCOPED_TRACE(name);
      if (name == "sparse.bin") {
        expect_same_triplets(seq.read(name), mpi.read(name));
      } else {
        expect_same_text(name, seq.read(name), mpi.read(name));
      }
    }
    // The step files are read as a post-processor reads them.
    const VtkPointData vtk = read_vtk(mpi.read("ZIRF0001.vtk"));
    ASSERT_GT(vtk.np, 0);
    ASSERT_EQ(vtk.velocity().size(), 3u * vtk.np);
    double fastest = 0.0;
    for (double v : vtk.velocity()) fastest = std::max(fastest, std::fabs(v));
    EXPECT_GT(fastest, 0.5);
  }
}

// The processes of the run still alive: those whose working folder is DIR.
std::vector<pid_t> processes_in(const fs::path& dir) {
  std::vector<pid_t> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc", ec)) {
    const std::string pid = e.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code lost;
    if (fs::read_symlink(e.path() / "cwd", lost) == dir) found.push_back(std::stoi(pid));
  }
  return found;
}

// Whether nothing of the run in DIR runs any more, given a few seconds to end.
bool all_ended(const fs::path& dir) {
  for (int look = 0; look < 100; ++look) {
    if (processes_in(dir).empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The rank of process PID of an MPI run, -1 when it is none.
int mpi_rank(pid_t pid) {
  const std::string env = read_file("/proc/" + std::to_string(pid) + "/environ");
  const std::string key = std::string("OMPI_COMM_WORLD_RANK=");
  for (size_t at = 0; at < env.size(); at += std::strlen(env.c_str() + at) + 1)
    if (env.compare(at, key.size(), key) == 0) return std::atoi(env.c_str() + at + key.size());
  return -1;
}

// Each process of the run in DIR, through a shell that writes its rank and
// its status to "ranks.txt" and ends well itself, so that mpirun lets every
// process end on its own. The console is in "console.txt".
ProgramRun run_mpi_telling_statuses(const fs::path& dir, int processes) {
  std::vector<std::string> words = mpirun_words(processes);
  const std::string env = words.front();
  words.erase(words.begin());
  words.insert(words.end(), {"sh", "-c",
                             std::string("'") + ZIRF_MPI_BINARY +
                                 "'; echo \"$OMPI_COMM_WORLD_RANK $?\" >> ranks.txt"});
  return run_binary_in_folder(dir, env, words, kDefaultAnswers);
}

struct StopCase {
  const char* name;
  int maxit;
  const char* line4;         // the deck's fourth line replaced, or empty
  const char* available_mb;  // the memory the run is told it has, or none
  const char* message;
  // Whether the listing is the sequential program's: the factorisation's
  // estimate that a memory stop gives is that of the largest process, a
  // share of the whole at 2 processes.
  bool same_listing;
};

const StopCase kStops[] = {
    {"refused_deck", 3, "      21x7", nullptr, "THE RUN STOPPED IN THE INPUT PHASE", true},
    {"maxit", 1, "", nullptr, "THE ITERATIONS DID NOT CONVERGE WITHIN MAXIT ITERATIONS", true},
    // After an analysis on both processes, with the instance alive.
    {"memory", 3, "", "0.01", "THE SPARSE FACTORISATION DOES NOT FIT IN THE AVAILABLE MEMORY",
     false},
};

TEST(MpiRuns, StopEndsEveryProcessWithTheStatusAndOneMessage) {
  if (!mpirun_present()) GTEST_SKIP() << "mpirun is not installed";
  for (const StopCase& c : kStops) {
    SCOPED_TRACE(c.name);
    const fs::path seq_dir = duct_folder(std::string(c.name) + "_seq", 6, c.maxit);
    if (*c.line4) {
      std::string deck = read_file(seq_dir / "zirf.dat");
      size_t at = 0;
      for (int line = 1; line < 4; ++line) at = deck.find('\n', at) + 1;
      deck.replace(at, std::strlen(c.line4), c.line4);
      std::ofstream(seq_dir / "zirf.dat", std::ios::binary) << deck;
    }
    const fs::path mpi_dir = twin_of(seq_dir, std::string(c.name) + "_mpi");
    if (c.available_mb) setenv("ZIRF_TEST_MEMAVAILABLE_MB", c.available_mb, 1);
    const ProgramRun seq = run_in_folder(seq_dir);
    const ProgramRun mpi = run_mpi_telling_statuses(mpi_dir, 2);
    unsetenv("ZIRF_TEST_MEMAVAILABLE_MB");
    ASSERT_GT(seq.status, 0) << seq.console();
    ASSERT_EQ(occurrences(seq.console(), c.message), 1) << seq.console();
    EXPECT_EQ(mpi.status, 0) << mpi.console();
    const std::string ranks = mpi.read("ranks.txt");
    EXPECT_EQ(occurrences(ranks, "0 " + std::to_string(seq.status) + "\n"), 1) << ranks;
    EXPECT_EQ(occurrences(ranks, "1 " + std::to_string(seq.status) + "\n"), 1) << ranks;
    EXPECT_EQ(occurrences(mpi.console(), c.message), 1) << mpi.console();
    EXPECT_EQ(occurrences(mpi.console(), "EXIT STATUS"), 1) << mpi.console();
    EXPECT_TRUE(all_ended(mpi_dir));
    // The files are the sequential program's at the same stop.
    std::set<std::string> names = file_names(mpi_dir);
    names.erase("ranks.txt");
    EXPECT_EQ(names, file_names(seq_dir));
    expect_same_text("zirf.unv", seq.read("zirf.unv"), mpi.read("zirf.unv"));
    if (c.same_listing) expect_same_text("zirf.lst", seq.read("zirf.lst"), mpi.read("zirf.lst"));
    EXPECT_EQ(occurrences(mpi.read("zirf.lst"), c.message),
              occurrences(seq.read("zirf.lst"), c.message));
  }
}

TEST(MpiRuns, KilledWorkerEndsTheRunNamingIt) {
  if (!mpirun_present()) GTEST_SKIP() << "mpirun is not installed";
  const fs::path dir = duct_folder("killed_worker", 16, 3);
  std::string command = "cd '" + dir.string() + "' && (printf '\\n\\n\\n' |";
  for (const std::string& w : mpirun_words(2)) command += " " + w;
  command += std::string(" '") + ZIRF_MPI_BINARY +
             "' > console.txt 2>&1; echo $? > status.txt) > /dev/null 2>&1 &";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The second process, killed once the first has started the solver.
  pid_t worker = 0;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(kHangGuardSeconds);
  while (worker == 0 && std::chrono::steady_clock::now() < give_up) {
    if (read_file(dir / "console.txt").find("Initializing solver") != std::string::npos)
      for (pid_t pid : processes_in(dir))
        if (mpi_rank(pid) == 1) worker = pid;
    if (worker == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_NE(worker, 0) << read_file(dir / "console.txt");
  ASSERT_EQ(kill(worker, SIGKILL), 0);
  while (!fs::exists(dir / "status.txt") && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::string console = read_file(dir / "console.txt");
  ASSERT_TRUE(fs::exists(dir / "status.txt")) << console;
  const int status = std::atoi(read_file(dir / "status.txt").c_str());
  EXPECT_NE(status, 0) << console;
  EXPECT_NE(status, 124) << "the guard against a hang ended the run\n" << console;
  EXPECT_NE(console.find("process rank 1"), std::string::npos) << console;
  EXPECT_NE(console.find("signal 9"), std::string::npos) << console;
  EXPECT_EQ(console.find("THE RUN ENDED AT STEP"), std::string::npos) << console;
  EXPECT_TRUE(all_ended(dir));
}

}  // namespace
