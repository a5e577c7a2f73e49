// The direct nodal update in its three modes.
#include "outside/fluid_hex/nodal_update.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/node_rows.h"

using namespace zirf;

namespace {

TEST(NodUpdate, ModesReplaceAddOrAccumulateThePressure) {
  // Node 1 has no equation; node 2 only a pressure (equation 1); node 3 u and
  // p (equations 2 and 3); node 4 every kind 1-5 and kind 6 (equations 4-9).
  struct Case {
    const char* name;
    int mode;
    // Expected current values of kinds 1-6 of nodes 1-4.
    double expect[4][6];
  };
  const double X[] = {0.5, 2.0, 3.0, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0};
  // Every value starts as 100 k + node (current) and -1 (previous).
  const Case cases[] = {
      {"replace",
       0,
       {{101, 201, 301, 401, 501, 601},
        {102, 202, 302, 0.5, 502, 602},
        {2.0, 203, 303, 3.0, 503, 603},
        {10, 20, 30, 40, 50, 604}}},
      {"pressure accumulation",
       4,
       {{101, 201, 301, 401, 501, 601},
        {102, 202, 302, 402.5, 0.5, 602},
        {103, 203, 303, 403 + 2.0 + 3.0, 3.0, 603},
        {104, 204, 304, 404 + 10 + 20 + 30 + 40 + 50, 50, 604}}},
      {"increments (any other mode)",
       1,
       {{101, 201, 301, 401, 501, 601},
        {102, 202, 302, 402.5, 502, 602},
        {105, 203, 303, 406, 503, 603},
        {114, 224, 334, 444, 554, 604}}},
  };
  for (const Case& c : cases)
    for (const int mode : {c.mode, c.mode == 1 ? 7 : c.mode}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", mode " << mode);
      std::vector<int32_t> ID(11 * 4, 0);
      IDROW(ID.data(), 4, 2) = 1;
      IDROW(ID.data(), 1, 3) = 2;
      IDROW(ID.data(), 4, 3) = 3;
      for (int k = 1; k <= 6; ++k) IDROW(ID.data(), k, 4) = 3 + k;
      std::vector<double> G(22 * 4);
      for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= 11; ++k) {
          CURVAL(G.data(), k, n) = 100.0 * k + n;
          PREVVAL(G.data(), k, n) = -1.0;
        }
      NODUPDATE(G.data(), X, ID.data(), 4, mode);
      for (int n = 1; n <= 4; ++n)
        for (int k = 1; k <= 11; ++k) {
          EXPECT_EQ(CURVAL(G.data(), k, n), k <= 6 ? c.expect[n - 1][k - 1] : 100.0 * k + n)
              << "node " << n << " kind " << k;
          EXPECT_EQ(PREVVAL(G.data(), k, n), -1.0);
        }
    }
}

TEST(NodUpdate, NoNodesDoNothing) {
  std::vector<double> G(22, 7.0);
  const int32_t ID[11] = {1, 1, 1, 1, 1};
  const double X[1] = {3.0};
  NODUPDATE(G.data(), X, ID, 0, 1);
  NODUPDATE(G.data(), X, ID, -2, 0);
  for (double g : G) EXPECT_EQ(g, 7.0);
}

}  // namespace
