#include "tools/hex_tetrahedra.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "common/channels.h"
#include "tools/split_turns.h"
#include "tools/tool_checks.h"

namespace zirf {
namespace {

// The corners of a hexahedron whose row is in the corner order of the
// connectivity card, on the cube [-1, 1]^3: w1-w4 at t = 1, w(k+4) below wk.
constexpr int kReference[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                                  {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};

// (b - a) x (c - a) . (d - a) of the four points.
double triple(const double (&p)[4][3]) {
  double u[3], v[3], w[3];
  for (int j = 0; j < 3; ++j) {
    u[j] = p[1][j] - p[0][j];
    v[j] = p[2][j] - p[0][j];
    w[j] = p[3][j] - p[0][j];
  }
  return (u[1] * v[2] - u[2] * v[1]) * w[0] + (u[2] * v[0] - u[0] * v[2]) * w[1] +
         (u[0] * v[1] - u[1] * v[0]) * w[2];
}

// The sign of the tetrahedron of corner positions T on the reference cube.
int reference_sign(const TetCorners& t) {
  double p[4][3];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) p[i][j] = kReference[t[i] - 1][j];
  return triple(p) > 0.0 ? 1 : -1;
}

using Cone = std::array<std::array<int, 4>, 6>;

// The six tetrahedra (corner positions) of the hexahedron of corner nodes W
// (W[k - 1] at position k) from its smallest corner, oriented as SIGN says.
Cone cone_from_smallest(const int32_t* W, int sign) {
  const int apex = static_cast<int>(std::min_element(W, W + 8) - W) + 1;
  Cone cone{};
  int n = 0;
  for (const auto& q : kHexFaces) {
    if (std::find(q.begin(), q.end(), apex) != q.end()) continue;
    int first = 0;
    for (int i = 1; i < 4; ++i)
      if (W[q[i] - 1] < W[q[first] - 1]) first = i;
    for (int half = 0; half < 2; ++half) {
      TetCorners t = {apex, q[first], q[(first + 1 + half) % 4], q[(first + 2 + half) % 4]};
      if (reference_sign(t) != sign) std::swap(t[2], t[3]);
      cone[size_t(n++)] = {t[0], t[1], t[2], t[3]};
    }
  }
  return cone;
}

// Why hexahedron E of corner nodes W does not admit the split from its
// smallest corner; empty when it does.
std::string refusal_of(int e, const int32_t* W, const double* CORD, int NP, int sign) {
  const std::string which = "hexahedron " + std::to_string(e);
  for (int k = 0; k < 8; ++k) {
    if (W[k] < 1 || W[k] > NP)
      return which + " has the node " + std::to_string(W[k]) + " outside 1.." + std::to_string(NP) +
             " as its corner w" + std::to_string(k + 1);
    for (int j = 0; j < k; ++j)
      if (W[j] == W[k])
        return which + " has the node " + std::to_string(W[k]) + " twice, as its corners w" +
               std::to_string(j + 1) + " and w" + std::to_string(k + 1);
  }
  const Cone cone = cone_from_smallest(W, sign);
  double size = 0.0;
  for (int a = 0; a < 8; ++a)
    for (int j = 0; j < 3; ++j)
      size = std::max(size,
                      std::fabs(CORD[3 * int64_t{W[a] - 1} + j] - CORD[3 * int64_t{W[0] - 1} + j]));
  for (const auto& t : cone) {
    double p[4][3];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j) p[i][j] = CORD[3 * int64_t{W[t[size_t(i)] - 1] - 1} + j];
    // A tetrahedron flat to rounding, or turned against the list, is no
    // part of a split of this hexahedron.
    if (sign * triple(p) <= 1e-12 * size * size * size) {
      std::string nodes;
      for (int i = 0; i < 4; ++i) nodes += (i ? ", " : "") + std::to_string(W[t[size_t(i)] - 1]);
      return which + ", whose tetrahedron of the nodes " + nodes + " is flat or turned inside out";
    }
  }
  return {};
}

}  // namespace

HexTetrahedra::HexTetrahedra(std::string_view routine, const double* CORD, const int32_t* NEL,
                             int NDIM, int NP, int NET, std::span<const TetCorners> LIST)
    : NDIM_(NDIM), list_(LIST), sign_(reference_sign(LIST[0])) {
  TurnConflict conflict;
  rows_ = rows_for_matching_splits(routine, NEL, NDIM, NET, &conflict);
  if (conflict.face.empty()) return;
  const size_t row = static_cast<size_t>(NDIM) + 1;
  for (int e = 1; e <= NET; ++e) {
    const std::string why = refusal_of(e, NEL + row * size_t(e - 1), CORD, NP, sign_);
    if (!why.empty())
      refuse_turns(
          routine, conflict,
          ", and the split of every hexahedron from its smallest corner does not serve: " + why);
  }
  rows_.assign(NEL, NEL + row * static_cast<size_t>(NET));
  smallest_ = true;
  console() << ' ' << routine << ": no choice of hexahedra to turn cuts every shared face along "
            << "one diagonal on both sides (" << conflict.face
            << ", as around a ring of an odd number of hexahedra): every face is cut through its "
               "smallest node number instead, every hexahedron into six tetrahedra from its "
               "smallest corner, "
            << 6 * int64_t{NET} << " in all" << std::endl;
}

int HexTetrahedra::per_hexahedron() const { return smallest_ ? 6 : static_cast<int>(list_.size()); }

int32_t HexTetrahedra::word(int E, int K) const {
  return rows_[(static_cast<size_t>(NDIM_) + 1) * size_t(E - 1) + size_t(K - 1)];
}

std::array<int32_t, 4> HexTetrahedra::tetrahedron(int E, int K) const {
  std::array<int, 4> t;
  if (smallest_) {
    const int32_t* w = rows_.data() + (static_cast<size_t>(NDIM_) + 1) * size_t(E - 1);
    t = cone_from_smallest(w, sign_)[size_t(K)];
  } else {
    t = {list_[size_t(K)][0], list_[size_t(K)][1], list_[size_t(K)][2], list_[size_t(K)][3]};
  }
  return {word(E, t[0]), word(E, t[1]), word(E, t[2]), word(E, t[3])};
}

std::array<HexTetrahedra::Triangle, 2> HexTetrahedra::face_triangles(int E,
                                                                     const int (&Q)[4]) const {
  const int T = per_hexahedron();
  auto holder = [&](std::initializer_list<int32_t> nodes) {
    for (int k = 0; k < T; ++k) {
      const std::array<int32_t, 4> t = tetrahedron(E, k);
      if (std::all_of(nodes.begin(), nodes.end(),
                      [&](int32_t n) { return std::find(t.begin(), t.end(), n) != t.end(); }))
        return k;
    }
    return -1;
  };
  auto w = [&](int i) { return word(E, Q[i % 4]); };
  const int first = holder({w(0), w(2)}) >= 0 ? 0 : 1;
  std::array<Triangle, 2> out{};
  for (int half = 0; half < 2; ++half) {
    const int32_t a = w(first + 1 + half), b = w(first), c = w(first + 2 + half);
    out[size_t(half)] = {{a, b, c}, holder({a, b, c})};
  }
  return out;
}

}  // namespace zirf
