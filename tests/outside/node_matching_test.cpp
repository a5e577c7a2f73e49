#include "outside/tools/node_matching.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/array_files.h"
#include "common/channels.h"
#include "common/records.h"
#include "common/work_array.h"
#include "outside/common/array_records.h"
#include "solid/interface_files.h"
#include "solvers/scratch_dir.h"
#include "support/expect_stop.h"

using namespace zirf;
using zirf::testing::expect_stop;

namespace {

constexpr int kStore = 70, kImage = 77, kLrecl = 800;

std::string read(const std::string& name) {
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The solid store: two filler records, then from record 3 the coordinates of
// the solid nodes (all x, all y, all z) and their codes (code c of node s is
// 10 c + s), each block in whole records of 800 bytes.
void write_store(const std::vector<double>& x, const std::vector<double>& y,
                 const std::vector<double>& z) {
  const int nps = static_cast<int>(x.size());
  std::vector<unsigned char> file(2 * kLrecl, 0xEE), block;
  for (const auto* c : {&x, &y, &z})
    for (double v : *c) pack_le(block, v);
  auto flush = [&] {
    block.resize((block.size() + kLrecl - 1) / kLrecl * kLrecl, 0);
    file.insert(file.end(), block.begin(), block.end());
    block.clear();
  };
  flush();
  for (int c = 1; c <= 6; ++c)
    for (int s = 1; s <= nps; ++s) pack_le(block, 10 * c + s);
  flush();
  std::ofstream("STORE", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), file.size());
}

// A fluid model's work-array head as the dump lays it: AHEAD (46, 11, IPAR at
// 85, RPAR at 131), the heading, IPAR with LID, LCORD and NPT, RPAR, then
// the ID rows (words k of node n: 100 n + k) and the coordinates; written
// with WRITED from word 1. Returns the number of 8-byte items.
int write_image(const std::vector<std::array<double, 3>>& nodes, int lid_word = 0) {
  const int npt = static_cast<int>(nodes.size());
  const int lid = 153, lcord = lid + 11 * npt + ((lid + 11 * npt) % 2 == 0);
  const int words = lcord + 6 * npt - 1 + 1;  // an even count of words
  std::vector<int32_t> head(words + (words % 2), 0);
  head[0] = 46, head[1] = 11, head[2] = 85, head[3] = 131;
  head[84 + 2] = lid_word ? lid_word : lid;
  head[84 + 3] = lcord;
  head[84 + 29] = npt;
  for (int n = 1; n <= npt; ++n)
    for (int k = 1; k <= 11; ++k) head[lid - 1 + 11 * (n - 1) + k - 1] = 100 * n + k;
  for (int n = 1; n <= npt; ++n)
    std::memcpy(&head[lcord - 1 + 6 * (n - 1)], nodes[n - 1].data(), 24);
  const int items = static_cast<int>(head.size() / 2);
  std::vector<double> as_reals(items);
  std::memcpy(as_reals.data(), head.data(), 8 * items);
  open_output(kImage, "FLUID.IMG");
  WRITED(as_reals.data(), items, kImage);
  close_chan(kImage);
  open_input(kImage, "FLUID.IMG");
  return items;
}

class NodeMatching : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    A.allocate(20000);
    WRKFILE.IDIRU = kStore;
    WRKFILE.LRECL = kLrecl;
    WRKFILE.IBLOCK = 2;
  }
  void TearDown() override {
    close_all_channels();
    A.release();
    reset_records();
  }
  // Solid nodes (0,0,0), (1,0,0) and (5,5,5) unless given.
  void match(int nfi, std::vector<double> x = {0, 1, 5}, std::vector<double> y = {0, 0, 5},
             std::vector<double> z = {0, 0, 5}) {
    write_store(x, y, z);
    open_input(kStore, "STORE");
    WRKFILE.NPWRK = static_cast<int>(x.size());
    NODMATCH(table, 1, kImage, nfi);
  }
  const int32_t table[2] = {99, 3};
  zirf::testing::ScratchDir dir;
};

// Fluid nodes: 1 at solid node 2, 2 at solid node 1, 3 exactly 1e-10 from
// solid node 1 (no match), 4 elsewhere.
const std::vector<std::array<double, 3>> kFluid = {{1, 0, 0}, {0, 0, 0}, {1e-10, 0, 0}, {2, 2, 2}};

}  // namespace

TEST_F(NodeMatching, TwoMatchesMakeTheInterfaceList) {
  match(write_image(kFluid));
  EXPECT_EQ(WRKFILE.IMATU, 62);
  EXPECT_EQ(WRKFILE.NMATCH, 2);
  EXPECT_EQ(read("CHECK"),
            "    1    11   21   31   41   51   61     0.000     0.000     0.000\n"
            "    2    12   22   32   42   52   62     1.000     0.000     0.000\n"
            "    3    13   23   33   43   53   63     5.000     5.000     5.000\n");
  EXPECT_EQ(read("CHECKF"),
            "    1   101  102  103  104  105     1.000     0.000     0.000\n"
            "    2   201  202  203  204  205     0.000     0.000     0.000\n"
            "    3   301  302  303  304  305     0.000     0.000     0.000\n"
            "    4   401  402  403  404  405     2.000     2.000     2.000\n");
  // The list read back from channel 62 as the interface readers do.
  std::vector<double> items(2);
  in_chan(62)->seekg(0);
  READD(items.data(), 2, 62);
  int32_t words[4];
  std::memcpy(words, items.data(), 16);
  EXPECT_EQ(std::vector<int32_t>(words, words + 4), (std::vector<int32_t>{2, 2, 1, 1}));

  // The interface force file of the analysis reads the same list.
  int lmax = 10001;
  std::vector<double> forces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  WRZFLUID(forces.data(), 4, 3, lmax, 20000, 56);
  EXPECT_EQ(read("ZFLUID"),
            "    2\n    2  0.40000D+01  0.50000D+01  0.60000D+01\n    1  0.10000D+01  0.20000D+01  "
            "0.30000D+01\n");
}

TEST_F(NodeMatching, NoSolidNodeGivesAnEmptyList) {
  match(write_image(kFluid), {}, {}, {});
  EXPECT_EQ(WRKFILE.NMATCH, 0);
  EXPECT_EQ(read("CHECK"), "");
  const std::string fluid = read("CHECKF");
  EXPECT_EQ(std::count(fluid.begin(), fluid.end(), '\n'), 4);
  EXPECT_TRUE(std::filesystem::exists("ZIZIRI"));
  EXPECT_EQ(std::filesystem::file_size("ZIZIRI"), 0u);
}

TEST_F(NodeMatching, CorruptImageStopsBeforeAnyFile) {
  const int nfi = write_image(kFluid, 90000);
  expect_stop([&] { match(nfi); });
  EXPECT_FALSE(std::filesystem::exists("CHECK"));
  EXPECT_FALSE(std::filesystem::exists("ZIZIRI"));
  EXPECT_EQ(WRKFILE.NMATCH, 0);
  // A work array too small for the layout: RESERV's stop.
  A.release();
  A.allocate(100);
  expect_stop([&] { match(write_image(kFluid)); }, kStopFailure);
  EXPECT_FALSE(std::filesystem::exists("CHECK"));
}

TEST_F(NodeMatching, PairingOutOfStepStopsWithoutTheList) {
  // Solid node 1 lies nowhere in the fluid, solid node 2 at fluid node 1: the
  // list's first item would be paired with solid node 1.
  const int nfi = write_image(kFluid);
  expect_stop([&] { match(nfi, {7, 1, 0}, {7, 0, 0}, {7, 0, 0}); });
  EXPECT_TRUE(std::filesystem::exists("CHECK"));
  EXPECT_TRUE(std::filesystem::exists("CHECKF"));
  EXPECT_FALSE(std::filesystem::exists("ZIZIRI"));
  EXPECT_EQ(WRKFILE.NMATCH, 0);
}
