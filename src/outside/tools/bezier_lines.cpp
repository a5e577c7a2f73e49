/*
 * Smooths lines of mesh nodes by moving them onto Bezier curves through BERNPOLY weights. The
 * layer drivers derive the numbering pattern from element 1, open the log, and walk layers,
 * patches and lines, handing each line to BEZLINE or BEZLINE2. Those pick the nodes that take part
 * by speed, turn the choice into a parameter interval and call smooth. Positions are read from
 * CORD and written to CORD2, so no line sees another's result.
 */
#include "outside/tools/bezier_lines.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "outside/tools/bernstein.h"
#include "outside/tools/tool_outputs.h"
#include "outside/tools/tube_walls.h"
#include "tools/tool_checks.h"

namespace zirf {

namespace {

// Logs the speeds of the line and returns the nodes whose speed reaches VT;
// when fewer than two do, the nodes whose elements' mean speed (an eighth of
// each element's summed node speeds, averaged over its elements) reaches it.
std::vector<int32_t> choose_nodes(const int32_t* NODES, const int32_t* NEL, const double* GNODE,
                                  int N, double VT, double logged, int IUNIT, int NDIM, int NET) {
  fline(IUNIT, {"velocities: "});
  std::vector<int32_t> chosen;
  for (int i = 1; i <= N; ++i) {
    const double v = node_speed(GNODE, NODES[i - 1]);
    fline(IUNIT, {"V= ", v, i, logged});
    if (v >= VT) chosen.push_back(NODES[i - 1]);
  }
  // Two nodes are the least that count as a usable line; otherwise the choice starts afresh from
  // element averages.
  if (chosen.size() >= 2) return chosen;
  chosen.clear();
  const int64_t row = NDIM + 1;
  for (int i = 1; i <= N; ++i) {
    double S = 0.0;
    int c = 0;
    for (int e = 1; e <= NET; ++e) {
      const int32_t* nodes = NEL + (e - 1) * row;
      // Only the NDIM node words are searched; the last word of the row is left out. Elements that
      // do not touch the node are skipped.
      if (std::find(nodes, nodes + NDIM, NODES[i - 1]) == nodes + NDIM) continue;
      double sum = 0.0;
      // Empty node words add nothing, yet the factor stays an eighth, so they lower the element's
      // mean.
      for (int k = 0; k < NDIM; ++k)
        if (nodes[k] > 0) sum += node_speed(GNODE, nodes[k]);
      S += 0.125 * sum;
      ++c;
    }
    // The test on c comes first, because a node in no element would divide by zero.
    if (c > 0 && S / c >= VT) chosen.push_back(NODES[i - 1]);
  }
  return chosen;
}

void log_chosen(const std::vector<int32_t>& chosen, int IUNIT) {
  fline(IUNIT, {"CHOOSEN NODES"});
  const std::vector<FArg> items(chosen.begin(), chosen.end());
  chan(IUNIT) << fline_text(items) << '\n';
}

// Places node i of the line at the Bezier point of parameter DU1 + (i - 1) DT.
void smooth(const int32_t* NODES, const double* CORD, double* CORD2, int N, double DU1, double DT) {
  // The N nodes are the control points of a curve of degree N - 1. For N = 3 and t = 0.5 the
  // weights are 0.25, 0.5 and 0.25. Every node of the line is placed, including those that were
  // not chosen.
  double t = DU1;
  for (int i = 1; i <= N; ++i) {
    double p[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k <= N - 1; ++k) {
      const double w = BERNPOLY(k, N - 1, t);
      for (int j = 0; j < 3; ++j) p[j] += w * CORD[3 * static_cast<int64_t>(NODES[k] - 1) + j];
    }
    for (int j = 0; j < 3; ++j) CORD2[3 * static_cast<int64_t>(NODES[i - 1] - 1) + j] = p[j];
    t += DT;
  }
}

// Where the speed crosses VT between node `inner` (chosen) and its outer
// neighbour, as a fraction of 1/N; 0 when the two speeds are equal.
double crossing(const double* GNODE, int inner, int outer, double VT, int N) {
  const double vi = node_speed(GNODE, inner), vo = node_speed(GNODE, outer);
  if (vi == vo) return 0.0;
  // The bracket is the distance from the inner node to the crossing, as a share of the gap. Speeds
  // 3 inside and 1 outside with VT = 1.5 give 1 - 0.25 = 0.75, which for N = 5 returns 0.15.
  return (1.0 - (VT - vo) / (vi - vo)) * (1.0 / N);
}

// The layout of the layer drivers, from element 1.
struct PatchLayout {
  int K;       // nodes of one layer
  int NLAYER;  // layers
  int m;       // nodes of one line
  int lines;   // lines per patch
  int P[3];    // first node of each patch within a layer
};

PatchLayout patch_layout(const char* routine, int NP, const int32_t* NEL, int NDIM, int NET) {
  tool_needs(routine, "elements", 1, NET);
  // Words 1, 5 and 8 of the first row are read below, so the row must have at least 8 node words.
  tool_needs(routine, "node words per element row", 8, NDIM);
  PatchLayout L{};
  L.K = NEL[0] - NEL[4];
  L.m = NEL[7] - NEL[4];
  // This must precede the divisions by K and m.
  if (L.K <= 0 || L.m <= 0)
    tool_refuse(routine, "element 1 gives a layer of " + std::to_string(L.K) + " and a line of " +
                             std::to_string(L.m) + " nodes");
  // The division drops nodes beyond the last full layer. With fewer than K nodes there are no
  // layers, and the walk does nothing.
  L.NLAYER = NP / L.K;
  const int m = L.m;
  // All patch offsets follow from the line length. m = 3 gives Y = 16, first nodes 1, 28 and 52,
  // and 16 / 3 = 5 lines per patch.
  const int Y = (2 * m - 2 + 2) * m - (m - 1);
  L.P[0] = 1;
  L.P[1] = 2 * Y - 2 - (m - 1);
  L.P[2] = 4 * Y - 4 - (m - 1) - (2 * m - 2) - 2;
  L.lines = Y / m;
  if (L.NLAYER >= 1) {
    // This is the highest node number walk_layers will produce, so checking it once covers every
    // line.
    const int64_t last = static_cast<int64_t>(L.NLAYER - 1) * L.K + L.P[2] +
                         static_cast<int64_t>(L.lines - 1) * m + m - 1;
    tool_needs(routine, "nodes", last, NP);
  }
  return L;
}

template <typename LineFn>
void walk_layers(const PatchLayout& L, LineFn line) {
  // One buffer is refilled for each line, so the callback must not keep the pointer.
  std::vector<int32_t> nodes(L.m);
  for (int IL = 1; IL <= L.NLAYER; ++IL) {
    fline(kMessageChannel, {"NLAYER = ", IL});
    for (int j = 1; j <= 3; ++j) {
      fline(kMessageChannel, {"PATCH = ", j});
      for (int l = 0; l < L.lines; ++l) {
        // With K = 70 and m = 3, the third line of patch 2 in layer 2 starts at 70 + 28 + 6 = 104
        // and holds nodes 104 to 106.
        for (int s = 0; s < L.m; ++s) nodes[s] = (IL - 1) * L.K + L.P[j - 1] + l * L.m + s;
        line(nodes.data(), IL);
      }
    }
  }
}

}  // namespace

void BEZLINE(const int32_t* NODES, const int32_t* NEL, const double* GNODE, const double* CORD,
             double* CORD2, int N, double& OUT, int IUNIT, int NDIM, int NET, int IL, int NL) {
  OUT = 0.0;
  const std::vector<int32_t> chosen =
      choose_nodes(NODES, NEL, GNODE, N, 0.0, 0.0, IUNIT, NDIM, NET);
  if (chosen.size() < 2) return;
  log_chosen(chosen, IUNIT);
  // For NL = 20, layer 11 starts at 0.004, layer 12 at 0 and layer 20 at 0.256; layers up to 10
  // start at 0.
  const double DU1 = static_cast<float>(IL) > static_cast<float>(NL) * 0.5f
                         ? 0.004 * ((IL - NL + 8) * (IL - NL + 8))
                         : 0.0;
  // At least two nodes were chosen, so N is 2 or more and the divisor is not zero.
  const double DT = (1.0 - DU1) / (N - 1);
  fline(IUNIT, {"DU1= DU2= ", DU1, 1.0});
  smooth(NODES, CORD, CORD2, N, DU1, DT);
}

void BEZLINE2(const int32_t* NODES, const int32_t* NEL, const double* GNODE, const double* CORD,
              double* CORD2, int N, double VT, int IUNIT, int NDIM, int NET) {
  const std::vector<int32_t> chosen = choose_nodes(NODES, NEL, GNODE, N, VT, VT, IUNIT, NDIM, NET);
  if (chosen.size() < 2) return;
  log_chosen(chosen, IUNIT);
  // Node numbers serve as positions along the line, which works only because a line is a run of
  // consecutive, ascending numbers.
  const int F = chosen.front(), L = chosen.back(), M = NODES[0], E = NODES[N - 1];
  // At an end of the line there is no outer neighbour to interpolate with, so the shift is 0.
  const double a = F > M ? crossing(GNODE, F, F - 1, VT, N) : 0.0;
  const double b = L < E ? crossing(GNODE, L, L + 1, VT, N) : 0.0;
  // For nodes 11 to 15 with 12 and 14 as first and last, the interval is 0.25 to 0.75 before the
  // shifts. With a = 0.15 and b = 0.1 it widens to 0.1 to 0.85, and DT is 0.1875.
  const double DU1 = static_cast<double>(F - M) / static_cast<double>(E - M) - a;
  const double DU2 = static_cast<double>(L - M) / static_cast<double>(E - M) + b;
  const double DT = (DU2 - DU1) / (N - 1);
  fline(IUNIT, {"DU1= DU2= ", DU1, DU2});
  smooth(NODES, CORD, CORD2, N, DU1, DT);
}

void BEZLAYERS(const double* GNODE, const double* CORD, double* CORD2, int NP, const int32_t* NEL,
               int NDIM, int NET) {
  // The layout is checked before the log is opened, so a refused mesh does not touch the log file.
  const PatchLayout L = patch_layout("BEZLAYERS", NP, NEL, NDIM, NET);
  tool_open("BEZLAYERS", kMessageChannel, "ANG3D.TXT");
  double out = 0.0;
  walk_layers(L, [&](const int32_t* nodes, int IL) {
    BEZLINE(nodes, NEL, GNODE, CORD, CORD2, L.m, out, kMessageChannel, NDIM, NET, IL, L.NLAYER);
  });
  close_chan(kMessageChannel);
}

void BEZLAYERS2(const double* GNODE, const double* CORD, double* CORD2, int NP, int C12,
                const int32_t* NEL, int NDIM, int C15, int NET) {
  if (C12 == 1 || C15 > 0) return;
  const PatchLayout L = patch_layout("BEZLAYERS2", NP, NEL, NDIM, NET);
  double VMAX = -1.0E10, VMIN = 1.0E10;
  for (int n = 1; n <= NP; ++n) {
    const double v = node_speed(GNODE, n);
    VMAX = std::max(VMAX, v);
    VMIN = std::min(VMIN, v);
  }
  // The extremes are taken over all NP nodes, so every line shares one threshold; speeds from 0 to
  // 5 give 0.1.
  const double VT = VMIN + (VMAX - VMIN) * 0.02;
  tool_open("BEZLAYERS2", kMessageChannel, "ANG3D.TXT");
  walk_layers(L, [&](const int32_t* nodes, int) {
    BEZLINE2(nodes, NEL, GNODE, CORD, CORD2, L.m, VT, kMessageChannel, NDIM, NET);
  });
  close_chan(kMessageChannel);
}

}  // namespace zirf
