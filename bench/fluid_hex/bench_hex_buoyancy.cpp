// Time of forming one coupled 8-node hexahedron with heat transfer (the
// volume and penalty passes, the element matrix and residual; no assembly),
// without and with the Boussinesq buoyancy: the part of an iteration that the
// buoyancy changes. The element is distorted and its values are not at rest,
// so that every term is formed.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "fluid_hex/hex8_element.h"
#include "fluid_hex/hex_test_mesh.h"

using namespace zirf;
using namespace zirf::hextest;

int main() {
  std::ostringstream quiet;
  set_console(&quiet);
  reset_records();
  ILANG = 1;
  constexpr int ND = 45;
  constexpr int kElements = 20000;
  int32_t NEL[9] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  double seconds[2] = {1e30, 1e30};
  double check[2] = {0.0, 0.0};
  for (int rep = 0; rep < 15; ++rep)
    for (const int buoyant : {0, 1}) {
      Hex8Settings S;
      S.NEL = NEL;
      S.PENALT = 1.0e6;
      S.FB3 = -7100.0;
      S.BETA = buoyant ? 1.0 : 0.0;
      S.TETAO = 0.5;
      Hex8Data D{};
      box_element(D.X, 1.0, 1.0, 1.0, kDistortion);
      D.RHO = 1.0, D.CP = 1.0, D.COND = 1.0, D.AMI = 0.71;
      for (int k = 0; k < kHexUnknowns; ++k) D.U[k] = D.U0[k] = std::sin(1.7 * k + 0.3);
      Hex8Work W;
      std::vector<double> SKE(ND * ND), FE(ND);
      const auto t0 = std::chrono::steady_clock::now();
      for (int e = 0; e < kElements; ++e) {
        hex8_element(S, 1, D, nullptr, nullptr, W, SKE.data(), ND, FE.data());
        check[buoyant] += SKE[0] + FE[hex_unknown(3, 1) - 1];
      }
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      seconds[buoyant] = std::min(seconds[buoyant], s);
    }
  std::printf(
      "hex8 with heat: %.3f us/element without buoyancy, %.3f with (%+.1f %%)  "
      "(checksums %.6g %.6g)\n",
      1e6 * seconds[0] / kElements, 1e6 * seconds[1] / kElements,
      100.0 * (seconds[1] / seconds[0] - 1.0), check[0], check[1]);
  set_console(nullptr);
}
