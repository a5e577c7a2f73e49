#pragma once
// The words of the flow terms that are the same for every element of one loop
// call, taken once from the constants of the loop's argument list. The
// families' element routines read them from here and add their own words
// around them.
#include "common/loop_args.h"

namespace zirf {

struct FlowConstants {
  double PENALT = 0.0;          // penalty factor (0: mixed form)
  double BETA = 0.0;            // thermal expansion coefficient
  double TETAO = 0.0;           // reference temperature
  double FB2 = 0.0, FB3 = 0.0;  // gravity words of the list
  double DT = 1.0;              // time step (read only when transient)
  double ALFA = 1.0;            // time-integration factor
  int NSTAC = 1;                // 1 steady, 0 transient
  int NGAUSS = 2;               // points per direction of the volume rule
  int IUPW = 1;                 // 1: balancing diffusion along the flow (the list's IASSEM)
  int INDAMI = 0;               // 1: shear-thinning viscosity law at the volume points
  int IIZLAZ = 0;               // listing channel
};

FlowConstants flow_constants(const LoopConstants& L, double ALFA);

}  // namespace zirf
