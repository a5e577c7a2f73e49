/*
 * Reshapes point arrays through separate routines that share only small helpers. SHAPSTEP derives
 * a shape and its velocities from a reference for one step, while GRADEROW and ZSCALE3 walk a
 * layered grid with the same layer count. BRANCHSTR, ZSCALE3 and CORDSCAL build on the current
 * coordinates, so calling them twice applies the change twice.
 */
#include "outside/tools/point_set_shapes.h"

#include <algorithm>
#include <string>

#include "common/node_rows.h"
#include "tools/tool_checks.h"

namespace zirf {

namespace {

// Z velocity of point n at both levels.
void set_z_velocity(double* GNODE, int n, double v) {
  PREVVAL(GNODE, 3, n) = v;
  CURVAL(GNODE, 3, n) = v;
}

// Nodes of one group share a step, which is multiplied by the growth for the next group. The
// direction is not of unit length, so it also sets the size of the move.
struct Branch {
  int first, last, group;
  double growth;
  double dir[3];
};

constexpr Branch kBranches[] = {
    {13323, 13697, 25, 1.4, {-0.1951095, 0.4794649, 0.0}},
    {13698, 14432, 49, 1.4, {-0.03833802, 0.36989708, 0.0}},
    {14433, 14807, 25, 1.4, {0.1840271, 0.4838757, 0.0}},
    {14808, 15307, 25, 1.25, {0.251829, -0.1194137, -0.435922}},
    {15308, 15807, 25, 1.25, {0.2510185, -0.1206178, 0.4364946}},
};

// Rounds up so that an incomplete last layer counts: NP = 130 and A = 8 give (130 + 63) / 64 = 3.
int64_t layers(int NP, int A) {
  return (static_cast<int64_t>(NP) + int64_t{A} * A - 1) / (int64_t{A} * A);
}

}  // namespace

void SHAPSTEP(const double* R, int NP, double* S, int KSTEP, double* GNODE) {
  const bool held = KSTEP > 20;
  const double c = held ? 0.2250000000000001 : 1.5 - 1.275 * KSTEP / 20;
  for (int i = 1; i <= NP; ++i) {
    // Lifting comes first, so the velocity test below sees the new Z. At step 10 a point above the
    // plane with reference Z = 3 gets -12 * 100 / 15 * 0.5 = -40.
    if (XYZ(S, 3, i) < 0.0) XYZ(S, 3, i) = 0.5 * XYZ(R, 3, i);
    XYZ(S, 2, i) = c * XYZ(R, 2, i);
    if (held) set_z_velocity(GNODE, i, 0.0);
    else if (XYZ(S, 3, i) > 0.0)
      set_z_velocity(GNODE, i, -(15.0 - XYZ(R, 3, i)) * 100.0 / 15.0 * (KSTEP / 20.0));
  }
}

void BRANCHSTR(double* CORD, int NP) {
  tool_needs("BRANCHSTR", "nodes", 15807, NP);
  for (const Branch& b : kBranches) {
    double s = 0.1;
    for (int n = b.first, k = 1; n <= b.last; ++n, ++k) {
      for (int j = 1; j <= 3; ++j) XYZ(CORD, j, n) += s * b.dir[j - 1];
      // With a growth of 1.4 the step is 0.1 for the first group, then 0.14 and 0.196.
      if (k % b.group == 0) s *= b.growth;
    }
  }
}

void GRADEROW(double* P, int NP, int A) {
  // Three points move at each end and the two end points stay, which takes eight distinct points.
  if (A < 8)
    tool_refuse("GRADEROW", "rows of " + std::to_string(A) + " points: 8 or more are needed");
  const double b = 1.0 / ((A - 1) * 3.0), c = 2.0 * b, d = c + b;
  for (int64_t j = 0; j < layers(NP, A); ++j)
    for (int i = 0; i <= 5; ++i) {
      const int64_t F = j * A * A + int64_t{i} * A + 1, L = F + A - 1;
      if (L > NP) continue;
      const double fx = XYZ(P, 1, F), fy = XYZ(P, 2, F), lx = XYZ(P, 1, L), ly = XYZ(P, 2, L);
      const double f[] = {b, c, d};
      for (int k = 1; k <= 3; ++k) {
        XYZ(P, 1, F + k) = (1.0 - f[k - 1]) * fx + f[k - 1] * lx;
        XYZ(P, 2, F + k) = (1.0 - f[k - 1]) * fy + f[k - 1] * ly;
        XYZ(P, 1, L - k) = (1.0 - f[k - 1]) * lx + f[k - 1] * fx;
        XYZ(P, 2, L - k) = (1.0 - f[k - 1]) * ly + f[k - 1] * fy;
      }
    }
}

void ZSCALE3(double* P, int NP, int A) {
  if (A < 1) tool_refuse("ZSCALE3", "rows of " + std::to_string(A) + " points");
  for (int64_t j = 0; j < layers(NP, A); ++j) {
    const int64_t first = j * A * A + 1;
    const int64_t last = std::min<int64_t>(first + 4 * int64_t{A} - 1, NP);
    for (int64_t n = first; n <= last; ++n) XYZ(P, 3, n) /= 3.0;
  }
}

void CORDSCAL(double* P, int NP) {
  for (int64_t i = 0; i < 3 * int64_t{NP}; ++i) P[i] *= 1.0E-4;
}

}  // namespace zirf
