#pragma once
// The stream function of a planar (or axisymmetric) velocity field, solved on
// the mesh of the flow model in work space of its own, stored as DOF kind 6 and
// written to the graphics file as the dataset " NODAL STREAMLINES".
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/work_array.h"

namespace zirf {

// The equations of the stream-function system over the element rows NEL: psi
// of every node but node NP (three codes per node: psi, theta_x, theta_y,
// the last two always fixed), and the diagonal addresses of its symmetric
// skyline, NWK terms (kSkylineTooLarge when they pass 32-bit addresses).
struct StreamSystem {
  std::vector<int32_t> IDS;   // equation numbers, 3 per node
  std::vector<int32_t> MAXA;  // NEQ + 1 addresses
  int NEQ = 0;
  int NWK = 0;
};
StreamSystem stream_system(const int32_t* NEL, int NET, int NDIM, int NP);

// The top after the pass's arrays in the work array, reserved from TOP:
// the skyline matrix, the right-hand side and its copy.
int64_t stream_top(int64_t TOP, const StreamSystem& S);

// psi is the least-squares fit of grad psi = (v, -u), or (x v, -x u) when
// INDAX is 1, with psi = 0 at node NP; so u = -dpsi/dy and v = dpsi/dx in
// planar models. Its arrays are reserved in WA from the word FROM on (limit
// NTOT), whatever that space held, and nothing there is kept on return; the
// system is solved with the symmetric skyline. The current value of kind 6 of every node
// becomes psi; the console gets "ITER_S= " and the norm report of psi
// (CONVCHK, in the language of ILANG).
// With INDSC 0 the dataset (title: the first 80 characters of HEAD) is
// appended to the graphics channel 59; with INDSC 1 nothing is written there.
// Sets INDFOR to 2 and IDEBUG to 0.
void STREAM2D(WorkArray& WA, double* GNODE, const double* CCORD, const int32_t* NEL, int NDIM,
              int NET, int FROM, int NP, int NTOT, std::string_view HEAD, int KKORAK, double TIME,
              int INDSC, int INDAX);

}  // namespace zirf
