#pragma once
// The level of the pressures of the penalty form in a closed box. Those
// pressures come from the velocities after the iterations (-PENALT div v),
// and in a box that no velocity leaves their mean is about 0 whatever the
// prescribed values say: the level is the one thing the flow does not fix,
// so it is taken from the held pressures.
#include <cstdint>

namespace zirf {

struct HeldLevel {
  int HOLDS = 0;       // nodes whose pressure a prescribed value holds
  double SHIFT = 0.0;  // the constant added to every pressure
  double MISS = 0.0;   // the largest distance of a held node from its value after the shift
  int NODE = 0;        // the node of that distance
};

// Adds to the current pressure (DOF kind 4) of every node of GNODE that an
// element uses (INDEL(1..NP) above 0: the element counts NODPRS9 leaves) and
// to the NET x IDPRIT element pressures of PRESEL the constant that puts the
// held nodes at their values at TIME on the mean: the prescribed values of
// DOF kind 4 in NZAD, ZADVR (a later card for a node wins, as the step writes
// them), at nodes an element uses. Holds that the flow's pressure differences do not allow all at
// once are met on the mean, and MISS says by how much one misses.
HeldLevel shift_to_held_level(double* GNODE, const int32_t* INDEL, int NP, double* PRESEL, int NET,
                              int IDPRIT, const int32_t* NZAD, const double* ZADVR, int NUMZAD,
                              const double* TABF, const int32_t* ITFMAX, int NTABFT, double TIME);

}  // namespace zirf
