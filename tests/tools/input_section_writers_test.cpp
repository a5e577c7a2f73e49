#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex_mesh.h"
#include "tool_fixture.h"
#include "tools/input_section_writers.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class InputSections : public ToolDir {};

// The value after the label of a free-form line.
double value_after(const std::string& line, const std::string& label) {
  const size_t at = line.find(label);
  EXPECT_NE(at, std::string::npos) << line;
  return at == std::string::npos ? 0.0 : std::stod(line.substr(at + label.size()));
}

TEST_F(InputSections, TemperaturePlane) {
  Mesh m;
  m.add_node({0.00506, 0.001, 0.002});  // 2e-6 from the plane
  m.add_node({0.00496, 0.0, 0.0});      // 1.02e-4 from it
  for (int n = 1; n <= 2; ++n)
    for (int k = 1; k <= 11; ++k) m.id(k, n) = k;
  m.id(1, 2) = 0;
  m.id(5, 2) = 0;
  EXPECT_EQ(run([&] { SECTTEMP(m.CORD.data(), 2, m.ID.data()); }), 0);
  EXPECT_EQ(read("INPUT.DAT"),
            "    1    1    1    1    1    1 5.060E-03 1.000E-03 2.000E-03\n"
            "    2    1    0    1    1    1 4.960E-03 0.000E+00 0.000E+00\n"
            " C NNODE, INDPR, ITIMF, VALUE\n"
            "    1    5    2 1.000E+00\n");
  EXPECT_EQ(run([&] { SECTTEMP(m.CORD.data(), 0, m.ID.data()); }), 0);
  EXPECT_EQ(read("INPUT.DAT"), " C NNODE, INDPR, ITIMF, VALUE\n");
}

TEST_F(InputSections, FibreCardsScaledByFour) {
  Mesh m;
  m.add_node({0.001, 0.002, 0.003});
  for (int k = 1; k <= 11; ++k) m.id(k, 1) = k % 2;
  EXPECT_EQ(run([&] { SECTFIB4(m.CORD.data(), 1, m.ID.data()); }), 0);
  EXPECT_EQ(
      read("INPUT.DAT"),
      "         1    1    0    1    0    1    0    1    0     4.00000E-03     8.00000E-03     "
      "1.20000E-02\n"
      "         1  0.10000E+01  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.10000E+01\n");
}

// 13,200 rows on a far node, but for three: two nodes of element 1 on the
// first circle (centre 0, 0.0005), three of element 2 on it, one of element
// 3 with another in word 5; two of element 1201 on a circle of the second row
// and column (centre 0.0005, 0.001).
TEST_F(InputSections, EdgesOnCircles) {
  Mesh m;
  for (Point p : {Point{1, 1, 0}, Point{0.0002, 0.0005, 0}, Point{0, 0.0007, 0},
                  Point{-0.0002, 0.0005, 0}, Point{0.0007, 0.001, 0}, Point{0.0005, 0.0012, 0}})
    m.add_node(p);
  for (int e = 1; e <= 13200; ++e) m.add_row({1, 1, 1, 1, 1, 1, 1, 1});
  auto row = [&](int e, std::vector<int32_t> w) {
    std::copy(w.begin(), w.end(), m.NEL.begin() + 9 * (e - 1));
  };
  row(1, {2, 1, 3, 1});
  row(2, {2, 3, 4, 1});
  row(3, {2, 1, 1, 1, 3});
  row(1201, {1, 6, 5, 1});
  EXPECT_EQ(run([&] { CIRCEDGE(m.CORD.data(), m.NEL.data(), 8, m.NP, m.NET); }), 0);
  EXPECT_EQ(read("INPUT.DAT"), "    1    2    3    3\n 1201    6    5    3\n");
  EXPECT_EQ(run([&] { CIRCEDGE(m.CORD.data(), m.NEL.data(), 8, m.NP, 13199); }), 2);
  EXPECT_NE(console_text().find(" CIRCEDGE: needs 13200 elements, 13199 given"), std::string::npos);
}

TEST_F(InputSections, MirroredCopyOnItsOwnChannel) {
  Mesh m;
  m.add_node({1.5, 2.0, -3.0});
  for (int i = 2; i <= 100; ++i) m.add_node({0, 0, 0});
  for (int e = 1; e <= 50; ++e) m.add_row({1, 2, 3, 4, 5, 6, 7, 8});
  for (int n = 1; n <= 100; ++n)
    for (int k = 1; k <= 11; ++k) m.id(k, n) = 1;
  m.id(1, 1) = 0;
  m.id(3, 1) = 0;
  EXPECT_EQ(run([&] { MIRRORY(m.CORD.data(), m.NEL.data(), 8, 100, 50, m.ID.data()); }), 0);
  const auto l = lines("fort.777");
  ASSERT_EQ(l.size(), 150u);
  EXPECT_EQ(l[0], "       101    1    0    1    1    1  0.15000E+01 -0.20000E+01 -0.30000E+01");
  EXPECT_EQ(l[100],
            "        51       101       104       103       102       105       108       107      "
            " 106         1");
}

// Two hexahedra side by side, the first fluid and the second solid.
Mesh fluid_and_solid() {
  Mesh m = block(2, 1, 1);
  m.NEL[17] = 2;
  m.ID.assign(m.ID.size(), 0);  // codes: everything free
  for (int k = 1; k <= 8; ++k) m.id(k, 2) = 1;
  return m;
}

// Codes from membership: fluid only frees the pressure and holds the solid
// velocities, solid only holds kinds 1-5, the interface frees the pressure
// and keeps the rest. Element rows of 11 values take two lines.
TEST_F(InputSections, CentroidSectionsOfAFluidSolidMesh) {
  Mesh m = fluid_and_solid();
  EXPECT_EQ(run([&] { SECTCENT(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), 8, m.NET); }), 0);
  const auto l = lines("INPUT.DAT");
  ASSERT_EQ(l.size(), 1u + 12 + 2 + 1 + 4);
  EXPECT_EQ(l[0], " NODES");
  EXPECT_EQ(
      l[1],
      "         1    0    0    0    0    0    1    1    1  0.00000E+00  0.00000E+00  0.00000E+00");
  EXPECT_EQ(
      l[2],
      "         2    1    1    1    0    1    1    1    1  0.25000E+00  0.00000E+00  0.00000E+00");
  EXPECT_EQ(
      l[3],
      "         3    1    1    1    1    1    0    0    0  0.50000E+00  0.00000E+00  0.00000E+00");
  EXPECT_EQ(
      l[13],
      "        13    0    0    0    1    1    1    1    1  0.12500E+00  0.12500E+00  0.12500E+00");
  EXPECT_EQ(
      l[14],
      "        14    1    1    1    1    1    1    1    1  0.37500E+00  0.12500E+00  0.12500E+00");
  EXPECT_EQ(l[15], " ELEMENTS");
  EXPECT_EQ(l[16], "         1         1         2         5         4         7         8");
  EXPECT_EQ(l[17], "        11        10        13         1");
  EXPECT_EQ(l[18], "         2         2         3         6         5         8         9");
  EXPECT_EQ(l[19], "        12        11        14         2");
  EXPECT_EQ(m.id(11, 2), 3);
  EXPECT_EQ(m.CORD[3], 0.25);  // scaled in place
  const auto box = lines("fort.69");
  ASSERT_EQ(box.size(), 6u);
  EXPECT_EQ(value_after(box[1], "xmax= "), 2.0);
  EXPECT_EQ(value_after(box[3], "ymax= "), 1.0);
  EXPECT_EQ(value_after(box[4], "zmin= "), 0.0);
  // No nodes: the starting values.
  EXPECT_EQ(run([&] { SECTCENT(m.CORD.data(), 0, m.ID.data(), m.NEL.data(), 8, 0); }), 0);
  const auto empty = lines("fort.69");
  EXPECT_EQ(value_after(empty[0], "xmin= "), 1.0e10);
  EXPECT_EQ(value_after(empty[1], "xmax= "), -1.0e10);
}

// The last element of a node decides its pressure code; a direction-cosine
// card follows every node card.
TEST_F(InputSections, CentroidSectionsWithDirectionCosines) {
  Mesh m = fluid_and_solid();
  EXPECT_EQ(run([&] { SECTCENTF(m.CORD.data(), m.NP, m.ID.data(), m.NEL.data(), 8, m.NET); }), 0);
  const auto l = lines("INPUT.DAT");
  ASSERT_EQ(l.size(), 1u + 2 * 14 + 1 + 4);
  const std::string cosines =
      "         1  0.00000E+00  0.10000E+01  0.00000E+00  0.00000E+00  0.00000E+00  0.10000E+01";
  EXPECT_EQ(
      l[1],
      "         1    0    0    0    0    0    0    0    0  0.00000E+00  0.00000E+00  0.00000E+00");
  EXPECT_EQ(l[2], cosines);
  EXPECT_EQ(
      l[3],
      "         2    1    1    1    1    1    1    1    1  0.25000E+00  0.00000E+00  0.00000E+00");
  EXPECT_EQ(l[5].substr(0, 35), "         3    0    0    0    1    0");
  EXPECT_EQ(l[28], cosines);
  EXPECT_EQ(l[29], " ELEMENTS");
}

}  // namespace
