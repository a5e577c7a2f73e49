/*
 * Checks that TETFACE places three integration points on the element face named by three nodes,
 * and writes nothing when the nodes form no face.
 */
#include "outside/elements/tet_face_search.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace zirf;

namespace {

TEST(TetFace, FindsTheFaceInAnyNodeOrder) {
  // Two rows of 4 node words and a domain word; element 2 is searched.
  const int32_t NEL[] = {1, 2, 3, 4, 1, 11, 12, 13, 14, 1};
  struct Case {
    int32_t face[3];
    int fixed;  // 0 r, 1 s, 2 t, 3 the fourth coordinate
  };
  // The coordinate of the omitted node is zero: 11, 13, 14 omits 12, the row's second node, so r =
  // 0; omitting 11 zeroes 1 - r - s - t.
  const Case cases[] = {
      {{11, 13, 14}, 0}, {{14, 11, 13}, 0}, {{12, 11, 14}, 1},
      {{13, 12, 11}, 2}, {{14, 13, 12}, 3}, {{12, 14, 13}, 3},
  };
  for (const auto& c : cases) {
    std::vector<std::array<double, 3>> pts;
    for (int k = 1; k <= 3; ++k) {
      double r = -1, s = -1, t = -1, w = -1;
      TETFACE(c.face, NEL, 2, r, s, t, w, k, 4);
      EXPECT_EQ(w, 0.3333333333333333);
      const double coord[4] = {r, s, t, 1 - r - s - t};
      EXPECT_NEAR(coord[c.fixed], 0.0, 1e-15) << c.face[0] << c.face[1] << c.face[2];
      // Keeps the point inside the face, away from its edges.
      for (int q = 0; q < 4; ++q)
        if (q != c.fixed) {
          EXPECT_GT(coord[q], 0.1);
        }
      pts.push_back({r, s, t});
    }
    EXPECT_NE(pts[0], pts[1]);
    EXPECT_NE(pts[1], pts[2]);
  }
}

TEST(TetFace, NodesOfNoFaceLeaveThePointUnchanged) {
  const int32_t NEL[] = {1, 2, 3, 4, 1};
  // Two shared nodes, as in 1, 2, 5, must not count as a match.
  const int32_t notface[][3] = {{1, 2, 5}, {5, 6, 7}, {4, 3, 9}};
  for (const auto& f : notface) {
    double r = 0.3, s = 0.2, t = 0.1, w = 9;
    TETFACE(f, NEL, 1, r, s, t, w, 1, 4);
    EXPECT_EQ(r, 0.3);
    EXPECT_EQ(s, 0.2);
    EXPECT_EQ(t, 0.1);
    EXPECT_EQ(w, 9);
  }
}

}  // namespace
