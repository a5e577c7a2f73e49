// What a run does to its folder and its files when things go wrong around it:
// a second run in the same folder, a rerun and its questions, names that would
// destroy a file, files that cannot be written whole (a full disk, a file-size
// limit), a mesh whose skyline no 32-bit address reaches.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "elements/hex_shape.h"
#include "fluid_planar/planar_deck.h"
#include "support/deck_3d.h"
#include "support/run_program.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

// Plane Couette flow on two 9-node elements, one step, a VTK file per step;
// the upper wall moves at SPEED.
std::string couette_deck(double speed = 1.0) {
  PlanarDeck d;
  d.N = 9, d.NX = 2, d.NY = 1, d.LX = 2.0, d.LY = 1.0, d.AMI = 0.5;
  d.build();
  auto walls = [](double, double y) { return on_line(y, 0) || on_line(y, 1); };
  d.fix(1, walls, [speed](double, double y) { return on_line(y, 1) ? speed : 0.0; });
  d.fix(2, walls);
  return d.text();
}

// Every file of a folder with its text, but the console the test writes.
std::map<std::string, std::string> folder_files(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != "console.txt") files[name] = read_file(e.path());
  }
  return files;
}

// The lock of a folder as another run holds it.
class HeldLock {
 public:
  explicit HeldLock(const std::filesystem::path& dir)
      : fd_(::open((dir / "zirf.lock").c_str(), O_RDWR | O_CREAT, 0644)) {
    locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~HeldLock() { release(); }
  bool locked() const { return locked_; }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  bool locked_ = false;
};

TEST(RunFolder, SecondRunInTheFolderIsRefusedBeforeItTouchesAFile) {
  const std::filesystem::path dir = run_folder("locked");
  ASSERT_FALSE(dir.empty());
  const std::string deck = couette_deck();
  std::ofstream(dir / "zirf.dat", std::ios::binary) << deck;
  std::ofstream(dir / "zirf.lst") << "the other run's listing";
  HeldLock other(dir);
  ASSERT_TRUE(other.locked());
  ProgramRun r = run_in_folder(dir, "\n\n\n");
  EXPECT_EQ(r.status, 2) << r.console();
  EXPECT_NE(r.console().find("ANOTHER RUN IS USING THIS FOLDER"), std::string::npos) << r.console();
  EXPECT_EQ(r.read("zirf.lst"), "the other run's listing");
  EXPECT_EQ(r.read("zirf.dat"), deck);
  EXPECT_FALSE(std::filesystem::exists(dir / "zirf.unv"));
  // Once the other run has ended the folder is free again.
  other.release();
  std::filesystem::remove(dir / "zirf.lst");
  r = run_in_folder(dir, "\n\n\n");
  EXPECT_EQ(r.status, 0) << r.console();
  EXPECT_NE(r.console().find("END OF CALCULATION"), std::string::npos);
}

// The answers of the README: three Enter lines take the defaults of a first
// run. A rerun in the same folder asks about the listing, the graphics file
// and the step files too: three lines then stop it at the graphics question
// with every file as it was, six take the defaults and replace them all.
TEST(RunFolder, RerunWithTheDefaultAnswersKeepsOrReplacesEveryFile) {
  const std::filesystem::path dir = run_folder("rerun");
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir / "zirf.dat", std::ios::binary) << couette_deck();
  ProgramRun r = run_in_folder(dir, "\n\n\n");
  ASSERT_EQ(r.status, 0) << r.console();
  const auto first = folder_files(dir);
  for (const char* f : {"zirf.lst", "zirf.unv", "ZIRF0001.vtk"}) ASSERT_EQ(first.count(f), 1u) << f;

  r = run_in_folder(dir, "\n\n\n");
  EXPECT_EQ(r.status, 2) << r.console();
  EXPECT_NE(r.console().find("NO ANSWER ON THE CONSOLE: THE GRAPHICS FILE \"zirf.unv\""),
            std::string::npos)
      << r.console();
  EXPECT_EQ(folder_files(dir), first);

  // Marks in the old files show which were replaced.
  for (const char* f : {"zirf.lst", "zirf.unv", "ZIRF0001.vtk"})
    std::ofstream(dir / f, std::ios::binary) << "earlier run";
  r = run_in_folder(dir, "\n\n\n\n\n\n");
  EXPECT_EQ(r.status, 0) << r.console();
  EXPECT_NE(r.console().find("END OF CALCULATION"), std::string::npos);
  for (const char* f : {"zirf.lst", "zirf.unv", "ZIRF0001.vtk"})
    EXPECT_EQ(r.read(f), first.at(f)) << f;

  // No answer at all: the input name is not taken by default.
  const std::filesystem::path empty = run_folder("no_answer");
  std::ofstream(empty / "zirf.dat", std::ios::binary) << couette_deck();
  r = run_in_folder(empty, "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.console().find("NO ANSWER ON THE CONSOLE: THE INPUT FILE"), std::string::npos);
  EXPECT_EQ(folder_files(empty).size(), 2u);  // the deck and the lock
}

// A second deck run in the folder of a first one writes step files and a
// monitor line of the same names: one question covers them, with the others,
// before a file is opened. No answer or "N" stops the run and keeps them, Enter replaces them.
TEST(RunFolder, SecondDeckAsksBeforeReplacingTheStepFiles) {
  const std::filesystem::path dir = run_folder("second_deck");
  std::ofstream(dir / "a.dat", std::ios::binary) << couette_deck(1.0);
  std::ofstream(dir / "b.dat", std::ios::binary) << couette_deck(2.0);
  ProgramRun r = run_in_folder(dir, "a.dat\n\n\n");
  ASSERT_EQ(r.status, 0) << r.console();
  const std::string a_steps = r.read("ZIRF0001.vtk");
  const auto after_a = folder_files(dir);
  for (const char* answers : {"b.dat\n\n\n", "b.dat\n\n\nN\n"}) {
    SCOPED_TRACE(answers);
    r = run_in_folder(dir, answers);
    EXPECT_EQ(r.status, 2) << r.console();
    EXPECT_NE(r.console().find("   THE FOLDER HOLDS 3 FILES OF AN EARLIER RUN: fort.98, "
                               "ZIRF.vtk.series, ZIRF0001.vtk\n"),
              std::string::npos)
        << r.console();
    EXPECT_EQ(folder_files(dir), after_a);
  }
  r = run_in_folder(dir, "b.dat\n\n\n\n");
  EXPECT_EQ(r.status, 0) << r.console();
  EXPECT_NE(r.read("ZIRF0001.vtk"), a_steps);
  EXPECT_EQ(r.read("a.lst"), after_a.at("a.lst"));
  EXPECT_TRUE(std::filesystem::exists(dir / "b.lst"));
}

// A first run in a folder that holds a file an earlier run wrote under one of
// the run's own names (no listing, graphics or step file): the question about
// an earlier run's files covers it. Three answers stop the run at it with the
// file as it was; Enter lets the run delete it before any file is opened, so
// that the folder holds only this run's files.
TEST(RunFolder, FirstRunAsksBeforeReplacingTheFixedNamesOfAnEarlierRun) {
  for (const char* name :
       {"fort.98", "fort.777", "vFAI.txt", "fort.99", "sparse.bin", "pvDiagram.csv"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path dir = run_folder("earlier_files");
    std::ofstream(dir / "zirf.dat", std::ios::binary) << couette_deck();
    std::ofstream(dir / name) << "earlier run";
    const std::string question =
        std::string("   THE FOLDER HOLDS 1 FILE OF AN EARLIER RUN: ") + name + "\n";
    ProgramRun r = run_in_folder(dir, "\n\n\n");
    EXPECT_EQ(r.status, 2) << r.console();
    EXPECT_NE(r.console().find(question), std::string::npos) << r.console();
    EXPECT_EQ(r.read(name), "earlier run");
    EXPECT_FALSE(std::filesystem::exists(dir / "zirf.lst"));
    EXPECT_FALSE(std::filesystem::exists(dir / "zirf.unv"));

    r = run_in_folder(dir, "\n\n\n\n");
    EXPECT_EQ(r.status, 0) << r.console();
    EXPECT_NE(r.console().find("END OF CALCULATION"), std::string::npos);
    // The Couette run writes its monitor line; the other files are gone.
    if (std::string(name) == "fort.98") EXPECT_NE(r.read(name), "earlier run");
    else EXPECT_FALSE(std::filesystem::exists(dir / name));
  }
}

// A deck named as a file the run writes under its own name would be replaced
// by that file: the name is refused and asked again. The names are those a
// model with every monitor, the sparse solver and step files leaves behind,
// and those of the convergence report and of universal step files.
TEST(RunFolder, DeckNamedAsAFileTheRunWritesIsRefused) {
  const std::filesystem::path dir = run_folder("run_files");
  const std::string deck =
      read_file(std::filesystem::path(ZIRF_SOURCE_DIR) / "examples" / "fsi_tube" / "zirf.dat");
  std::ofstream(dir / "zirf.dat", std::ios::binary) << deck;
  ProgramRun r = run_in_folder(dir, "\n\n\n");
  ASSERT_EQ(r.status, 0) << r.console();
  std::vector<std::string> names = {"fort.99", "ZIRF0001.UNV"};
  for (const auto& [name, text] : folder_files(dir))
    if (name != "zirf.dat" && name != "zirf.lst" && name != "zirf.unv") names.push_back(name);
  for (const char* f : {"fort.98", "fort.777", "vFAI.txt", "pvDiagram.csv", "sparse.bin",
                        "ZIRF0001.vtk", "zirf.lock"})
    EXPECT_NE(std::find(names.begin(), names.end(), f), names.end()) << f;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    if (!std::filesystem::exists(dir / name)) std::ofstream(dir / name) << deck;
    const auto before = folder_files(dir);
    r = run_in_folder(dir, name + "\n");
    EXPECT_EQ(r.status, 2) << r.console();
    EXPECT_NE(r.console().find("   \"" + name +
                               "\" IS A FILE THE RUN WRITES UNDER ITS OWN NAME: GIVE ANOTHER NAME"),
              std::string::npos)
        << r.console();
    EXPECT_EQ(folder_files(dir), before);
  }
}

// Under a file-size limit the write that passes it fails: the run names the
// file and fails, instead of being killed by the signal without a word.
TEST(RunFolder, FileSizeLimitFailsTheRunNamingTheFile) {
  const std::filesystem::path dir = run_folder("ulimit");
  std::ofstream(dir / "zirf.dat", std::ios::binary) << couette_deck();
  // 16 blocks (of 512 or 1024 bytes): less than the listing, more than the console.
  const ProgramRun r = run_binary_in_folder(
      dir, "/bin/sh", {"-c", std::string("ulimit -f 16 && exec ") + ZIRF_BINARY}, "\n\n\n");
  ASSERT_TRUE(r.exited) << "the program was ended by a signal";
  EXPECT_EQ(r.status, 1) << r.console();
  EXPECT_NE(r.console().find(" *** WRITE ERROR ON FILE \"zirf.lst\""), std::string::npos)
      << r.console();
  EXPECT_LE(std::filesystem::file_size(dir / "zirf.lst"), 16u * 1024u);
}

// A name longer than the 20 characters the run takes is refused, with the
// limit, and asked again; nothing is written under the cut name.
TEST(RunFolder, LongNameIsRefusedAndAskedAgain) {
  const std::filesystem::path dir = run_folder("long_name");
  std::ofstream(dir / "zirf.dat", std::ios::binary) << couette_deck();
  const ProgramRun r = run_in_folder(dir, "\nlisting-of-the-couette-run.lst\n\n\n");
  EXPECT_EQ(r.status, 0) << r.console();
  EXPECT_NE(r.console().find("   \"listing-of-the-couette-run.lst\" IS LONGER THAN 20 CHARACTERS, "
                             "THE LONGEST NAME TAKEN: GIVE ANOTHER NAME"),
            std::string::npos)
      << r.console();
  for (const auto& [name, text] : folder_files(dir))
    EXPECT_EQ(name.rfind("listing-of", 0), std::string::npos) << name;
  EXPECT_NE(r.console().find("END OF CALCULATION"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "zirf.lst"));
}

// A run that names an output in the folder of another run takes that
// folder's lock: while the other run holds it, the name is refused and asked
// again, and the other run's files stay as they are.
TEST(RunFolder, OutputInTheFolderOfAnotherRunIsRefused) {
  const std::filesystem::path dir = run_folder("two_folders");
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  std::ofstream(dir / "a" / "zirf.lst") << "the other run's listing";
  std::ofstream(dir / "b" / "zirf.dat", std::ios::binary) << couette_deck();
  HeldLock other(dir / "a");
  ASSERT_TRUE(other.locked());
  const ProgramRun r = run_in_folder(dir / "b", "\n../a/zirf.lst\n\n\n");
  EXPECT_EQ(r.status, 0) << r.console();
  EXPECT_NE(r.console().find("   \"../a/zirf.lst\" IS IN A FOLDER WHERE ANOTHER RUN IS WORKING"),
            std::string::npos)
      << r.console();
  EXPECT_EQ(read_file(dir / "a" / "zirf.lst"), "the other run's listing");
  EXPECT_NE(r.console().find("END OF CALCULATION"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "b" / "zirf.lst"));
}

// "/dev/full" takes the open and refuses every write, as a full disk does.
TEST(RunFolder, FileThatCannotBeWrittenWholeFailsTheRunNamingIt) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const struct Case {
    const char* name;
    const char* answers;
    const char* link;  // a file of the run that is made a link to /dev/full
    const char* file;  // the file the message names
  } cases[] = {
      {"listing", "\n/dev/full\n\n", nullptr, "/dev/full"},
      {"graphics", "\n\n/dev/full\n", nullptr, "/dev/full"},
      {"step file", "\n\n\n", "ZIRF0001.vtk", "ZIRF0001.vtk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun r;
    const std::filesystem::path dir = run_folder("full");
    std::ofstream(dir / "zirf.dat", std::ios::binary) << couette_deck();
    if (c.link) std::filesystem::create_symlink("/dev/full", dir / c.link);
    r = run_in_folder(dir, c.answers);
    EXPECT_EQ(r.status, 1) << r.console();
    EXPECT_NE(r.console().find(std::string(" *** WRITE ERROR ON FILE \"") + c.file + "\""),
              std::string::npos)
        << r.console();
    EXPECT_EQ(r.console().find("END OF CALCULATION"), std::string::npos) << r.console();
  }
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// 4,405 hexahedra around node 1, each with seven nodes of its own: 92,508
// velocity equations whose skyline columns all reach row 1, 4.28e9 terms. The
// run stops with the out-of-memory lines instead of wrapping the count. The
// hexahedra are thin parallelepipeds that meet only at node 1, their corner 1,
// each pointing its own way (directions spread evenly over the sphere, 0.05
// apart, each hexahedron within 0.01 of its direction), numbered as the
// element routines take a hexahedron (positive Jacobian): a sound mesh.
TEST(RunFolder, SkylinePastThirtyTwoBitsStopsWithTheOutOfMemoryLines) {
  struct Node {
    std::array<int, 5> codes{0, 0, 0, 1, 1};
    std::array<double, 3> x{0.0, 0.0, 0.0};
  };
  using Vec = std::array<double, 3>;
  auto cross = [](const Vec& a, const Vec& b) {
    return Vec{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  };
  auto unit = [](const Vec& a) {
    const double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return Vec{a[0] / l, a[1] / l, a[2] / l};
  };
  const int NET = 4405;
  std::vector<Node> nodes(1 + 7 * NET);
  std::vector<std::array<int, 8>> elements(NET);
  for (int e = 0; e < NET; ++e) {
    // A Fibonacci lattice on the sphere, and two directions across it.
    const double z = 1.0 - (2.0 * e + 1.0) / NET, phi = 2.399963229728653 * e;
    const Vec d{std::sqrt(1.0 - z * z) * std::cos(phi), std::sqrt(1.0 - z * z) * std::sin(phi), z};
    const Vec u = unit(cross(d, std::fabs(d[0]) < 0.9 ? Vec{1, 0, 0} : Vec{0, 1, 0}));
    const Vec v = cross(d, u);
    // Edges from corner 1 along r, s and t: d plus 0.01 across, turned so
    // that (r, s, t) = (-1, -1, -1) lies beyond corner 1 along all three.
    Vec edge[3];
    for (int i = 0; i < 3; ++i) {
      const double a = 2.0943951023931953 * i;
      for (int c = 0; c < 3; ++c)
        edge[i][c] = d[c] + 0.01 * (std::cos(a) * u[c] - std::sin(a) * v[c]);
    }
    elements[e][0] = 1;
    for (int k = 1; k < 8; ++k) {
      const int n = 2 + 7 * e + (k - 1);
      elements[e][k] = n;
      const int along[3] = {zirf::HEX_CORNER[0][k], zirf::HEX_CORNER[1][k], zirf::HEX_CORNER[2][k]};
      for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 3; ++i) nodes[n - 1].x[c] += (1 - along[i]) / 2.0 * edge[i][c];
    }
  }
  Deck3D d;
  d.IPENAL = 1, d.PENALT = 1.0E6, d.INDVTK = 1;
  ProgramRun r = run_program("wide_skyline", d.deck_text(nodes, 8, elements));
  EXPECT_EQ(r.status, 1) << r.console();
  EXPECT_NE(r.console().find("NO MEMORY FOR SOLVING THE PROBLEM!!!"), std::string::npos)
      << r.console();
  EXPECT_NE(r.read("zirf.lst").find("IT IS NEED MEMORY MORE THEN:"), std::string::npos);
  EXPECT_EQ(r.console().find("END OF CALCULATION"), std::string::npos);
}

}  // namespace
