/*
 * Estimates the largest stable step of the explicit scheme and words a diagnosis of a given step
 * against it. split_step_limit combines the smallest element side with density, viscosity and the
 * largest prescribed speed into a SplitStepLimit. write_split_step_cause takes that record,
 * compares DT with its limit() and prints the finding and the figures behind it. Zero means "not
 * available" throughout, so each stage tests for positive values before using them.
 */
#include "elements/split_limit.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "common/fortran_format.h"
#include "common/node_rows.h"

namespace zirf {

namespace {

// Word positions in an element row, counted from 1: the two four-node faces first, then the edges
// that join them.
constexpr int kHexEdges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                  {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};
constexpr int kQuadSides[4][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};

// Below a tenth of the limit a step is taken as far below it: the limits
// measured lie within a factor 2 of the estimates.
constexpr double kFarBelow = 0.1;

// A group of fields without its record end, to build one line of parts.
std::string part(std::string_view format, std::initializer_list<FArg> items) {
  std::string s = fformat(format, items);
  // Drops the record end that fformat leaves as the last character, so the text can sit inside a
  // longer line.
  s.pop_back();
  return s;
}

double smallest_side(const double* CCORD, const int32_t* NEL, int NET, int NDIM, int NETIP,
                     int NP) {
  // Other element kinds give 0, which leaves both estimates unformed.
  const bool hex = NETIP == 3 && NDIM == 8;
  if (!hex && !(NETIP == 2 && NDIM == 4)) return 0.0;
  const int(*edges)[2] = hex ? kHexEdges : kQuadSides;
  const int count = hex ? 12 : 4;
  double h = 0.0;
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + static_cast<int64_t>(e - 1) * (NDIM + 1);
    // A row with a node number outside 1 to NP is passed over whole, since its coordinates cannot
    // be looked up.
    if (!std::all_of(row, row + NDIM, [NP](int32_t n) { return n >= 1 && n <= NP; })) continue;
    for (int k = 0; k < count; ++k) {
      const int a = row[edges[k][0] - 1], b = row[edges[k][1] - 1];
      double d2 = 0.0;
      for (int c = 1; c <= 3; ++c) d2 += std::pow(XYZ(CCORD, c, b) - XYZ(CCORD, c, a), 2);
      // A collapsed edge of a degenerate row is no side.
      if (d2 > 0.0 && (h == 0.0 || d2 < h * h)) h = std::sqrt(d2);
    }
  }
  return h;
}

}  // namespace

double SplitStepLimit::limit() const {
  if (viscous > 0.0 && convective > 0.0) return std::min(viscous, convective);
  // At most one estimate is positive here, so the larger is the one that exists, or 0 when there
  // is none. Taking the minimum would return the missing one's 0.
  return std::max(viscous, convective);
}

SplitStepLimit split_step_limit(const double* CCORD, const int32_t* NEL, int NET, int NDIM,
                                int NETIP, const double* GNODE, const int32_t* IDSPL, int NP,
                                double RHO, double MU) {
  SplitStepLimit L;
  L.H = smallest_side(CCORD, NEL, NET, NDIM, NETIP, NP);
  // The prescribed values are written at every step; the free ones may have
  // run away by now and say nothing of the flow's speed.
  for (int n = 1; n <= NP; ++n) {
    // Sums only the fixed components: a node with just x prescribed counts with |vx|, and a wholly
    // free node with 0.
    double s2 = 0.0;
    for (int c = 1; c <= 3; ++c)
      if (IDSPL[3 * static_cast<int64_t>(n - 1) + (c - 1)] == 0)
        s2 += CURVAL(GNODE, c, n) * CURVAL(GNODE, c, n);
    // A NaN or infinite sum is left out, so one broken value does not spoil the maximum.
    if (std::isfinite(s2)) L.speed = std::max(L.speed, std::sqrt(s2));
  }
  // With RHO 1000, MU 0.001 and H 0.01 this gives 1000 x 0.0001 / 0.002 = 50. A speed of 0.1 gives
  // 0.01 / 0.1 = 0.1 below, and limit() returns 0.1.
  if (L.H > 0.0 && RHO > 0.0 && MU > 0.0) L.viscous = RHO * L.H * L.H / (2.0 * MU);
  if (L.H > 0.0 && L.speed > 0.0) L.convective = L.H / L.speed;
  return L;
}

void write_split_step_cause(std::ostream& os, const SplitStepLimit& L, double DT) {
  const std::string viscous = "RHO H**2/(2 MU)";
  const double limit = L.limit();
  // Leaving here also keeps the ratio below from dividing by zero.
  if (limit <= 0.0) {
    fwrite(os,
           "(' NO EXPLICIT LIMIT IS ESTIMATED: THE MODEL HAS NO VISCOSITY AND NO PRESCRIBED "
           "SPEED')");
    fwrite(os, "(' DT =',1PE10.3,', H =',1PE10.3,' (THE SMALLEST ELEMENT SIDE)')", {DT, L.H});
    return;
  }
  // For a limit of 0.1, a DT of 0.2 gives 2 and is too long, 0.05 gives 0.5 and stays suspect, and
  // 0.005 gives 0.05, under kFarBelow, and is cleared.
  const double ratio = DT / limit;
  if (ratio > 1.0)
    fwrite(os, "(' THE TIME STEP IS',1PE10.3,' TIMES THE EXPLICIT LIMIT: SHORTEN IT')", {ratio});
  else if (ratio >= kFarBelow)
    fwrite(os,
           "(' THE TIME STEP IS',1PE10.3,' TIMES THE EXPLICIT LIMIT: SHORTEN IT, OR LOOK FOR A "
           "BADLY DISTORTED ELEMENT')",
           {ratio});
  else
    fwrite(os,
           "(' THE TIME STEP IS',1PE10.3,' TIMES THE EXPLICIT LIMIT AND IS NOT THE CAUSE: LOOK "
           "FOR A BOUNDARY WHERE THE VELOCITY ACROSS IT AND THE PRESSURE ARE BOTH FREE, OR A "
           "BADLY DISTORTED ELEMENT')",
           {ratio});
  // Names the formula the limit came from; with both estimates formed it shows both figures.
  std::string from;
  if (L.viscous > 0.0 && L.convective > 0.0)
    from = part("(' = THE LESSER OF ',A,' =',1PE10.3,' AND H/|U| =',1PE10.3)",
                {viscous, L.viscous, L.convective});
  else if (L.viscous > 0.0) from = " = " + viscous + " (NO PRESCRIBED SPEED GIVES H/|U|)";
  else from = " = H/|U| (NO VISCOSITY GIVES " + viscous + ")";
  const std::string speed =
      L.speed > 0.0 ? part("(' AND |U| =',1PE10.3,' (THE LARGEST PRESCRIBED SPEED)')", {L.speed})
                    : std::string();
  fwrite(os,
         "(' DT =',1PE10.3,', EXPLICIT LIMIT ABOUT',1PE10.3,A,', WITH H =',1PE10.3,"
         "' (THE SMALLEST ELEMENT SIDE)',A)",
         {DT, limit, from, L.H, speed});
}

}  // namespace zirf
