#pragma once
// A 2x2x2 block of 8-node hexahedra (27 nodes, unit spacing 0.5) with
// distinguishable nodal results, and helpers for golden-file comparisons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"

namespace zirf::testing {

struct HexModel {
  static constexpr int NP = 27;
  static constexpr int NET = 8;
  static constexpr int NDIM = 8;
  std::vector<double> CORD, CCORD, GNODE, WSHEAR, NDVEC, PRESEL;
  std::vector<int32_t> ID, NEL;

  static int node(int i, int j, int k) { return 1 + i + 3 * j + 9 * k; }

  HexModel()
      : CORD(3 * NP),
        CCORD(3 * NP),
        GNODE(22 * NP),
        WSHEAR(3 * NP),
        NDVEC(3 * NP),
        PRESEL(NET),
        ID(11 * NP),
        NEL(9 * NET) {
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          const int n = node(i, j, k) - 1;
          const double x = 0.5 * i, y = 0.5 * j, z = 0.5 * k;
          CORD[3 * n] = x, CORD[3 * n + 1] = y, CORD[3 * n + 2] = z;
          // The mesh has moved a little in z; the translations are CCORD - CORD.
          CCORD[3 * n] = x, CCORD[3 * n + 1] = y, CCORD[3 * n + 2] = z + 0.01 * (n + 1);
          const bool wall = j == 0 || j == 2;
          // Equations: velocities free inside, pressure free everywhere, temperature fixed.
          for (int a = 0; a < 3; ++a) ID[11 * n + a] = wall ? 0 : 5 * n + a + 1;
          ID[11 * n + 3] = 5 * n + 4;
          double* g = &GNODE[22 * n];
          for (int kind = 1; kind <= 11; ++kind) g[2 * (kind - 1)] = -99.0;  // previous level
          g[1] = wall ? 0.0 : y * (1.0 - y) * 4.0;  // u: a parabola across the channel
          g[3] = 0.001 * (n + 1);                   // v
          g[5] = -0.25 * z;                         // w
          g[7] = 1234.5 - 100.0 * x;                // p
          g[9] = 20.0 + n;                          // T
          g[11] = -0.0123456 * (n + 1);             // electric potential
          WSHEAR[3 * n] = wall ? 0.004 * (n + 1) : 0.0;
          NDVEC[3 * n + 1] = wall ? -1.5e-3 * (n + 1) : 0.0;
        }
    // Element corners: 1 (+,+,+), 2 (-,+,+), 3 (-,-,+), 4 (+,-,+), 5-8 the same at the lower z.
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          const int e = i + 2 * j + 4 * k;
          for (int level = 0; level < 2; ++level) {  // corners 1-4 on top, 5-8 below
            const int kk = k + 1 - level;
            int32_t* corners = &NEL[9 * e + 4 * level];
            corners[0] = node(i + 1, j + 1, kk);
            corners[1] = node(i, j + 1, kk);
            corners[2] = node(i, j, kk);
            corners[3] = node(i + 1, j, kk);
          }
          NEL[9 * e + 8] = 1;  // fluid material 1
          PRESEL[e] = 10.5 * (e + 1);
        }
  }
};

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs SCRIPT with the system's Python in the current folder (the tests read
// files back through its meshio). True when it ended with status 0; OUT gets
// its standard output, ERR its error output.
inline bool run_python(const std::string& script, std::string& out, std::string& err) {
  { std::ofstream("read.py") << script; }
  const bool ok = std::system("/usr/bin/python3 read.py > read.out 2> read.err") == 0;
  out = read_file("read.out");
  err = read_file("read.err");
  return ok;
}

// Compares text with tests/output/golden/<name>; ZIRF_UPDATE_GOLDEN=1 rewrites it.
inline void expect_golden(const std::string& name, const std::string& text) {
  const std::filesystem::path path =
      std::filesystem::path(ZIRF_SOURCE_DIR) / "tests/output/golden" / name;
  if (std::getenv("ZIRF_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << text;
    GTEST_SKIP() << "rewrote " << path;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(text, read_file(path)) << "golden file " << name;
}

// What `write` puts on `channel`, through a stream that is detached again
// before it goes away.
template <class Write>
std::string captured(int channel, Write write) {
  std::ostringstream os;
  attach_output(channel, os);
  write();
  close_chan(channel);
  return os.str();
}

// Runs a test body in a fresh empty directory and returns to the old one.
class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("zirf_output_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path old_, dir_;
};

// A fresh folder with every record at its start value; at the end every
// channel is closed and the records are reset again.
class OutputFolder : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    reset_records();
  }
  void TearDown() override {
    close_all_channels();
    reset_records();
    InTempDir::TearDown();
  }
};

}  // namespace zirf::testing
