// Fluid-solid models that the solid step and the mesh motion cannot serve are
// refused in a job run: rows without solid or mesh elements, material models
// outside the table or without their loops, and free solid codes of nodes
// that no solid element holds.
#include <sstream>
#include <string>
#include <vector>

#include "common/node_rows.h"
#include "input/solid_codes.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

struct Refusal {
  const char* name;
  const char* group;         // line 24 of check3d: NETIP, NET, INDAX, MOTCODE
  const char* element_data;  // line 25: NMAT2D, MATMODEL, NP2DMX, PENALT
  const char* reason;
};

// Planar rows (NETIP 2) ran as a fluid alone, their solid rows carrying the
// flow, every displacement 0, status 0; 4-node ones stopped in the first step
// on the solid rows' domain word, which hid the reason.
TEST_F(InputDir, FluidSolidModelsWithoutSolidOrMeshElementsAreRefused) {
  const char* const box = "    3         2    0    0    0";
  const char* const planar = "    2         2    0    0    0";
  const char* const rows =
      "fluid-solid runs (INDFL 3) take element rows of 4, 5, 8 or 9 nodes only";
  const Refusal cases[] = {
      {"ten-node rows", box, "    1    1   10       0.0", rows},
      {"model beyond the table", box, "    1   57    8       0.0",
       "the material model of the element group, MATMODEL=57, is outside 0..50"},
      {"negative model", box, "    1   -1    8       0.0", "MATMODEL=-1, is outside 0..50"},
      {"planar 9-node rows", planar, "    1    1    9       0.0", rows},
      {"planar 4-node rows", planar, "    1    1    4     1.0E6", rows},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string deck =
        with_line(with_line(with_line(example("check3d"), 25, c.element_data), 24, c.group), 7,
                  "    1    0");  // a job run
    EXPECT_EQ(run_input(deck), kStopInput);
    const std::string netip = c.group == planar ? "2" : "3";
    EXPECT_NE(console_text().find("THE ANALYSIS CANNOT RUN THIS MODEL: NETIP=  " + netip),
              std::string::npos);
    if (c.group == planar) {
      EXPECT_NE(console_text().find(" of tetrahedra and hexahedra (NETIP 3): planar and "
                                    "axisymmetric rows (NETIP 2) have no wall forces, solid step "
                                    "or mesh motion, and would run as a fluid alone"),
                std::string::npos)
          << console_text();
    }
    EXPECT_NE(console_text().find("line 24 (element group card) and line 25 (element data card)"),
              std::string::npos);
    EXPECT_NE(console_text().find(c.reason), std::string::npos) << console_text();
    EXPECT_NE(listing().find(c.reason), std::string::npos);
    console_.str("");
  }
}

// A fluid-solid deck whose basic-data card says flow with heat (INDFL 0)
// or flow alone: its solid rows stop at their domain word, which says that 2
// marks a solid element only with INDFL 3.
TEST_F(InputDir, SolidRowsOfAModelThatIsNoFluidSolidRunNameINDFL3) {
  for (const int indfl : {0, 1}) {
    SCOPED_TRACE(indfl);
    std::string deck = with_line(example("check3d"), 5,
                                 "        12    1    1    0    2    1    " + std::to_string(indfl) +
                                     "    1    0    0    0    0    1    0    0    0");
    // Node cards of five codes.
    for (int line = 10; line <= 21; ++line) {
      std::istringstream in(deck);
      std::string l;
      for (int n = 1; n <= line; ++n) std::getline(in, l);
      std::istringstream words(l);
      std::vector<std::string> w;
      for (std::string x; words >> x;) w.push_back(x);
      deck = with_line(deck, line,
                       w[0] + " " + w[1] + " " + w[2] + " " + w[3] + " " + w[4] + " " + w[5] + " " +
                           w[9] + " " + w[10] + " " + w[11]);
    }
    console_.str("");
    // A job run in the penalty form.
    deck = with_line(with_line(deck, 7, "    1    0"), 25, "    1    1    8     1.0E6");
    EXPECT_EQ(run_input(deck), kStopInput);
    for (const std::string& text : {console_text(), listing()})
      EXPECT_NE(text.find("line 26: domain word (fluid material) = 2 a fluid element's material "
                          "must lie in 1..NMATT = 1; 2 marks a solid element only in a "
                          "fluid-solid run (INDFL 3 on the basic-data card), and this model has "
                          "INDFL " +
                          std::to_string(indfl)),
                std::string::npos)
          << text;
  }
}

// Two tetrahedra sharing the face 2-3-4: element 1 fluid, element 2 solid;
// node 6 belongs to no element.
TEST_F(InputDir, FreeSolidCodesOutsideTheSolidCornersStopNamingTheNode) {
  const int NP = 6, NDIM = 5;
  // Rows of 5 node words: the fifth (bubble) word is not a solid corner.
  const std::vector<int32_t> NEL = {1, 2, 3, 4, 6, 1, 2, 3, 4, 5, 6, 2};
  std::vector<int32_t> ID2(11 * NP, 1);
  auto free_codes = [&](int node) {
    for (int w = 6; w <= 8; ++w) IDROW(ID2.data(), w, node) = 0;
  };
  for (int n : {2, 3, 4, 5}) free_codes(n);
  EXPECT_EQ(stop_status([&] { check_solid_codes(NEL.data(), 2, NDIM, ID2.data(), NP); }), -1);
  struct Case {
    int node, word;
  };
  for (const Case c : {Case{1, 7}, Case{6, 8}}) {
    SCOPED_TRACE(c.node);
    std::vector<int32_t> bad = ID2;
    IDROW(bad.data(), c.word, c.node) = 0;
    console_.str("");
    EXPECT_EQ(stop_status([&] { check_solid_codes(NEL.data(), 2, NDIM, bad.data(), NP); }),
              kStopInput);
    EXPECT_NE(console_text().find("node " + std::to_string(c.node) + ": solid codes"),
              std::string::npos)
        << console_text();
  }
}

}  // namespace
}  // namespace zirf::testing
