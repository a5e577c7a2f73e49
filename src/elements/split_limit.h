#pragma once
// The explicit limit of the split-step scheme (METOD 2), estimated as its runs
// measure it: where viscosity rules, about rho h^2 / (2 mu) on hexahedra and
// quadrilaterals alike, h the smallest element side; where convection rules,
// of the order of h / |u|. A run whose values stop being
// numbers says how its time step stands to it, so that a step far below it is
// not blamed.
#include <cstdint>
#include <iosfwd>

namespace zirf {

struct SplitStepLimit {
  double H = 0.0;           // the smallest element side; 0 when no row has one
  double viscous = 0.0;     // rho H^2 / (2 mu); 0 without viscosity
  double speed = 0.0;       // the largest prescribed speed
  double convective = 0.0;  // H / speed; 0 without a prescribed speed
  // The lesser of the estimates formed; 0 when neither is.
  double limit() const;
};

// From the rows of NEL (NDIM node words and the domain word; 8-node
// hexahedra for NETIP 3, 4-node quadrilaterals for NETIP 2) at the
// coordinates CCORD, the density RHO and viscosity MU, and the current values
// of the velocity components that IDSPL holds fixed (0; 3 words per node).
SplitStepLimit split_step_limit(const double* CCORD, const int32_t* NEL, int NET, int NDIM,
                                int NETIP, const double* GNODE, const int32_t* IDSPL, int NP,
                                double RHO, double MU);

// Two lines: how DT stands to the limit with what that points to (above it,
// within a factor 10 of it, or far below it and so not the cause), then the
// figures of the estimate.
void write_split_step_cause(std::ostream& os, const SplitStepLimit& L, double DT);

}  // namespace zirf
