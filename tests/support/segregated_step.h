#pragma once
// One step of the segregated scheme (METOD 4) for element loops called
// directly, as the step driver makes it: four passes (pressure, then velocity
// X, Y, Z), each numbering only its DOF kind from the input codes ID2,
// assembling through the caller's loop, solving the nonsymmetric skyline and
// blending the solution into the node values with UPDRELAX. Links the
// tetrahedral library (UPDRELAX).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/node_rows.h"
#include "fluid_tet/updrelax.h"
#include "support/skyline_system.h"

namespace zirf::testsupport {

// The system of one pass, for the loop to assemble into.
struct PassSystem {
  int IPMASK = 0;
  int NEQ = 0, NWK = 0;
  std::vector<int32_t> MAXA, MHT;
  std::vector<double> SKYA, SKYL, RHS;
};

// Numbers pass MASK (0 pressure, 1 to 3 velocity X, Y, Z) in ID (11 words per
// node): the pass's kind of every node whose input code in ID2 is 0, nothing
// else; NEL rows (NDIM node words and the domain word) size the profile.
inline PassSystem number_pass(int32_t* ID, const int32_t* ID2, int NP, const int32_t* NEL, int NDIM,
                              int NET, int mask) {
  const int kind = mask == 0 ? 4 : mask;
  PassSystem P;
  P.IPMASK = mask;
  for (int n = 1; n <= NP; ++n)
    for (int w = 1; w <= kIdWords; ++w)
      IDROW(ID, w, n) = (w == kind && IDROW(ID2, w, n) == 0) ? ++P.NEQ : 0;
  P.MAXA.assign(P.NEQ + 1, 0);
  P.MHT.assign(P.NEQ + 1, 0);
  size_skyline(P.MAXA.data(), P.MHT.data(), ID, NP, NEL, NET, NDIM, P.NEQ, P.NWK, 6, false);
  P.SKYA.assign(std::max(1, P.NWK), 0.0);
  P.SKYL.assign(std::max(1, P.NWK), 0.0);
  P.RHS.assign(std::max(1, P.NEQ), 0.0);
  return P;
}

// Points a loop's list (the tetrahedral or the planar one) at the pass's
// system.
template <class List>
void attach(List& L, PassSystem& P) {
  L.SKYA = P.SKYA.data();
  L.SKYL = P.SKYL.data();
  L.RHSX = P.RHS.data();
  L.MAXA = P.MAXA.data();
  L.NEQ = P.NEQ;
  L.NWK = P.NWK;
}

// The four passes of a step: LOOP(PassSystem&) assembles each; ID keeps the
// numbering of the last.
template <class Loop>
void segregated_step(double* GNODE, int32_t* ID, const int32_t* ID2, int NP, const int32_t* NEL,
                     int NDIM, int NET, Loop&& loop) {
  for (int mask = 0; mask <= 3; ++mask) {
    PassSystem P = number_pass(ID, ID2, NP, NEL, NDIM, NET, mask);
    loop(P);
    if (P.NEQ > 0)
      solve_skyline(P.SKYA.data(), P.SKYL.data(), P.RHS.data(), P.MAXA.data(), P.NEQ, P.NWK, false);
    UPDRELAX(GNODE, P.RHS.data(), ID, NP, mask);
  }
}

// Largest change of the current level of DOF kinds 1 to 4 between BEFORE and
// GNODE, relative to the largest of those values before.
inline double largest_relative_change(const std::vector<double>& BEFORE, const double* GNODE,
                                      int NP) {
  double change = 0.0, size = 0.0;
  for (int n = 1; n <= NP; ++n)
    for (int k = 1; k <= 4; ++k) {
      change = std::max(change, std::abs(CURVAL(GNODE, k, n) - CURVAL(BEFORE.data(), k, n)));
      size = std::max(size, std::abs(CURVAL(BEFORE.data(), k, n)));
    }
  return change / size;
}

}  // namespace zirf::testsupport
