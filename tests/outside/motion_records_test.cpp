#include "outside/solid/motion_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "solvers/scratch_dir.h"

using namespace zirf;
using zirf::testing::ScratchDir;

namespace {

// Two nodes, node 1 moved by (0.25, -1.5e-3); the value of kind k at node n
// is 10 n + k. Each output is a block of NP records of six doubles.
TEST(MotionDirectFile, RecordsOfSixValuesReadBack) {
  constexpr int kNP = 2;
  std::vector<double> CORD(3 * kNP, 0.0), CCORD(3 * kNP, 0.0), GNODE(22 * kNP, 0.0);
  CCORD[0] = 0.25;
  CCORD[1] = -1.5e-3;
  for (int n = 1; n <= kNP; ++n)
    for (int k = 1; k <= 6; ++k) CURVAL(GNODE.data(), k, n) = n * 10.0 + k;
  ScratchDir dir;
  BDIRWRITE(GNODE.data(), kNP, CCORD.data(), CORD.data(), 1);
  for (int node = 1; node <= kNP; ++node) CURVAL(GNODE.data(), 4, node) = -1.0;
  BDIRWRITE(GNODE.data(), kNP, CCORD.data(), CORD.data(), 2);
  close_chan(51);
  std::ifstream in("BDIR", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 4u * 48u);
  auto value = [&](int record, int k) {
    double v;
    std::memcpy(&v, bytes.data() + 48 * (record - 1) + 8 * k, 8);  // little-endian machine
    return v;
  };
  EXPECT_EQ(value(1, 0), 0.25);
  EXPECT_EQ(value(1, 1), -1.5e-3);
  EXPECT_EQ(value(2, 2), 21.0);
  EXPECT_EQ(value(2, 4), 24.0);
  EXPECT_EQ(value(3, 4), -1.0);  // output 2 follows output 1 in a block of NP records
  EXPECT_EQ(value(4, 5), 26.0);
}

}  // namespace
