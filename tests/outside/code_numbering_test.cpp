#include "outside/input/code_numbering.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "input/id_rows.h"

namespace zirf {
namespace {

TEST(EquationVariants, InputCodesNumberedByTheirOwnPasses) {
  // Codes: 0 free, 1 fixed. Two planar nodes with VX, VY, VZ and P free and
  // the temperature fixed; no pass covers the temperature, so its code stays.
  const struct {
    void (*routine)(int32_t*, int&, int, double, int);
    const char* name;
    double PENALT;
    std::array<int, 5> n1, n2;
    int neqf;
  } cases[] = {
      {EQNUMN, "EQNUMN", 0.0, {1, 2, 3, 4, 1}, {5, 6, 7, 8, 1}, 8},
      {EQNUMN, "EQNUMN penalty", 1.0, {1, 2, 0, 3, 1}, {4, 5, 0, 6, 1}, 6},
      {EQNUMC, "EQNUMC", 0.0, {1, 2, 7, 5, 1}, {3, 4, 8, 6, 1}, 8},
      {EQNUMC, "EQNUMC penalty", 1.0, {1, 2, 0, 5, 1}, {3, 4, 0, 6, 1}, 6},
      {EQNUMC2, "EQNUMC2 penalty", 1.0, {1, 2, 5, 0, 1}, {3, 4, 6, 0, 1}, 6},
  };
  for (const auto& c : cases) {
    auto id = rows({{0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}});
    int NEQF = 0;
    c.routine(id.data(), NEQF, 2, c.PENALT, 2);
    EXPECT_EQ(NEQF, c.neqf) << c.name;
    EXPECT_EQ(words(id, 1), c.n1) << c.name;
    EXPECT_EQ(words(id, 2), c.n2) << c.name;
  }
  // Spatial: velocities, then pressures; a positive PENALT fixes the pressure.
  auto id = rows({{0, 0, 0, 0, 1}, {0, 1, 0, 0, 1}});
  int NEQF = 0;
  EQNUMC2(id.data(), NEQF, 2, 0.0, 3);
  EXPECT_EQ(NEQF, 7);
  EXPECT_EQ(words(id, 1), (std::array<int, 5>{1, 2, 3, 6, 1}));
  EXPECT_EQ(words(id, 2), (std::array<int, 5>{4, 0, 5, 7, 1}));
}

}  // namespace
}  // namespace zirf
