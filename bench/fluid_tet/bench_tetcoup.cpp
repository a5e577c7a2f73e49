// Time of one TETCOUP call (element formation and skyline assembly) per
// element, on boxes of growing size with every boundary face listed: the
// time per element should not grow with the mesh, apart from the cache misses
// of a larger skyline.
#include <chrono>
#include <cstdio>
#include <sstream>

#include "common/channels.h"
#include "common/records.h"
#include "fluid_tet/tet_box_mesh.h"

using namespace zirf;
using namespace zirf::tettest;

int main() {
  std::ostringstream quiet;
  set_console(&quiet);
  for (const int N : {4, 5, 10})
    for (const int n : {4, 8, 12}) {
      reset_records();
      FLUMTAB.NMATT = 1;
      TetBox m(N, n, n, n, 1.0, 1.0, 1.0);
      m.GUSM = 1.0;
      m.AMI = 0.1;
      m.list_faces(m.boundary_faces);
      m.number([&](int v, int k) { return k == 5 || (k == 4 && v == 1); });
      const LOOPARGSTET la = m.args(0.0, 1);
      const auto t0 = std::chrono::steady_clock::now();
      TETCOUP(la, 1, 0);
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      std::printf("N %2d  cells %2d^3  elements %6d  faces %5d  %.3f s  %.2f us/element\n", N, n,
                  m.NET, m.MAXSIL, s, 1e6 * s / m.NET);
    }
  set_console(nullptr);
}
