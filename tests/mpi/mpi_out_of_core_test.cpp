// zirf-mpi with its factors out of core (ZIRF_OUT_OF_CORE): every process of
// the solver writes its own factor files in the folder while the run goes,
// the results and iterations are those of zirf in memory, and no factor file
// is left when the run ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>  // setenv
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "mpi/mpirun_environment.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::testsupport;
namespace fs = std::filesystem;

namespace {

std::set<std::string> file_names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

TEST(MpiOutOfCore, EveryProcessWritesItsFactorsAndTheRunEqualsZirfInMemory) {
  if (!mpirun_present()) GTEST_SKIP() << "mpirun is not installed";
  const fs::path seq_dir = run_folder("ooc_duct_seq"), mpi_dir = run_folder("ooc_duct_mpi");
  const fs::path factors = run_folder("ooc_duct_factors");
  for (const fs::path& dir : {seq_dir, mpi_dir}) {
    const std::string command = "python3 '" + std::string(ZIRF_SOURCE_DIR) +
                                "/scripts/duct_deck.py' 12 '" + (dir / "zirf.dat").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  std::ofstream(mpi_dir / "answers") << kDefaultAnswers;
  const ProgramRun seq = run_in_folder(seq_dir);
  ASSERT_EQ(seq.status, 0) << seq.console();

  const pid_t child = fork();
  if (child == 0) {
    if (chdir(mpi_dir.c_str()) != 0) _exit(120);
    const int in = open("answers", O_RDONLY);
    const int out = open("console.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) _exit(121);
    dup2(in, 0), dup2(out, 1), dup2(out, 2);
    set_mpirun_environment();
    setenv("ZIRF_OUT_OF_CORE", factors.c_str(), 1);
    const std::string guard = std::to_string(kHangGuardSeconds);
    execlp("timeout", "timeout", guard.c_str(), "mpirun", "--oversubscribe", "-np", "2", "-x",
           "ZIRF_OUT_OF_CORE", ZIRF_MPI_BINARY, static_cast<char*>(nullptr));
    _exit(122);
  }
  ASSERT_GT(child, 0);
  // The ranks whose factor files were seen in the folder while the run went
  // (the solver keeps them from the first factorisation to the run's end).
  std::set<std::string> ranks_seen;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    for (const std::string& name : file_names(factors))
      for (const char* rank : {"_mumps_0_", "_mumps_1_"})
        if (name.find(rank) != std::string::npos) ranks_seen.insert(rank);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const std::string console = read_file(mpi_dir / "console.txt");
  ASSERT_TRUE(WIFEXITED(status)) << console;
  ASSERT_EQ(WEXITSTATUS(status), 0) << console;
  EXPECT_EQ(ranks_seen, (std::set<std::string>{"_mumps_0_", "_mumps_1_"})) << console;
  EXPECT_TRUE(file_names(factors).empty());
  EXPECT_EQ(occurrences(console, " THE SPARSE SOLVER'S FACTORS GO OUT OF CORE, TO THE FILES zirf_"),
            1)
      << console;

  EXPECT_GE(occurrences(seq.console(), "ITERATION ="), 2);
  EXPECT_EQ(occurrences(console, "ITERATION ="), occurrences(seq.console(), "ITERATION ="));
  const VtkPointData a = read_vtk(read_file(mpi_dir / "ZIRF0001.vtk"));
  const VtkPointData b = read_vtk(seq.read("ZIRF0001.vtk"));
  ASSERT_GT(b.np, 0);
  ASSERT_EQ(a.np, b.np);
  double largest = 0.0;
  for (double v : b.velocity()) largest = std::max(largest, std::fabs(v));
  ASSERT_GT(largest, 0.5);
  // The file prints eight decimals: values equal to within 1e-10, summed in
  // another order over the processes, may print one unit of the last apart.
  const double printed_unit = 1e-8;
  for (size_t k = 0; k < b.velocity().size(); ++k)
    ASSERT_NEAR(a.velocity()[k], b.velocity()[k], 1e-10 * largest + printed_unit) << k;
}

// A solver process that the setting does not reach would put its factors
// where MUMPS puts them by default, and leave them there after a kill: the
// run ends at the first analysis, naming the process and how to pass the
// setting, and no factor file is left.
TEST(MpiOutOfCore, ProcessThatTheSettingDoesNotReachEndsTheRun) {
  if (!mpirun_present()) GTEST_SKIP() << "mpirun is not installed";
  const fs::path dir = run_folder("ooc_unreached"), factors = run_folder("ooc_unreached_factors");
  const std::string command = "python3 '" + std::string(ZIRF_SOURCE_DIR) +
                              "/scripts/duct_deck.py' 6 '" + (dir / "zirf.dat").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // The first process has the setting, the second runs without it.
  std::vector<std::string> words = mpirun_environment();
  for (const std::string& w :
       {"ZIRF_OUT_OF_CORE=" + factors.string(), std::string("timeout"),
        std::to_string(kHangGuardSeconds), std::string("mpirun"), std::string("--oversubscribe"),
        std::string("-np"), std::string("1"), std::string(ZIRF_MPI_BINARY), std::string(":"),
        std::string("-np"), std::string("1"), std::string("env"), std::string("-u"),
        std::string("ZIRF_OUT_OF_CORE"), std::string(ZIRF_MPI_BINARY)})
    words.push_back(w);
  const ProgramRun r = run_binary_in_folder(dir, "env", words, kDefaultAnswers);
  EXPECT_EQ(r.status, 2) << r.console();
  EXPECT_EQ(occurrences(r.console(),
                        " ZIRF_OUT_OF_CORE DOES NOT REACH PROCESS 1 OF THE RUN, WHICH "
                        "CANNOT PUT ITS FACTORS OUT OF CORE: PASS IT TO EVERY "
                        "PROCESS WITH mpirun -x ZIRF_OUT_OF_CORE\n"),
            1)
      << r.console();
  EXPECT_EQ(occurrences(r.console(), "Starting factorization"), 0) << r.console();
  EXPECT_TRUE(file_names(factors).empty());
}

}  // namespace
