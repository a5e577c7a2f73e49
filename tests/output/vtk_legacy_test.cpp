#include "output/vtk_legacy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "output/hex_model.h"

using namespace zirf;
using zirf::testing::captured;

namespace {

constexpr int kStep = 105;

// Every row becomes the VTK cell of its own kind, with that kind's node count.
TEST(VTKCELLS, EachRowGetsTheCellOfItsKind) {
  struct Case {
    const char* what;
    int netip, ndim;
    std::vector<int32_t> rows;  // ndim node words and the domain word per row
    std::string cells;
    std::vector<double> x = {};  // 3 per node; nodes without them lie at the origin
  };
  // A tetrahedron of positive orientation (vertices 1-4) with its bubble node
  // 5, and the same one shifted by 2 along x as nodes 6-10.
  std::vector<double> bubble_rows;
  for (double shift : {0.0, 2.0})
    bubble_rows.insert(bubble_rows.end(), {shift, 0, 0, shift + 1, 0, 0, shift, 1, 0, shift, 0, 1,
                                           shift + 0.25, 0.25, 0.25});
  const Case cases[] = {
      // A hexahedron starts with its second face (words 5-8): VTK's base face
      // turns towards the opposite face, the row's first face away from it.
      {"8-word rows: hexahedron, tetrahedron (word 5 zero), wedge (words 3 and 4 equal)",
       3,
       8,
       {1, 2, 3, 4, 5, 6, 7, 8, 1, 9, 10, 11, 12, 0, 0, 0, 0, 1, 13, 14, 15, 15, 16, 17, 18, 18, 1},
       "CELLS          3        21\n"
       "8      4      5      6      7      0      1      2      3\n"
       "4      8      9     10     11\n"
       "6     12     13     14     15     16     17\n"
       "CELL_TYPES     3\n12\n10\n13\n"},
      {"9-word rows give the hexahedron of their corners",
       3,
       9,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 1},
       "CELLS          1         9\n"
       "8      4      5      6      7      0      1      2      3\n"
       "CELL_TYPES     1\n12\n"},
      {"21-word rows give the hexahedron of their corners",
       3,
       21,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 0},
       "CELLS          1         9\n"
       "8      4      5      6      7      0      1      2      3\n"
       "CELL_TYPES     1\n12\n"},
      // The second row lists its first two vertices the other way round.
      {"5-node rows: the tetrahedra of the corner faces with node 5, each of positive volume",
       3,
       5,
       {1, 2, 3, 4, 5, 1, 7, 6, 8, 9, 10, 1},
       "CELLS          8        40\n"
       "4      0      1      2      4\n"
       "4      1      0      3      4\n"
       "4      0      2      3      4\n"
       "4      2      1      3      4\n"
       "4      5      6      7      9\n"
       "4      6      5      8      9\n"
       "4      7      6      8      9\n"
       "4      5      7      8      9\n"
       "CELL_TYPES     8\n10\n10\n10\n10\n10\n10\n10\n10\n",
       bubble_rows},
      {"10-node tetrahedra",
       3,
       10,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1},
       "CELLS          1        11\n"
       "10      0      1      2      3      4      5      6      7      8      9\n"
       "CELL_TYPES     1\n24\n"},
      {"2D 9-node quadrilaterals keep their centre node",
       2,
       9,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 1},
       "CELLS          1        10\n"
       "9      0      1      2      3      4      5      6      7      8\n"
       "CELL_TYPES     1\n28\n"},
      {"2D 4-node quadrilaterals",
       2,
       4,
       {1, 2, 3, 4, 1},
       "CELLS          1         5\n"
       "4      0      1      2      3\n"
       "CELL_TYPES     1\n 9\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int net = static_cast<int>(c.rows.size()) / (c.ndim + 1);
    std::vector<double> x = c.x;
    x.resize(3 * 21, 0.0);
    EXPECT_EQ(captured(kStep,
                       [&] {
                         VTKCELLS(c.rows.data(), c.ndim, net, 1, kStep, c.netip, c.ndim, x.data());
                       }),
              c.cells);
  }
  const int32_t row[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  const std::vector<double> x(3 * 8, 0.0);
  EXPECT_EQ(captured(kStep, [&] { VTKCELLS(row, 8, 1, 1, kStep, 1, 8, x.data()); }), "");
  close_all_channels();
}

// Counts and values that the fixed fields cannot hold are widened, never starred.
TEST(VTKLegacy, WideCountsAndValuesStayReadable) {
  const int np = 100000;
  std::vector<double> cord(3 * np, 0.0);
  const std::string head = captured(kStep, [&] { TGRAFC_VTK(cord.data(), np, kStep); });
  EXPECT_NE(head.find("\nPOINTS  100000 double\n"), std::string::npos);
  // Coordinates of three-digit exponents keep their exponent letter.
  const double tiny[3] = {4.3226e-118, -2.0e150, 1.5};
  const std::string one = captured(kStep, [&] { TGRAFC_VTK(tiny, 1, kStep); });
  EXPECT_EQ(one.substr(one.find("POINTS")),
            "POINTS     1 double\n"
            "  0.432260000000E-117 -0.200000000000E+151  0.150000000000E+01\n");

  // Three nodes, 2D: the third velocity and displacement components are 0.
  std::vector<double> gnode(22 * 3, 0.0), wshear(9, 0.0), ccord(9, 0.0), base(9, 0.0);
  gnode[1] = 1.0e6, gnode[3] = -2.5e5;  // node 1: u, v beyond F15.8
  gnode[5] = 7.0;                       // node 1: w, not a 2D component
  // Node 2: values that fill F15.8 to its first column would run into the field before.
  gnode[22 + 1] = 999999.5, gnode[22 + 3] = -99999.5;
  gnode[44 + 7] = 1.0e300;          // node 3: pressure
  ccord[0] = 0.25, ccord[2] = 3.0;  // node 1 moved in x (and z, not a 2D component)
  const std::string data = captured(kStep, [&] {
    write_vtk_point_data(gnode.data(), 3, kStep, 2, wshear.data(), ccord.data(), base.data(),
                         nullptr, 4, 0, 0.0);
  });
  EXPECT_EQ(data,
            "POINT_DATA         3\n"
            "VECTORS Velocities double \n"
            "  1.00000000E+006 -2.50000000E+005     0.00000000\n"
            "  9.99999500E+005 -9.99995000E+004     0.00000000\n"
            "     0.00000000     0.00000000     0.00000000\n"
            "SCALARS Temperatures double\nLOOKUP_TABLE default\n"
            "     0.00000000\n     0.00000000\n     0.00000000\n"
            "VECTORS ShearStress double \n"
            "     0.00000000     0.00000000     0.00000000\n"
            "     0.00000000     0.00000000     0.00000000\n"
            "     0.00000000     0.00000000     0.00000000\n"
            "SCALARS Pressures double\nLOOKUP_TABLE default\n"
            "     0.00000000\n     0.00000000\n  1.00000000E+300\n"
            "VECTORS Displacements double \n"
            "     0.25000000     0.00000000     0.00000000\n"
            "     0.00000000     0.00000000     0.00000000\n"
            "     0.00000000     0.00000000     0.00000000\n");
  close_all_channels();
}

}  // namespace
