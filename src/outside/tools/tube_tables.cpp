/*
 * Tabulates pressure and wall-shear forces along a tube, one line for each of the 99 sections
 * after the first. Both routines take the first layer as the inlet and compute the area and
 * pressure of the other section anew for each line, while the wall sums run on from line to line.
 * Lines must therefore be made in rising order.
 */
#include "outside/tools/tube_tables.h"

#include <cmath>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "outside/tools/tool_outputs.h"
#include "tools/tool_checks.h"

namespace zirf {

namespace {

constexpr WallTest kWallFaces{3, true};

// Section area and summed element pressure of the elements FIRST..LAST.
void section(const TubeState& s, int first, int last, double& area, double& psum) {
  // PSUM is a plain sum over the elements; callers divide by their number to get the mean.
  area = psum = 0.0;
  for (int e = first; e <= last; ++e) {
    area += tube_section_area(s.row(e), s.CORD);
    psum += s.pressure(e);
  }
}

double distance(const double* CORD, int a, int b) {
  const double dx = XYZ(CORD, 1, a) - XYZ(CORD, 1, b), dy = XYZ(CORD, 2, a) - XYZ(CORD, 2, b),
               dz = XYZ(CORD, 3, a) - XYZ(CORD, 3, b);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void TUBETAB(const TubeState& s, double C11) {
  tool_needs("TUBETAB", "elements", 100, s.NET);
  tool_needs("TUBETAB", "node words per element row", 8, s.NDIM);
  // Elements past 100 N take no part: NET = 1050 gives N = 10 and uses elements 1-1000.
  const int N = s.NET / 100;
  tool_open("TUBETAB", kMessageChannel, "ANG3D.TXT");
  double A1, P1;
  section(s, 1, N, A1, P1);
  P1 /= static_cast<double>(N);
  // The wall of line q covers elements 1..(q + 1) N: the sums run on from line to line.
  double wall_area = 0.0, W = 0.0;
  int walled = 0;
  for (int q = 1; q <= 99; ++q) {
    double A2, P2;
    section(s, q * N + 1, (q + 1) * N, A2, P2);
    P2 /= static_cast<double>(N);
    const double d = std::fabs(XYZ(s.CORD, 3, s.row(1)[7]) - XYZ(s.CORD, 3, s.row(q * N + 1)[0]));
    for (; walled < (q + 1) * N; ++walled)
      wall_face_sums(s.row(walled + 1), s.ID, s.GNODE, s.CORD, s.WSHEAR, kWallFaces, wall_area, W);
    fwrite(kMessageChannel, "(8D13.5)",
           {d, 2.0 * (P1 * A1 - P2 * A2), 2.0 * W, d * (1.7592918860102843E-6 * C11) / 1.0E-6, 0.0,
            0.0, wall_area});
  }
  close_chan(kMessageChannel);
}

void TUBERESIST(const TubeState& s) {
  // This is 11716, the highest node number the length sum reaches at q = 99.
  tool_needs("TUBERESIST", "nodes", 116 * 99 + 232, s.NP);
  tool_needs("TUBERESIST", "elements", 100 * 100, s.NET);
  tool_needs("TUBERESIST", "node words per element row", 8, s.NDIM);
  tool_needs("TUBERESIST", "values per node in NFORCE", 3, s.LDF);
  tool_open("TUBERESIST", kMessageChannel, "RESISTANCE.TXT");
  double A_in, P_in;
  section(s, 1, 100, A_in, P_in);
  P_in /= 100.0;
  double L = distance(s.CORD, 117, 1);
  double FX = 0.0, FZ = 0.0, wall_area = 0.0, W = 0.0;
  int counted_nodes = 116, walled = 0;
  for (int q = 1; q <= 99; ++q) {
    // Layer q has nodes 116 q + 1 to 116 q + 116, so this adds the gap between the last nodes of
    // layers q and q + 1; the start value joined the first nodes of layers 0 and 1.
    L += distance(s.CORD, 116 * q + 232, 116 * q + 116);
    for (; counted_nodes < 116 * (q + 1); ++counted_nodes) {
      const int n = counted_nodes + 1;
      if (!is_wall_node(s.ID, s.GNODE, n, WallTest{3, false})) continue;
      FX += s.NFORCE[static_cast<int64_t>(n - 1) * s.LDF];
      FZ += s.NFORCE[static_cast<int64_t>(n - 1) * s.LDF + 2];
    }
    double area_q, S_q;
    section(s, 100 * q + 1, 100 * q + 100, area_q, S_q);
    for (; walled < 100 * q + 100; ++walled)
      wall_face_sums(s.row(walled + 1), s.ID, s.GNODE, s.CORD, s.WSHEAR, kWallFaces, wall_area, W);
    fwrite(kMessageChannel, "(9D13.5)",
           {L, L, 2.0 * W, (P_in - S_q / 100.0) * (2.0 * A_in),
            std::sqrt((2.0 * FX) * (2.0 * FX) + (2.0 * FZ) * (2.0 * FZ)),
            ((L * 264.59999999999997) / 1.0E-6) * 3.141592653589793E-6 / 0.9940814917161465});
  }
  close_chan(kMessageChannel);
}

}  // namespace zirf
