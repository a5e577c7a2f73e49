// Reals written without their decimal point in fixed fields, through the
// program: the field list places the point (`5` read by D10.2 is 0.05), as
// stored decks expect, and the first such field of the run is named once on
// the console and in the listing. An echo field that cannot show the value
// read is followed by the value in full.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "fluid_planar/planar_deck.h"
#include "support/card_fields.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

// DECK with its line LINE replaced by TEXT; LINE is found by its text.
std::string replaced(const std::string& deck, const std::string& line, const std::string& text,
                     int& number) {
  std::istringstream in(deck);
  std::string out;
  number = 0;
  int n = 0;
  for (std::string l; std::getline(in, l);) {
    ++n;
    if (number == 0 && l == line) {
      number = n;
      l = text;
    }
    out += l + "\n";
  }
  return out;
}

// Plane Poiseuille flow on 9-node elements with the viscosity written `5`
// and the reference temperature `7` (no buoyancy) on the gravity and
// viscosity card (6D10.2): the run takes 0.05, and the pressure falls by
// 8 mu umax L / H^2 along the channel.
TEST(DecimalPoint, ARealWithoutItsPointIsReadAsTheFieldSaysAndNamedOnce) {
  const double L = 3.0, H = 1.0, umax = 1.0, mu = 0.05;
  PlanarDeck d;
  d.N = 9, d.NX = 3, d.NY = 2, d.LX = L, d.LY = H, d.AMI = mu;
  d.build();
  auto u = [&](double, double y) { return 4.0 * umax * y * (H - y) / (H * H); };
  auto held = [&](double x, double y) { return on_line(y, 0) || on_line(y, H) || on_line(x, 0); };
  d.fix(1, held, u);
  d.fix(2, held);
  int line = 0;
  const std::string deck = replaced(
      d.text(), real10(0.0) + real10(0.0) + real10(0.0) + real10(mu) + real10(0.0) + real10(0.0),
      "        0.        0.        0.         5        0.         7", line);
  ASSERT_GT(line, 0);
  const ProgramRun r = run_program("decimal_point", deck);
  ASSERT_EQ(r.status, 0) << r.console();
  const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
  ASSERT_EQ(v.np, d.NP());
  for (int n = 1; n <= d.NP(); ++n) {
    EXPECT_NEAR(v.velocity()[3 * (n - 1)], u(d.x(n), d.y(n)), 1.0e-6) << n;
    if (d.nodes[n - 1].codes[3] == 0) {
      EXPECT_NEAR(v.pressure()[n - 1], 8.0 * mu * umax * (L - d.x(n)) / (H * H), 1.0e-5) << n;
    }
  }
  const std::string note = " *** NOTE: file zirf.dat, line " + std::to_string(line) +
                           ", item 4, the viscosity AMI: '5' has no decimal point, so its field "
                           "D10.2 placed the point and 0.05 was taken; write the point where "
                           "another value is meant (a later such field is not named)\n";
  for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
    EXPECT_EQ(occurrences(text, note), 1) << text;
    EXPECT_EQ(occurrences(text, "*** NOTE"), 1);
  }
}

// The viscosity typed three columns early on the gravity and viscosity card
// (6D10.2): "1.5E-2" lands across two fields, the third takes "1.5" and the
// fourth "E-2", which is no number. The run stops in the input phase, and
// the console and the listing show the card as read with each field's
// columns under it, the viscosity's field marked.
TEST(DecimalPoint, AValueAcrossTwoFieldsShowsTheCardAndItsFields) {
  PlanarDeck d;
  d.N = 9, d.NX = 3, d.NY = 2, d.LX = 3.0, d.LY = 1.0, d.AMI = 0.015;
  d.build();
  d.fix(1, [](double, double y) { return on_line(y, 0) || on_line(y, 1); });
  d.fix(2, [](double, double y) { return on_line(y, 0) || on_line(y, 1); });
  int line = 0;
  const std::string typed = "        0.        0.       1.5E-2           0.        0.";
  const std::string deck = replaced(
      d.text(), real10(0.0) + real10(0.0) + real10(0.0) + real10(0.015) + real10(0.0) + real10(0.0),
      typed, line);
  ASSERT_GT(line, 0);
  const ProgramRun r = run_program("value_across_fields", deck);
  EXPECT_EQ(r.status, 2);
  const std::string shown =
      " *** READ ERROR in file zirf.dat, line " + std::to_string(line) +
      ": item 4, the viscosity AMI ('E-2       '), cannot be read as a finite "
      "decimal number by (6D10.2)\n line " +
      std::to_string(line) +
      " was read as gravity and viscosity card of fluid material 1 of 1\n"
      " the card as read, and below it the columns of its fields by "
      "(6D10.2), item 4 (columns 31-40) marked with \"=\":\n |" +
      typed + "\n |[---1----][---2----][---3----][===4====][---5----][---6----]\n";
  for (const std::string& text : {r.console(), r.read("zirf.lst")})
    EXPECT_EQ(occurrences(text, shown), 1) << text;
  EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
}

// A check-only run whose initial velocity Wo is too large for the F10.3 field
// of its echo: written without a point (2147483.647 taken, and named) or with
// an exponent, the echo's asterisks are followed by the value in full.
TEST(DecimalPoint, CheckOnlyEchoOfAnInitialVelocityItsFieldCannotShow) {
  namespace fs = std::filesystem;
  const std::string example =
      read_file(fs::path(ZIRF_SOURCE_DIR) / "examples" / "check2d" / "zirf.dat");
  struct Case {
    const char* field;
    const char* full;
    bool named;
  };
  for (const Case& c : {Case{"2147483647", "2.147483647000000D+06", true},
                        Case{"2.14748E+9", "2.147480000000000D+09", false}}) {
    SCOPED_TRACE(c.field);
    int line = 0;
    const std::string zero = "        0.";
    const std::string deck = replaced(example, zero + zero + zero + zero + zero,
                                      zero + zero + c.field + zero + zero, line);
    ASSERT_GT(line, 0);
    const ProgramRun r = run_program("decimal_point_check", deck);
    ASSERT_EQ(r.status, 0) << r.console();
    const std::string lst = r.read("zirf.lst");
    EXPECT_NE(
        lst.find("Wo = **********\n                VALUE READ  " + std::string(c.full) + "\n"),
        std::string::npos)
        << lst;
    const std::string note = " *** NOTE: file zirf.dat, line " + std::to_string(line) +
                             ", item 3, the initial velocity WO: '2147483647' has no decimal "
                             "point, so its field F10.3 placed the point and 2147483.647 was taken";
    for (const std::string& text : {r.console(), lst})
      EXPECT_EQ(occurrences(text, note), c.named ? 1 : 0) << text;
  }
}

}  // namespace
