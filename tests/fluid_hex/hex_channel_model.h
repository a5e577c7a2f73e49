#pragma once
// Plane channel flow on a box mesh of hexahedra in the work array: the plates
// y = 0 and y = H hold the fluid at rest, the faces x = 0 carry the pressure
// PIN by time function 1 (constant in time), the faces x = L are free, and w
// is 0 everywhere, so that the steady flow is plane Poiseuille flow
// u = G y (H - y) / (2 mu), G = PIN / L. Temperatures are fixed. With 8-node
// rows every pressure is fixed (penalty form); with 9-node rows the corner
// pressures are fixed and the centre pressures free (mixed form).
#include "fluid_hex/hex_mesh_fixture.h"

namespace zirf::hextest {

struct Channel : HexMesh {
  static constexpr double L = 4.0, H = 1.0, W = 0.25;
  Channel(int nx, int ny, double pin, int ndim = 9) : HexMesh(nx, ny, 1, L, H, W, ny, 1, ndim) {
    TABF[0] = 0.0;
    TABF[1] = pin;
    TABF[2] = 1000.0;
    TABF[3] = pin;
    ITFMAX[0] = 2;
    for (int j = 0; j < NY; ++j) {
      int32_t* rec = NGPSIL + 8 * j;
      const int e = element(0, j, 0);
      rec[0] = e;
      int w = 1;
      for (int c : {2, 3, 7, 6}) rec[w++] = row(e)[c - 1];
      rec[5] = 1;
    }
    number([this](int n, int k) {
      if (is_centre(n)) return k != 4;
      return k >= 4 || k == 3 || (plate(n) && k <= 2);
    });
  }
  bool plate(int n) const { return !is_centre(n) && (x(n, 2) == 0.0 || x(n, 2) == H); }

  // Newton iterations of the steady coupled scheme.
  void solve_steady(double PENALT, int iterations) {
    for (int it = 0; it < iterations; ++it) {
      assemble(PENALT);
      solve_and_update();
    }
  }
};

}  // namespace zirf::hextest
