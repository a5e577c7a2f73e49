// Face cards that name no face of their element, refused by the program at
// their card (status 2) before any result file, beside their twin: plane
// Poiseuille flow on 8- and 9-node hexahedra driven by a pressure on the
// faces x = 0, which runs to the analytical profile, and the same deck with
// the first face card naming three corners and a repeat (which the loops
// took for the whole face) or two corners of the face and two of the
// opposite one (a plane across the element, whose load the loops dropped).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "support/card_fields.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;

namespace {

constexpr double kL = 4.0, kH = 1.0, kMu = 1.0, kPin = 8.0;

// The channel of 8 x 4 x 1 hexahedra, plates y = 0 and y = H at rest, the
// pressure kPin on the faces x = 0 and none at x = L: u = G y (H - y) / (2 mu)
// with G = kPin / kL. Rows of 8 nodes in the penalty form, of 9 in the mixed.
HexDeck channel(int NDIM) {
  HexDeck d;
  d.heading = "plane Poiseuille flow driven through face cards";
  d.NDIM = NDIM;
  d.NX = 8, d.NY = 4, d.NZ = 1;
  d.LX = kL, d.LY = kH, d.LZ = 0.25;
  d.AMI = kMu;
  if (NDIM == 9) {
    d.IPENAL = 0;
    d.PENALT = 0.0;
  }
  d.codes = [NY = d.NY](int, int j, int) {
    const int plate = (j == 0 || j == NY) ? 1 : 0;
    return std::array<int, 5>{plate, plate, 1, 0, 1};
  };
  d.pressure_on_x_face(false, kPin);
  return d;
}

// The line of the first face card of D in its text.
int first_face_line(const HexDeck& d) {
  std::string card;
  for (int v : d.faces[0]) card += int_field(v, 10);
  const std::string text = d.text();
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + text.find(card), '\n'));
}

TEST(FaceCards, CardsThatNameNoFaceAreRefusedBesideTheirTwin) {
  for (const int NDIM : {8, 9}) {
    SCOPED_TRACE(std::to_string(NDIM) + "-node rows");
    const HexDeck twin = channel(NDIM);
    const ProgramRun run = run_program("face_cards_twin", twin.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
    ASSERT_GE(r.np, twin.NP());
    const double G = kPin / kL, umax = std::abs(G) * kH * kH / (8 * kMu);
    twin.for_each_node([&](int, int j, int, int n) {
      const double y = twin.y(j);
      EXPECT_NEAR(r.velocity()[3 * (n - 1)], G * y * (kH - y) / (2 * kMu), 0.02 * umax) << n;
    });

    // The first card loads face r = -1 (corners 2, 3, 7, 6) of element 1.
    const int e = twin.element(0, 0, 0);
    auto corner = [&](int c) { return twin.corner_node(0, 0, 0, c); };
    const struct {
      const char* name;
      std::array<int, 4> nodes;
      std::string says;
    } cases[] = {
        {"three corners and a repeat",
         {corner(2), corner(3), corner(7), corner(7)},
         "which name a node twice: a face of a hexahedron is named by its four corners, and the "
         "three given lie on the face"},
        {"two corners of the face and two of the opposite one",
         {corner(2), corner(3), corner(8), corner(5)},
         "which are not the four corners of a face of the element (its faces: "},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      HexDeck d = twin;
      std::copy(c.nodes.begin(), c.nodes.end(), d.faces[0].begin() + 1);
      std::string nodes;
      for (int n : c.nodes) nodes += (nodes.empty() ? "" : " ") + std::to_string(n);
      const std::string what = "in file zirf.dat, line " + std::to_string(first_face_line(d)) +
                               ": element number = " + std::to_string(e) + " names the nodes " +
                               nodes + ", " + c.says;
      const ProgramRun f = run_program("face_cards_refused", d.text());
      EXPECT_EQ(f.status, 2);
      EXPECT_NE(f.console().find(what), std::string::npos) << f.console();
      EXPECT_NE(f.read("zirf.lst").find(what), std::string::npos);
      EXPECT_FALSE(std::filesystem::exists(f.dir / "ZIRF0001.vtk"));
    }
  }
}

// A face card whose time function the deck lacks loaded nothing (the step
// file equal to that of IND1 0), and a direction indicator of 3 tripled the
// load: both are refused at their card, naming the word. The twin, with the
// deck's three functions and the face pressure by function 1, holds the flow.
TEST(FaceCards, WordsAfterTheNodesOutsideTheirLoopsReadingAreRefused) {
  struct Case {
    const char* name;
    int NDIM, IALE, word, value;
    std::string says;
  };
  const std::string function = "time function IND1 of the pressure on the face = ";
  const std::string none =
      " names no function of the deck: the deck has the time functions 1..3, and 0 gives no "
      "pressure on the face";
  const std::string indicator =
      " is neither 0 nor 1: the moving-mesh and split-step loops load the face with a unit load";
  std::vector<Case> cases;
  for (const int NDIM : {8, 9})
    for (const int fn : {4, 56, 99999, -1})
      cases.push_back({"function", NDIM, 0, 5, fn, function + std::to_string(fn) + none});
  for (const int word : {5, 6, 7})
    cases.push_back({"indicator", 8, 2, word, 3,
                     "direction indicator IND" + std::to_string(word - 4) + " = 3" + indicator});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.NDIM) + "-node rows, IALE " +
                 std::to_string(c.IALE) + ", word " + std::to_string(c.word + 1) + " = " +
                 std::to_string(c.value));
    HexDeck twin = channel(c.NDIM);
    twin.IALE = c.IALE;
    twin.constant_function(2.0);
    twin.constant_function(3.0);
    // The unit load along the outward normal pulls on the inlet: a pressure of -1.
    if (c.IALE == 2)
      for (auto& f : twin.faces) f[5] = f[6] = f[7] = 1;
    const ProgramRun run = run_program("face_words_twin", twin.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const VtkPointData r = read_vtk(run.read("ZIRF0001.vtk"));
    ASSERT_GE(r.np, twin.NP());
    const double G = (c.IALE == 2 ? -1.0 : kPin) / kL, umax = std::abs(G) * kH * kH / (8 * kMu);
    twin.for_each_node([&](int, int j, int, int n) {
      const double y = twin.y(j);
      EXPECT_NEAR(r.velocity()[3 * (n - 1)], G * y * (kH - y) / (2 * kMu), 0.02 * umax) << n;
    });

    HexDeck d = twin;
    d.faces[0][c.word] = c.value;
    const ProgramRun f = run_program("face_words_refused", d.text());
    EXPECT_EQ(f.status, 2);
    const std::string what =
        "in file zirf.dat, line " + std::to_string(first_face_line(d)) + ": " + c.says;
    EXPECT_NE(f.console().find(what), std::string::npos) << f.console();
    EXPECT_NE(f.read("zirf.lst").find(what), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(f.dir / "ZIRF0001.vtk"));
  }
}

}  // namespace
