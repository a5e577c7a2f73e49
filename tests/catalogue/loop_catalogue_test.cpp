/*
 * Checks how a model's switches choose an element loop and when the model is refused. The tests
 * build a DispatchKey, change a few fields and look at two results: the row that dispatch_row
 * finds, and the text of dispatch_refusal, which is empty for a model that is served. A row may be
 * found and the model still refused, so the two are tested apart. The last tests tie the table to
 * what runs around a loop: the penalty pass and the step columns.
 */
#include "catalogue/loop_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/refusals.h"
#include "elements/pressure_passes.h"

using namespace zirf;

namespace {

// A null row becomes NONE, so the table of cases below can expect "no row" in the same way as it
// expects a loop.
ElementLoop selected(int netip, int ndim, int metod, double penalt, int iale) {
  const DispatchRow* r = dispatch_row(netip, ndim, metod, penalt, iale);
  return r ? r->loop : ElementLoop::NONE;
}

// The first matching row chooses the loop.
TEST(Dispatch, FirstMatchingRowChoosesTheLoop) {
  struct Case {
    int netip, ndim, metod;
    double penalt;
    int iale;
    ElementLoop loop;
  };
  using L = ElementLoop;
  // Several cases sit on either side of a limit in PENALT. With NETIP 3, 8 node words and METOD 4,
  // a penalty of 2.0 gives TETSPLIT8 and 0.5 gives no row; with 9 node words and METOD 1 it is the
  // other way round, 0.5 giving FLUHEX9 and 1.0 nothing. IALE 2 outweighs the row size: 4 node
  // words under METOD 1 go to FLUHEXALE.
  const Case cases[] = {
      {2, 4, 2, 0.0, 2, L::SPLIT2D},    {2, 4, 1, 0.0, 2, L::ALE2D},
      {2, 9, 4, 0.0, 0, L::SEGR2D},     {2, 4, 3, 0.0, 0, L::COUP2D},
      {3, 8, 2, 0.0, 2, L::FLUSPLIT3D}, {3, 4, 1, 5.0, 2, L::FLUHEXALE},
      {3, 8, 1, 0.5, 0, L::FLUHEX8},    {3, 9, 1, 0.5, 0, L::FLUHEX9},
      {3, 10, 1, 0.0, 0, L::TETCOUP},   {3, 11, 4, 0.0, 0, L::TETSEGR},
      {3, 6, 3, 0.0, 0, L::TETSPLIT6},  {3, 5, 4, 0.9, 0, L::TETCOUP},
      {3, 4, 4, 1.0, 0, L::TETCOUP},    {3, 8, 1, 1.0, 0, L::FLUHEX8},
      {3, 8, 4, 2.0, 0, L::TETSPLIT8},  {3, 8, 4, 0.5, 0, L::NONE},
      {3, 21, 1, 0.0, 0, L::NONE},      {3, 9, 1, 1.0, 0, L::NONE},
      {1, 4, 1, 0.0, 0, L::NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.netip << " " << c.ndim << " " << c.metod << " " << c.penalt << " " << c.iale);
    EXPECT_EQ(selected(c.netip, c.ndim, c.metod, c.penalt, c.iale), c.loop);
  }
  // Rows of 5 node words hand the loop 1 in place of METOD.
  EXPECT_TRUE(dispatch_row(3, 5, 4, 0.9, 0)->fixed_mode);
  // Rows of 4 node words reach the same loop, TETCOUP, but keep their own METOD, so the flag
  // belongs to the row and not to the loop.
  EXPECT_FALSE(dispatch_row(3, 4, 4, 1.0, 0)->fixed_mode);
  // A row serves what its loop takes: not 9-node rows under the split-step
  // scheme, nor 21 words; 6 words are split into tetrahedra.
  const struct {
    int netip, ndim, metod, iale;
    bool served;
  } served[] = {
      {2, 9, 2, 1, false},  {3, 9, 2, 1, false}, {2, 9, 4, 0, true},
      {3, 21, 1, 0, false}, {3, 6, 1, 0, true},
  };
  for (const auto& c : served) {
    SCOPED_TRACE(::testing::Message() << c.netip << " " << c.ndim << " " << c.metod);
    const DispatchRow* r = dispatch_row(c.netip, c.ndim, c.metod, 0.0, c.iale);
    // A missing row counts as not served, and the null test has to come first because serves is
    // read through the pointer. For 9 node words under METOD 2 a false here can mean either no row
    // or a row whose set leaves out 9; the test accepts both.
    EXPECT_EQ(r != nullptr && in_set(r->serves, c.ndim), c.served);
  }
}

// The base model of the tests: the switches after PENALT are 0 except INDFL, which is 1. The
// values are given by position, so a field added to or moved within DispatchKey shifts them
// without a compile error as long as the types still fit. The tests set other fields by name on a
// copy.
DispatchKey key(int netip, int ndim, int metod, double penalt = 0.0) {
  return DispatchKey{netip, ndim, metod, penalt, 0, 0, 0, 0, 1, 0, 0, 0};
}

TEST(Dispatch, RefusalNamesTheValuesAndTheReason) {
  // The full text is compared here, blanks and line ends included: NETIP 3 is padded to three
  // columns as "  3" and 21 as " 21". The other tests look for a fragment, so this is the one that
  // notices a change of layout.
  const std::string r = dispatch_refusal(key(3, 21, 1));
  EXPECT_EQ(r,
            " THE ANALYSIS CANNOT RUN THIS MODEL: NETIP=  3 NDIM= 21 METOD=  1 PENALT=  0.0000E+00"
            " IALE=  0 ISPARS=  0 ISYMSK=  0 IKEEPK=  0 INDFL=  1 INDSC=  0 MOTCODE=  0\n"
            " no element loop assembles this combination\n");
  // Values wider than three columns keep every digit.
  const std::string wide = dispatch_refusal(key(99999, 123456, -1000));
  // Searching backwards from position 0 can match at the start alone, so a result of 0 means that
  // the text begins with this prefix. The rest of the line is left open.
  EXPECT_EQ(wide.rfind(" THE ANALYSIS CANNOT RUN THIS MODEL: NETIP=99999 NDIM=123456 METOD=-1000 "
                       "PENALT=  0.0000E+00 IALE=  0",
                       0),
            0u)
      << wide;
}

// One model and what is expected of its refusal. The reason is a fragment to be found somewhere in
// the text, so the wording around it may change without breaking the case.
struct RefusalCase {
  const char* name;
  DispatchKey k;
  const char* reason;  // nullptr: served
};

void expect_refusals(std::initializer_list<RefusalCase> cases) {
  for (const auto& c : cases) {
    const std::string r = dispatch_refusal(c.k);
    // Served means an empty refusal, compared exactly: a search for an empty fragment would
    // succeed in any text and prove nothing. The expectations do not stop the loop, so one run
    // reports all failing cases by name.
    if (c.reason == nullptr) EXPECT_EQ(r, "") << c.name;
    else EXPECT_NE(r.find(c.reason), std::string::npos) << c.name << ": " << r;
  }
}

TEST(Dispatch, RefusesWhatTheLoopsAndTheDriverCannotServe) {
  // The key is taken by value, so the change works on a copy and no case can affect another.
  auto with = [](DispatchKey k, auto change) {
    change(k);
    return k;
  };
  // Many cases come in pairs that differ in one switch, one served and one refused, which pins the
  // reason to that switch. When a model breaks several rules, the fragment also fixes which reason
  // has to appear, so reordering the checks in dispatch_refusal can fail a case although the model
  // is still refused.
  expect_refusals({
      {"coupled bubble tetrahedra", key(3, 5, 1), nullptr},
      {"planar quadrilaterals without prescribed motion", key(2, 9, 1), nullptr},
      {"sparse, symmetric and kept matrices with tetrahedra",
       with(key(3, 10, 1, 1.0E6), [](DispatchKey& k) { k.ISPARS = k.ISYMSK = k.IKEEPK = 1; }),
       nullptr},
      {"penalty tetrahedra", key(3, 4, 1, 1.0E6), nullptr},
      {"a scheme without a node update", key(3, 4, 3, 1.0E6), "METOD 3 makes no update"},
      {"nothing assembles", key(3, 8, 4, 0.5), "no element loop"},
      {"another element type", key(4, 8, 1), "no element loop"},
      {"INDFL 20", with(key(3, 8, 1), [](DispatchKey& k) { k.INDFL = 20; }), "INDFL 20"},
      {"planar loop with the sparse solver",
       with(key(2, 4, 1), [](DispatchKey& k) { k.ISPARS = 1; }),
       "COUP2D assembles into the skyline only"},
      {"moving-mesh hexahedra with the symmetric solver",
       with(key(3, 8, 1),
            [](DispatchKey& k) {
              // IALE 2 brings the rows to FLUHEXALE. This model is also in the mixed form, which
              // is refused further down for its checkerboard, yet the text must name the symmetric
              // solver.
              k.IALE = 2;
              k.ISYMSK = 1;
            }),
       "FLUHEXALE has no symmetric"},
      {"moving-mesh hexahedra keeping the matrix",
       with(key(3, 8, 1),
            [](DispatchKey& k) {
              k.IALE = 2;
              k.IKEEPK = 1;
            }),
       "FLUHEXALE ignores the keep"},
      {"moving-mesh hexahedra of 21 nodes", with(key(3, 21, 1), [](DispatchKey& k) { k.IALE = 2; }),
       "FLUHEXALE does not take rows"},
      {"planar rows of 8 nodes", key(2, 8, 1), "COUP2D does not take rows"},
      {"split-step without its numbering", key(3, 8, 2), "split-step scheme (METOD 2)"},
      {"split-step hexahedra",
       with(key(3, 8, 2),
            [](DispatchKey& k) {
              // IALE 1 is what the case before lacks: the same rows under METOD 2 with IALE 0 are
              // refused. Keeping the matrix is allowed here, unlike under FLUHEXALE.
              k.IALE = 1;
              k.IKEEPK = 1;
            }),
       nullptr},
      {"split-step on 9-node rows", with(key(3, 9, 2), [](DispatchKey& k) { k.IALE = 1; }),
       "FLUSPLIT3D does not take rows"},
      {"split-step in the penalty form",
       with(key(3, 8, 2, 1.0E6), [](DispatchKey& k) { k.IALE = 1; }), "no pressure gradient"},
      {"split-step fluid-solid run",
       with(key(3, 8, 2),
            [](DispatchKey& k) {
              // IALE 1 is set in this and the following split-step cases so that the missing
              // numbering cannot be the reason, and the second switch is the one under test.
              k.IALE = 1;
              k.INDFL = 3;
            }),
       "no fluid-solid"},
      {"split-step with temperatures",
       with(key(3, 8, 2),
            [](DispatchKey& k) {
              k.IALE = 1;
              k.INDFL = 0;
            }),
       "no heat terms"},
      {"split-step with the symmetric solver",
       with(key(3, 8, 2),
            [](DispatchKey& k) {
              k.IALE = 1;
              k.ISYMSK = 1;
            }),
       "no symmetric"},
      {"split-step with the sparse solver",
       with(key(3, 8, 2),
            [](DispatchKey& k) {
              k.IALE = 1;
              k.ISPARS = 1;
            }),
       "skyline only"},
      {"moving-mesh penalty hexahedra with heat",
       with(key(3, 8, 1, 1.0E6),
            [](DispatchKey& k) {
              // PENALT 1.0E6 is what makes this model served: the next case keeps IALE 2 with
              // PENALT 0 and is refused for its checkerboard.
              k.IALE = 2;
              k.INDFL = 0;
            }),
       nullptr},
      {"moving-mesh mixed form", with(key(3, 8, 1), [](DispatchKey& k) { k.IALE = 2; }),
       "checkerboard"},
      {"mixed 8-node hexahedra", key(3, 8, 1), "use 9-node rows"},
      {"8-node hexahedra with a small penalty", key(3, 8, 1, 0.5), "use 9-node rows"},
      {"mixed 8-node hexahedra of a fluid-solid run",
       with(key(3, 8, 1), [](DispatchKey& k) { k.INDFL = 3; }), "use 9-node rows"},
      {"heat only on 8-node hexahedra", with(key(3, 8, 1), [](DispatchKey& k) { k.INDFL = 2; }),
       nullptr},
      // The split steps never advance temperatures, whatever the form.
      {"heat only under the split steps on hexahedra, penalty factor",
       with(key(3, 8, 2, 1.0E5), [](DispatchKey& k) { k.INDFL = 2, k.IALE = 1; }),
       "a heat-only model (INDFL 2) would compute nothing"},
      {"heat only under the split steps on quadrilaterals, without IALE 1",
       with(key(2, 4, 2), [](DispatchKey& k) { k.INDFL = 2; }),
       "a heat-only model (INDFL 2) would compute nothing"},
      {"split-step 8-node hexahedra keep the mixed form",
       with(key(3, 8, 2, 0.5), [](DispatchKey& k) { k.IALE = 1; }), nullptr},
      {"mixed 4-node quadrilaterals", key(2, 4, 1), "4-node quadrilaterals in the mixed form"},
      {"4-node quadrilaterals with a small penalty", key(2, 4, 1, 0.5),
       "4-node quadrilaterals in the mixed form"},
      {"mixed 4-node quadrilaterals with heat",
       with(key(2, 4, 1), [](DispatchKey& k) { k.INDFL = 0; }),
       "4-node quadrilaterals in the mixed form"},
      {"mixed 4-node quadrilaterals of the moving-mesh loop",
       with(key(2, 4, 1), [](DispatchKey& k) { k.IALE = 2; }),
       "4-node quadrilaterals in the mixed form"},
      {"heat only on 4-node quadrilaterals",
       with(key(2, 4, 1), [](DispatchKey& k) { k.INDFL = 2; }), nullptr},
      {"penalty 4-node quadrilaterals", key(2, 4, 1, 1.0E6), nullptr},
      {"split-step 4-node quadrilaterals keep the mixed form",
       with(key(2, 4, 2), [](DispatchKey& k) { k.IALE = 1; }), nullptr},
      {"moving mesh with a scheme without an update",
       with(key(3, 8, 3, 1.0E6), [](DispatchKey& k) { k.IALE = 2; }), "METOD 3 makes no update"},
      {"moving mesh in the segregated scheme",
       with(key(3, 8, 4, 1.0E6), [](DispatchKey& k) { k.IALE = 2; }), "FLUHEXALE solves for"},

      {"penalty below 1.0 on 9-node hexahedra, added to the coupling", key(3, 9, 1, 0.5), nullptr},
      {"penalty form on 9-node hexahedra", key(3, 9, 1, 5.0), "no element loop"},
      {"penalty on 11-function tetrahedra", key(3, 11, 1, 5.0), "pressure points"},
      {"mixed quadratic tetrahedra", key(3, 10, 1), "need a penalty factor"},
      {"mixed 11-function tetrahedra", key(3, 11, 1), "need a penalty factor"},
      {"bubble tetrahedra with a small penalty", key(3, 5, 1, 0.5), "take PENALT 0"},
      {"linear tetrahedra with a small penalty", key(3, 4, 1, 0.5), "take PENALT 0"},
      {"equal-order mixed tetrahedra", key(3, 4, 1), "unstable"},
      {"heat only on linear tetrahedra", with(key(3, 4, 1), [](DispatchKey& k) { k.INDFL = 2; }),
       nullptr},
      {"heat only on quadratic tetrahedra",
       with(key(3, 10, 1), [](DispatchKey& k) { k.INDFL = 2; }), nullptr},
      // Flow with heat: served by the loops that build both kinds of terms.
      {"flow with heat on planar quadrilaterals",
       with(key(2, 9, 1), [](DispatchKey& k) { k.INDFL = 0; }), nullptr},
      {"flow with heat on penalty hexahedra",
       with(key(3, 8, 1, 1.0E6), [](DispatchKey& k) { k.INDFL = 0; }), nullptr},
      {"flow with heat on bubble tetrahedra",
       with(key(3, 5, 1), [](DispatchKey& k) { k.INDFL = 0; }), nullptr},
      {"flow with heat on 9-node hexahedra",
       with(key(3, 9, 1), [](DispatchKey& k) { k.INDFL = 0; }), nullptr},
      {"fluid-solid runs on penalty hexahedra",
       with(key(3, 8, 1, 1.0E6), [](DispatchKey& k) { k.INDFL = 3; }), nullptr},
      {"fluid-solid runs on 9-node hexahedra",
       with(key(3, 9, 1), [](DispatchKey& k) { k.INDFL = 3; }), nullptr},
      {"fluid-solid runs on planar rows", with(key(2, 9, 1), [](DispatchKey& k) { k.INDFL = 3; }),
       "planar and axisymmetric rows (NETIP 2) have no wall forces, solid step or mesh motion"},
      {"fluid-solid runs on planar rows under the moving-mesh loop",
       with(key(2, 4, 1, 1.0E6), [](DispatchKey& k) { k.INDFL = 3, k.IALE = 2; }),
       "planar and axisymmetric rows (NETIP 2) have no wall forces, solid step or mesh motion"},
      {"9-node hexahedra with the sparse, symmetric and keep switches",
       with(key(3, 9, 1), [](DispatchKey& k) { k.ISPARS = k.ISYMSK = k.IKEEPK = 1; }), nullptr},
  });
}

// The moving-mesh hexahedral loop runs 8-node rows in the penalty form only.
// A model it refuses is told what serves, and what it is told does serve: the
// same rows under IALE 1, or 8-node rows in the penalty form; 9-node rows were
// told to use a penalty factor, which their rows then refused again.
TEST(Dispatch, MovingMeshHexahedraAreAdvisedOnlyWhatServes) {
  // INDFL is part of the case because the advice has to hold for flow alone (1), flow with heat
  // (0) and heat only (2).
  struct Case {
    const char* name;
    int NDIM;
    double PENALT;
    int INDFL;
    const char* advice;  // what the refusal says serves
  };
  const Case cases[] = {
      {"9-node rows, mixed form", 9, 0.0, 1, "8-node hexahedra in the penalty form"},
      {"9-node rows, a small penalty", 9, 0.5, 1, "8-node hexahedra in the penalty form"},
      {"9-node rows, penalty form", 9, 1.0E6, 1, "8-node hexahedra in the penalty form"},
      {"9-node rows with heat", 9, 0.0, 0, "8-node hexahedra in the penalty form"},
      {"9-node rows, heat only", 9, 0.0, 2, "8-node hexahedra in the penalty form"},
      {"8-node rows, mixed form", 8, 0.0, 1, "use PENALT >= 1 with IPENAL 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchKey k = key(3, c.NDIM, 1, c.PENALT);
    // IPENAL is kept in step with PENALT: 1.0E6 gives 1, while 0.0 and 0.5 give 0. A key in which
    // the two disagree could be refused for that and hide the advice being tested.
    k.IALE = 2, k.INDFL = c.INDFL, k.IPENAL = c.PENALT >= 1.0 ? 1 : 0;
    const std::string why = dispatch_refusal(k);
    EXPECT_NE(why.find(c.advice), std::string::npos) << why;
    // The penalty form of 8-node rows under the same loop.
    DispatchKey penalty = k;
    // Follows the advice as a user would: row size and penalty change, while IALE 2 and the INDFL
    // of the case stay. An empty refusal then shows that the advice works for that kind of run
    // too.
    penalty.NDIM = 8, penalty.PENALT = 1.0E6, penalty.IPENAL = 1;
    EXPECT_EQ(dispatch_refusal(penalty), "");
    // The second piece of advice, IALE 1, is given for 9-node rows; the 8-node case ends with the
    // penalty form.
    if (c.NDIM != 9) continue;
    EXPECT_NE(why.find("9-node rows follow a moving mesh under IALE 1"), std::string::npos) << why;
    DispatchKey coupled = k;
    // The penalty is taken out together with the change of IALE, since 9-node rows at PENALT 1.0E6
    // would be refused again. The case that starts from the penalty form depends on this.
    coupled.IALE = 1, coupled.PENALT = 0.0, coupled.IPENAL = 0;
    EXPECT_EQ(dispatch_refusal(coupled), "");
  }
}

// The segregated scheme blends values into the node values until they stop
// changing: it runs the steady penalty forms of its loops, whose fixed point
// is the flow, and nothing else.
TEST(Dispatch, SegregatedSchemeRunsSteadyPenaltyFormsOfItsLoops) {
  // Builds a key under METOD 4 with IPENAL 1. The change is applied last, so that a case can set
  // IPENAL back to 0, as the one for pressures with equations does.
  auto seg = [](int netip, int ndim, double penalt, auto change) {
    DispatchKey k = key(netip, ndim, 4, penalt);
    k.IPENAL = 1;
    change(k);
    return k;
  };
  auto same = [](DispatchKey&) {};
  // The first two cases are the served ones, and many of the others alter one thing in such a
  // model. PENALT 1.0 is already the penalty form for planar rows, while 0.5 counts as mixed. The
  // last case uses key directly, because it needs split rows under METOD 1, outside the scheme.
  expect_refusals({
      {"split rows, penalty", seg(3, 8, 1.0E3, same), nullptr},
      {"planar, penalty", seg(2, 9, 1.0, same), nullptr},
      {"planar, penalty, INDFL 3", seg(2, 4, 5.0, [](DispatchKey& k) { k.INDFL = 3; }),
       "planar and axisymmetric rows (NETIP 2) have no wall forces, solid step or mesh motion"},
      {"pressures with equations", seg(3, 8, 1.0E3, [](DispatchKey& k) { k.IPENAL = 0; }),
       "TETSPLIT8 with PENALT >= 1 forms no pressure equations"},
      {"heat only", seg(2, 9, 1.0, [](DispatchKey& k) { k.INDFL = 2; }),
       "no pass for temperatures"},
      {"flow with heat", seg(3, 8, 1.0E3, [](DispatchKey& k) { k.INDFL = 0; }),
       "TETSPLIT8 builds no heat terms"},
      {"transient", seg(2, 9, 1.0, [](DispatchKey& k) { k.NSTAC = 0; }), "steady problems"},
      {"ALFA 1/2", seg(3, 8, 1.0E3, [](DispatchKey& k) { k.IALFA = 2; }), "needs IALFA 1"},
      {"ALFA 2/3", seg(2, 4, 1.0, [](DispatchKey& k) { k.IALFA = 3; }), "needs IALFA 1"},
      {"mixed tetrahedra", seg(3, 10, 0.0, same), "TETSEGR in the mixed form"},
      {"mixed split rows", seg(3, 6, 0.0, same), "TETSPLIT6 in the mixed form"},
      {"mixed planar", seg(2, 4, 0.5, same), "SEGR2D in the mixed form"},
      {"coupled bubble rows", seg(3, 5, 0.0, same), "TETCOUP solves for increments"},
      {"coupled penalty tetrahedra", seg(3, 4, 1.0E3, same), "TETCOUP solves for increments"},
      {"split rows of a fluid-solid run", seg(3, 8, 1.0E3, [](DispatchKey& k) { k.INDFL = 3; }),
       "take no rows cut into tetrahedra"},
      {"split rows outside the scheme", key(3, 6, 1), "TETSPLIT6 solves for values, which METOD 1"},
  });
}

// Tries 30 row sizes, 4 schemes and 3 values of IALE, 360 rounds in all, and lets dispatch_refusal
// decide which of them count. A row size newly served in the penalty form is therefore covered
// without a change here, and fails until penalty_pass_handles accepts it.
TEST(Dispatch, ServedPenaltyRowsHaveAPressurePass) {
  // The Gauss-point penalty pass runs after the iterations of every served 3D
  // penalty model with rows other than 8 node words: it must handle the rows.
  for (int ndim = 1; ndim <= 30; ++ndim)
    for (int metod = 1; metod <= 4; ++metod)
      for (int iale : {0, 1, 2}) {
        DispatchKey k{3, ndim, metod, 5.0, iale, 0, 0, 0, metod == 4 ? 3 : 1, 0, 0, 0};
        // Split-step models are refused without IALE 1, so it is set whatever the loop gives; the
        // three rounds over IALE then test the same key.
        if (metod == 2) k.IALE = 1;
        const std::string r = dispatch_refusal(k);
        if (r.empty() && ndim != 8) {
          EXPECT_TRUE(penalty_pass_handles(ndim)) << ndim << " " << metod;
        }
      }
}

// What a step does around its loop follows the kind of rows the row's loop
// takes: the planar services only for planar rows, no element pressures from
// rows cut into tetrahedra; a driver without a row takes them from NETIP.
TEST(Dispatch, StepColumnsFollowTheKindOfRows) {
  // Walks the table itself, so a new row is tested as soon as it is added. What is expected is
  // worked out from two properties of the row, its NETIP and whether its loop cuts rows into
  // tetrahedra.
  for (const DispatchRow& row : kDispatchTable) {
    SCOPED_TRACE(loop_traits(row.loop).name);
    const StepColumns& c = step_columns(&row, row.NETIP);
    const bool planar = row.NETIP == 2, split = split_row_loop(row.loop);
    EXPECT_EQ(c.iteration, planar ? IterationMotion::MOTION2D : IterationMotion::PULSFLOW);
    // Planar is asked first. Among the spatial loops FLUHEXALE alone has a force pass in this
    // column; the others must give NONE.
    EXPECT_EQ(c.forces, planar                               ? ForcePass::FORCE2D
                        : row.loop == ElementLoop::FLUHEXALE ? ForcePass::HEXFORCE
                                                             : ForcePass::NONE);
    EXPECT_EQ(c.stream, planar);
    EXPECT_EQ(c.fluid_solid, !planar);
    EXPECT_EQ(c.element_pressures, !split);
    // Split rows have no penalty pass, in line with their lack of element pressures above. The
    // remaining spatial rows share one value, whether their pressures belong to elements or to
    // points.
    EXPECT_EQ(c.penalty, planar  ? PenaltyPass::PRESGP2D
                         : split ? PenaltyPass::NONE
                                 : PenaltyPass::ELEMENT_OR_POINTS);
  }
  const struct {
    int netip;
    const StepColumns* columns;
  } without_row[] = {{2, &kPlanarStep}, {3, &kSpatialStep}, {1, &kNoStep}};
  // Compares addresses, not contents: step_columns has to return a reference to the shared
  // constant itself, and an equal copy would fail.
  for (const auto& c : without_row)
    EXPECT_EQ(&step_columns(nullptr, c.netip), c.columns) << c.netip;
  // For a NETIP that is neither 2 nor 3, such as 1 above, the step must do nothing around the
  // loop.
  EXPECT_EQ(kNoStep.iteration, IterationMotion::NONE);
  EXPECT_EQ(kNoStep.penalty, PenaltyPass::NONE);
  EXPECT_EQ(kNoStep.forces, ForcePass::NONE);
}

}  // namespace
