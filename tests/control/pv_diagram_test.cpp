#include "control/pv_diagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"

using namespace zirf;

namespace {

TEST(PvChange, ExtentBetweenTheFirstExtremeNodes) {
  reset_records();
  // Node 4 ties node 3 for the largest current X: the first one counts.
  const double cord[] = {0, 0, 0,  1, 0, 0,  2, 0, 0,  3, 0, 0};
  const double ccord[] = {0.1, 0, 0,  1, 0, 0,  3.3, 0, 0,  3.3, 0, 0};
  PVCHANGE(5, cord, ccord, 4);
  ASSERT_GE(PVTAB.CH.size(), 6u);
  EXPECT_DOUBLE_EQ(PVTAB.CH[5], (3.2 - 2.0) * 100.0 / 2.0);
}

std::vector<std::vector<double>> read_rows(const char* name) {
  std::ifstream in(name);
  std::vector<std::vector<double>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<double> row;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, ',')) row.push_back(std::stod(field));
    rows.push_back(row);
  }
  return rows;
}

TEST(PvDiagram, RowsOfASyntheticTable) {
  reset_records();
  const double k = 133.33200073242188, DT = 0.25;
  PVTAB.VOLA = {0, 2, 4, 5};
  PVTAB.VOLB = {0, 20, 60, 100};
  PVTAB.CH = {0, 1, 3, 2};
  std::remove("pvDiagram.csv");
  PVDIAGRAM(3, DT);
  close_chan(86);
  // Worked by hand: CH(4) is never written, CH(5) = CH(6) = CH(1).
  const std::vector<std::vector<double>> expect = {
      {0.0, 2, 10, 1, 10 / k, -10 / k},
      {0.25, 2, 10, 1, 10 / k, -15 / k},
      {0.5, 2, 15, 3, 15 / k, 7.5 / k},
      {0.75, 2, 20, 2, 20 / k, 17.5 / k},
      {1.0, 2, 10, 1, 10 / k, 17.5 / k},
  };
  const auto rows = read_rows("pvDiagram.csv");
  ASSERT_EQ(rows.size(), expect.size() + 1);
  for (size_t i = 0; i < expect.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 6u);
    for (int j = 0; j < 6; ++j)
      EXPECT_NEAR(rows[i][j], expect[i][j], 1e-8 * (1 + std::fabs(expect[i][j]))) << i << "," << j;
  }
  // Rows up to t < 0.6: two falls (10/k, 5/k) and one rise (22.5/k).
  const double rise = std::sqrt(std::pow(22.5 / k, 2) + DT * DT);
  const double fall = (std::sqrt(std::pow(10 / k, 2) + DT * DT) + std::sqrt(std::pow(5 / k, 2) + DT * DT)) / 2;
  EXPECT_NEAR(rows.back()[0], 100 * rise / (rise + fall), 1e-7);
  std::ifstream in("pvDiagram.csv");
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 38), "   0.000000000E+00,   0.200000000E+01,");
  std::remove("pvDiagram.csv");
}

}  // namespace
