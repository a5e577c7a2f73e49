// The VTK step file of 5-function tetrahedra (four vertices and a bubble node
// at the centroid) as a real reader (meshio) sees it: every row is four
// tetrahedra joining a face to the bubble node, each of positive volume
// whatever the orientation of the row, and the bubble node, which has no
// pressure of its own, shows the pressure of its element's vertices.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "output/hex_model.h"
#include "output/step_results.h"

using namespace zirf;

namespace {

constexpr int kGraphics = 59;

// A box of 2 x 1 x 1 unit cells, each cut into the six tetrahedra around its
// main diagonal, with a bubble node per tetrahedron. Every second row lists
// its first two vertices the other way round (negative orientation), as
// mesh tools may write them.
struct BubbleBox {
  std::vector<double> cord, gnode;
  std::vector<int32_t> nel, id;
  int np = 0, net = 0;

  int add_node(const std::array<double, 3>& x) {
    cord.insert(cord.end(), x.begin(), x.end());
    gnode.resize(gnode.size() + 22, 0.0);
    id.resize(id.size() + 11, 0);
    return ++np;
  }
  double& pressure(int n) { return gnode[22 * (n - 1) + 7]; }

  BubbleBox() {
    auto vertex = [](int i, int j, int k) { return 1 + i + 3 * j + 6 * k; };
    for (int k = 0; k <= 1; ++k)
      for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 2; ++i) add_node({1.0 * i, 1.0 * j, 1.0 * k});
    // The six paths from corner (0,0,0) to (1,1,1) of a cell, one axis a step.
    const int paths[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int cell = 0; cell < 2; ++cell)
      for (const auto& path : paths) {
        std::array<int, 3> at{cell, 0, 0};
        std::array<int32_t, 4> v{};
        v[0] = vertex(at[0], at[1], at[2]);
        for (int s = 0; s < 3; ++s) {
          ++at[path[s]];
          v[s + 1] = vertex(at[0], at[1], at[2]);
        }
        if (net % 2 == 1) std::swap(v[0], v[1]);
        std::array<double, 3> c{0, 0, 0};
        for (int32_t n : v)
          for (int a = 0; a < 3; ++a) c[a] += 0.25 * cord[3 * (n - 1) + a];
        nel.insert(nel.end(), v.begin(), v.end());
        nel.push_back(add_node(c));
        nel.push_back(1);
        ++net;
      }
  }
};

double linear_pressure(const double* x) { return 3.0 - 2.0 * x[0] + 0.5 * x[1] + 1.25 * x[2]; }

class VtkBubbleRows : public zirf::testing::OutputFolder {};

TEST_F(VtkBubbleRows, PositiveCellsAndVertexPressuresAtTheBubbleNode) {
  BubbleBox b;
  // The analysis holds a linear field at the vertices and 0 at the bubble
  // nodes (their pressure code is fixed).
  for (int n = 1; n <= 18; ++n) b.pressure(n) = linear_pressure(&b.cord[3 * (n - 1)]);
  const std::vector<double> held = b.gnode;
  std::vector<double> wshear(3 * b.np, 0.0), ndvec(3 * b.np, 0.0), presel(b.net, 0.0);
  std::ostringstream graphics;
  attach_output(kGraphics, graphics);
  CTLOUT.NPRINT = 1;
  int iunit = kGraphics;
  STAGP1(b.gnode.data(), "bubble rows", 1.0, 1, 1, b.np, iunit, 1, b.net, b.nel.data(),
         presel.data(), b.cord.data(), b.cord.data(), 5, 3, 0.0, 2, ndvec.data(), wshear.data(),
         b.id.data(), 1);
  close_all_channels();
  EXPECT_EQ(b.gnode, held) << "the node values of the analysis stay as they are";

  const std::string script =
      "import meshio, numpy as np\n"
      "m = meshio.read('ZIRF0001.vtk')\n"
      "p = m.points\n"
      "vols = [np.dot(np.cross(p[c[1]] - p[c[0]], p[c[2]] - p[c[0]]), p[c[3]] - p[c[0]]) / 6\n"
      "        for b in m.cells for c in b.data]\n"
      "print(' '.join(b.type for b in m.cells), len(vols))\n"
      "print('%.12f %.12f' % (min(vols), sum(vols)))\n"
      "q = np.ravel(m.point_data['Pressures'])\n"
      "lin = 3.0 - 2.0 * p[:, 0] + 0.5 * p[:, 1] + 1.25 * p[:, 2]\n"
      "print('%.2e' % np.max(np.abs(q - lin)))\n";
  std::string text, err;
  ASSERT_TRUE(zirf::testing::run_python(script, text, err)) << err;
  std::istringstream out(text);
  std::string type;
  int cells = 0;
  double smallest = 0, total = 0, misfit = 1;
  out >> type >> cells >> smallest >> total >> misfit;
  EXPECT_EQ(type, "tetra");
  EXPECT_EQ(cells, 4 * b.net);
  EXPECT_NEAR(smallest, 1.0 / 24, 1e-9);  // a quarter of a tetrahedron, a sixth of a cell
  EXPECT_NEAR(total, 2.0, 1e-9);          // the cells fill the box once
  EXPECT_LT(misfit, 1e-7);                // the file's eight decimals
}

}  // namespace
