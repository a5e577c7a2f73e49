// What a run does to its folder and its files when things go wrong around it:
// a second run in the same folder, files that cannot be written whole (a full
// disk), a mesh whose skyline no 32-bit address reaches.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "elements/hex_shape.h"
#include "fluid_planar/planar_deck.h"
#include "support/deck_3d.h"
#include "support/run_program.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

// Plane Couette flow on two 9-node elements, one step, a VTK file per step.
std::string couette_deck() {
  PlanarDeck d;
  d.N = 9, d.NX = 2, d.NY = 1, d.LX = 2.0, d.LY = 1.0, d.AMI = 0.5;
  d.build();
  auto walls = [](double, double y) { return on_line(y, 0) || on_line(y, 1); };
  d.fix(1, walls, [](double, double y) { return on_line(y, 1) ? 1.0 : 0.0; });
  d.fix(2, walls);
  return d.text();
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
  EXPECT_NE(r.console().find("ANOTHER RUN IS USING THIS FOLDER"), std::string::npos)
      << r.console();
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
// run stops with the out-of-memory lines instead of wrapping the count. Every
// hexahedron is the unit cube with node 1 at its corner (0, 0, 1), numbered
// as the element routines take a hexahedron (positive Jacobian).
TEST(RunFolder, SkylinePastThirtyTwoBitsStopsWithTheOutOfMemoryLines) {
  struct Node {
    std::array<int, 5> codes{0, 0, 0, 1, 1};
    std::array<double, 3> x{0.0, 0.0, 0.0};
  };
  const int NET = 4405;
  std::vector<Node> nodes(1 + 7 * NET);
  nodes[0].x = {0.0, 0.0, 1.0};
  std::vector<std::array<int, 8>> elements(NET);
  for (int e = 0; e < NET; ++e) {
    elements[e][0] = 1;
    for (int k = 1; k < 8; ++k) {
      const int n = 2 + 7 * e + (k - 1);
      elements[e][k] = n;
      const int r = zirf::HEX_CORNER[0][k], s = zirf::HEX_CORNER[1][k], t = zirf::HEX_CORNER[2][k];
      nodes[n - 1].x = {(1 - r) / 2.0, (1 - s) / 2.0, (1 + t) / 2.0};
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
