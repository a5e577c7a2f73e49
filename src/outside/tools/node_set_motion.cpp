/*
 * Moves fixed ranges of nodes, with node numbers that fit one particular mesh numbering.
 * PULSLAYERS computes positions from the reference coordinates CORD0, so calls at successive times
 * do not add up; BULGELAYERS and SHIFTSECT work on CORD itself, so a second call starts from the
 * result of the first. The node count is checked before the first write.
 */
#include "outside/tools/node_set_motion.h"

#include <cmath>

#include "common/node_rows.h"
#include "common/records.h"
#include "outside/tools/tool_outputs.h"
#include "tools/tool_checks.h"

namespace zirf {

namespace {

constexpr int kNeededNodes = 7765;
constexpr int kSetSize = 66;

// L = 0 gives 6415-6480 for set A and 6481-6546 for set B; L = 9 ends set B at 7734.
int set_a(int L) { return 6415 + 132 * L; }
int set_b(int L) { return 6481 + 132 * L; }

// Moves node n to C + s (X0(n) - C) and returns X0(n) - C in R.
void scale_about(const double* CORD0, double* CORD, int n, const double* C, double s, double* R) {
  for (int j = 1; j <= 3; ++j) {
    R[j - 1] = XYZ(CORD0, j, n) - C[j - 1];
    XYZ(CORD, j, n) = C[j - 1] + s * R[j - 1];
  }
}

// X := b X + (1 - b) X(c) for the set of 66 nodes from `first`; the centre c stays.
void bulge(double* CORD, int first, int centre, double b) {
  const double C[3] = {XYZ(CORD, 1, centre), XYZ(CORD, 2, centre), XYZ(CORD, 3, centre)};
  for (int n = first; n < first + kSetSize; ++n) {
    // Skipping the centre keeps its coordinates exact, where the formula could round them.
    if (n == centre) continue;
    for (int j = 1; j <= 3; ++j) XYZ(CORD, j, n) = b * XYZ(CORD, j, n) + (1.0 - b) * C[j - 1];
  }
}

}  // namespace

void PULSLAYERS(double* GNODE, const double* CORD0, double* CORD, const int32_t* ID, double t,
                int NP) {
  if (MOVBND.MOTCODE == 0) return;
  tool_needs("PULSLAYERS", "nodes", kNeededNodes, NP);
  const double T = MOVBND.MOTPER, A = MOVBND.MOTVOL;
  // Written as a negation so that a NaN period stops as well.
  if (!(T > 0.0)) tool_refuse("PULSLAYERS", "period " + tool_value(T) + " is not positive");
  if (!(1.0 + A > 0.0))
    tool_refuse("PULSLAYERS", "1 + amplitude " + tool_value(1.0 + A) + " is not positive");
  const double w = 6.283185307179586 / T;
  const double r = std::cbrt(1.0 + A);
  // For A = 0.331, r is 1.1 and k about 0.19, so s runs from 0.81 at t = 0 through 1 at T/4 to
  // 1.19 at T/2.
  const double k = 4.0 * (r - 1.0) / (r + 1.0);
  const double phi = w * (t - T / 4.0);
  const double s = 1.0 + k * std::sin(phi);
  // The time derivative of s; CORD0 and the centre do not depend on t.
  const double rate = k * w * std::cos(phi);
  for (int centre : {6420, 6486}) {
    const double C[3] = {XYZ(CORD0, 1, centre), XYZ(CORD0, 2, centre), XYZ(CORD0, 3, centre)};
    for (int L = 1; L <= 9; ++L) {
      const int first = centre == 6420 ? set_a(L) : set_b(L);
      for (int n = first; n < first + kSetSize; ++n) {
        double R[3];
        scale_about(CORD0, CORD, n, C, s, R);
        if (IDROW(ID, 1, n) == 0 && IDROW(ID, 2, n) == 0 && IDROW(ID, 3, n) == 0)
          for (int j = 1; j <= 3; ++j) CURVAL(GNODE, j, n) = rate * R[j - 1];
      }
    }
  }
}

void BULGELAYERS(double* CORD, int NP) {
  tool_needs("BULGELAYERS", "nodes", kNeededNodes, NP);
  // Layers 0 and 9 get factor 1 and keep their shape; layer 4 gets 1 + 4 * 5 / 5 = 5.
  for (int L = 0; L <= 9; ++L) bulge(CORD, set_a(L), set_a(L) + 5, 1.0 + L * (9 - L) / 5.0);
  for (int L = 1; L <= 9; ++L)
    for (int m = 0; m < kSetSize; ++m)
      for (int j = 1; j <= 3; ++j)
        XYZ(CORD, j, set_a(L) + m) =
            1.5 * XYZ(CORD, j, set_a(L) + m) - 0.5 * XYZ(CORD, j, set_a(0) + m);
  for (int L = 0; L <= 9; ++L) bulge(CORD, set_b(L), set_b(L) + 5, 1.0 + L * (9 - L) / 10.0);
}

void SHIFTSECT(double* CORD, int NP) {
  tool_needs("SHIFTSECT", "nodes", kNeededNodes, NP);
  // Taken before the loop because copy 1 is written onto nodes 6974-7039 themselves.
  const double d = (XYZ(CORD, 1, 7039) - XYZ(CORD, 1, 6973)) / 5.0;
  for (int i = 1; i <= 12; ++i)
    for (int m = 0; m < kSetSize; ++m) {
      const int from = 6974 + m, to = 6974 + kSetSize * (i - 1) + m;
      XYZ(CORD, 1, to) = XYZ(CORD, 1, from) + i * d;
      XYZ(CORD, 2, to) = XYZ(CORD, 2, from);
      XYZ(CORD, 3, to) = XYZ(CORD, 3, from);
    }
  const double x = XYZ(CORD, 1, 7765);
  for (int n = 7700; n <= 7765; ++n) XYZ(CORD, 1, n) = x;
}

}  // namespace zirf
