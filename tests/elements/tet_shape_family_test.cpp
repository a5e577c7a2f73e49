// Properties that every interior member of the tetrahedral shape-routine family
// must have, checked member by member from one table (tet_shape_checks.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "tet_shape_checks.h"

using namespace zirf;
using namespace zirf::tet_test;

namespace {

TEST(TetShapeFamily, PartitionOfUnityAndKroneckerProperty) {
  for (const auto& m : interior_members()) expect_partition_of_unity(m);
}

TEST(TetShapeFamily, LocalDerivativesMatchCentralDifferences) {
  for (const auto& m : interior_members()) expect_local_derivatives(m);
}

TEST(TetShapeFamily, LinearFieldIsReproducedExactly) {
  for (const auto& m : interior_members()) expect_linear_field(m);
}

TEST(TetShapeFamily, UnitTetrahedronDeterminantInBothCornerOrders) {
  const std::pair<const char*, double> expected[] = {
      {"SHPTET4", 0.1666666716337204},    {"SHPTET5", 0.1666666716337204},
      {"SHPTET8", -0.16666666666666666},  {"SHPTET11", -0.16666666666666666},
      {"SHPTET10", -0.16666666666666666}, {"SHPTET10P", 0.16666666666666666},
  };
  const auto members = interior_members();
  ASSERT_EQ(members.size(), std::size(expected));
  for (const auto& [member_name, det] : expected) {
    SCOPED_TRACE(member_name);
    const std::string name = member_name;  // clang before 16 cannot capture a structured binding
    const auto& m = *std::find_if(members.begin(), members.end(),
                                  [&](const Member& x) { return x.name == name; });
    EXPECT_DOUBLE_EQ(unit_tetrahedron_det(m), det);
  }
  const std::array<Vec3, 4> unit = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
  const auto X = element_x(members[0].nodes, unit);
  const double V[16] = {};
  TetDetReport rep;
  Point p;
  members[0].eval(0.2, 0.3, 0.1, X.data(), V, 1, p, rep);
  EXPECT_EQ(p.DET, 0.1666666716337204);
  EXPECT_EQ(p.PJ[0], -1.0);
  EXPECT_EQ(p.PJ[1], -1.0);
  EXPECT_EQ(p.PJ[2], -1.0);
}

TEST(TetShapeFamily, DeterminantThresholdsOfEachMember) {
  // Per height of corner 4, the members whose point is usable and those that
  // name the element.
  const struct {
    double height;
    const char* usable_members;
    const char* reporting_members;
  } cases[] = {
      {1e-14, "SHPTET4 SHPTET5 SHPTET8 SHPTET11 SHPTET10 SHPTET10P", ""},
      {1e-16, "SHPTET4 SHPTET5 SHPTET8", "SHPTET5 SHPTET11 SHPTET10 SHPTET10P"},
      {1e-19, "SHPTET4 SHPTET5", "SHPTET5 SHPTET8 SHPTET11 SHPTET10 SHPTET10P"},
      {0.0, "", "SHPTET4 SHPTET5 SHPTET8 SHPTET11 SHPTET10 SHPTET10P"},
  };
  for (const auto& c : cases)
    for (const auto& m : interior_members()) {
      const std::string padded = " " + std::string(m.name) + " ";
      const bool usable =
          (" " + std::string(c.usable_members) + " ").find(padded) != std::string::npos;
      const bool reports =
          (" " + std::string(c.reporting_members) + " ").find(padded) != std::string::npos;
      expect_flat_element(m, c.height, usable, reports);
    }
}

TEST(TetShapeFamily, DegenerateElementIsNamedOncePerElement) {
  const auto members = interior_members();
  const Member& m = members[3];  // SHPTET11
  ASSERT_STREQ(m.name, "SHPTET11");
  const std::array<Vec3, 4> flat = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 1, 0}};
  const auto X = element_x(m.nodes, flat);
  const std::vector<double> V(44, 0.0);
  TetDetReport rep;
  Console con;
  Point p;
  for (int iel : {7, 7, 7, 7, 9, 9, 7})
    for (const auto& x : kPoints) m.eval(x[0], x[1], x[2], X.data(), V.data(), iel, p, rep);
  const std::string line7 = fline_text({"determinante less then zero for element", 7}) + "\n";
  const std::string line9 = fline_text({"determinante less then zero for element", 9}) + "\n";
  EXPECT_EQ(con.text.str(), line7 + line9 + line7);
  EXPECT_EQ(rep.last_iel, 7);
}

// The members that weight points by the corner volume compute it once per
// element: elements met in turn, some a bit apart, each keep their own volume,
// and the debug trace still names every inversion at every point.
TEST(TetShapeFamily, CornerVolumeBelongsToTheElementOfThePoint) {
  const auto members = interior_members();
  const Member& m = members[1];  // SHPTET5
  ASSERT_STREQ(m.name, "SHPTET5");
  std::array<Vec3, 4> a = skew_corners();
  std::array<Vec3, 4> b = a;
  b[3][2] = a[3][2] + 1e-13;  // a hair apart
  std::array<Vec3, 4> c = a;
  c[0][0] = a[0][0] - 0.25;
  const auto XA = element_x(m.nodes, a), XB = element_x(m.nodes, b), XC = element_x(m.nodes, c);
  const std::vector<double> V(20, 0.0);
  auto expected = [](const std::array<double, 63>& X) {
    return tet_family::corner_det(X.data()) * kSixthSingle;
  };
  ASSERT_NE(expected(XA), expected(XB));
  TetDetReport rep;
  Point p;
  for (const auto* X : {&XA, &XB, &XB, &XC, &XA, &XC, &XB})
    for (const auto& x : kPoints) {
      m.eval(x[0], x[1], x[2], X->data(), V.data(), 1, p, rep);
      EXPECT_EQ(p.DET, expected(*X));
    }

  Console con;
  IDEBUG = 1;
  for (int k = 0; k < 2; ++k) m.eval(0.1, 0.2, 0.3, XA.data(), V.data(), 1, p, rep);
  IDEBUG = 0;
  // Two points: the Jacobian and the corner matrix of each.
  const std::string line = fline_text({" MINV"}) + "\n";
  EXPECT_EQ(con.text.str(), line + line + line + line);
}

}  // namespace
