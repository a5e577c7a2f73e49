/*
 * Writes tables of pressure and wall forces along a three-branch junction, one record per section
 * line. Each routine derives the element layout from element 1, then for each line gets the strip
 * areas and pressures from sections. JUNCTAB and JUNCTAB120 pick their wall elements by position
 * in the layer through for_wall_elements, while JUNCTAB33 picks them by where their centres lie
 * between two triangles. The layout must be checked before the output is opened, as the later
 * loops index elements without further tests.
 */
#include "outside/tools/junction_tables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "outside/tools/tool_outputs.h"
#include "tools/tool_checks.h"

namespace zirf {

namespace {

constexpr double kSin60 = 0.8660254037844387;

// Strips are m - 1 elements wide. Within a branch's D elements the first R lie before the
// measuring block and the other R form it; EPL is the element count of one layer.
struct JunctionLayout {
  int m, NLAY, EPL, R, D;
};

JunctionLayout junction_layout(const char* routine, const TubeState& s) {
  tool_needs(routine, "elements", 1, s.NET);
  tool_needs(routine, "node words per element row", 8, s.NDIM);
  const int32_t* row1 = s.row(1);
  JunctionLayout L{};
  L.m = row1[7] - row1[4];
  const int layer_nodes = row1[0] - row1[4] - 1;
  if (L.m < 1 || layer_nodes < 1)
    tool_refuse(routine, "element 1 gives lines of " + std::to_string(L.m) + " and layers of " +
                             std::to_string(layer_nodes) + " nodes");
  // Nodes come in one more sheet than there are element layers: 400 nodes at 100 per sheet give 3
  // layers. The test below also protects the division by NLAY.
  L.NLAY = s.NP / layer_nodes - 1;
  if (L.NLAY < 1)
    tool_refuse(routine, "element 1 and " + std::to_string(s.NP) + " nodes give no layer");
  L.EPL = s.NET / L.NLAY;
  // For m = 3, R = 2 x 4 = 8 and D = 16, so the three branches take local elements 1 to 48. For m
  // = 1 both are 0 and the callers' line loops do not run.
  L.R = (L.m - 1) * (2 * L.m - 2);
  L.D = 2 * L.R;
  // The last strip element of the last layer is local element 3 D.
  if (L.m >= 2)
    tool_needs(routine, "elements", int64_t{L.NLAY - 1} * L.EPL + 3 * int64_t{L.D}, s.NET);
  return L;
}

// Section quantities of line i: A3, the mean pressures of the three strips
// and the position value (last element of strip 2).
struct Sections {
  double A3, P[3];
  int last2;  // last element of strip 2
};

Sections sections(const TubeState& s, const JunctionLayout& L, int i) {
  Sections q{};
  for (int k = 1; k <= 3; ++k) {
    const int S = L.R + 1 + i * (L.m - 1) + (k - 1) * L.D;
    double area = 0.0, psum = 0.0;
    for (int j = 0; j < L.NLAY; ++j)
      for (int t = 0; t <= L.m - 2; ++t) {
        const int e = S + j * L.EPL + t;
        area += junction_section_area(s.row(e), s.CORD);
        psum += s.pressure(e);
        if (k == 2) q.last2 = e;
      }
    // Overwritten for each branch, so the area of strip 3 is the one that remains.
    q.A3 = area;
    q.P[k - 1] = psum;
  }
  // A plain mean over the strip's elements, not weighted by area.
  for (double& p : q.P) p /= static_cast<double>((L.m - 1) * L.NLAY);
  return q;
}

enum class Place { Skipped, Upstream, Other };

// Where local element l of a layer stands on line i: in a block's rows after
// row i (skipped), in its rows 0..i (upstream), or elsewhere.
Place place(const JunctionLayout& L, int i, int l) {
  // Local elements of the block up to and including row i. For m = 3 and i = 1 this is 4: in
  // branch 1, 9 to 12 are upstream, 13 to 16 are skipped and 1 to 8 are other.
  const int upto = (i + 1) * (L.m - 1);
  for (int k = 1; k <= 3; ++k)
    if (l >= (k - 1) * L.D + L.R + upto + 1 && l <= k * L.D) return Place::Skipped;
  for (int k = 1; k <= 3; ++k)
    if (l >= (k - 1) * L.D + L.R + 1 && l <= (k - 1) * L.D + L.R + upto) return Place::Upstream;
  return Place::Other;
}

template <typename ElementFn>
void for_wall_elements(const JunctionLayout& L, int i, ElementFn fn) {
  for (int j = 0; j < L.NLAY; ++j)
    for (int l = 1; l <= L.EPL; ++l) {
      const Place p = place(L, i, l);
      // Elements are passed on whether or not they touch a wall; that test is left to fn.
      if (p != Place::Skipped) fn(j * L.EPL + l, p == Place::Upstream);
    }
}

double pressure_force(const Sections& q) { return 2.0 * q.A3 * ((q.P[1] - q.P[0]) - q.P[2]); }

double wall_force(const TubeState& s, int e) {
  double area = 0.0, force = 0.0;
  wall_face_sums(s.row(e), s.ID, s.GNODE, s.CORD, s.WSHEAR, WallTest{1, true}, area, force);
  return force;
}

// Strictly inside the triangle T(rho) with vertices (rho, 0) and
// (-rho/2, +-sin 60 rho): the point lies on the same side of every edge as the
// opposite vertex.
bool inside_triangle(double x, double y, double rho) {
  const double vx[3] = {rho, -0.5 * rho, -0.5 * rho};
  const double vy[3] = {0.0, kSin60 * rho, -kSin60 * rho};
  for (int a = 0; a < 3; ++a) {
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    const double ex = vx[b] - vx[a], ey = vy[b] - vy[a];
    // Side and opposite are cross products with the same edge, so a positive product means the
    // same side. A point on an edge gives 0 and counts as outside: for rho = 2 the origin is
    // inside but (-1, 0) is not.
    const double side = ex * (y - vy[a]) - ey * (x - vx[a]);
    const double opposite = ex * (vy[c] - vy[a]) - ey * (vx[c] - vx[a]);
    if (!(side * opposite > 0.0)) return false;
  }
  return true;
}

}  // namespace

void JUNCTAB(const TubeState& s) {
  const JunctionLayout L = junction_layout("JUNCTAB", s);
  tool_open("JUNCTAB", kMessageChannel, "ANG3D.TXT");
  for (int i = 0; i <= 2 * L.m - 3; ++i) {
    const Sections q = sections(s, L, i);
    double wall = 0.0, upstream = 0.0;
    for_wall_elements(L, i, [&](int e, bool up) {
      const double f = wall_force(s, e);
      wall += f;
      // The upstream sum is a part of wall, not an addition to it.
      if (up) upstream += f;
    });
    fwrite(kMessageChannel, "(8D13.5)",
           {std::fabs(XYZ(s.CORD, 1, s.row(q.last2)[1])), pressure_force(q), 2.0 * wall, q.P[1],
            2.0 * upstream});
  }
  close_chan(kMessageChannel);
}

void JUNCTAB120(const TubeState& s) {
  const JunctionLayout L = junction_layout("JUNCTAB120", s);
  tool_needs("JUNCTAB120", "values per node in NFORCE", 3, s.LDF);
  tool_open("JUNCTAB120", kMessageChannel, "ANG3D.TXT");
  const WallTest signed_vx{1, false};
  std::vector<char> marked(s.NP + 1);
  for (int i = 0; i <= 2 * L.m - 3; ++i) {
    const Sections q = sections(s, L, i);
    // Marks belong to one line. They make a node shared by several elements count once, as its
    // force is a nodal value.
    std::fill(marked.begin(), marked.end(), 0);
    for_wall_elements(L, i, [&](int e, bool) {
      for (int k = 0; k < 8; ++k) {
        const int n = s.row(e)[k];
        if (n >= 1 && n <= s.NP && is_wall_node(s.ID, s.GNODE, n, signed_vx)) marked[n] = 1;
      }
    });
    double wall = 0.0;
    for (int n = 1; n <= s.NP; ++n) {
      if (!marked[n] || !is_wall_node(s.ID, s.GNODE, n, signed_vx)) continue;
      const double* f = s.NFORCE + static_cast<int64_t>(n - 1) * s.LDF;
      wall += std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    }
    // The components combine as P2 - (P1 + P3) / 2 and sin 60 (P3 - P1), so equal pressures cancel
    // up to rounding. Pressures 1, 2, 3 give 0 and 2 A3 x 1.732.
    const double P1 = q.P[0], P2 = q.P[1], P3 = q.P[2];
    fwrite(kMessageChannel, "(10D13.5)",
           {2.0 * std::fabs(XYZ(s.CORD, 1, s.row(q.last2)[0])),
            2.0 * (q.A3 * ((-P1 - P3) * 0.5000000000000001 + P2)),
            2.0 * ((-kSin60 * P1 + kSin60 * P3) * q.A3), 0.0, 0.0, wall});
  }
  close_chan(kMessageChannel);
}

void JUNCTAB33(const TubeState& s) {
  const JunctionLayout L = junction_layout("JUNCTAB33", s);
  tool_open("JUNCTAB33", kMessageChannel, "ANG3D33.TXT");
  double XMAX = -1.0E10, XMIN = 1.0E10;
  for (int n = 1; n <= s.NP; ++n)
    if (std::fabs(XYZ(s.CORD, 2, n)) <= 1.0E-10) {
      XMAX = std::max(XMAX, XYZ(s.CORD, 1, n));
      XMIN = std::min(XMIN, XYZ(s.CORD, 1, n));
    }
  // Element centres, once: the band test of every line reads them.
  std::vector<double> cx(s.NET + 1), cy(s.NET + 1);
  for (int e = 1; e <= s.NET; ++e) {
    double x = 0.0, y = 0.0;
    int count = 0;
    for (int k = 0; k < s.NDIM; ++k) {
      const int n = s.row(e)[k];
      // Empty node slots are left out of both the sum and the count, so the centre is the mean of
      // the nodes present.
      if (n <= 0) continue;
      x += XYZ(s.CORD, 1, n);
      y += XYZ(s.CORD, 2, n);
      ++count;
    }
    cx[e] = count > 0 ? x / count : 0.0;
    cy[e] = count > 0 ? y / count : 0.0;
  }
  double outer_size = 0.0;
  for (int i = 0; i <= 2 * L.m - 3; ++i) {
    const Sections q = sections(s, L, i);
    if (i == 0) outer_size = 2.0 * std::fabs(XYZ(s.CORD, 1, s.row(q.last2)[1]));
    // The triangle grows evenly and ends at 1.01 |XMIN|: for m = 3 and XMIN = -4, r is 1.01, 2.02,
    // 3.03 and 4.04.
    const double r =
        (i + 1) * (std::fabs(XMIN) * 1.01) / (static_cast<double>(L.m - 1) + (L.m - 1));
    double band = 0.0, outer = 0.0;
    // While r is below XMAX there is no band, and the record is written with two zero forces.
    if (XMAX <= r)
      for (int e = 1; e <= s.NET; ++e) {
        // A centre exactly on the edge of the inner triangle belongs to the band; one on the edge
        // of the outer triangle does not.
        if (inside_triangle(cx[e], cy[e], XMAX) || !inside_triangle(cx[e], cy[e], r)) continue;
        const double f = wall_force(s, e);
        band += f;
        if (!inside_triangle(cx[e], cy[e], outer_size)) outer += f;
      }
    fwrite(kMessageChannel, "(8D13.5)", {0.5 * r, pressure_force(q), 2.0 * band, 2.0 * outer});
  }
  close_chan(kMessageChannel);
}

}  // namespace zirf
