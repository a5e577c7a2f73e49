// Fluid-solid models that the solid step and the mesh motion cannot serve are
// refused in a job run: rows without solid or mesh elements, material models
// outside the table or without their loops, and free solid codes of nodes
// that no solid element holds.
#include <vector>

#include "common/node_rows.h"
#include "input/solid_codes.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

struct Refusal {
  const char* name;
  const char* element_data;  // line 25 of check3d: NMAT2D, MATMODEL, NP2DMX, PENALT
  const char* reason;
};

TEST_F(InputDir, FluidSolidModelsWithoutSolidOrMeshElementsAreRefused) {
  const Refusal cases[] = {
      {"ten-node rows", "    1    1   10       0.0",
       "fluid-solid runs (INDFL 3) take element rows of 4, 5, 8 or 9 nodes only"},
      {"model beyond the table", "    1   57    8       0.0",
       "the material model of the element group, MATMODEL=57, is outside 0..50"},
      {"negative model", "    1   -1    8       0.0", "MATMODEL=-1, is outside 0..50"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string deck = with_line(with_line(example("check3d"), 25, c.element_data), 7,
                                       "    1    0");  // a job run
    EXPECT_EQ(run_input(deck), kStopInput);
    EXPECT_NE(console_text().find("THE ANALYSIS CANNOT RUN THIS MODEL: NETIP=  3"),
              std::string::npos);
    EXPECT_NE(console_text().find(c.reason), std::string::npos) << console_text();
    EXPECT_NE(listing().find(c.reason), std::string::npos);
    console_.str("");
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
