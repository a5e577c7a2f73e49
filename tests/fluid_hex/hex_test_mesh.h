#pragma once
// Small hexahedral geometries shared by the tests of the hexahedral loops.
#include "elements/hex_shape.h"

namespace zirf::hextest {

// Reference corner i (1-based) of the element: (r_i, s_i, t_i).
inline int corner(int c, int i) { return HEX_CORNER[c - 1][i - 1]; }

// Box [0, L1] x [0, L2] x [0, L3] with element corner i at ((1 + r_i)/2 L1, ...),
// moved by the trilinear distortion DIST (x, y, z of corner i added).
inline void box_element(double* X, double L1, double L2, double L3,
                        const double (*dist)[3] = nullptr) {
  for (int k = 0; k < 63; ++k) X[k] = 0.0;
  const double L[3] = {L1, L2, L3};
  for (int i = 1; i <= 8; ++i)
    for (int c = 1; c <= 3; ++c)
      X[(c - 1) * 21 + (i - 1)] =
          0.5 * (1 + corner(c, i)) * L[c - 1] + (dist ? dist[i - 1][c - 1] : 0.0);
}

// A visibly distorted unit cube (no face plane, all angles off 90 degrees).
inline constexpr double kDistortion[8][3] = {
    {0.10, 0.05, -0.08}, {-0.07, 0.12, 0.04},  {0.06, -0.09, 0.11}, {-0.04, -0.06, -0.05},
    {0.08, -0.03, 0.07}, {-0.11, 0.02, -0.06}, {0.03, 0.09, 0.05},  {-0.05, -0.10, 0.02}};

inline double xc(const double* X, int i, int c) { return X[(c - 1) * 21 + (i - 1)]; }

}  // namespace zirf::hextest
