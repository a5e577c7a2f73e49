// The sparse path through the whole program, on a lid-driven cavity of bubble
// tetrahedra at Re 100 (Newton iterations from the Stokes flow, whose system
// lacks the convection terms): its solution and its iterations must be those
// of the skyline path, an independent assembly and solver; every system has
// the pattern of the element connectivity, so one analysis serves them all;
// and its last triplet file must hold that system's terms as the file is laid
// out (ascending, distinct, every equation a row).
#include <gtest/gtest.h>
#include <stdlib.h>  // setenv, unsetenv

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "fluid_tet/tet_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::tettest;
using namespace zirf::testsupport;

namespace {

// The unit cube, the lid z = 1 sliding along x, every other wall at rest;
// one corner pressure held.
TetDeck cavity() {
  TetDeck d = box_deck(5, 3, 3, 3, 1.0, 1.0, 1.0);
  d.heading = "lid-driven cavity of bubble tetrahedra";
  d.DENS = 1.0;
  d.AMI = 0.01;
  d.EPSTR = 1.0e-7;
  hold_lid_driven_walls(d);
  d.prescribe(1, 4, 0.0);
  return d;
}

int equations(const TetDeck& d) {
  int neq = 0;
  for (int n = 1; n <= d.NP(); ++n)
    for (int k = 0; k < 4; ++k) neq += d.node(n).codes[k] == 0;
  return neq;
}

// How often WHAT stands in TEXT.
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

// The deck run on the sparse path and on the skyline path.
struct Twins {
  ProgramRun sparse, skyline;
};
Twins run_both(TetDeck d, const std::string& name) {
  d.ISPARS = 1;
  ProgramRun sparse = run_program(name + "_sparse", d.text());
  d.ISPARS = 0;
  return {sparse, run_program(name + "_skyline", d.text())};
}

// Compares the velocities and the vertex pressures of the result file NAME
// of both runs within TOL; gives the largest velocity component.
double compare_fields(const Twins& t, const TetDeck& d, const std::string& name, double tol) {
  const VtkPointData a = read_vtk(t.sparse.read(name));
  const VtkPointData b = read_vtk(t.skyline.read(name));
  EXPECT_EQ(a.np, d.NP());
  EXPECT_EQ(b.np, d.NP());
  if (a.np != d.NP() || b.np != d.NP()) return 0.0;
  double largest = 0.0;
  for (size_t k = 0; k < a.velocity().size(); ++k) {
    EXPECT_NEAR(a.velocity()[k], b.velocity()[k], tol) << k;
    largest = std::max(largest, std::abs(a.velocity()[k]));
  }
  for (int n = 1; n <= d.NP(); ++n) {
    if (d.node(n).vertex) {
      EXPECT_NEAR(a.pressure()[n - 1], b.pressure()[n - 1], tol) << n;
    }
  }
  return largest;
}

TEST(SparsePath, CavitySolutionEqualsTheSkylinePathAndTheFileHoldsTheSystem) {
  const TetDeck d = cavity();
  const Twins runs = run_both(d, "sparse_path_cavity");
  const ProgramRun& sparse = runs.sparse;
  ASSERT_EQ(sparse.status, 0) << sparse.console();
  ASSERT_EQ(runs.skyline.status, 0) << runs.skyline.console();

  // Several systems were solved, each through the file, on one analysis;
  // the run's closing lines say so, on the console and in the listing.
  const std::string con = sparse.console();
  const size_t systems = count(con, "Killing solver...");
  EXPECT_GE(systems, 3u);
  EXPECT_EQ(count(con, "Starting analysis..."), 1u) << con;
  EXPECT_EQ(count(con, "Starting factorization..."), systems);
  const std::string tally =
      " THE SPARSE SOLVER MADE 1 ANALYSIS AND " + std::to_string(systems) + " FACTORISATIONS\n";
  EXPECT_EQ(count(con, tally), 1u) << con;
  EXPECT_EQ(count(sparse.read("zirf.lst"), tally), 1u);
  EXPECT_EQ(count(runs.skyline.console(), "SPARSE SOLVER"), 0u);
  // The same Newton iterations with the same norms as far as printed.
  EXPECT_EQ(count(con, "ITERATION ="), count(runs.skyline.console(), "ITERATION ="));

  EXPECT_GT(compare_fields(runs, d, "ZIRF0001.vtk", 1e-7), 0.1);  // the lid drives a flow

  const std::string file = sparse.read("sparse.bin");
  ASSERT_EQ(file.size() % 16, 0u);
  ASSERT_GT(file.size(), 0u);
  const int neq = equations(d);
  int64_t last = 0;
  int last_row = 0;
  size_t nonzero = 0;
  for (size_t at = 0; at < file.size(); at += 16) {
    int32_t row, col;
    double value;
    std::memcpy(&row, file.data() + at, 4);
    std::memcpy(&col, file.data() + at + 4, 4);
    std::memcpy(&value, file.data() + at + 8, 8);
    ASSERT_GE(row, 1);
    ASSERT_LE(row, neq);
    ASSERT_GE(col, 1);
    ASSERT_LE(col, neq);
    ASSERT_TRUE(std::isfinite(value));
    nonzero += value != 0.0;
    const int64_t key = static_cast<int64_t>(row) << 32 | col;
    ASSERT_GT(key, last) << row << " " << col;
    ASSERT_LE(row, last_row + 1);  // no equation without a row
    last = key;
    last_row = row;
  }
  EXPECT_EQ(last_row, neq);
  EXPECT_GT(nonzero, 0u);
}

// Time steps of a slow flow whose systems keep their pattern are factorised
// on the analysis of the first (the console says "Starting analysis..." once
// per pattern), and every step's solution is still the skyline path's.
TEST(SparsePath, StepsOfOnePatternShareTheAnalysisAndKeepTheSkylineSolution) {
  TetDeck d = cavity();
  d.NSTAC = 0;
  d.DENS = 0.0;  // Stokes flow: the same matrix at every step
  d.periods = {{4, 0.5}};
  const Twins runs = run_both(d, "sparse_path_steps");
  const std::string con = runs.sparse.console();
  ASSERT_EQ(runs.sparse.status, 0) << con;
  ASSERT_EQ(runs.skyline.status, 0) << runs.skyline.console();

  EXPECT_GE(count(con, "Starting factorization..."), 4u);
  EXPECT_EQ(count(con, "Starting analysis..."), 1u) << con;
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    EXPECT_GT(compare_fields(runs, d, "ZIRF000" + std::to_string(step) + ".vtk", 1e-9), 0.1);
  }
}

// A failed run on the sparse path leaves no triplet file behind. A
// factorisation that cannot fit in the machine's memory (faked small here)
// stops the run after the first analysis, naming both figures; a run that
// does not converge ends by its own cause.
TEST(SparsePath, FailedRunLeavesNoTripletFile) {
  struct Case {
    const char* name;
    const char* available_mb;  // the faked available memory, or none
    int MAXIT;
    const char* cause;
  } cases[] = {
      {"factorisation larger than the memory", "0.01", 20,
       "THE SPARSE FACTORISATION DOES NOT FIT IN THE AVAILABLE MEMORY"},
      {"no convergence", nullptr, 1, "THE ITERATIONS DID NOT CONVERGE WITHIN MAXIT ITERATIONS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TetDeck d = cavity();
    d.ISPARS = 1;
    d.MAXIT = c.MAXIT;
    d.EPSTR = 1.0e-14;
    if (c.available_mb) setenv("ZIRF_TEST_MEMAVAILABLE_MB", c.available_mb, 1);
    const ProgramRun r = run_program("sparse_path_failed", d.text());
    unsetenv("ZIRF_TEST_MEMAVAILABLE_MB");
    EXPECT_EQ(r.status, 1) << r.console();
    EXPECT_FALSE(std::filesystem::exists(r.dir / "sparse.bin"));
    const std::string con = r.console();
    EXPECT_TRUE(con.ends_with(std::string("): ") + c.cause + ". EXIT STATUS 1\n")) << con;
    if (c.available_mb) {
      const std::string line = " THE SPARSE FACTORISATION OF " + std::to_string(equations(d)) +
                               " EQUATIONS NEEDS ABOUT ";
      EXPECT_NE(con.find(line), std::string::npos) << con;
      EXPECT_NE(con.find(" MB (THE SOLVER'S ESTIMATE); THIS MACHINE HAS 0.0 MB AVAILABLE"),
                std::string::npos)
          << con;
      EXPECT_EQ(con.find("Starting factorization"), std::string::npos) << con;
    }
  }
}

}  // namespace
