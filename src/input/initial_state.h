#pragma once
// The initial state of the analysis: node values cleared, current coordinates
// copied, wall faces counted per node, and the initial temperatures read from
// "INITIAL.UNV" when the restart card asks for it.
#include <cstdint>

namespace zirf {

inline constexpr const char* kInitialStateFile = "INITIAL.UNV";

// Value of DOF kind K at level LEV (1 previous, 2 current) of node I in GNODE
// (its NODVAL row, 22 reals per node).
inline double& node_value(double* GNODE, int LEV, int K, int I) {
  return GNODE[22 * int64_t{I - 1} + 2 * (K - 1) + (LEV - 1)];
}

void INITUNV(const double* CORD, double* CCORD, const int32_t* NEL, double* TT1, int32_t* INDEL,
             double* VNDVEC, int NET, int NP, int NEQF, int NDIM, int& KKORAK, double& VVREME,
             int NETIP, double* GNODE, const int32_t* ID);

// The most steps a state's count may give: the step counter is an int, and
// room is left for the restart's own steps.
inline constexpr int kMaxSteps = 1000000000;

// Reads "INITIAL.UNV" on channel 88: the time and, when line 1 gives one
// after it, the steps the run had made by then (STEPS, -1 when none), then
// NP pairs of node number and temperature, both levels of DOF kind 5 set.
// A node number outside 1..NP, a node given twice (another then missing) and
// records past the NP pairs are refused, naming the line.
void INITRD(double* GNODE, int NP, double& TIME, int* STEPS = nullptr);

}  // namespace zirf
