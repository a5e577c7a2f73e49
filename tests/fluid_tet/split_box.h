#pragma once
// A box of split rows for the split-row loops: every cube of an nx x ny x nz
// grid holds the six tetrahedra of cell_tetrahedra, as rows of NDIM (8 or 6)
// node words. In the cube layers k < prism_layers three of them are one prism
// row instead: the bottom triangle (i, j, k), (i + 1, j, k), (i + 1, j + 1, k)
// extruded to k + 1, whose cut gives those three tetrahedra, so that the mesh
// is the tetrahedral box of TetBox (same vertex numbers) in either form. Every
// DOF starts free; prescribe() fixes one with a value through the prescribed
// entries, as the input does.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "common/loop_args.h"
#include "common/node_rows.h"
#include "fluid_tet/tet_cells.h"
#include "support/model_3d.h"
#include "support/segregated_step.h"

namespace zirf::tettest {

class SplitBox : public testsupport::OwnedModel3D {
 public:
  int NX, NY, NZ;
  std::vector<int32_t> ID2;    // input codes, 11 per node
  std::vector<int32_t> NZADV;  // prescribed entries: node, kind, function
  std::vector<double> ZADVRV;

  SplitBox(int ndim, int nx, int ny, int nz, double l1, double l2, double l3, int prism_layers)
      : OwnedModel3D(ndim), NX(nx), NY(ny), NZ(nz) {
    NP = (nx + 1) * (ny + 1) * (nz + 1);
    std::vector<std::array<int32_t, 8>> rows;
    auto pos = [&](int n) {
      const int i = (n - 1) % (nx + 1), j = (n - 1) / (nx + 1) % (ny + 1),
                k = (n - 1) / ((nx + 1) * (ny + 1));
      return std::array<double, 3>{l1 * i / nx, l2 * j / ny, l3 * k / nz};
    };
    auto v = [&](int i, int j, int k) { return vertex(i, j, k); };
    for (int k = 0; k < nz; ++k)
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
          const auto tets = cell_tetrahedra(i, j, k, v, pos);
          const bool prism = k < prism_layers;
          if (prism)
            rows.push_back({v(i, j, k), v(i + 1, j, k), v(i + 1, j + 1, k), v(i + 1, j + 1, k),
                            v(i, j, k + 1), v(i + 1, j, k + 1), v(i + 1, j + 1, k + 1),
                            v(i + 1, j + 1, k + 1)});
          // Paths 0, 1 and 4 of cell_tetrahedra take the x step before the y
          // step: they are the prism's.
          for (int t : {0, 1, 2, 3, 4, 5}) {
            if (prism && (t == 0 || t == 1 || t == 4)) continue;
            rows.push_back({tets[t][0], tets[t][1], tets[t][2], tets[t][3], 0, 0, 0, 0});
          }
        }
    NET = static_cast<int>(rows.size());
    allocate_arrays(true);
    for (int n = 1; n <= NP; ++n)
      for (int a = 1; a <= 3; ++a) XYZ(CCORD, a, n) = pos(n)[a - 1];
    for (int e = 1; e <= NET; ++e) {
      const auto& w = rows[e - 1];
      int32_t* r = row(e);
      if (ndim == 8 || w[4] == 0) {
        for (int k = 0; k < ndim; ++k) r[k] = w[k];
      } else {
        const int32_t six[6] = {w[0], w[1], w[2], w[4], w[5], w[6]};
        for (int k = 0; k < 6; ++k) r[k] = six[k];
      }
      r[ndim] = 1;
    }
    ID2.assign(11 * NP, 0);
    // Kinds the flow scheme never solves.
    for (int n = 1; n <= NP; ++n)
      for (int k = 5; k <= 11; ++k) IDROW(ID2.data(), k, n) = 1;
    NTABFT = 1;
    TABF[0] = 0.0;
    TABF[1] = 1.0;
    TABF[2] = 1000.0;
    TABF[3] = 1.0;
    ITFMAX[0] = 2;
  }

  int vertex(int i, int j, int k) const { return 1 + i + (NX + 1) * (j + (NY + 1) * k); }

  // Fixes DOF kind K of node n at VALUE (time function 1, constant 1).
  void prescribe(int n, int K, double value) {
    IDROW(ID2.data(), K, n) = 1;
    NZADV.insert(NZADV.end(), {n, K, 1});
    ZADVRV.push_back(value);
    CURVAL(GNODE, K, n) = value;
  }
  void fix(int n, int K) { IDROW(ID2.data(), K, n) = 1; }

  // The list of a pass of the segregated scheme.
  LOOPARGSTET args(testsupport::PassSystem& P, double PENALT) {
    LOOPARGSTET L{Model3D::args(PENALT), 1.0, 0, 0, 0, P.IPMASK};
    testsupport::attach(L, P);
    L.NUMZAD = static_cast<int>(ZADVRV.size());
    L.NZAD = NZADV.data();
    L.ZADVR = ZADVRV.data();
    return L;
  }
};

}  // namespace zirf::tettest
