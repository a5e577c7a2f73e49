// Boundary-side and boundary-face cards against their element's row: a side
// or face in any order is accepted (and is the face the hexahedral loops
// find), nodes that are no face of the element, a hexahedral face named by
// three corners and a repeat, and a tetrahedral face with a fourth node are
// refused, naming the nodes and the element's faces.
#include "input/face_cards.h"

#include <algorithm>
#include <vector>

#include "elements/hex_face.h"

namespace zirf {
namespace {

// One row of each kind: element numbers 1, node numbers 10 + word.
std::vector<int32_t> row(int NDIM) {
  std::vector<int32_t> r;
  for (int k = 1; k <= NDIM; ++k) r.push_back(10 + k);
  r.push_back(1);
  return r;
}

struct Case {
  const char* name;
  int NETIP, NDIM;
  std::vector<int32_t> card;  // element, then the nodes (2 of a side, 4 of a face)
  FaceCardFault::Kind kind;
  const char* says;  // a part of the refusal
};

const Case kCases[] = {
    {"PlanarSide", 2, 4, {1, 14, 11, 0, 0}, FaceCardFault::NONE, ""},
    {"PlanarSideOfNineNodes", 2, 9, {1, 12, 13, 0, 0}, FaceCardFault::NONE, ""},
    {"PlanarDiagonal",
     2,
     9,
     {1, 11, 13, 0, 0},
     FaceCardFault::NOT_A_FACE,
     "names the nodes 11 13, which are not the two ends of a side of the element (its sides: "
     "11-12, 12-13, 13-14, 14-11)"},
    {"PlanarMidSideNode", 2, 9, {1, 11, 15, 0, 0}, FaceCardFault::NOT_A_FACE, "not the two ends"},
    {"HexahedralFaceOutOfOrder", 3, 8, {1, 17, 16, 13, 12, 0, 0, 0}, FaceCardFault::NONE, ""},
    {"NineNodeHexahedralFace", 3, 9, {1, 18, 15, 11, 14, 0, 0, 0}, FaceCardFault::NONE, ""},
    // Two corners of a face and two of the opposite one: a plane across the
    // element.
    {"TwoCornersOfAFaceAndTwoOfTheOpposite",
     3,
     8,
     {1, 11, 12, 17, 18, 0, 0, 0},
     FaceCardFault::NOT_A_FACE,
     "names the nodes 11 12 17 18, which are not the four corners of a face of the element (its "
     "faces: 11 14 18 15, 12 16 17 13, 11 15 16 12, 14 13 17 18, 11 12 13 14, 15 18 17 16)"},
    {"NineNodeHexahedronsCentre",
     3,
     9,
     {1, 11, 12, 13, 19, 0, 0, 0},
     FaceCardFault::NOT_A_FACE,
     "are not the four corners"},
    {"ThreeCornersAndARepeat",
     3,
     8,
     {1, 12, 13, 17, 17, 0, 0, 0},
     FaceCardFault::REPEATED_NODE,
     "names the nodes 12 13 17 17, which name a node twice: a face of a hexahedron is named by "
     "its four corners, and the three given lie on the face 12 16 17 13, whose fourth corner is "
     "node 16"},
    {"TwoCornersRepeated",
     3,
     9,
     {1, 12, 13, 13, 13, 0, 0, 0},
     FaceCardFault::NOT_A_FACE,
     "are not the four corners"},
    {"TetrahedralFace", 3, 10, {1, 13, 11, 14, 0, 0, 0, 0}, FaceCardFault::NONE, ""},
    {"TetrahedralFaceWithARepeat", 3, 5, {1, 13, 11, 14, 11, 0, 0, 0}, FaceCardFault::NONE, ""},
    {"WholeTetrahedron",
     3,
     4,
     {1, 13, 11, 14, 12, 0, 0, 0},
     FaceCardFault::FOURTH_NODE,
     "names the nodes 13 11 14 12, which name a fourth node, but a face of a tetrahedron is "
     "three of its corners"},
    {"TetrahedralEdgeNode",
     3,
     10,
     {1, 11, 12, 15, 0, 0, 0, 0},
     FaceCardFault::NOT_A_FACE,
     "names the nodes 11 12 15, which are not three corners of the element (its corners: 11 12 "
     "13 14)"},
};

class FaceCards : public ::testing::TestWithParam<Case> {};

TEST_P(FaceCards, NameASideOrFaceOfTheirElement) {
  const Case& c = GetParam();
  const std::vector<int32_t> nel = row(c.NDIM);
  const FaceCardFault f = face_card_fault(c.card.data(), nel.data(), c.NETIP, c.NDIM);
  EXPECT_EQ(f.kind, c.kind) << f.what;
  EXPECT_NE(f.what.find(c.says), std::string::npos) << f.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, FaceCards, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Every order of the four corners of every face of a hexahedron is accepted,
// and it is the face the element loops find for it.
TEST(FaceCardsOfHexahedra, EveryOrderOfEveryFaceIsTheFaceTheLoopsFind) {
  const std::vector<int32_t> nel = row(8);
  for (int f = 0; f < 6; ++f) {
    int32_t card[5] = {1};
    for (int k = 0; k < 4; ++k) card[k + 1] = nel[size_t(HEX_FACES[f][k] - 1)];
    std::sort(card + 1, card + 5);
    do {
      EXPECT_EQ(face_card_fault(card, nel.data(), 3, 8).kind, FaceCardFault::NONE);
      int found = 0;
      HEXFACE(nel.data(), 8, card, found);
      EXPECT_EQ(found, f + 1);
    } while (std::next_permutation(card + 1, card + 5));
  }
}

}  // namespace
}  // namespace zirf
