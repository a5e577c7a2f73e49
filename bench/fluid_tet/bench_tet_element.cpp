// Time of forming one coupled tetrahedral element (gathering, the two volume
// passes and the element matrix and vector), without any assembly, per kind:
// the part of an element loop that does not depend on the solver. An
// argument picks one kind (4, 5 or 10), e.g. for a profiler.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "common/channels.h"
#include "common/records.h"
#include "fluid_tet/tet_box_mesh.h"
#include "fluid_tet/tet_group.h"

using namespace zirf;
using namespace zirf::tettest;

namespace {

struct Work {
  TetElement E;
  TetFlowSums SUMS;
  double K[kTetMaxUnknowns * kTetMaxUnknowns];
  double F[kTetMaxUnknowns];
};

}  // namespace

int main(int argc, char** argv) {
  const int only = argc > 1 ? std::atoi(argv[1]) : 0;
  std::ostringstream quiet;
  set_console(&quiet);
  for (const int N : {4, 5, 10}) {
    if (only != 0 && N != only) continue;
    reset_records();
    FLUMTAB.NMATT = 1;
    TetBox m(N, 8, 8, 8, 1.0, 1.0, 1.0);
    m.GUSM = 1.0;
    m.AMI = 0.01;
    m.number([&](int v, int k) { return k == 5 || (k == 4 && v == 1); });
    // A flow that is not at rest, so that every convection term is formed.
    m.set(1, [](double x, double y, double z) { return std::sin(x + 2 * y) * z; });
    m.set(2, [](double x, double y, double z) { return x * y - z; });
    m.set(3, [](double x, double y, double z) { return std::cos(x * z) + y; });
    m.set(5, [](double x, double y, double z) { return x - y * z; });
    const LOOPARGSTET la = m.args(0.0, 1);
    // Flow alone; with heat (kind 5 convected and conducted); with heat and
    // the Boussinesq buoyancy.
    const char* kCase[3] = {"flow", "heat", "heat and buoyancy"};
    for (int c = 0; c < 3; ++c) {
      TetFlowSettings S = tet_flow_settings(la);
      if (c > 0) S.CC = 1.0, S.AKT = 1.0;
      if (c > 1) S.BETA = 1.0, S.FB3 = -7100.0, S.TETAO = 0.5;
      auto W = std::make_unique<Work>();
      TetDetReport REP;
      double best = 1e30, check = 0.0;
      for (int rep = 0; rep < 10; ++rep) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int IEL = 1; IEL <= la.NET; ++IEL) {
          tet_gather(W->E, IEL, N, la.NEL, la.CCORD, la.GNODE, la.ID);
          tet_coupled_element(S, W->E, nullptr, W->SUMS, W->K, W->F, REP);
          check += W->K[0] + W->F[0];
        }
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      }
      std::printf("N %2d  elements %6d  %-17s  %.2f us/element  (checksum %.6g)\n", N, la.NET,
                  kCase[c], 1e6 * best / la.NET, check);
    }
  }
  set_console(nullptr);
}
