#include "solvers/sparse_out_of_core.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // setenv, unsetenv
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/process_end.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "solvers/scratch_dir.h"
#include "solvers/sparse_solver.h"

namespace zirf {
namespace {

namespace fs = std::filesystem;
using Reals = std::vector<double>;

// The names of the files in DIR.
std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// How often WHAT stands in TEXT.
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

// A process id that no process has: that of a child that has ended.
long ended_pid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

void touch(const fs::path& p, size_t bytes) { std::ofstream(p) << std::string(bytes, 'x'); }

// Each test runs in a fresh folder whose "factors" folder takes the factors
// when the setting names it, the console captured.
class OutOfCore : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    set_console(&out_);
    fs::create_directory(factors_);
  }
  void TearDown() override {
    reset_records();
    unsetenv(kOutOfCoreVariable);
    unsetenv("ZIRF_TEST_MEMAVAILABLE_MB");
    set_console(nullptr);
  }
  void put_factors_out_of_core() { setenv(kOutOfCoreVariable, "factors", 1); }

  // A convection-diffusion operator on a G x G x G grid (not symmetric),
  // solved for a right-hand side of ones through the memory route.
  Reals solve_grid(int g) {
    const auto eq = [g](int i, int j, int k) { return 1 + i + g * (j + g * k); };
    std::vector<int> rows, cols;
    Reals values;
    for (int k = 0; k < g; ++k)
      for (int j = 0; j < g; ++j)
        for (int i = 0; i < g; ++i) {
          const int at[3] = {i, j, k};
          rows.push_back(eq(i, j, k)), cols.push_back(eq(i, j, k)), values.push_back(6.0);
          for (int axis = 0; axis < 3; ++axis)
            for (int step : {-1, 1}) {
              int c[3] = {at[0], at[1], at[2]};
              c[axis] += step;
              if (c[axis] < 0 || c[axis] >= g) continue;
              rows.push_back(eq(i, j, k)), cols.push_back(eq(c[0], c[1], c[2]));
              values.push_back(-1.0 + 0.3 * step);
            }
        }
    const int n = g * g * g, nz = static_cast<int>(rows.size());
    SPSINIT(n, nz);
    std::copy(rows.begin(), rows.end(), MUMPSID.irn);
    std::copy(cols.begin(), cols.end(), MUMPSID.jcn);
    std::copy(values.begin(), values.end(), MUMPSID.a);
    SPSFACT(MUMPSID);
    factor_files_ = 0;
    for (const std::string& name : files_in(factors_))
      factor_files_ += name.starts_with(out_of_core_prefix() + "_");
    Reals x(n, 1.0);
    SPSSOLVE(x.data());
    SPSKILL();
    return x;
  }

  testing::ScratchDir scratch_;
  std::ostringstream out_;
  const fs::path factors_ = fs::current_path() / "factors";
  int factor_files_ = 0;  // this process's files in the folder after the last factorisation
};

TEST_F(OutOfCore, BadSettingsAreRefusedNamingTheVariableAndTheFolder) {
  touch("plain_file", 1);
  // A folder whose whole name passes what the solver keeps.
  fs::path deep = fs::current_path();
  for (char c : {'a', 'b', 'c'}) deep /= std::string(100, c);
  fs::create_directories(deep);
  const std::string here = fs::current_path().string();
  struct Case {
    std::string value, said;
  } cases[] = {
      {"",
       " ZIRF_OUT_OF_CORE IS SET BUT EMPTY: IT NAMES THE FOLDER FOR THE SPARSE SOLVER'S "
       "FACTORS (UNSET IT TO KEEP THEM IN MEMORY)"},
      {"no_such_folder",
       " ZIRF_OUT_OF_CORE NAMES THE FOLDER \"" + here + "/no_such_folder\" THAT DOES NOT EXIST: "},
      {"plain_file", " ZIRF_OUT_OF_CORE NAMES THE FOLDER \"" + here +
                         "/plain_file\" THAT IS NOT A "
                         "FOLDER: THE SPARSE SOLVER'S FACTORS NEED A FOLDER IT CAN WRITE FILES IN"},
      // No file can be made in /proc, whoever asks.
      {"/proc", " ZIRF_OUT_OF_CORE NAMES THE FOLDER \"/proc\" IN WHICH NO FILE CAN BE MADE ("},
      {deep.string(), " ZIRF_OUT_OF_CORE NAMES THE FOLDER \"" + deep.string() +
                          "\" WHOSE NAME IS LONGER THAN THE 254 CHARACTERS THE SOLVER TAKES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    out_.str("");
    setenv(kOutOfCoreVariable, c.value.c_str(), 1);
    try {
      out_of_core_folder();
      ADD_FAILURE() << "the setting was taken";
    } catch (const RunStop& stop) {
      EXPECT_EQ(stop.status, kStopInput);
      EXPECT_STREQ(stop.why, "THE FOLDER FOR THE SPARSE SOLVER'S FACTORS CANNOT BE USED");
    }
    EXPECT_NE(out_.str().find(c.said), std::string::npos) << out_.str();
    // The solver refuses it before its analysis, and ends its instance.
    out_.str("");
    EXPECT_THROW(solve_grid(3), RunStop);
    EXPECT_EQ(out_.str().find("Starting analysis"), std::string::npos) << out_.str();
    EXPECT_EQ(MUMPSID.irn, nullptr);
  }
  EXPECT_EQ(files_in(fs::current_path()).count("plain_file"), 1u);
  // Unset, the factors stay in memory; a folder named relatively is made absolute.
  unsetenv(kOutOfCoreVariable);
  EXPECT_EQ(out_of_core_folder(), "");
  setenv(kOutOfCoreVariable, "./factors/", 1);
  EXPECT_EQ(out_of_core_folder(), factors_.string());
  EXPECT_TRUE(files_in(factors_).empty());  // the probe of the folder is gone
}

// Out of core, the factors are written to the folder, and the solution is
// the in-core one; the files go with the instance, and the run says once
// where they went.
TEST_F(OutOfCore, SolutionEqualsTheInCoreOneAndTheFilesGoWithTheInstance) {
  const Reals in_core = solve_grid(12);
  EXPECT_EQ(factor_files_, 0);
  EXPECT_EQ(out_.str().find("OUT OF CORE"), std::string::npos);
  put_factors_out_of_core();
  reset_records();  // a new run
  const Reals out_of_core = solve_grid(12);
  EXPECT_GT(factor_files_, 0);
  double largest = 0.0;
  for (double v : in_core) largest = std::max(largest, std::abs(v));
  ASSERT_GT(largest, 0.1);
  for (size_t k = 0; k < in_core.size(); ++k)
    ASSERT_NEAR(out_of_core[k], in_core[k], 1e-12 * largest) << k;
  // A second system of another pattern: a new instance, its files in the
  // same folder, and the place said once.
  solve_grid(10);
  EXPECT_GT(factor_files_, 0);
  const std::string line = " THE SPARSE SOLVER'S FACTORS GO OUT OF CORE, TO THE FILES " +
                           out_of_core_prefix() + "_* IN THE FOLDER " + factors_.string() +
                           " (ZIRF_OUT_OF_CORE), REMOVED AT THE END OF THE RUN\n";
  EXPECT_EQ(count(out_.str(), line), 1u) << out_.str();
  reset_records();  // ends the instances, the one set aside too
  EXPECT_TRUE(files_in(factors_).empty());
}

// The memory rules take the out-of-core estimate when the factors go to
// disk: a factorisation that the machine's memory cannot hold in core runs
// out of core, and gives the in-core solution.
TEST_F(OutOfCore, MemoryRulesTakeTheOutOfCoreEstimate) {
  // The in-core estimate of this grid is about 85 MB, out of core 26 MB.
  setenv("ZIRF_TEST_MEMAVAILABLE_MB", "60", 1);
  EXPECT_THROW(solve_grid(28), RunStop);
  EXPECT_NE(out_.str().find(" THE SPARSE FACTORISATION OF 21952 EQUATIONS NEEDS ABOUT "),
            std::string::npos)
      << out_.str();
  out_.str("");
  put_factors_out_of_core();
  const Reals x = solve_grid(28);
  EXPECT_EQ(out_.str().find("NEEDS ABOUT"), std::string::npos) << out_.str();
  EXPECT_GT(factor_files_, 0);
  unsetenv(kOutOfCoreVariable);
  unsetenv("ZIRF_TEST_MEMAVAILABLE_MB");
  const Reals in_core = solve_grid(28);
  const double largest = *std::max_element(in_core.begin(), in_core.end());
  ASSERT_GT(largest, 0.1);
  for (size_t k = 0; k < x.size(); ++k) ASSERT_NEAR(x[k], in_core[k], 1e-10 * largest) << k;
}

// Files of processes of this machine that no longer run are named by their
// prefix, with their count and size, and left; the files of running
// processes, of other machines and of anything else are not named.
TEST_F(OutOfCore, LeftoverFilesOfEndedProcessesAreNamedAndLeft) {
  const std::string own = out_of_core_prefix();
  const std::string machine = own.substr(0, own.rfind('_') + 1);
  const std::string dead = machine + std::to_string(ended_pid());
  touch(factors_ / (dead + "_mumps_0_AbCdEf"), 1500000);
  touch(factors_ / (dead + "_mumps_0_GhIjKl"), 500000);
  const std::vector<std::string> others = {
      own + "_mumps_0_XyZxYz",            // this process
      machine + "1_mumps_0_XyZxYz",       // a process that runs
      "zirf_elsewhere_7_mumps_0_XyZxYz",  // another machine
      machine + "x7_mumps_0_XyZxYz",      // no process id
      "notes.txt",
  };
  for (const std::string& name : others) touch(factors_ / name, 10);
  const std::set<std::string> before = files_in(factors_);

  const std::vector<LeftoverFactors> left = leftover_factor_files(factors_.string());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].prefix, dead);
  EXPECT_EQ(left[0].files, 2);
  EXPECT_DOUBLE_EQ(left[0].megabytes, 2.0);

  put_factors_out_of_core();
  announce_out_of_core();
  EXPECT_NE(out_.str().find(" THE FOLDER " + factors_.string() +
                            " HOLDS 2 FACTOR FILES (2.0 MB) OF AN EARLIER RUN THAT DID NOT END, "
                            "A KILLED ONE: " +
                            dead + "_*; THEY ARE LEFT AS THEY ARE\n"),
            std::string::npos)
      << out_.str();
  EXPECT_EQ(count(out_.str(), "OF AN EARLIER RUN"), 1u) << out_.str();
  EXPECT_EQ(files_in(factors_), before);
}

// The process removes its own factor files as it ends, and no other file.
TEST_F(OutOfCore, TheEndOfTheProcessRemovesItsOwnFilesOnly) {
  touch(factors_ / "zirf_elsewhere_7_mumps_0_XyZxYz", 10);
  put_factors_out_of_core();
  const pid_t child = fork();
  if (child == 0) {
    DMUMPS_STRUC_C inst{};
    apply_out_of_core(inst);
    const fs::path own = factors_ / (std::string(inst.ooc_prefix) + "_mumps_0_AbCdEf");
    touch(own, 10);
    end_process(inst.icntl[21] != 1 ? 3 : !fs::exists(own) ? 4 : 0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(files_in(factors_), std::set<std::string>{"zirf_elsewhere_7_mumps_0_XyZxYz"});
}

}  // namespace
}  // namespace zirf
