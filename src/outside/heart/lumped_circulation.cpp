/*
 * Advances one or two compliant balls coupled through a tube to the mesh flow, and tracks marker
 * points carried by that flow. Volumes, pressures and velocities persist between calls in HRTLUMP
 * and HRTLUMP2, so the calls must follow the time steps in order. For the single ball, LUMPVAVG or
 * LUMPVCTR sets the tube velocity that LUMPBALL then integrates; LUMPBALL2 derives its velocities
 * from the volume changes instead. Both ball models act only when the iteration counter is below
 * 1.
 */
#include "outside/heart/lumped_circulation.h"

#include <cmath>
#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/run_stop.h"

namespace zirf {

HrtLump HRTLUMP;
HrtLump2 HRTLUMP2;
LumpPts LUMPPTS;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kBoxFrequency = 1.2566370614359172;  // 2 pi / 5

// Value of DOF kind K at level L (1 previous, 2 current) of node N.
inline double gnode(const double* GNODE, int L, int K, int N) {
  return GNODE[(L - 1) + 2 * (K - 1) + 22 * int64_t{N - 1}];
}

[[noreturn]] void refuse(const char* routine, const std::string& why, int IUNIT) {
  const std::string msg = std::string(" *** STOP in ") + routine + ": " + why;
  fline(console(), {msg});
  if (IUNIT > 0) fline(IUNIT, {msg});
  stop_run(kStopInput);
}

void check_node(const char* routine, int node, int NP, int IUNIT) {
  if (node > NP)
    refuse(routine,
           "the model names node " + std::to_string(node) + " of a mesh of " + std::to_string(NP) +
               " nodes",
           IUNIT);
}

void check_step(const char* routine, double DT, int IUNIT) {
  // The negated test also refuses a DT that is NaN.
  if (!(DT > 0.0))
    refuse(routine, "the time step DT = " + std::to_string(DT) + " is not positive", IUNIT);
}

double tube_area(const char* routine, double R, int IUNIT) {
  if (R == 0.0) refuse(routine, "the tube radius is zero", IUNIT);
  return kPi * R * R;
}

}  // namespace

void LUMPVAVG(const double* GNODE, int N1, int N2) {
  double sum = 0.0;
  int count = 0;
  for (int n = N1; n <= N2; ++n) {
    sum += 0.5 * (gnode(GNODE, 1, 2, n) + gnode(GNODE, 2, 2, n));
    // Only the current value decides whether a node counts, but the sum takes every node of the
    // range; with a count of zero the sum is kept undivided.
    if (std::fabs(gnode(GNODE, 2, 2, n)) > 1.0E-10) ++count;
  }
  HRTLUMP.VSR = count > 0 ? sum / count : sum;
}

void LUMPVCTR(const double* GNODE, int N) {
  // The factor 0.25 is the mean of the two time levels halved once more: 0.4 and 0.6 give 0.25.
  HRTLUMP.VSR = 0.25 * (gnode(GNODE, 1, 2, N) + gnode(GNODE, 2, 2, N));
}

double NODEDIST(int I, int J, const double* CORD) {
  const double* a = CORD + 3 * int64_t{I - 1};
  const double* b = CORD + 3 * int64_t{J - 1};
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

double LUMPBALL(const LumpBallArgs& a) {
  HrtLump& h = HRTLUMP;
  // Integrating again in a later iteration would add the flow of the same DT twice.
  if (a.ITER >= 1) return h.PTUBE;
  check_node("LUMPBALL", 1359, a.NP, a.IUNIT);
  check_step("LUMPBALL", a.DT, a.IUNIT);
  double V = h.VOLT;
  // Step 1 starts from the volume at which the ball pressure is zero, and discards any tube
  // velocity set before the call.
  if (a.KOR == 1 && a.ITER == 0) {
    V = 8.18E-8;
    h.VSR = 0.0;
  }
  const double A = tube_area("LUMPBALL", a.CORD[3 * 1358], a.IUNIT);
  const double Q = h.VSR * A;
  V += a.DT * Q;
  h.VOLT = V;
  // A volume 1.0E-8 above the rest value gives P = -147, so filling the ball raises PTUBE = B - P
  // by 147.
  const double P = (V - 8.18E-8) * 150.0 * 98.0 * (-1000000.0);
  h.PBALL = P;
  // The cosine term runs from 0 to -2, so the box pressure stays between -245 and 0 and repeats
  // every 5 units of TIME.
  const double B = (std::cos(kBoxFrequency * a.TIME) - 1.0) * 122.5;
  h.PBOX = B;
  h.PTUBE = B - P;
  fline(a.IUNIT, {"TIME      PBALL     VOLT          QSRPBOX        PTUBE,  VSR,  A"});
  fwrite(a.IUNIT, "(F10.3,7D13.5)",
         {a.TIME, P / 98.0, V * 1000000.0, Q * 1000000.0, B / 98.0, h.PTUBE / 98.0, h.VSR * 100.0,
          A * 10000.0});
  return h.PTUBE;
}

void LUMPBALL2(const LumpBall2Args& a) {
  if (a.ITER >= 1) return;
  for (int n : {586, 588, 1125, 1137, 5, 6, 11, 305, 306, 311})
    check_node("LUMPBALL2", n, a.NP, a.IUNIT);
  check_step("LUMPBALL2", a.DT, a.IUNIT);
  HrtLump& b1 = HRTLUMP;
  HrtLump2& b2 = HRTLUMP2;
  for (int n = 1; n <= a.NP; ++n)
    for (int k = 1; k <= 3; ++k)
      a.XMOV[(k - 1) + 3 * int64_t{n - 1}] += gnode(a.GNODE, 2, k, n) * a.DT;
  if (a.KOR == 1 && a.ITER == 0) {
    b1.VOLT = b2.VOLT2 = 0.0818;
    b1.VSR = b2.VSR2 = b1.PTUBE = b2.PTUBE2 = 0.0;
  }
  // The old volumes are kept because the tube velocity is formed from the change of volume over
  // the step.
  const double V1old = b1.VOLT, V2old = b2.VOLT2;
  const double R1 = NODEDIST(586, 588, a.CORD);
  fline(a.IUNIT, {"R1= ", R1});
  const double R2 = NODEDIST(1125, 1137, a.CORD);
  fline(a.IUNIT, {"R2= ", R2});
  const double A1 = tube_area("LUMPBALL2", R1, a.IUNIT), A2 = tube_area("LUMPBALL2", R2, a.IUNIT);
  const double B = (std::cos(kBoxFrequency * a.TIME) - 1.0) * 1225.0 - 2940.0;
  b1.PBOX = B;
  // The new pressure is the mean of the old ball pressure and B less the tube pressure. With both
  // old values 0 and TIME 0, B = -2940 gives P1 = -1470 and V1 = 0.0818 + 0.01 = 0.0918.
  const double P1 = (b1.PBALL - b1.PTUBE + B) / 2.0;
  const double P2 = (b2.PBALL2 - b2.PTUBE2 + B) / 2.0;
  const double V1 = 0.0818 - P1 / 147000.0, V2 = 0.0818 - P2 / 147000.0;
  // Half of the old velocity is retained, which damps jumps between steps.
  b1.VSR = 0.5 * (b1.VSR + (V1 - V1old) / (a.DT * A1));
  b2.VSR2 = 0.5 * (b2.VSR2 + (V2 - V2old) / (a.DT * A2));
  b1.PBALL = P1, b1.VOLT = V1;
  b2.PBALL2 = P2, b2.VOLT2 = V2;
  fline(a.IUNIT, {"    TIME      PBALL1     VOLT1        QSR1PBOX      PTUBE1      VSR1     A1"});
  fwrite(a.IUNIT, "(F10.3,7D13.5)",
         {a.TIME, P1 / 980.0, V1, A1 * b1.VSR, B / 980.0, b1.PTUBE / 980.0, b1.VSR, A1});
  fline(a.IUNIT, {"    TIME      PBALL2     VOLT2        QSR2PBOX      PTUBE2      VSR2     A2"});
  fwrite(a.IUNIT, "(F10.3,7D13.5)",
         {a.TIME, P2 / 980.0, V2, A2 * b2.VSR2, B / 980.0, b2.PTUBE2 / 980.0, b2.VSR2, A2});

  LumpPts& m = LUMPPTS;
  const int start[6] = {5, 6, 11, 305, 306, 311};
  for (int p = 0; p < 6; ++p) {
    // Step 1 only places the markers on their starting nodes; the search and the motion begin with
    // the next step.
    if (a.KOR == 1) {
      const double* c = a.CORD + 3 * int64_t{start[p] - 1};
      m.X[p] = c[0], m.Y[p] = c[1], m.Z[p] = c[2];
      continue;
    }
    double dmin = 100000.0;
    int nearest = m.NODE[p];
    for (int n = 1; n <= a.NP; ++n) {
      const double* c = a.CORD + 3 * int64_t{n - 1};
      const double d =
          std::sqrt((c[0] - m.X[p]) * (c[0] - m.X[p]) + (c[1] - m.Y[p]) * (c[1] - m.Y[p]) +
                    (c[2] - m.Z[p]) * (c[2] - m.Z[p]));
      // The strict comparison keeps the lowest node number when distances are equal.
      if (d < dmin) dmin = d, nearest = n;
    }
    m.DLAST[p] = m.DMIN[p];
    m.DMIN[p] = dmin;
    m.NODE[p] = nearest;
    // Points 1-3 stop at y 0.2, points 4-6 at 0.38 (single-precision limits).
    const double ylimit = p < 3 ? 0.20000000298023224 : 0.3799999952316284;
    const bool moving = m.Y[p] < ylimit;
    if (moving) {
      m.X[p] += gnode(a.GNODE, 2, 1, nearest) * a.DT;
      m.Y[p] += gnode(a.GNODE, 2, 2, nearest) * a.DT;
    }
    // The limit is tested again with the updated y, so z stands still in the very step that
    // crosses it. From y = 0.19 with velocity 2 and DT 0.01, a marker of the first three reaches
    // 0.21: x and y move, z does not.
    if (m.Y[p] < ylimit) m.Z[p] += gnode(a.GNODE, 2, 3, nearest) * a.DT;
  }
  fline(a.IUNIT, {"POSITION OF POINT "});
  for (int p = 0; p < 6; ++p)
    fwrite(a.IUNIT, "(3E13.5,2X,I5)", {m.X[p], m.Y[p], m.Z[p], m.NODE[p]});
}

}  // namespace zirf
