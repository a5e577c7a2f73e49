#include "mesh_checks/element_jacobians.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/card_input.h"
#include "common/card_places.h"
#include "elements/element_inversion.h"
#include "elements/gauss_rules.h"
#include "elements/hex_shape.h"
#include "elements/quad_shape.h"
#include "elements/tet_rules.h"
#include "elements/tet_shape_family.h"
#include "fluid_tet/split_rows.h"

namespace zirf {
namespace {

using Point = std::array<double, 3>;

// A determinant this small against the row's mean is taken as none: a node
// placed exactly on the line of its neighbours leaves rounding, not zero.
constexpr double kFlat = 1.0e-10;

Point at(const double* CORD, int node) {
  const double* x = CORD + 3 * static_cast<int64_t>(node - 1);
  return {x[0], x[1], x[2]};
}

// Node NODE's place from node FROM: a row's map is taken from its first
// node, so that its determinant carries the rounding of the element's own
// size, not of its distance from the origin (a flat row far away would
// otherwise pass by its rounding alone).
Point from(const double* CORD, int node, int origin) {
  const Point p = at(CORD, node), o = at(CORD, origin);
  return {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
}

std::string node_list(const int32_t* row, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += (k ? " " : "") + std::to_string(row[k]);
  return s;
}

double det3(const double (&J)[3][3]) {
  return J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
         J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
         J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
}

// The places a row is sampled at, with its determinant there, in the order
// of sampling; SCALE is the size of its mean determinant and SIGN its
// orientation, so that a place is found when SIGN det <= kFlat SCALE.
struct Samples {
  std::vector<RowFold> places;
  double scale = 0.0;
  double sign = 1.0;
  void add(int node, Point p, double det) { places.push_back({false, det, node, p}); }
};

RowFold first_fold(const Samples& s) {
  for (RowFold f : s.places)
    if (s.sign * f.det <= kFlat * s.scale) {
      f.found = true;
      f.det *= s.sign;
      return f;
    }
  return {};
}

// Whether word K of the first N words of ROW names the node of another word:
// a side drawn together on purpose (a triangle as a quadrilateral, a prism as
// a hexahedron), whose determinant is zero there by its making, not by a fold.
bool collapsed(const int32_t* row, int N, int K) {
  for (int k = 0; k < N; ++k)
    if (k != K && row[k] == row[K]) return true;
  return false;
}

// Local nodes of a quadrilateral: corners counter-clockwise from (1, 1), the
// mid-sides of 1-2, 2-3, 3-4, 4-1, the centre.
constexpr double kQuadNodes[9][2] = {{1, 1},  {-1, 1}, {-1, -1}, {1, -1}, {0, 1},
                                     {-1, 0}, {0, -1}, {1, 0},   {0, 0}};

Samples quadrilateral(const int32_t* row, int N, const double* CORD) {
  double X[9], Y[9];
  for (int k = 0; k < N; ++k) {
    const Point p = from(CORD, row[k], row[0]);
    X[k] = p[0];
    Y[k] = p[1];
  }
  auto det = [&](double r, double s) {
    double HR[9], HS[9];
    quad_local_derivatives(r, s, N, HR, HS);
    double xr = 0, yr = 0, xs = 0, ys = 0;
    for (int k = 0; k < N; ++k) {
      xr += HR[k] * X[k];
      yr += HR[k] * Y[k];
      xs += HS[k] * X[k];
      ys += HS[k] * Y[k];
    }
    return xr * ys - yr * xs;
  };
  Samples s;
  double area = 0.0;  // the 3 x 3 rule integrates the determinant of either row exactly
  for (int order = 2; order <= 3; ++order)
    for (int a = 1; a <= order; ++a)
      for (int b = 1; b <= order; ++b) {
        const double r = gauss_point(order, a), t = gauss_point(order, b), d = det(r, t);
        if (order == 3) area += gauss_weight(3, a) * gauss_weight(3, b) * d;
        s.add(0, {r, t, 0.0}, d);
      }
  for (int k = 0; k < N; ++k)
    if (!collapsed(row, N, k))
      s.add(k + 1, {kQuadNodes[k][0], kQuadNodes[k][1], 0.0},
            det(kQuadNodes[k][0], kQuadNodes[k][1]));
  s.scale = std::fabs(area) / 4.0;
  return s;
}

// Hexahedra by the trilinear map of their eight corners.
Samples hexahedron(const int32_t* row, const double* CORD) {
  Point X[8];
  for (int k = 0; k < 8; ++k) X[k] = from(CORD, row[k], row[0]);
  auto det = [&](const double(&x)[3]) {
    double H[21];
    HexLocalDerivatives D;
    hex_corner_functions(x, H, D);
    double J[3][3] = {};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 8; ++k) J[i][j] += D[i][k] * X[k][j];
    return det3(J);
  };
  Samples s;
  double volume = 0.0;  // exact by the 2 x 2 x 2 rule
  for (int order = 2; order <= 3; ++order)
    for (int a = 1; a <= order; ++a)
      for (int b = 1; b <= order; ++b)
        for (int c = 1; c <= order; ++c) {
          const double x[3] = {gauss_point(order, a), gauss_point(order, b), gauss_point(order, c)};
          const double d = det(x);
          if (order == 2) volume += d;
          s.add(0, {x[0], x[1], x[2]}, d);
        }
  for (int k = 0; k < 8; ++k) {
    if (collapsed(row, 8, k)) continue;
    const double x[3] = {double(HEX_CORNER[0][k]), double(HEX_CORNER[1][k]),
                         double(HEX_CORNER[2][k])};
    s.add(k + 1, {x[0], x[1], x[2]}, det(x));
  }
  s.scale = std::fabs(volume) / 8.0;
  return s;
}

// Natural coordinates (corner order B: r, s, t, 1 - r - s - t) of the nodes
// of a 10- or 11-node row: corners, edges 1-2, 2-3, 1-3, 1-4, 2-4, 3-4, centroid.
constexpr double kTetNodes[11][3] = {{1, 0, 0},     {0, 1, 0},     {0, 0, 1},         {0, 0, 0},
                                     {0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5},     {0.5, 0, 0},
                                     {0, 0.5, 0},   {0, 0, 0.5},   {0.25, 0.25, 0.25}};

Samples curved_tetrahedron(const int32_t* row, int N, const double* CORD) {
  Point X[11];
  for (int k = 0; k < N; ++k) X[k] = from(CORD, row[k], row[0]);
  auto det = [&](double r, double s, double t) {
    double H[kTetMaxFunctions + 1], P[3 * kTetMaxFunctions], HP[4];
    tet_family::quadratic_b_functions(r, s, t, N, N == 11, H, P, HP);
    double J[3][3] = {};
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < N; ++i) J[k][j] += P[k + 3 * i] * X[i][j];
    return det3(J);
  };
  Samples s;
  using Rule = void (*)(double&, double&, double&, double&, int);
  for (const auto& [rule, points] :
       {std::pair<Rule, int>{GAUSTET4, 4}, {GAUSTET5, 5}, {GAUSTET11, 11}})
    for (int k = 1; k <= points; ++k) {
      double r = 0, t = 0, u = 0, w = 0;
      rule(r, t, u, w, k);
      s.add(0, {r, t, u}, det(r, t, u));
    }
  for (int k = 0; k < N; ++k)
    s.add(k + 1, {kTetNodes[k][0], kTetNodes[k][1], kTetNodes[k][2]},
          det(kTetNodes[k][0], kTetNodes[k][1], kTetNodes[k][2]));
  // The straight map of the corners, in the same order.
  double L[3][3];
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) L[k][j] = X[k][j] - X[3][j];
  const double straight = det3(L);
  s.scale = std::fabs(straight);
  s.sign = straight < 0.0 ? -1.0 : 1.0;
  return s;
}

std::string coordinates(const RowFold& f, int NETIP) {
  std::string s = NETIP == 2 ? "(r, s) = (" : "(r, s, t) = (";
  for (int c = 0; c < (NETIP == 2 ? 2 : 3); ++c) s += (c ? ", " : "") + value_text(f.at[size_t(c)]);
  return s + ")";
}

std::string fold_text(int E, const int32_t* row, int NETIP, int NDIM, const RowFold& f) {
  const bool tet = NETIP == 3 && (NDIM == 10 || NDIM == 11);
  std::string s = "element " + std::to_string(E) + " (nodes " + node_list(row, NDIM) +
                  ") has the Jacobian determinant " + value_text(f.det);
  if (tet) s += " (of the sign of its corners' straight map)";
  if (f.node == 0) {
    s += " at the integration point " + coordinates(f, NETIP) + ": it is " +
         (f.det < 0.0 ? "inverted" : "flat") + " there, so its terms would enter with " +
         (f.det < 0.0 ? "the wrong sign" : "no weight") + "; ";
  } else {
    s += " at its node " + std::to_string(row[f.node - 1]) + " (node word " +
         std::to_string(f.node) + ", " + coordinates(f, NETIP) +
         "): its map from the reference element is " + (f.det < 0.0 ? "folded" : "flat") +
         " there, while the element loops sample it only at their integration points, so the "
         "element would enter as if it covered part of the mesh twice or missed it; ";
  }
  if (NETIP == 2)
    return s +
           "number its corners counter-clockwise (1 at r = s = 1, 2 at r = -1, s = 1, 3 at r = s = "
           "-1, 4 at r = 1, s = -1), keep every corner angle below 180 degrees and each mid-side "
           "and centre node near the middle of its side or of the element";
  if (tet)
    return s +
           "keep each edge node near the middle of its edge (and the eleventh node near the "
           "centroid): a curved row runs where its determinant keeps its sign everywhere";
  return s +
         "number corners 1-4 counter-clockwise on the face t = 1 seen from outside the element, "
         "5-8 below them, keep every face nearly flat and every corner angle below 180 degrees";
}

// Six times the signed volume of the tetrahedron of nodes T, and its size.
double tet_volume6(const int32_t* T, const double* CORD, double& size) {
  const Point p[4] = {from(CORD, T[0], T[0]), from(CORD, T[1], T[0]), from(CORD, T[2], T[0]),
                      from(CORD, T[3], T[0])};
  double e[3][3];
  size = 0.0;
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) e[k][c] = p[k + 1][c] - p[0][c];
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      size = std::max(size, std::hypot(p[i][0] - p[j][0], p[i][1] - p[j][1], p[i][2] - p[j][2]));
  return det3(e);
}

struct Tet {
  int E;
  std::array<int32_t, 4> nodes;
  double volume6;
};

// The orientation of the group is that of most of its tetrahedra; the first
// against it is the fault.
JacobianFault against_the_group(const std::vector<Tet>& tets, const int32_t* NEL, int NDIM) {
  int positive = 0, negative = 0;
  for (const Tet& t : tets) (t.volume6 > 0.0 ? positive : negative)++;
  const bool group_positive = positive >= negative;
  JacobianFault f;
  f.orientation = tets.empty() ? 0 : group_positive ? 1 : -1;
  for (const Tet& t : tets) {
    if ((t.volume6 > 0.0) == group_positive) continue;
    const int32_t* row = NEL + static_cast<int64_t>(NDIM + 1) * (t.E - 1);
    f.element = t.E;
    f.what = "element " + std::to_string(t.E) + " (nodes " + node_list(row, NDIM) +
             "): its tetrahedron " + node_list(t.nodes.data(), 4) + " has the signed volume " +
             value_text(t.volume6 / 6.0) + ", the other sign than " +
             std::to_string(group_positive ? positive : negative) + " of the " +
             std::to_string(tets.size()) +
             " tetrahedra of the group; the element loops weight its terms by that signed "
             "volume, so they would enter with the wrong sign: exchange two of its corners";
    return f;
  }
  return f;
}

}  // namespace

RowFold row_fold(const int32_t* row, int NETIP, int NDIM, const double* CORD) {
  if (NETIP == 2 && (NDIM == 4 || NDIM == 9)) return first_fold(quadrilateral(row, NDIM, CORD));
  if (NETIP == 3 && (NDIM == 8 || NDIM == 9 || NDIM == 21))
    return first_fold(hexahedron(row, CORD));
  if (NETIP == 3 && (NDIM == 10 || NDIM == 11))
    return first_fold(curved_tetrahedron(row, NDIM, CORD));
  return {};
}

JacobianFault find_jacobian_fault(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT,
                                  const double* CORD) {
  const bool tet = tetrahedral_rows(NETIP, NDIM, SPLIT);
  // Rows cut into tetrahedra are sampled by their pieces only.
  const bool mapped = !SPLIT;
  std::vector<Tet> tets;
  for (int E = 1; E <= NET; ++E) {
    const int32_t* row = NEL + static_cast<int64_t>(NDIM + 1) * (E - 1);
    if (tet) {
      int32_t pieces[3][4];
      const int count = row_tetrahedra(row, NDIM, SPLIT, pieces);
      for (int k = 0; k < count; ++k) {
        double size = 0.0;
        const double v6 = tet_volume6(pieces[k], CORD, size);
        if (!(std::fabs(v6) > 1.0e-12 * size * size * size))
          return {E,
                  "element " + std::to_string(E) + " (nodes " + node_list(row, NDIM) +
                      "): its tetrahedron " + node_list(pieces[k], 4) +
                      " has no volume (its corners lie in one plane), so its Jacobian "
                      "determinant is zero",
                  0};
        tets.push_back({E, {pieces[k][0], pieces[k][1], pieces[k][2], pieces[k][3]}, v6});
      }
    }
    if (!mapped) continue;
    const RowFold f = row_fold(row, NETIP, NDIM, CORD);
    if (f.found) return {E, fold_text(E, row, NETIP, NDIM, f), 0};
  }
  return against_the_group(tets, NEL, NDIM);
}

void check_element_jacobians(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT,
                             const double* CORD) {
  watch_tetrahedron_orientation(0);
  const JacobianFault f = find_jacobian_fault(NEL, NET, NETIP, NDIM, SPLIT, CORD);
  // A moving mesh must keep the orientation the group has.
  if (f.orientation != 0 && mesh_moves()) watch_tetrahedron_orientation(f.orientation);
  if (f.element == 0) return;
  const CardPlace p = element_card(f.element);
  refuse_at(p.file, p.line, f.what);
}

}  // namespace zirf
