/*
 * Moves listed fluid nodes with the solid by looking up each component's equation in JEQ and
 * reading the solution there. A first pass checks the whole list, and only then does a second pass
 * write, so a refused call leaves X and GNODE untouched.
 */
#include "outside/tools/interface_transfer.h"

#include <string>

#include "common/node_rows.h"
#include "tools/tool_checks.h"

namespace zirf {

void IFCNODMOVE(const int32_t* LIST, double* GNODE, const int32_t* JEQ, const double* VEL,
                const double* DISP, double* X, const double* X0, int NCONN, int NPS, int NDOF,
                int MODE, int NP, int NEQS) {
  if (NDOF < 1 || NCONN < 1) return;
  // Three is also the size of the local buffers u and v.
  if (NDOF > 3) tool_refuse("IFCNODMOVE", std::to_string(NDOF) + " components per node: at most 3");
  if (NPS < NCONN)
    tool_refuse("IFCNODMOVE", std::to_string(NCONN) + " items need as many equation rows; " +
                                  std::to_string(NPS) + " given");
  // JEQ is stored by columns of NPS rows: with NPS = 10, component 2 of item 3 is JEQ[12].
  auto eq = [&](int j, int k) { return JEQ[int64_t{k - 1} * NPS + (j - 1)]; };
  for (int j = 1; j <= NCONN; ++j) {
    const int g = LIST[2 * (j - 1) + 1];
    if (g < 1 || g > NP)
      tool_refuse("IFCNODMOVE", "item " + std::to_string(j) + " names node " + std::to_string(g) +
                                    " of " + std::to_string(NP));
    for (int k = 1; k <= NDOF; ++k)
      if (eq(j, k) < 0 || eq(j, k) > NEQS)
        tool_refuse("IFCNODMOVE", "item " + std::to_string(j) + " names equation " +
                                      std::to_string(eq(j, k)) + " of " + std::to_string(NEQS));
  }
  for (int j = 1; j <= NCONN; ++j) {
    const int g = LIST[2 * (j - 1) + 1];
    double u[3], v[3];
    for (int k = 1; k <= NDOF; ++k) {
      const int e = eq(j, k);
      u[k - 1] = e > 0 ? DISP[e - 1] : 0.0;
      // VEL is read only in mode 0.
      v[k - 1] = e > 0 && MODE == 0 ? VEL[e - 1] : 0.0;
    }
    for (int k = 1; k <= NDOF; ++k) {
      // The position is rebuilt from X0 rather than added to X, so repeated calls do not
      // accumulate, and for a node listed twice the last item wins.
      XYZ(X, k, g) = XYZ(X0, k, g) + u[k - 1];
      if (MODE == 0) CURVAL(GNODE, k, g) = v[k - 1];
    }
  }
}

}  // namespace zirf
