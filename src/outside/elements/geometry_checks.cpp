/*
 * Holds two independent geometry tests. The first compares the signs of two cross products in the
 * plane; the second walks the corners of two four-node groups per element in 3D, lists the angles
 * in radians and then ends the run, so it serves as a diagnostic and not as a step of an analysis.
 */
#include "outside/elements/geometry_checks.h"

#include <algorithm>
#include <cmath>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/run_stop.h"

namespace zirf {

// The cross products of AB with AP and AQ share a sign when both points lie on one side. For A
// (0,0), B (1,0), P (0,1), Q (0,2) they are 1 and 2, so the result is true; a point on the line
// gives 0 and false.
bool SAMESIDE(const double* A, const double* B, const double* P, const double* Q) {
  const double sp = (P[1] - A[1]) * (B[0] - A[0]) - (P[0] - A[0]) * (B[1] - A[1]);
  const double sq = (Q[1] - A[1]) * (B[0] - A[0]) - (B[1] - A[1]) * (Q[0] - A[0]);
  return sp * sq > 0.0;
}

void QUADANG(const double* CORD, const int32_t* NEL, int NETIP, int NET, int NDIM, int ISW,
             int IUNIT) {
  if (NETIP != 3 || ISW == 0) return;
  const char* kRule = "==========================================";
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + static_cast<int64_t>(e - 1) * (NDIM + 1);
    fline(IUNIT, {"ELEMENT NUMBER: ", e});
    for (int group = 0; group < 2; ++group) {
      const int32_t* nodes = row + 4 * group;
      for (int j = 1; j <= 4; ++j) {
        // The modulo closes the loop of four: corner 1 has neighbours 2 and 4, corner 4 has
        // neighbours 1 and 3.
        const double* pc = CORD + 3 * (nodes[j - 1] - 1);
        const double* pn = CORD + 3 * (nodes[j % 4] - 1);
        const double* pp = CORD + 3 * (nodes[(j + 2) % 4] - 1);
        double dot = 0.0, la = 0.0, lb = 0.0;
        for (int c = 0; c < 3; ++c) {
          const double a = pn[c] - pc[c];
          const double b = pp[c] - pc[c];
          dot += a * b;
          la += a * a;
          lb += b * b;
        }
        la = std::sqrt(la);
        lb = std::sqrt(lb);
        // Tested before the division below, which needs both lengths to be non-zero.
        if (la * lb < 1.0e-15) {
          fline(console(), {"ELEMENT NUMBER: ", e});
          fline(console(), {"NODE(1) = ", static_cast<int>(nodes[0])});
          fline(console(), {"NODE(2) = ", static_cast<int>(nodes[1])});
          fline(console(), {"NODE(3) = ", static_cast<int>(nodes[2])});
          fline(console(), {"NODE(4) = ", static_cast<int>(nodes[3])});
          fline(console(), {"A: ", la});
          fline(console(), {"B: ", lb});
          fline(console(), {" THE EDGE OF 3D ELEMENT IS EQUAL ZERO ?\?!!"});
          stop_run(kStopFailure);
        }
        // Rounding can push the cosine of a straight angle just past -1.
        const double angle = std::acos(std::clamp(dot / (la * lb), -1.0, 1.0));
        fline(IUNIT, {"ANGLE(", j, ") = ", angle});
        // 3.13 radians is about 179.3 degrees, so only a nearly straight corner is marked.
        if (angle > 3.13) {
          fline(IUNIT, {kRule});
          fline(IUNIT, {"THE CORRECTION FOR JACOBIAN 3D FINITE ELEMENT WAS DONE ON ELEMENT : ", e});
          fline(IUNIT, {kRule});
        }
      }
    }
  }
  stop_run(kStopNormal);
}

}  // namespace zirf
