#include "control/step_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "common/run_stop.h"
#include "control/bar_model.h"

using namespace zirf;
using namespace zirf::testing;

namespace {

BarSpec small_bar() {
  BarSpec s;
  s.x = {0.0, 0.5, 1.0, 1.5};
  s.fixed = {1};
  return s;
}

// Fills every word of the layout with a marker.
void mark(const StepLayout& l) {
  for (int w = l.LVMESH; w < l.LTOP; ++w) A.word(w) = 77;
}

bool all_words(int from, int to, int value) {
  for (int w = from; w < to; ++w)
    if (A.word(w) != value) return false;
  return true;
}

TEST(StepLayout, SameWordsEveryStepAndOnlyTheFirstThreeArraysCarryOn) {
  RunFolder run;
  coupled_records();
  BarModel m(small_bar());
  const StepLayout s1 = layout_step(m.IPAR, m.LMAX, 1);
  EXPECT_EQ(s1.LVMESH, m.LMAX);
  mark(s1);
  const StepLayout s2 = layout_step(m.IPAR, m.LMAX, 2);
  for (auto member :
       {&StepLayout::LVMESH, &StepLayout::LCORDST, &StepLayout::LPRESEL, &StepLayout::LSKE,
        &StepLayout::LVNOD3, &StepLayout::LSKYA, &StepLayout::LSKYL, &StepLayout::LRHSX,
        &StepLayout::LONEW, &StepLayout::LTOP})
    EXPECT_EQ(s1.*member, s2.*member);
  EXPECT_TRUE(all_words(s2.LVMESH, s2.LSKE, 77));  // VMESH, CORDST, PRESEL kept
  EXPECT_TRUE(all_words(s2.LSKE, s2.LONEW, 0));    // the rest starts from zero
  // Sizes in words: 3 x NP reals, NWKF reals, NEQF reals.
  EXPECT_EQ(s2.LCORDST - s2.LVMESH, 2 * 3 * m.np);
  EXPECT_EQ(s2.LSKYL - s2.LSKYA, 2 * m.nwk);
  EXPECT_EQ(s2.LONEW - s2.LRHSX, 2 * m.neq);
  EXPECT_EQ(s2.LVALE1 + s2.LAMASS + s2.LISOL1, 0);
  // The memory report is printed at step 1 only.
  EXPECT_EQ(count(run.listing.str(), "D A T A   F O R   M E M O R Y"), 1);
  EXPECT_EQ(count(run.console_out.str(), " YOU NEED FOR SOLVING THIS PROBLEM"), 1);
}

TEST(StepLayout, StepOneClearsFromTheFirstFreeWord) {
  RunFolder run;
  coupled_records();
  BarModel m(small_bar());
  const StepLayout s = layout_step(m.IPAR, m.LMAX, 1);
  mark(s);
  layout_step(m.IPAR, m.LMAX, 1);
  EXPECT_TRUE(all_words(s.LVMESH, s.LONEW, 0));
}

TEST(StepLayout, KeepMatrixSwitchClearsNothing) {
  RunFolder run;
  coupled_records();
  SOLVCTL.IKEEPK = 1;
  BarModel m(small_bar());
  const StepLayout s = layout_step(m.IPAR, m.LMAX, 1);
  mark(s);
  for (int k : {1, 2}) {
    layout_step(m.IPAR, m.LMAX, k);
    EXPECT_TRUE(all_words(s.LVMESH, s.LONEW, 77)) << k;
  }
}

TEST(StepLayout, SparseSolverReservesOneSkylineTerm) {
  RunFolder run;
  coupled_records();
  SOLPTR.ISPARS = 1;
  BarModel m(small_bar());
  ASSERT_GT(m.nwk, 1);
  const StepLayout s = layout_step(m.IPAR, m.LMAX, 1);
  EXPECT_EQ(s.NWK, 1);
  EXPECT_EQ(m.IPAR[NWKF - 1], 1);
  EXPECT_EQ(s.LSKYL - s.LSKYA, 2);
  EXPECT_EQ(s.LRHSX - s.LSKYL, 2);
  EXPECT_NE(
      run.listing.str().find("MAX. NUM. OF TERMS IN STIFFNESS MATRIX ........  NWK=          1"),
      std::string::npos);
}

TEST(StepLayout, ConditionalArraysFollowTheScheme) {
  struct Case {
    const char* name;
    int metod, iale, isymsk, indfl;
    bool split, moving, lower, solid;
  };
  const Case cases[] = {
      {"coupled", 1, 0, 0, 1, false, false, true, false},
      {"split-step wins over moving mesh", 2, 2, 0, 1, true, false, true, false},
      {"moving mesh", 1, 2, 0, 1, false, true, true, false},
      {"symmetric solver", 1, 0, 1, 1, false, false, false, false},
      {"fluid-solid", 1, 0, 0, 3, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder run;
    coupled_records();
    CTLGEN.METOD = c.metod;
    CTLGEN.IALE = c.iale;
    SOLVCTL.ISYMSK = c.isymsk;
    ELCTL.INDFL = c.indfl;
    BarModel m(small_bar());
    const StepLayout s = layout_step(m.IPAR, m.LMAX, 1);
    EXPECT_EQ(s.LAMASS != 0 && s.LVSPL != 0, c.split);
    EXPECT_EQ(s.LVALE1 != 0 && s.LVALE2 != 0, c.moving);
    EXPECT_EQ(s.LSKYL != 0, c.lower);
    EXPECT_EQ(s.LISOL1 != 0 && s.LISOL2 != 0 && s.LISOL3 != 0, c.solid);
    if (c.solid) {
      // The solid skyline's 3 NP + 1 addresses; every array starts at an odd word.
      EXPECT_GE(s.LISOL3 - s.LISOL2, 3 * m.np + 1);
      EXPECT_LE(s.LISOL3 - s.LISOL2, 3 * m.np + 2);
    }
  }
}

TEST(StepLayout, LayoutThatDoesNotFitStopsBeforeTheDriver) {
  RunFolder run;
  coupled_records();
  BarModel m(small_bar());
  m.IPAR[NTOT - 1] = m.LMAX + 40;
  EXPECT_EQ(stop_status([&] { m.step(0.5, 1); }), kStopFailure);
  EXPECT_NE(run.listing.str().find("NOT ENOUGH FOR WORKING VECTOR"), std::string::npos);
  EXPECT_EQ(count(run.console_out.str(), "ITER="), 0);
}

// A skyline the work array cannot hold stops the run before its arrays are
// reserved, naming the memory the model needs with the whole system (two
// skyline arrays of NWK reals for the nonsymmetric solver, one for the
// symmetric one: 1e8 terms take 1600 or 800 MB) and, where the element loop
// feeds the sparse solver, that the sparse solver stores only the nonzeros.
TEST(StepLayout, SkylineTooLargeNamesTheMemoryItNeedsAndTheSparseSolver) {
  const std::string sparse =
      "; THE SPARSE SOLVER (ISPARS 1, COLUMNS 61-65 OF THE SECOND BASIC-DATA CARD) STORES ONLY "
      "THE NONZEROS";
  struct Case {
    const char* name;
    int isymsk, iale;
    const char* need;
    bool advice;
  } cases[] = {
      {"nonsymmetric", 0, 0, "1600.0", true},
      {"symmetric", 1, 0, "800.0", true},
      {"moving-mesh loop, skyline only", 0, 2, "1600.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFolder run;
    coupled_records();
    SOLVCTL.ISYMSK = c.isymsk;
    CTLGEN.IALE = c.iale;
    BarModel m(small_bar());
    m.IPAR[NWKF - 1] = 100000000;
    EXPECT_EQ(stop_status([&] { layout_step(m.IPAR, m.LMAX, 1); }), kStopFailure);
    const std::string lines =
        " NO MEMORY FOR SOLVING THE PROBLEM!!!\n"
        " THE WORK ARRAY HOLDS 8.0 MB; THIS MODEL NEEDS AT LEAST " +
        std::string(c.need) + " MB OF IT\n THE FLOW SYSTEM NEEDS " + std::string(c.need) +
        " MB OF IT: ITS SKYLINE MATRIX HOLDS 100000000 TERMS" + (c.advice ? sparse : "") + "\n";
    EXPECT_EQ(run.console_out.str(), lines);
    EXPECT_NE(run.listing.str().find("NOT ENOUGH FOR WORKING VECTOR"), std::string::npos);
  }
}

}  // namespace
