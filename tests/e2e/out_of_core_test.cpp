// The sparse solver's factors out of core (ZIRF_OUT_OF_CORE) through the
// whole program, on a lid-driven cavity of bubble tetrahedra: the run gives
// the in-core run's solution and iterations and says where its factors went;
// no run, whether it ends or stops, leaves a factor file; a folder that
// cannot serve is refused before anything runs; and the files a killed run
// leaves are named by the next run that uses the folder, and left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>  // setenv, unsetenv
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::tettest;
using namespace zirf::testsupport;

namespace {

namespace fs = std::filesystem;

constexpr const char* kVariable = "ZIRF_OUT_OF_CORE";

// The unit cube, the lid z = 1 sliding along x, every other wall at rest;
// one corner pressure held; on the sparse path.
TetDeck cavity() {
  TetDeck d = box_deck(5, 3, 3, 3, 1.0, 1.0, 1.0);
  d.heading = "lid-driven cavity of bubble tetrahedra, factors out of core";
  d.DENS = 1.0;
  d.AMI = 0.01;
  d.EPSTR = 1.0e-7;
  d.ISPARS = 1;
  hold_lid_driven_walls(d);
  d.prescribe(1, 4, 0.0);
  return d;
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Runs DECK with the factors in FOLDER (or in memory when FOLDER is null).
ProgramRun run_with_factors_in(const char* folder, const std::string& label,
                               const std::string& deck) {
  if (folder != nullptr) setenv(kVariable, folder, 1);
  ProgramRun r = run_program(label, deck);
  unsetenv(kVariable);
  return r;
}

// The line that says where the factors of the run went.
const std::string kFactorsGo = " THE SPARSE SOLVER'S FACTORS GO OUT OF CORE, TO THE FILES zirf_";

TEST(OutOfCore, RunEqualsTheInCoreRunAndLeavesNoFactorFile) {
  const TetDeck d = cavity();
  const fs::path factors = run_folder("ooc_factors");
  const ProgramRun in_core = run_with_factors_in(nullptr, "ooc_in_core", d.text());
  const ProgramRun out_of_core = run_with_factors_in(factors.c_str(), "ooc_out", d.text());
  ASSERT_EQ(in_core.status, 0) << in_core.console();
  ASSERT_EQ(out_of_core.status, 0) << out_of_core.console();

  const std::string con = out_of_core.console(), listing = out_of_core.read("zirf.lst");
  EXPECT_EQ(count(in_core.console(), "OUT OF CORE"), 0u);
  for (const std::string* text : {&con, &listing}) {
    const size_t at = text->find(kFactorsGo);
    ASSERT_NE(at, std::string::npos) << *text;
    const std::string line = text->substr(at, text->find('\n', at) - at);
    EXPECT_TRUE(line.ends_with("_* IN THE FOLDER " + factors.string() +
                               " (ZIRF_OUT_OF_CORE), REMOVED AT THE END OF THE RUN"))
        << line;
    EXPECT_EQ(count(*text, kFactorsGo), 1u);
  }
  EXPECT_TRUE(files_in(factors).empty());

  // The same Newton iterations, and the solution within 1e-10 of its largest value.
  EXPECT_GE(count(con, "ITERATION ="), 3u);
  EXPECT_EQ(count(con, "ITERATION ="), count(in_core.console(), "ITERATION ="));
  const VtkPointData a = read_vtk(out_of_core.read("ZIRF0001.vtk"));
  const VtkPointData b = read_vtk(in_core.read("ZIRF0001.vtk"));
  ASSERT_EQ(a.np, d.NP());
  ASSERT_EQ(b.np, d.NP());
  double largest = 0.0;
  for (double v : b.velocity()) largest = std::max(largest, std::abs(v));
  ASSERT_GT(largest, 0.1);  // the lid drives a flow
  for (size_t k = 0; k < b.velocity().size(); ++k)
    EXPECT_NEAR(a.velocity()[k], b.velocity()[k], 1e-10 * largest) << k;
  for (int n = 1; n <= d.NP(); ++n) {
    if (d.node(n).vertex) {
      EXPECT_NEAR(a.pressure()[n - 1], b.pressure()[n - 1], 1e-10 * largest);
    }
  }
}

// A run that stops (here at MAXIT, its instance still holding factors)
// leaves no factor file either.
TEST(OutOfCore, StoppedRunLeavesNoFactorFile) {
  TetDeck d = cavity();
  d.MAXIT = 1;
  d.EPSTR = 1.0e-14;
  const fs::path factors = run_folder("ooc_factors_stop");
  const ProgramRun r = run_with_factors_in(factors.c_str(), "ooc_stop", d.text());
  EXPECT_EQ(r.status, 1) << r.console();
  EXPECT_TRUE(r.console().ends_with(
      "): THE ITERATIONS DID NOT CONVERGE WITHIN MAXIT ITERATIONS. EXIT STATUS 1\n"))
      << r.console();
  EXPECT_NE(r.console().find(kFactorsGo), std::string::npos) << r.console();
  EXPECT_TRUE(files_in(factors).empty());
}

// A folder that cannot take the factors is refused before the input is read.
TEST(OutOfCore, FolderThatCannotServeIsRefusedAtTheStart) {
  const fs::path file = run_folder("ooc_not_a_folder") / "plain";
  std::ofstream(file) << "x";
  struct Case {
    std::string value, said;
  } cases[] = {
      {"", " ZIRF_OUT_OF_CORE IS SET BUT EMPTY: "},
      {"/no/such/folder",
       " ZIRF_OUT_OF_CORE NAMES THE FOLDER \"/no/such/folder\" THAT DOES NOT "
       "EXIST: THE SPARSE SOLVER'S FACTORS NEED A FOLDER IT CAN WRITE FILES IN"},
      {file.string(),
       " ZIRF_OUT_OF_CORE NAMES THE FOLDER \"" + file.string() + "\" THAT IS NOT A FOLDER: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const ProgramRun r = run_with_factors_in(c.value.c_str(), "ooc_refused", cavity().text());
    EXPECT_EQ(r.status, 2);
    const std::string con = r.console();
    EXPECT_NE(con.find(c.said), std::string::npos) << con;
    EXPECT_TRUE(
        con.ends_with(" THE RUN STOPPED IN THE INPUT PHASE: THE FOLDER FOR THE SPARSE "
                      "SOLVER'S FACTORS CANNOT BE USED. EXIT STATUS 2\n"))
        << con;
    EXPECT_EQ(files_in(r.dir).count("zirf.lst"), 0u);
  }
}

// A run killed while its factors are on disk leaves them; the next run that
// puts its factors in the folder names them, on the console and in the
// listing, and leaves them and every other file there.
TEST(OutOfCore, FilesOfAKilledRunAreNamedByTheNextRun) {
  TetDeck slow = cavity();
  slow.NSTAC = 0;
  slow.DENS = 0.0;
  slow.periods = {{400, 0.1}};
  const fs::path factors = run_folder("ooc_factors_killed");
  std::ofstream(factors / "notes.txt") << "a user's file";
  const fs::path dir = run_folder("ooc_killed");
  std::ofstream(dir / "zirf.dat") << slow.text();
  std::ofstream(dir / "answers") << kDefaultAnswers;

  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    const int in = open("answers", O_RDONLY);
    const int out = open("console.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) _exit(121);
    dup2(in, 0), dup2(out, 1), dup2(out, 2);
    setenv(kVariable, factors.c_str(), 1);
    execl(ZIRF_BINARY, ZIRF_BINARY, static_cast<char*>(nullptr));
    _exit(122);
  }
  ASSERT_GT(child, 0);
  // The factor files of the run, once it has written them.
  const std::string prefix = "zirf_";
  const auto theirs = [&] {
    std::set<std::string> names = files_in(factors);
    names.erase("notes.txt");
    return names;
  };
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(kHangGuardSeconds);
  int status = 0;
  bool ended = false;
  while (theirs().empty() && std::chrono::steady_clock::now() < give_up)
    if (waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  ASSERT_FALSE(ended) << "the run ended before it was killed: " << read_file(dir / "console.txt");
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::set<std::string> left = theirs();
  ASSERT_FALSE(left.empty()) << read_file(dir / "console.txt");
  const std::string killed_prefix = left.begin()->substr(0, left.begin()->find("_mumps_"));
  EXPECT_TRUE(killed_prefix.starts_with(prefix) &&
              killed_prefix.ends_with("_" + std::to_string(child)))
      << killed_prefix;

  const std::set<std::string> before = files_in(factors);
  const ProgramRun next = run_with_factors_in(factors.c_str(), "ooc_next", cavity().text());
  ASSERT_EQ(next.status, 0) << next.console();
  const std::string named =
      " THE FOLDER " + factors.string() + " HOLDS " + std::to_string(left.size()) + " FACTOR FILE";
  const std::string whose = " OF AN EARLIER RUN THAT DID NOT END, A KILLED ONE: " + killed_prefix +
                            "_*; THEY ARE LEFT AS THEY ARE\n";
  for (const std::string& text : {next.console(), next.read("zirf.lst")}) {
    const size_t at = text.find(named);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find(whose, at), std::string::npos) << text;
    EXPECT_EQ(count(text, "OF AN EARLIER RUN"), 1u) << text;
  }
  EXPECT_EQ(files_in(factors), before);
}

}  // namespace
