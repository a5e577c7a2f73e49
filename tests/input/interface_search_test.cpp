// The fluid-solid interface search and the solid equation numbering.
#include "input/interface_search.h"
#include "input/node_cards.h"
#include "input_fixture.h"

namespace zirf::testing {
namespace {

using Interface = CardDeck;

// Rows of 4 node words and the domain word.
std::vector<int32_t> quads(std::initializer_list<std::array<int, 5>> elements) {
  std::vector<int32_t> nel;
  for (const auto& e : elements) nel.insert(nel.end(), e.begin(), e.end());
  return nel;
}

// Result of one search. A count still at -1 after the call could not pass as an empty interface:
// resize would throw on it.
struct Search {
  std::vector<int32_t> list, flags;
  int nconn = -1;
};

// Runs IFCLIST on rows of five words, so the element count is nel.size() / 5. The list is given
// room for NP entries, enough because a node is listed once at most, and is then cut to the count
// found.
Search search(const std::vector<int32_t>& nel, int NP) {
  Search s;
  // Scratch and flags start with values other than 0 and 1, so the expected flags hold only if the
  // search sets every flag itself and does not count on zeroed scratch.
  std::vector<int32_t> scratch(3 * NP, 7);
  s.list.assign(NP, 0);
  s.flags.assign(NP, 9);
  IFCLIST(nel.data(), NP, static_cast<int>(nel.size() / 5), 4, scratch.data(), s.flags.data(),
          s.list.data(), s.nconn, 56);
  s.list.resize(s.nconn);
  return s;
}

TEST_F(Interface, NodesSharedByFluidAndOtherElementsInTheOrderOfTheFluidElements) {
  // Fluid 1 (1 2 5 4), fluid 2 (2 3 6 5), solid 3 (5 6 8 7), solid 4 (4 5 7 9).
  // Node 5 is met as word 3 of fluid element 1, node 6 as word 3 of fluid
  // element 2 (after every interface node of element 1), node 4 as word 4 of
  // element 1; node 5, shared by two solid elements, is listed once.
  const auto nel = quads({{1, 2, 5, 4, 1}, {2, 3, 6, 5, 1}, {5, 6, 8, 7, 2}, {4, 5, 7, 9, 2}});
  const Search s = search(nel, 9);
  EXPECT_EQ(s.nconn, 3);
  EXPECT_EQ(s.list, (std::vector<int32_t>{5, 4, 6}));
  // Flags mark the nodes of non-fluid elements, not just the interface: 7, 8 and 9 are flagged but
  // not listed, while 1 to 3 lie in fluid elements only.
  EXPECT_EQ(s.flags, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(echo(),
            "\n CONNECTIVITY NODES AT FLUID-SOLID INTERFACE\n"
            " NUMBER OF CONNECTIVITY NODES =         3\n"
            "                N O D E S\n"
            "         5         4         6\n");
}

// In the first mesh every node lies in a solid element, yet no flag is set, because the flags
// depend on a fluid element being present.
TEST_F(Interface, WithoutFluidElementsNothingIsFlagged) {
  const Search only_solid = search(quads({{1, 2, 3, 4, 2}, {3, 4, 5, 6, 2}}), 6);
  EXPECT_EQ(only_solid.nconn, 0);
  EXPECT_EQ(only_solid.flags, (std::vector<int32_t>(6, 0)));
  EXPECT_NE(echo().find(" NUMBER OF CONNECTIVITY NODES =         0\n                N O D E S\n\n"),
            std::string::npos);
  const Search only_fluid = search(quads({{1, 2, 3, 4, 1}}), 4);
  EXPECT_EQ(only_fluid.nconn, 0);
  EXPECT_EQ(only_fluid.flags, (std::vector<int32_t>(4, 0)));
}

TEST_F(Interface, DomainWordZeroCountsAsNotFluidAndZeroNodeWordsAreSkipped) {
  // The second row counts as not fluid, so nodes 2, 3 and 4 are flagged; node 4 is in no fluid
  // element and stays off the list.
  const Search s = search(quads({{1, 2, 0, 3, 1}, {0, 2, 3, 4, 0}}), 4);
  EXPECT_EQ(s.list, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(s.flags, (std::vector<int32_t>{0, 1, 1, 1}));
}

TEST_F(Interface, SolidEquationsFromTheSolidCodesAndTheArraysReserved) {
  // Three nodes: codes 1 1 1, 0 1 0 and 0 0 0 of the solid velocities.
  A.allocate(1000);
  const int NP = 3;
  const auto nel = quads({{1, 2, 3, 0, 1}, {2, 3, 0, 0, 2}});
  int32_t ID[33] = {}, ID2[33] = {};
  const int codes[3][3] = {{1, 1, 1}, {0, 1, 0}, {0, 0, 0}};
  for (int n = 1; n <= NP; ++n)
    for (int c = 0; c < 3; ++c) id_word(ID2, 6 + c, n) = codes[n - 1][c];
  // A fluid equation number for node 2, which must show up unchanged in the fluid columns of the
  // listing.
  id_word(ID, 1, 2) = 7;
  int LMAX = 10;
  RESERV(SOLPTR.LSOLEQ, LMAX, 3 * NP, 1, 1000, 56);
  RESERV(SOLPTR.LNODFLG, LMAX, NP, 1, 1000, 56);
  const int top = LMAX;
  IFCSRCH(LMAX, 1000, NP, 2, 4, nel.data(), ID2, ID, 56);
  EXPECT_EQ(SOLPTR.NCONN, 2);
  // top | 1 is the next odd word: 24 would give 25, and 25 would stay.
  EXPECT_EQ(SOLPTR.LIFCNOD, top | 1);
  EXPECT_EQ(A.ints(SOLPTR.LIFCNOD)[0], 2);
  EXPECT_EQ(A.ints(SOLPTR.LIFCNOD)[1], 3);
  EXPECT_EQ(SOLPTR.LIFCVEC, SOLPTR.LIFCNOD + 2);
  EXPECT_EQ(SOLPTR.NEQS, 5);
  // Two interface nodes with three reals each, at two words a real, take 12 words; the five solid
  // equations below take 10.
  EXPECT_EQ(SOLPTR.LSOLRHS, SOLPTR.LIFCVEC + 12);
  EXPECT_EQ(LMAX, SOLPTR.LSOLRHS + 10);
  const int32_t* soleq = A.ints(SOLPTR.LSOLEQ);
  // Numbers run node by node over the components with code 0, and a nonzero code gives 0. Node 2
  // with codes 0 1 0 gets 1 0 2, so node 3 goes on with 3 4 5.
  EXPECT_EQ(std::vector<int32_t>(soleq, soleq + 9),
            (std::vector<int32_t>{0, 0, 0, 1, 0, 2, 3, 4, 5}));
  // Word 11 was 0 before the call and is set even for node 1, which no solid element holds.
  for (int n = 1; n <= NP; ++n) EXPECT_EQ(id_word(ID2, 11, n), 1);
  EXPECT_NE(
      echo().find(
          "\n GENERATED EQUATION NUMBERS FOR FLUID AND SOLID\n"
          "      NODE        EQUATION NUMBERS FOR FLUID              EQUATION NUMBERS FOR SOLID\n"
          "         1           0         0         0                   0         0         0\n"
          "         2           7         0         0                   1         0         2\n"
          "         3           0         0         0                   3         4         5\n"),
      std::string::npos)
      << echo();
}

TEST_F(Interface, ScratchSpaceGivenBackIsLeftZero) {
  // Every solid component fixed and no fluid element: nothing is reserved
  // over the search's scratch space, which later arrays take as zero.
  A.allocate(1000);
  const auto nel = quads({{1, 2, 3, 4, 2}});
  int32_t ID[44] = {}, ID2[44] = {};
  for (int n = 1; n <= 4; ++n)
    for (int c = 6; c <= 8; ++c) id_word(ID2, c, n) = 1;
  int LMAX = 1;
  RESERV(SOLPTR.LSOLEQ, LMAX, 12, 1, 1000, 56);
  RESERV(SOLPTR.LNODFLG, LMAX, 4, 1, 1000, 56);
  const int top = LMAX;
  IFCSRCH(LMAX, 1000, 4, 1, 4, nel.data(), ID2, ID, 56);
  EXPECT_EQ(SOLPTR.NEQS, 0);
  // With no interface node and no equation, only the rounding to an odd word moves LMAX.
  EXPECT_EQ(LMAX, top | 1);
  for (int w = LMAX; w < LMAX + 7 * 4; ++w) EXPECT_EQ(A.word(w), 0) << w;
}

}  // namespace
}  // namespace zirf::testing
