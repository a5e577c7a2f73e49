#pragma once
// A structured box mesh of 8-node hexahedra (or 9-node ones, whose ninth node
// sits at the element centre and is numbered after the grid nodes) laid out
// in the work array as the input phase leaves it, with the per-step arrays of
// the step driver, so that the tests call the coupled loops with the list the
// driver builds, solve with the skyline solvers and update the node values as
// the coupled scheme does.
#include <cstdint>
#include <functional>

#include "common/records.h"
#include "common/work_array.h"
#include "elements/hex_shape.h"
#include "fluid_hex/hex_coupled_loops.h"
#include "support/model_3d.h"

namespace zirf::hextest {

class HexMesh : public testsupport::Model3D {
 public:
  int NX, NY, NZ;       // elements per direction
  bool moving = false;  // assemble with the moving-mesh loop

  // Box [0, L1] x [0, L2] x [0, L3], in a work array of WORDS words.
  HexMesh(int nx, int ny, int nz, double L1, double L2, double L3, int maxsil = 0, int ntabft = 0,
          int ndim = 8, int64_t words = 8'000'000)
      : Model3D(ndim), NX(nx), NY(ny), NZ(nz) {
    A.allocate(words);
    NET = nx * ny * nz;
    NP = (nx + 1) * (ny + 1) * (nz + 1) + (ndim == 9 ? NET : 0);
    MAXSIL = maxsil;
    NTABFT = ntabft;
    allocate_arrays(false);
    for (int k = 0; k <= nz; ++k)
      for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
          const int n = node(i, j, k);
          XYZ(CCORD, 1, n) = L1 * i / nx;
          XYZ(CCORD, 2, n) = L2 * j / ny;
          XYZ(CCORD, 3, n) = L3 * k / nz;
        }
    for (int k = 0; k < nz; ++k)
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
          int32_t* r = row(element(i, j, k));
          for (int c = 1; c <= 8; ++c)
            r[c - 1] = node(i + (1 + HEX_CORNER[0][c - 1]) / 2, j + (1 + HEX_CORNER[1][c - 1]) / 2,
                            k + (1 + HEX_CORNER[2][c - 1]) / 2);
          if (NDIM == 9) {
            const int e = element(i, j, k);
            r[8] = centre(e);
            for (int c = 1; c <= 3; ++c) {
              double sum = 0.0;
              for (int q = 0; q < 8; ++q) sum += XYZ(CCORD, c, r[q]);
              XYZ(CCORD, c, r[8]) = sum / 8;
            }
          }
          r[NDIM] = 1;
        }
  }

  // Centre node of element e of a 9-node mesh.
  int centre(int e) const { return (NX + 1) * (NY + 1) * (NZ + 1) + e; }
  bool is_centre(int n) const { return n > (NX + 1) * (NY + 1) * (NZ + 1); }

  int node(int i, int j, int k) const { return 1 + i + (NX + 1) * (j + (NY + 1) * k); }
  int element(int i, int j, int k) const { return 1 + i + NX * (j + NY * k); }
  bool on_boundary(int n) const {
    if (is_centre(n)) return false;
    const int i = (n - 1) % (NX + 1), j = (n - 1) / (NX + 1) % (NY + 1),
              k = (n - 1) / ((NX + 1) * (NY + 1));
    return i == 0 || i == NX || j == 0 || j == NY || k == 0 || k == NZ;
  }

  // Input codes: fixed(n, kind) true prescribes DOF kind 1-5 of node n; the
  // others are numbered node by node, kind by kind, and the skyline is sized.
  void number(const std::function<bool(int, int)>& fixed, bool symmetric = false) {
    NEQ = 0;
    for (int n = 1; n <= NP; ++n)
      for (int k = 1; k <= 11; ++k) IDROW(ID, k, n) = (k <= 5 && !fixed(n, k)) ? ++NEQ : 0;
    size_system(5, symmetric);
  }

  // One assembly of the coupled loop of the rows (FLUHEX8 or FLUHEX9, or
  // FLUHEXALE when moving) into
  // cleared arrays (nonsymmetric or symmetric).
  void assemble(double PENALT, int ISYMSK = 0, int NSTAC = 1, double DT = 1.0, double TIME = 1.0) {
    for (int k = 0; k < NWK; ++k) SKYA[k] = SKYL[k] = 0.0;
    for (int k = 0; k < NEQ; ++k) RHSX[k] = 0.0;
    for (int k = 0; k < 3 * NP; ++k) VNOD3[k] = 0.0;
    if (moving) {
      // The moving-mesh loop adds its nodal forces, which the driver clears.
      if (NDVEC == nullptr) NDVEC = reals(3 * NP);
      for (int k = 0; k < 3 * NP; ++k) NDVEC[k] = 0.0;
    }
    const LOOPARGS3D la = args(PENALT, NSTAC, TIME, DT);
    keep(moving      ? FLUHEXALE(la, 0, ISYMSK, 0)
         : NDIM == 9 ? FLUHEX9(la, 1.0, 0, ISYMSK, 0)
                     : FLUHEX8(la, 1.0, 0, ISYMSK, 0));
  }

  // Solves the assembled system and adds the increments to the current values.
  void solve_and_update(int ISYMSK = 0) {
    testsupport::solve_skyline(SKYA, SKYL, RHSX, MAXA, NEQ, NWK, ISYMSK == 1);
    update();
  }

  // Term (r, c) of the assembled nonsymmetric skyline (0 outside the profile).
  double nonsym(int r, int c) const {
    return testsupport::skyline_term(SKYA, SKYL, MAXA, r, c, false);
  }
  // Term (r, c) of the symmetric skyline.
  double sym(int r, int c) const { return testsupport::skyline_term(SKYA, SKYL, MAXA, r, c, true); }

 private:
  int top_ = 153;
  double* reals(int n) override {
    int L;
    RESERV(L, top_, n, 2, static_cast<int>(A.size()), 56);
    return A.reals(L);
  }
  int32_t* ints(int n) override {
    int L;
    RESERV(L, top_, n, 1, static_cast<int>(A.size()), 56);
    return A.ints(L);
  }
};

}  // namespace zirf::hextest
