/*
 * Refuses elements whose Jacobian determinant is not positive, or whose tetrahedra are flat or
 * turned against the rest of the group. Quadrilaterals and hexahedra are judged row by row at
 * their integration points. Tetrahedra are first collected over all rows, because the orientation
 * they must share is known only once the last one has been counted. The first element that fails
 * ends the check through refuse, which looks up its connectivity card, so the element cards must
 * have been noted before.
 */
#include "input/element_jacobians.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/card_input.h"
#include "common/card_places.h"
#include "elements/element_inversion.h"
#include "elements/gauss_rules.h"
#include "elements/hex_shape.h"
#include "elements/quad_shape.h"
#include "fluid_tet/split_rows.h"

namespace zirf {
namespace {

using Point = std::array<double, 3>;

// Nodes count from 1 with three coordinates each, so node 5 starts at CORD[12]. An empty node word
// (0) must not come here, as it would read ahead of the array.
Point at(const double* CORD, int node) {
  const double* x = CORD + 3 * static_cast<int64_t>(node - 1);
  return {x[0], x[1], x[2]};
}

std::string node_list(const int32_t* row, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += (k ? " " : "") + std::to_string(row[k]);
  return s;
}

// The message is placed at the connectivity card noted for element E, not at the last card read.
[[noreturn]] void refuse(int E, const std::string& what) {
  const CardPlace p = element_card(E);
  refuse_at(p.file, p.line, what);
}

[[noreturn]] void inverted(int E, const int32_t* row, int nodes, double det,
                           const std::string& point, const char* order) {
  refuse(E, "element " + std::to_string(E) + " (nodes " + node_list(row, nodes) +
                ") has the Jacobian determinant " + value_text(det) + " at the integration point " +
                point + ": it is inverted there, so its terms would enter with the wrong sign; " +
                order);
}

void check_quadrilateral(int E, const int32_t* row, int N, const double* CORD) {
  double X[9], Y[9];
  for (int k = 0; k < N; ++k) {
    const Point p = at(CORD, row[k]);
    X[k] = p[0];
    Y[k] = p[1];
  }
  // Both rules are tried, 4 and then 9 points, since a distorted element can have a positive
  // determinant at the points of one rule and not at those of the other.
  for (int order = 2; order <= 3; ++order)
    for (int a = 1; a <= order; ++a)
      for (int b = 1; b <= order; ++b) {
        const double r = gauss_point(order, a), s = gauss_point(order, b);
        double HR[9], HS[9];
        quad_local_derivatives(r, s, N, HR, HS);
        double xr = 0, yr = 0, xs = 0, ys = 0;
        for (int k = 0; k < N; ++k) {
          xr += HR[k] * X[k];
          yr += HR[k] * Y[k];
          xs += HS[k] * X[k];
          ys += HS[k] * Y[k];
        }
        // With corners 1 to 4 at (1,1), (-1,1), (-1,-1), (1,-1) this gives 1; the same square
        // numbered clockwise from (1,1) gives -1.
        const double det = xr * ys - yr * xs;
        // Written as a test for a positive value, so that a NaN determinant is refused along with
        // zero and negative ones.
        if (det > 0.0) continue;
        inverted(E, row, N, det, "(r, s) = (" + value_text(r) + ", " + value_text(s) + ")",
                 "number its corners counter-clockwise (1 at r = s = 1, 2 at r = -1, s = 1, "
                 "3 at r = s = -1, 4 at r = 1, s = -1) and keep each node on its side of the "
                 "element");
      }
}

// N serves only the node list of the message. The geometry comes from the first eight words, which
// also keeps the mid-side words of a 21-node row out of it, where 0 stands for no node.
void check_hexahedron(int E, const int32_t* row, int N, const double* CORD) {
  Point X[8];
  for (int k = 0; k < 8; ++k) X[k] = at(CORD, row[k]);
  for (int order = 2; order <= 3; ++order)
    for (int a = 1; a <= order; ++a)
      for (int b = 1; b <= order; ++b)
        for (int c = 1; c <= order; ++c) {
          const double x[3] = {gauss_point(order, a), gauss_point(order, b), gauss_point(order, c)};
          double H[21];
          HexLocalDerivatives D;
          hex_corner_functions(x, H, D);
          double J[3][3] = {};
          // Row i of J holds the derivatives of x, y and z along local direction i, summed over
          // the corners.
          for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
              for (int k = 0; k < 8; ++k) J[i][j] += D[i][k] * X[k][j];
          const double det = J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
                             J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
                             J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
          if (det > 0.0) continue;
          inverted(E, row, N, det,
                   "(r, s, t) = (" + value_text(x[0]) + ", " + value_text(x[1]) + ", " +
                       value_text(x[2]) + ")",
                   "number corners 1-4 counter-clockwise on the face t = 1 seen from outside "
                   "the element, 5-8 below them, and keep each node on its side of the element");
        }
}

// Six times the signed volume of the tetrahedron of nodes T, and its size.
double tet_volume6(const int32_t* T, const double* CORD, double& size) {
  const Point p[4] = {at(CORD, T[0]), at(CORD, T[1]), at(CORD, T[2]), at(CORD, T[3])};
  double e[3][3];
  size = 0.0;
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) e[k][c] = p[k + 1][c] - p[0][c];
  // The greatest distance between any two of the four corners becomes the length scale for the
  // caller's flatness test.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      size = std::max(size, std::hypot(p[i][0] - p[j][0], p[i][1] - p[j][1], p[i][2] - p[j][2]));
  // Triple product of the three edges that leave the first node. Corners (0,0,0), (1,0,0),
  // (0,1,0), (0,0,1) give 1, a volume of 1/6; exchanging two corners turns the sign.
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
         e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

// One tetrahedron kept for the orientation test of the group. A row cut into several pieces leaves
// several entries with the same E.
struct Tet {
  int E;
  std::array<int32_t, 4> nodes;
  double volume6;
};

void check_tetrahedra(const std::vector<Tet>& tets, const int32_t* NEL, int NDIM) {
  int positive = 0, negative = 0;
  // Flat tetrahedra were refused before they reached this list, so the sign is always definite.
  // With 2 positive and 5 negative the first positive one is refused; a tie counts as a positive
  // group.
  for (const Tet& t : tets) (t.volume6 > 0.0 ? positive : negative)++;
  // The orientation of the group is that of most of its tetrahedra; one
  // against it is refused, the first of them named. A moving mesh must keep it.
  const bool group_positive = positive >= negative;
  if (!tets.empty() && mesh_moves()) watch_tetrahedron_orientation(group_positive ? 1 : -1);
  for (const Tet& t : tets) {
    if ((t.volume6 > 0.0) == group_positive) continue;
    const int32_t* row = NEL + static_cast<int64_t>(NDIM + 1) * (t.E - 1);
    const std::string tet = node_list(t.nodes.data(), 4);
    refuse(t.E, "element " + std::to_string(t.E) + " (nodes " + node_list(row, NDIM) +
                    "): its tetrahedron " + tet + " has the signed volume " +
                    value_text(t.volume6 / 6.0) + ", the other sign than " +
                    std::to_string(group_positive ? positive : negative) + " of the " +
                    std::to_string(tets.size()) +
                    " tetrahedra of the group; the element loops weight its terms by that "
                    "signed volume, so they would enter with the wrong sign: exchange two of "
                    "its corners");
  }
}

}  // namespace

void check_element_jacobians(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT,
                             const double* CORD) {
  const bool quad = NETIP == 2 && (NDIM == 4 || NDIM == 9);
  const bool hex = NETIP == 3 && !SPLIT && (NDIM == 8 || NDIM == 9 || NDIM == 21);
  const bool tet = tetrahedral_rows(NETIP, NDIM, SPLIT);
  // Sets the watched orientation to 0 first; it stays so unless check_tetrahedra finds tetrahedra
  // in a mesh that moves.
  watch_tetrahedron_orientation(0);
  std::vector<Tet> tets;
  for (int E = 1; E <= NET; ++E) {
    const int32_t* row = NEL + static_cast<int64_t>(NDIM + 1) * (E - 1);
    if (quad) check_quadrilateral(E, row, NDIM, CORD);
    if (hex) check_hexahedron(E, row, NDIM, CORD);
    if (!tet) continue;
    int32_t pieces[3][4];
    const int count = row_tetrahedra(row, NDIM, SPLIT, pieces);
    for (int k = 0; k < count; ++k) {
      double size = 0.0;
      const double v6 = tet_volume6(pieces[k], CORD, size);
      // The limit grows with the cube of the size, so the verdict does not depend on the unit of
      // length: with a longest edge of 2, six times the volume must exceed 8e-12. The negated
      // comparison also catches NaN and corners that all coincide, where both sides are 0.
      if (!(std::fabs(v6) > 1.0e-12 * size * size * size))
        refuse(E, "element " + std::to_string(E) + " (nodes " + node_list(row, NDIM) +
                      "): its tetrahedron " + node_list(pieces[k], 4) +
                      " has no volume (its corners lie in one plane), so its Jacobian "
                      "determinant is zero");
      tets.push_back({E, {pieces[k][0], pieces[k][1], pieces[k][2], pieces[k][3]}, v6});
    }
  }
  // Must follow the loop, since a count over part of the rows could settle on the wrong
  // orientation.
  check_tetrahedra(tets, NEL, NDIM);
}

}  // namespace zirf
