#pragma once
// Kinematics records of the solid and heart-wall elements at the current
// integration point. They are scratch records: written by the tetrahedral
// (SHPTET4S) and hexahedral solid kinematics at every point, read by the
// material routines of the same point, valid until the next point.
#include <cstdint>

namespace zirf {

struct ElKin {
  int NNODFIB;    // node count for interpolating nodal fibre vectors (4 or 8)
  double FF[9];   // deformation gradient FF(a, b) = dx_b/dX_a, 3 x 3 by columns
  double FIBSTR;  // fibre stretch
  double C[9];    // FF FF^T (hexahedral kinematics, model 18 only)
};

struct SolKin {
  double DHDX0[3 * 8];  // reference derivatives dH_n/dX_a, DHDX0(a, n)
  double B0[6 * 24];    // reference strain-displacement matrix, 6 x 3n by columns
};

extern ElKin ELKIN;
extern SolKin SOLKIN;

// Both records back to zero (as at the start of a run), for tests.
void reset_kinematics();

}  // namespace zirf
