#include "outside/control/older_dispatch.h"

#include <gtest/gtest.h>

#include <string>

using namespace zirf;

namespace {

// The older driver takes the first of its own rows: the pressure-correction
// loop for planar METOD 4, FLUHEX8 for 8 and 21 words under any scheme, and
// TETCOUP for the other 3D rows where the analysis's table has other loops.
TEST(OlderDispatch, FirstMatchingRowChoosesTheLoop) {
  const struct {
    int netip, ndim, metod;
    double penalt;
    int iale;
    const char* loop;  // "" for no row
  } cases[] = {
      {2, 4, 2, 0.0, 2, "SPLIT2D"},    {2, 4, 1, 0.0, 2, "ALE2D"},
      {2, 9, 4, 0.0, 0, "PCORR2D"},    {2, 4, 3, 0.0, 0, "COUP2D"},
      {3, 8, 2, 0.0, 2, "FLUSPLIT3D"}, {3, 4, 1, 5.0, 2, "FLUHEXALE"},
      {3, 8, 1, 0.5, 0, "FLUHEX8"},    {3, 9, 1, 0.5, 0, "TETCOUP"},
      {3, 10, 1, 0.0, 0, "TETCOUP"},   {3, 11, 4, 0.0, 0, "TETCOUP"},
      {3, 6, 3, 0.0, 0, "TETCOUP"},    {3, 5, 4, 0.9, 0, "TETCOUP"},
      {3, 4, 4, 1.0, 0, "TETCOUP"},    {3, 8, 1, 1.0, 0, "FLUHEX8"},
      {3, 8, 4, 2.0, 0, "FLUHEX8"},    {3, 8, 4, 0.5, 0, "FLUHEX8"},
      {3, 21, 1, 0.0, 0, "FLUHEX8"},   {3, 9, 1, 1.0, 0, "TETCOUP"},
      {1, 4, 1, 0.0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.netip << " " << c.ndim << " " << c.metod << " " << c.penalt << " " << c.iale);
    const OlderRow* r = older_dispatch_row(c.netip, c.ndim, c.metod, c.penalt, c.iale);
    EXPECT_EQ(r ? std::string(older_traits(*r).name) : std::string(), c.loop);
    if (r) {
      EXPECT_FALSE(r->row.fixed_mode);
    }
  }
  // Only the pressure-correction row is no loop of the analysis's table.
  const OlderRow* pcorr = older_dispatch_row(2, 4, 4, 0.0, 0);
  ASSERT_NE(pcorr, nullptr);
  EXPECT_TRUE(pcorr->pressure_correction);
  EXPECT_EQ(pcorr->row.loop, ElementLoop::NONE);
  for (const OlderRow& r : kOlderDispatchTable)
    if (!r.pressure_correction) {
      EXPECT_NE(r.row.loop, ElementLoop::NONE);
    }
  // The rows serve what their loops take: 9-node rows under the split-step
  // scheme, not the 21 words that choose FLUHEX8, nor the 6 that fall to
  // TETCOUP, nor 9-node rows of the pressure-correction loop.
  const struct {
    int netip, ndim, metod, iale;
    bool served;
  } served[] = {
      {2, 9, 2, 1, true},   {3, 9, 2, 1, true},  {2, 9, 4, 0, false},
      {3, 21, 1, 0, false}, {3, 6, 1, 0, false},
  };
  for (const auto& c : served) {
    SCOPED_TRACE(::testing::Message() << c.netip << " " << c.ndim << " " << c.metod);
    const OlderRow* r = older_dispatch_row(c.netip, c.ndim, c.metod, 0.0, c.iale);
    EXPECT_EQ(r != nullptr && in_set(r->row.serves, c.ndim), c.served);
  }
}

}  // namespace
