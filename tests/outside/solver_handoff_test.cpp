/*
 * Checks the routines that hand a linear system to a solver outside the program and take the
 * answer back: framed element files, a binary triplet file, a residual computed from such a file,
 * and the launch of an external program. Each test works in its own scratch directory and compares
 * what lands on disk with values worked out by hand from a tiny system. Element files are read
 * back only after close_all_channels(). Several refusal cases also check that the caller's vector
 * is unchanged after the stop.
 */
#include "outside/solvers/solver_handoff.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "solvers/scratch_dir.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

std::vector<unsigned char> bytes_of(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The payloads of the framed records of a file (the frames checked on the way).
std::vector<std::vector<unsigned char>> records_of(const std::string& file) {
  const std::vector<unsigned char> b = bytes_of(file);
  std::vector<std::vector<unsigned char>> out;
  size_t at = 0;
  while (at < b.size()) {
    uint32_t head, tail;
    std::memcpy(&head, &b[at], 4);
    std::memcpy(&tail, &b[at + 4 + head], 4);
    EXPECT_EQ(head, tail);
    out.emplace_back(b.begin() + at + 4, b.begin() + at + 4 + head);
    // The two 4-byte length words surround the payload, so a record of one integer takes 12 bytes
    // and an empty record 8.
    at += 8 + head;
  }
  return out;
}

// Copies the bytes rather than casting the pointer, so the payload needs no alignment for T. The
// whole payload is copied, so its size must be a multiple of sizeof(T).
template <typename T>
std::vector<T> items(const std::vector<unsigned char>& payload) {
  std::vector<T> v(payload.size() / sizeof(T));
  std::memcpy(v.data(), payload.data(), payload.size());
  return v;
}

// Four nodes; two elements of two nodes and one whose node has no equation.
struct Elements {
  // Each node owns 11 slots, so kind k of node n sits at 11 (n - 1) + k - 1: node 2, kind 2 is
  // index 12. A zero means no equation.
  std::vector<int32_t> id = std::vector<int32_t>(44, 0);
  // Three words per element, the first two being its nodes. Element 3 names node 4 twice, whose
  // slots all stay zero.
  std::vector<int32_t> nel = {1, 2, 1, 2, 3, 1, 4, 4, 1};
  Elements() {
    id[0] = 1;               // node 1: kind 1
    id[11] = 2, id[12] = 3;  // node 2: kinds 1 and 2
    id[23] = 4;              // node 3: kind 2
  }
};

}  // namespace

TEST(SolverHandoff, ElementalFilesOnlyOnTheSparsePath) {
  zirf::testing::ScratchDir dir;
  reset_records();
  const Elements m;
  const std::vector<double> ske(16, 1.0), v(4, 2.0);
  ELTWRSTR(m.nel.data(), m.id.data(), 4, 3, 2, 2);
  ELTWRVAL(ske.data(), m.nel.data(), m.id.data(), 4, 1, 2, 2);
  ELTWRRHS(v.data(), 4);
  close_all_channels();
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST(SolverHandoff, ElementStructureValuesAndRightHandSide) {
  zirf::testing::ScratchDir dir;
  reset_records();
  SOLPTR.ISPARS = 1;
  SOLPTR.ISPUN1 = 987;
  SOLPTR.ISPUN2 = 988;
  const Elements m;
  // Lists kind by kind: element 1 (1, 2, 0, 3), element 2 (2, 0, 3, 4), element 3 all 0.
  ELTWRSTR(m.nel.data(), m.id.data(), 4, 3, 2, 2);
  // Each value spells its own place, 10 r + l with r running fastest, so 42 belongs to r = 4, l =
  // 2 and a swapped or shifted entry shows up at once.
  std::vector<double> ske(16);
  for (int l = 1; l <= 4; ++l)
    for (int r = 1; r <= 4; ++r) ske[4 * (l - 1) + r - 1] = 10 * r + l;
  ELTWRVAL(ske.data(), m.nel.data(), m.id.data(), 4, 1, 2, 2);
  ELTWRVAL(ske.data(), m.nel.data(), m.id.data(), 4, 3, 2, 2);
  const std::vector<double> v = {1.5, -2, 0, 4};
  ELTWRRHS(v.data(), 4);
  close_all_channels();

  // Every integer is a record of its own. Elements 1 and 2 keep three equations each and element 3
  // none, so NVAR = 3 + 3 + 0 = 6 and NVAL = 9 + 9 + 0 = 18.
  const auto s = records_of("fort.987");
  std::vector<int32_t> got;
  for (const auto& r : s) {
    ASSERT_EQ(r.size(), 4u);
    got.push_back(items<int32_t>(r)[0]);
  }
  // N, NELT, NVAR, NVAL; first positions; NVAR + 1; the equation numbers.
  EXPECT_EQ(got, (std::vector<int32_t>{4, 3, 6, 18, 1, 4, 7, 7, 1, 2, 3, 2, 3, 4}));

  const auto vals = records_of("fort.988");
  ASSERT_EQ(vals.size(), 3u);
  // The third entry of element 1's list is 0, so row 3 and column 3 are left out and 9 of the 16
  // values remain.
  EXPECT_EQ(items<double>(vals[0]), (std::vector<double>{11, 21, 41, 12, 22, 42, 14, 24, 44}));
  EXPECT_TRUE(vals[1].empty());
  EXPECT_EQ(items<double>(vals[2]), v);

  // A second structure replaces the first.
  ELTWRSTR(m.nel.data(), m.id.data(), 4, 1, 2, 2);
  close_all_channels();
  // Four counts, one first position, the closing NVAR + 1 and three equation numbers; appending
  // would have left the earlier 14 records in front.
  EXPECT_EQ(records_of("fort.987").size(), 4u + 1 + 1 + 3);
  reset_records();
}

namespace {

// A 4 x 4 skyline (diagonal-last) with a dropped zero, a dropped 1e-21 and a
// lower vector whose diagonal slots hold 99 (never read).
struct Skyline4 {
  // maxa gives the 1-based address of each diagonal, and a column's entries lead down to it.
  // Column 3 takes addresses 4 to 6, rows 1 to 3; column 4 starts at row 3 with address 7.
  std::vector<int32_t> maxa = {1, 3, 6, 8};
  std::vector<double> aupp = {2, 0, 3, 1e-21, -1, 4, 0.5, 5};
  std::vector<double> alow = {99, 1.5, 99, 0, 2.5, 99, -0.25, 99};
  std::vector<double> rhs = {7, 8, 9, 10};
};

// Two 4-byte integers and a double fill 16 bytes without padding, which matches a term in the file
// and lets the tests copy one straight in.
struct Term {
  int32_t i, j;
  double v;
  bool operator==(const Term&) const = default;
};

}  // namespace

TEST(SolverHandoff, TripletFileRowByRow) {
  zirf::testing::ScratchDir dir;
  const double one = 0.0, rhs1 = 3.25;
  const int32_t maxa1 = 1;
  SKY2TRIP(&one, &one, &maxa1, 1, &rhs1);
  std::vector<unsigned char> b = bytes_of("ZIRF_MUMPS.OUT");
  ASSERT_EQ(b.size(), 8u + 16 + 8);
  int32_t head[2];
  Term t;
  double r;
  std::memcpy(head, b.data(), 8);
  std::memcpy(&t, b.data() + 8, 16);
  std::memcpy(&r, b.data() + 24, 8);
  EXPECT_EQ(head[0], 1);
  EXPECT_EQ(head[1], 1);
  EXPECT_EQ(t, (Term{1, 1, 0.0}));  // (1, 1) is written whatever its value
  EXPECT_EQ(r, 3.25);

  const Skyline4 s;
  SKY2TRIP(s.aupp.data(), s.alow.data(), s.maxa.data(), 4, s.rhs.data());
  b = bytes_of("ZIRF_MUMPS.OUT");
  // Two counts, nine terms and four right-hand-side values: 8 + 144 + 32 = 184 bytes.
  ASSERT_EQ(b.size(), 8u + 9 * 16 + 4 * 8);
  std::memcpy(head, b.data(), 8);
  EXPECT_EQ(head[0], 4);
  EXPECT_EQ(head[1], 9);
  const Term expect[] = {{1, 1, 2}, {2, 1, 1.5}, {2, 2, 3},     {2, 3, -1}, {3, 2, 2.5},
                         {3, 3, 4}, {3, 4, 0.5}, {4, 3, -0.25}, {4, 4, 5}};
  for (int k = 0; k < 9; ++k) {
    std::memcpy(&t, b.data() + 8 + 16 * k, 16);
    EXPECT_EQ(t, expect[k]) << "term " << k + 1;
  }
  std::vector<double> rhs(4);
  std::memcpy(rhs.data(), b.data() + 8 + 9 * 16, 32);
  EXPECT_EQ(rhs, s.rhs);
}

TEST(SolverHandoff, ResidualOfAnExactSolutionAndFilesBeyondTheArrays) {
  zirf::testing::ScratchDir dir;
  const Skyline4 s;
  // b = A x for x = (1, -2, 0.5, 4), exactly representable.
  const std::vector<double> x = {1, -2, 0.5, 4};
  std::vector<double> b = {2 * 1, 1.5 * 1 + 3 * -2 + -1 * 0.5, 2.5 * -2 + 4 * 0.5 + 0.5 * 4,
                           -0.25 * 0.5 + 5 * 4};
  SKY2TRIP(s.aupp.data(), s.alow.data(), s.maxa.data(), 4, s.rhs.data());
  // RESIDCHK reads its matrix under this other name.
  std::filesystem::rename("ZIRF_MUMPS.OUT", "FULLMATR.BIN");
  int n = 0;
  // The vector goes in as b and comes back as the residual, so a copy is passed and b stays
  // available for the refusals below.
  std::vector<double> res = b;
  RESIDCHK(x.data(), n, res.data(), 4);
  EXPECT_EQ(n, 4);
  for (double v : res) EXPECT_LT(std::abs(v), 1e-12);
  std::ifstream in("comparison.txt");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line.substr(0, 5), "    1");
  EXPECT_EQ(line.size(), 25u);

  // Arrays of three: the file's four equations do not fit; B stays.
  res = b;
  n = 0;
  expect_stop([&] { RESIDCHK(x.data(), n, res.data(), 3); }, kStopFailure);
  EXPECT_EQ(res, b);
  EXPECT_EQ(n, 0);
  // A term outside the file's equations.
  std::vector<unsigned char> bytes = bytes_of("FULLMATR.BIN");
  const int32_t bad = 5;
  // Skips the 8-byte head, three terms and the row number of the fourth, so term (2, 3) becomes
  // (2, 5) in a system of four equations.
  std::memcpy(bytes.data() + 8 + 16 * 3 + 4, &bad, 4);
  std::ofstream("FULLMATR.BIN", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), 8 + 16 * 9);
  expect_stop([&] { RESIDCHK(x.data(), n, res.data(), 4); }, kStopFailure);
  EXPECT_EQ(res, b);
  // Shorter than its count.
  std::ofstream("FULLMATR.BIN", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), 8 + 16 * 2);
  expect_stop([&] { RESIDCHK(x.data(), n, res.data(), 4); }, kStopFailure);
  EXPECT_EQ(res, b);
}

namespace {

// Puts a program "ZirF_Elemental" running BODY (Python) in a folder of its
// own at the head of PATH for the life of the object.
class ExternalSolver {
 public:
  explicit ExternalSolver(const std::string& body) : old_path_(std::getenv("PATH")) {
    std::filesystem::create_directory("bin");
    {
      // The inner block closes the stream, so the script is complete on disk before it is made
      // executable and run.
      std::ofstream p("bin/ZirF_Elemental");
      p << "#!/usr/bin/python3\nimport struct, sys\n" << body << "\n";
    }
    ::chmod("bin/ZirF_Elemental", 0755);
    const std::string bin = std::filesystem::absolute("bin").string();
    ::setenv("PATH", (bin + ":" + old_path_).c_str(), 1);
  }
  // Restores PATH but leaves the bin folder, which is why the case loop below removes it.
  ~ExternalSolver() { ::setenv("PATH", old_path_.c_str(), 1); }

 private:
  std::string old_path_;
};

}  // namespace

TEST(SolverHandoff, ExternalSolverRunsWithoutAShell) {
  zirf::testing::ScratchDir dir;
  // A shell given these lines would create x or y, so their absence shows that the text was never
  // interpreted.
  std::ofstream("params.txt") << "; touch x\n$(touch y)\n3\n";
  std::vector<double> x = {9, 9, 9};
  {
    const ExternalSolver solver(
        "open('RESENJE.OUT', 'wb').write(struct.pack('<3d', 1.5, -2.0, 1e-300))");
    EXTSOLVE(x.data(), 3);
  }
  EXPECT_EQ(x, (std::vector<double>{1.5, -2.0, 1e-300}));
  EXPECT_FALSE(std::filesystem::exists("x"));
  EXPECT_FALSE(std::filesystem::exists("y"));

  const std::vector<double> kept = {9, 9, 9};
  struct Case {
    const char* name;
    const char* body;  // nullptr: no program on PATH
  };
  // The second program writes a complete answer, so only its exit status can cause the stop. The
  // third leaves 16 of the 24 bytes needed, and even the first two values must not reach x.
  const Case cases[] = {
      {"missing program", nullptr},
      {"exit status 3",
       "open('RESENJE.OUT', 'wb').write(struct.pack('<3d', 1, 2, 3)); sys.exit(3)"},
      {"short file", "open('RESENJE.OUT', 'wb').write(struct.pack('<2d', 1, 2))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("bin");
    // An answer left by an earlier run would otherwise still be there to be read.
    std::filesystem::remove("RESENJE.OUT");
    x = kept;
    if (c.body) {
      const ExternalSolver solver(c.body);
      expect_stop([&] { EXTSOLVE(x.data(), 3); }, kStopFailure);
    } else {
      expect_stop([&] { EXTSOLVE(x.data(), 3); }, kStopFailure);
    }
    EXPECT_EQ(x, kept);
  }
  std::filesystem::remove("params.txt");
  expect_stop([&] { EXTSOLVE(x.data(), 3); }, kStopFailure);
}
