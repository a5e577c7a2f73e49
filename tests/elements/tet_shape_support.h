#pragma once
// Test fixtures of the tetrahedral shape-routine family: every interior member
// behind one call shape, with the natural positions of its nodes, so that the
// family's properties can be checked member by member from one table.
#include <array>
#include <functional>
#include <vector>

#include "elements/tet_shape_bubble.h"
#include "elements/tet_shape_family.h"
#include "elements/tet_shape_linear.h"
#include "elements/tet_shape_quadratic.h"

namespace zirf::tet_test {

using Bary = std::array<double, 4>;  // weights of the row's corners 1..4
using Vec3 = std::array<double, 3>;

// Outputs of one evaluation.
struct Point : TetPoint {
  bool usable = false;
};

using Eval = std::function<void(double R, double S, double T, const double* X, const double* V,
                                int IEL, Point& p, TetDetReport& rep)>;

struct Member {
  const char* name;
  int N;
  char order;               // 'A': corner 1 is 1 - r - s - t; 'B': corner 4 is
  std::vector<Bary> nodes;  // node positions as corner weights
  Eval eval;
};

inline Bary corner(int c) {
  Bary b{0, 0, 0, 0};
  b[c - 1] = 1.0;
  return b;
}
inline Bary mid(int a, int b) {
  Bary w{0, 0, 0, 0};
  w[a - 1] = w[b - 1] = 0.5;
  return w;
}
inline Bary face(int a, int b, int c) {
  Bary w{0, 0, 0, 0};
  w[a - 1] = w[b - 1] = w[c - 1] = 1.0 / 3.0;
  return w;
}
inline Bary centroid() { return {0.25, 0.25, 0.25, 0.25}; }

// Natural coordinates (r, s, t) of a point given by its corner weights.
inline Vec3 natural(char order, const Bary& w) {
  return order == 'A' ? Vec3{w[1], w[2], w[3]} : Vec3{w[0], w[1], w[2]};
}
// Corner weights of the point (r, s, t).
inline Bary weights(char order, double r, double s, double t) {
  const double u = 1.0 - r - s - t;
  return order == 'A' ? Bary{u, r, s, t} : Bary{r, s, t, u};
}

inline std::vector<Bary> corners() { return {corner(1), corner(2), corner(3), corner(4)}; }
inline std::vector<Bary> with(std::vector<Bary> v, std::initializer_list<Bary> more) {
  v.insert(v.end(), more);
  return v;
}

// The interior members, in one table.
inline std::vector<Member> interior_members() {
  auto quad_edges =
      with(corners(), {mid(1, 2), mid(2, 3), mid(1, 3), mid(1, 4), mid(2, 4), mid(3, 4)});
  return {
      {"SHPTET4", 4, 'A', corners(),
       [](double R, double S, double T, const double* X, const double* V, int IEL, Point& p,
          TetDetReport& rep) { p.usable = SHPTET4(R, S, T, X, V, IEL, 4, 4, p, rep); }},
      {"SHPTET5", 5, 'A', with(corners(), {centroid()}),
       [](double R, double S, double T, const double* X, const double* V, int IEL, Point& p,
          TetDetReport& rep) { p.usable = SHPTET5(R, S, T, X, V, IEL, 5, p, rep); }},
      {"SHPTET8", 8, 'B',
       with(corners(), {face(1, 2, 3), face(1, 2, 4), face(1, 3, 4), face(2, 3, 4)}),
       [](double R, double S, double T, const double* X, const double* V, int IEL, Point& p,
          TetDetReport& rep) { p.usable = SHPTET8(R, S, T, X, V, IEL, 8, 4, p, rep); }},
      {"SHPTET11", 11, 'B', with(quad_edges, {centroid()}),
       [](double R, double S, double T, const double* X, const double* V, int IEL, Point& p,
          TetDetReport& rep) { p.usable = SHPTET11(R, S, T, X, V, IEL, 11, p, rep); }},
      {"SHPTET10", 10, 'B', quad_edges,
       [](double R, double S, double T, const double* X, const double* V, int IEL, Point& p,
          TetDetReport& rep) { p.usable = SHPTET10(R, S, T, X, V, IEL, 10, p, rep); }},
      {"SHPTET10P", 10, 'A',
       with(corners(), {mid(1, 2), mid(2, 3), mid(1, 3), mid(2, 4), mid(3, 4), mid(1, 4)}),
       [](double R, double S, double T, const double* X, const double* V, int IEL, Point& p,
          TetDetReport& rep) { p.usable = SHPTET10P(R, S, T, X, V, IEL, 10, p, rep); }},
  };
}

// Physical position of corner weights w on the corners C.
inline Vec3 place(const Bary& w, const std::array<Vec3, 4>& C) {
  Vec3 x{0, 0, 0};
  for (int c = 0; c < 4; ++c)
    for (int j = 0; j < 3; ++j) x[j] += w[c] * C[c][j];
  return x;
}

// The 21 x 3 coordinate array of a straight-sided element on the corners C,
// every node at its natural position.
inline std::array<double, 63> element_x(const std::vector<Bary>& nodes,
                                        const std::array<Vec3, 4>& C) {
  std::array<double, 63> X{};
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Vec3 x = place(nodes[i], C);
    for (int j = 0; j < 3; ++j) X[i + 21 * j] = x[j];
  }
  return X;
}

// Corners for which x = (r, s, t) in the member's corner order: J is the identity.
inline std::array<Vec3, 4> natural_corners(char order) {
  if (order == 'A') return {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
  return {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{0, 0, 0}};
}

// A generic positively oriented tetrahedron (volume 0.645 / 6 ... > 0).
inline std::array<Vec3, 4> skew_corners() {
  return {Vec3{0.1, -0.2, 0.3}, Vec3{1.3, 0.1, 0.2}, Vec3{0.2, 1.1, 0.4}, Vec3{0.3, 0.2, 1.5}};
}

// Signed volume of the corner tetrahedron.
inline double volume(const std::array<Vec3, 4>& C) {
  Vec3 a, b, c;
  for (int j = 0; j < 3; ++j) {
    a[j] = C[1][j] - C[0][j];
    b[j] = C[2][j] - C[0][j];
    c[j] = C[3][j] - C[0][j];
  }
  return (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
          a[2] * (b[0] * c[1] - b[1] * c[0])) /
         6.0;
}

}  // namespace zirf::tet_test
