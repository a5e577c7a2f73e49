// Tetrahedra that a moving mesh turns over: with the group's orientation
// watched, a point of an element whose corners have the other orientation is
// noted for the step driver, whichever member of the family evaluates it;
// an element of the group's orientation, or an unwatched group, notes nothing.
#include <gtest/gtest.h>

#include "elements/element_inversion.h"
#include "tet_shape_support.h"

using namespace zirf;
using namespace zirf::tet_test;

namespace {

const std::array<Vec3, 4> kPositive = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
const std::array<Vec3, 4> kTurned = {Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}};

TEST(ElementInversion, TetrahedraTurnedAgainstTheWatchedOrientationAreNoted) {
  const double V[64] = {};
  for (const Member& m : interior_members()) {
    SCOPED_TRACE(m.name);
    for (const int watched : {0, 1, -1})
      for (const bool turned : {false, true}) {
        const auto X = element_x(m.nodes, turned ? kTurned : kPositive);
        watch_tetrahedron_orientation(watched);
        take_inverted_element();
        Point P;
        TetDetReport rep;
        m.eval(0.2, 0.3, 0.1, X.data(), V, 17, P, rep);
        const InvertedElement e = take_inverted_element();
        // The positive corners keep the orientation +1, the turned ones -1.
        const bool against = watched != 0 && (turned ? watched > 0 : watched < 0);
        EXPECT_EQ(e.IEL, against ? 17 : 0) << "watched " << watched << " turned " << turned;
      }
  }
  watch_tetrahedron_orientation(0);
}

}  // namespace
