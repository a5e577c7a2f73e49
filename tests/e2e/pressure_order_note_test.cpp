// Planar mixed-form decks that number their pressures last (MBAND 1) where
// their own node order would serve node by node: the input notes both skyline
// lengths, and the note must be true (the node-by-node twin runs to the same
// flow on the shorter skyline) and must not appear where it would mislead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "fluid_planar/planar_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

const std::string kHead =
    " *** NOTE: WITH THE PRESSURE EQUATIONS LAST (MBAND 1) THE SKYLINE OF "
    "THIS MODEL HAS ";

struct Noted {
  long last = 0, node_by_node = 0;  // 0: no note
};

// The note of a run, which the console and the listing must both hold once.
Noted note_of(const ProgramRun& r) {
  Noted n;
  for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
    const size_t at = text.find(kHead);
    if (at == std::string::npos) {
      EXPECT_EQ(n.last, 0) << "the note is on one of the two only";
      continue;
    }
    EXPECT_EQ(occurrences(text, kHead), 1);
    const std::string rest = text.substr(at + kHead.size());
    const long last = std::stol(rest);
    const std::string mid = " TERMS; NODE BY NODE (MBAND 0) IT WOULD HAVE ";
    const size_t m = rest.find(mid);
    EXPECT_NE(m, std::string::npos) << rest;
    const long node_by_node = m == std::string::npos ? 0 : std::stol(rest.substr(m + mid.size()));
    EXPECT_NE(rest.find(", AND EVERY PRESSURE EQUATION WOULD STILL COME AFTER VELOCITY EQUATIONS "
                        "IT COUPLES TO, WHICH IS ALL THE SKYLINE SOLVER NEEDS: SET MBAND 0 FOR A "
                        "FASTER RUN\n"),
              std::string::npos)
        << rest;
    if (n.last != 0) {
      EXPECT_EQ(n.last, last) << "the console and the listing differ";
    }
    n = {last, node_by_node};
  }
  return n;
}

// The skyline length the listing gives for the run's own numbering.
long listing_skyline(const ProgramRun& r) {
  const std::string lst = r.read("zirf.lst");
  const std::string key = "MAX. NUM. OF TERMS IN STIFFNESS MATRIX ........  NWK=";
  const size_t at = lst.find(key);
  EXPECT_NE(at, std::string::npos);
  return at == std::string::npos ? -1 : std::stol(lst.substr(at + key.size()));
}

// Plane Poiseuille flow along y in a channel 1 wide and LY long on 2 x NY
// nine-node rows (mu 0.1): v = 4 x (1 - x) given at the inlet y = 0, the
// outlet open; with HEAT the wall x = 0 at T 1, x = 1 at T 0 and the inlet at
// T = 1 - x, which the flow carries along unchanged. Rows of nodes run across
// the channel, the first inside the inlet before the inlet.
PlanarDeck channel(int NY, double LY, bool heat, bool inner_row_first) {
  PlanarDeck d;
  d.N = 9, d.NX = 2, d.NY = NY, d.LX = 1.0, d.LY = LY, d.inner_row_first = inner_row_first;
  if (heat) d.INDFL = 0, d.CONDUC = 0.01, d.SPECH = 1.0;
  d.build();
  auto held = [](double x, double y) { return on_line(x, 0) || on_line(x, 1) || on_line(y, 0); };
  d.fix(1, held);
  d.fix(2, held, [](double x, double y) { return on_line(y, 0) ? 4.0 * x * (1.0 - x) : 0.0; });
  if (heat) d.fix(5, held, [](double x, double) { return 1.0 - x; });
  return d;
}

// The largest difference of a run's last step from the closed form.
double closed_form_error(const ProgramRun& r, const PlanarDeck& d) {
  const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
  EXPECT_EQ(v.np, d.NP());
  if (v.np != d.NP()) return 1e300;
  double error = 0.0;
  for (int n = 1; n <= d.NP(); ++n) {
    const double x = d.x(n);
    error = std::max(error, std::fabs(v.velocity()[3 * (n - 1)]));
    error = std::max(error, std::fabs(v.velocity()[3 * (n - 1) + 1] - 4.0 * x * (1.0 - x)));
    if (d.INDFL == 0) error = std::max(error, std::fabs(v.temperature()[n - 1] - (1.0 - x)));
  }
  return error;
}

// A deck whose own node order keeps every pressure after velocities it
// couples to: the note gives the two lengths of the runs' listings, and both
// runs give the closed form, the node-by-node twin on the shorter skyline.
TEST(PressureOrderNote, NamesBothSkylinesWhereNodeByNodeNumberingServes) {
  for (const bool heat : {false, true}) {
    SCOPED_TRACE(heat ? "flow with heat" : "flow only");
    PlanarDeck d = channel(32, 8.0, heat, true);
    const ProgramRun last = run_program("order_last", d.text());
    ASSERT_EQ(last.status, 0) << last.console();
    const Noted n = note_of(last);
    ASSERT_GT(n.last, 0) << last.console();
    EXPECT_EQ(n.last, listing_skyline(last));
    EXPECT_LT(closed_form_error(last, d), 1e-7);
    d.MBAND = 0;
    const ProgramRun twin = run_program("order_node_by_node", d.text());
    ASSERT_EQ(twin.status, 0) << twin.console();
    EXPECT_EQ(note_of(twin).last, 0);
    EXPECT_EQ(n.node_by_node, listing_skyline(twin));
    EXPECT_GE(n.last, 3 * n.node_by_node);
    EXPECT_LT(closed_form_error(twin, d), 1e-7);
  }
}

// A backward-facing step along y, 16 x 120 nine-node rows, Re 100 on the
// inlet (its half x > 0.5, mean velocity 1; the half x < 0.5 is the step's
// wall), the outlet y = 15 open, the rows across the channel numbered from
// the inlet with the row inside it first: the note at input, before any
// iteration (a check of the input shows it).
TEST(PressureOrderNote, FiresOnALongStepNumberedAcrossItsFlow) {
  PlanarDeck d;
  d.N = 9, d.NX = 16, d.NY = 120, d.LX = 1.0, d.LY = 15.0, d.inner_row_first = true;
  d.AMI = 0.005, d.IREST = 0;
  d.build();
  auto held = [](double x, double y) { return on_line(x, 0) || on_line(x, 1) || on_line(y, 0); };
  d.fix(1, held);
  d.fix(2, held, [](double x, double y) {
    const double s = (x - 0.5) / 0.5;
    return on_line(y, 0) && s > 0.0 ? 6.0 * s * (1.0 - s) : 0.0;
  });
  const ProgramRun r = run_program("order_step", d.text());
  EXPECT_EQ(r.status, 0) << r.console();
  const Noted n = note_of(r);
  EXPECT_GE(n.last, 3 * n.node_by_node) << r.console();
  EXPECT_GT(n.node_by_node, 0);
}

// Where the note would mislead or gain little: a deck that already numbers
// node by node, the penalty form (no pressure equations), a node order that
// puts the inlet's corner pressures before every velocity they couple to
// (its node-by-node twin meets the zero pivot: MBAND 1 is what it needs), and
// a channel too short for its skyline to fall to a third.
TEST(PressureOrderNote, StaysSilentWhereNodeByNodeNumberingDoesNotServe) {
  struct Case {
    const char* name;
    int NY, MBAND, IPENAL;
    bool inner_row_first;
  };
  for (const Case& c :
       {Case{"node by node already", 32, 0, 0, true}, Case{"penalty form", 32, 1, 1, true},
        Case{"the inlet's pressures first", 32, 1, 0, false},
        Case{"a short channel", 8, 1, 0, true}}) {
    SCOPED_TRACE(c.name);
    PlanarDeck d = channel(c.NY, c.NY / 4.0, false, c.inner_row_first);
    d.MBAND = c.MBAND, d.IPENAL = c.IPENAL, d.PENALT = c.IPENAL ? 1.0e6 : 0.0;
    const ProgramRun r = run_program("order_silent", d.text());
    EXPECT_EQ(r.status, 0) << r.console();
    EXPECT_EQ(note_of(r).last, 0);
    if (c.inner_row_first) continue;
    d.MBAND = 0;
    const ProgramRun twin = run_program("order_pivot", d.text());
    EXPECT_EQ(twin.status, 1);
    EXPECT_NE(twin.console().find(" THE SKYLINE SOLVER MET A ZERO PIVOT IN EQUATION "),
              std::string::npos)
        << twin.console();
  }
}

}  // namespace
