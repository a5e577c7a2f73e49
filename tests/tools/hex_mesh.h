#pragma once
// Hand-built hexahedral meshes for the tool tests and the geometry of the
// tetrahedra the tools make of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace zirf::tooltest {

using Point = std::array<double, 3>;

// A mesh as the input phase holds it: CORD, NEL rows of NDIM node words and
// a domain word, the numbered ID table (11 words per node), prescribed values.
struct Mesh {
  int NP = 0, NET = 0, NDIM = 8;
  std::vector<double> CORD;
  std::vector<int32_t> NEL, ID, NZAD;
  std::vector<double> ZADVR;
  int NUMZAD() const { return static_cast<int>(ZADVR.size()); }

  Point node(int n) const {
    return {CORD[3 * (n - 1)], CORD[3 * (n - 1) + 1], CORD[3 * (n - 1) + 2]};
  }
  int32_t word(int e, int k) const { return NEL[size_t(NDIM + 1) * (e - 1) + (k - 1)]; }
  int32_t& id(int k, int n) { return ID[11 * size_t(n - 1) + (k - 1)]; }
  void add_node(Point p) {
    CORD.insert(CORD.end(), p.begin(), p.end());
    ID.insert(ID.end(), 11, 0);
    ++NP;
  }
  void add_row(std::vector<int32_t> words, int domain = 1) {
    words.resize(size_t(NDIM), 0);
    NEL.insert(NEL.end(), words.begin(), words.end());
    NEL.push_back(domain);
    ++NET;
  }
  void add_value(int node, int kind, int function, double value) {
    NZAD.insert(NZAD.end(), {node, kind, function});
    ZADVR.push_back(value);
  }
};

// An NX x NY x NZ block of unit cubes numbered layer by layer (X fastest),
// every point mapped by P -> M P + shift (M with a positive determinant keeps
// w1-w4 counter-clockwise seen from w5-w8). Every ID word is a fresh equation.
inline Mesh block(int NX, int NY, int NZ,
                  const double (&M)[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                  Point shift = {0, 0, 0}) {
  Mesh m;
  int eq = 0;
  for (int k = 0; k <= NZ; ++k)
    for (int j = 0; j <= NY; ++j)
      for (int i = 0; i <= NX; ++i) {
        const double p[3] = {double(i), double(j), double(k)};
        Point q{};
        for (int r = 0; r < 3; ++r)
          q[r] = M[r][0] * p[0] + M[r][1] * p[1] + M[r][2] * p[2] + shift[r];
        m.add_node(q);
        for (int w = 1; w <= 11; ++w) m.id(w, m.NP) = ++eq;
      }
  auto n = [&](int i, int j, int k) { return k * (NX + 1) * (NY + 1) + j * (NX + 1) + i + 1; };
  for (int k = 0; k < NZ; ++k)
    for (int j = 0; j < NY; ++j)
      for (int i = 0; i < NX; ++i)
        m.add_row({n(i, j, k), n(i + 1, j, k), n(i + 1, j + 1, k), n(i, j + 1, k), n(i, j, k + 1),
                   n(i + 1, j, k + 1), n(i + 1, j + 1, k + 1), n(i, j + 1, k + 1)});
  return m;
}

// A sheared block whose hexahedra are parallelepipeds of volume 1.5.
inline Mesh sheared_block(int NX, int NY, int NZ) {
  return block(NX, NY, NZ, {{1.0, 0.25, 0.5}, {0.0, 1.5, 0.25}, {0.0, 0.0, 1.0}}, {2.0, -1.0, 0.5});
}

// A mesh of the layered tube's counts: 101 node layers of 116, node 116 L + i
// at (0.01 (i mod 7), 0.01 (i div 7), 0.125 L); 100 element layers of 100,
// element 100 E + e joining positions e .. e + 3 of layer E to the same of
// layer E + 1, domain word 1.
inline Mesh tube_mesh() {
  Mesh m;
  for (int L = 0; L <= 100; ++L)
    for (int i = 1; i <= 116; ++i) m.add_node({0.01 * (i % 7), 0.01 * (i / 7), 0.125 * L});
  for (int E = 0; E < 100; ++E)
    for (int e = 1; e <= 100; ++e) {
      std::vector<int32_t> w;
      for (int k = 0; k < 8; ++k) w.push_back(116 * (E + k / 4) + (e + k % 4 - 1) % 116 + 1);
      m.add_row(w, 1);
    }
  return m;
}

// NODE_LAYERS layers of the 116 nodes of SECTION, HEIGHT apart from Z = 0,
// and between each two the 100 hexahedra of the quadrilaterals QUADS
// (counter-clockwise seen from above): w5-w8 on the lower layer, w1-w4 116
// numbers above them. Every ID word is a fresh equation.
inline Mesh layers_of(const std::vector<std::array<double, 2>>& section,
                      const std::vector<std::array<int, 4>>& quads, int node_layers,
                      double height) {
  Mesh m;
  int eq = 0;
  for (int L = 0; L < node_layers; ++L)
    for (const auto& p : section) {
      m.add_node({p[0], p[1], height * L});
      for (int w = 1; w <= 11; ++w) m.id(w, m.NP) = ++eq;
    }
  for (int L = 0; L + 1 < node_layers; ++L)
    for (const auto& q : quads) {
      std::vector<int32_t> w(8);
      for (int k = 0; k < 4; ++k) {
        w[size_t(k + 4)] = 116 * L + q[size_t(k)];
        w[size_t(k)] = w[size_t(k + 4)] + 116;
      }
      m.add_row(w);
    }
  return m;
}

// A half tube numbered as the layered tools expect: NODE_LAYERS layers of
// 116 nodes at Z = 0.5 (L - 1), and 100 hexahedra between each two. In the
// section, positions 1-96 are 16 lines of six nodes from the outer wall
// (radius 3, angle (s - 1) 12 degrees) in to the side of the core square
// [-1, 1] x [0, 2], and positions 97-116 the core's inner nodes; elements 1-75
// are the 15 bands between the lines, five each from outside in, elements
// 76-100 the core's 5 x 5 cells. Hexahedron 100 (L - 1) + e has w5-w8 on node
// layer L, counter-clockwise seen from above, and w1-w4 116 numbers above
// them: the corner order of the connectivity card (positive Jacobians).
inline Mesh layered_mesh(int node_layers) {
  constexpr double kPi = 3.141592653589793;
  std::vector<std::array<double, 2>> section(116);
  auto line_node = [](int s, int j) { return 6 * (s - 1) + j; };
  // Core grid point (a, b), a, b = 0..5: on the lines where it meets the ring.
  auto core = [&](int a, int b) {
    if (a == 5) return line_node(b + 1, 6);
    if (b == 5) return line_node(11 - a, 6);
    if (a == 0) return line_node(16 - b, 6);
    return 97 + 4 * b + (a - 1);
  };
  for (int a = 0; a <= 5; ++a)
    for (int b = 0; b <= 5; ++b) section[size_t(core(a, b) - 1)] = {-1.0 + 0.4 * a, 0.4 * b};
  for (int s = 1; s <= 16; ++s) {
    const auto inner = section[size_t(line_node(s, 6) - 1)];
    const double t = kPi * (s - 1) / 15.0;
    const std::array<double, 2> outer{3.0 * std::cos(t), 3.0 * std::sin(t)};
    for (int j = 1; j <= 5; ++j) {
      const double f = (j - 1) / 5.0;
      section[size_t(line_node(s, j) - 1)] = {outer[0] + f * (inner[0] - outer[0]),
                                              outer[1] + f * (inner[1] - outer[1])};
    }
  }
  std::vector<std::array<int, 4>> quads;
  for (int g = 1; g <= 15; ++g)
    for (int r = 1; r <= 5; ++r)
      quads.push_back(
          {line_node(g, r), line_node(g + 1, r), line_node(g + 1, r + 1), line_node(g, r + 1)});
  for (int b = 0; b < 5; ++b)
    for (int a = 0; a < 5; ++a)
      quads.push_back({core(a, b), core(a + 1, b), core(a + 1, b + 1), core(a, b + 1)});
  // Counter-clockwise seen from above.
  for (auto& q : quads) {
    double area = 0.0;
    for (int k = 0; k < 4; ++k) {
      const auto& p = section[size_t(q[size_t(k)] - 1)];
      const auto& n = section[size_t(q[size_t((k + 1) % 4)] - 1)];
      area += p[0] * n[1] - n[0] * p[1];
    }
    if (area < 0.0) std::swap(q[1], q[3]);
  }
  return layers_of(section, quads, node_layers, 0.5);
}

// A ring of N hexahedra around a hole (N around, R across from radius 1 to
// 2, Z up from 0 to 1): node (k, r, z), k mod N around, r and z counted
// outwards and upwards, is N (R + 1) z + (R + 1) (k mod N) + r + 1; each row
// has w1-w4 on the upper level of its hexahedron, w(k+4) below wk.
inline Mesh ring(int N, int R = 1, int Z = 1) {
  constexpr double kPi = 3.141592653589793;
  Mesh m;
  for (int z = 0; z <= Z; ++z)
    for (int k = 0; k < N; ++k)
      for (int r = 0; r <= R; ++r) {
        const double radius = 1.0 + double(r) / R, angle = 2 * kPi * k / N;
        m.add_node({radius * std::cos(angle), radius * std::sin(angle), double(z) / Z});
      }
  auto node = [&](int k, int r, int z) { return N * (R + 1) * z + (R + 1) * (k % N) + r + 1; };
  for (int z = 0; z < Z; ++z)
    for (int k = 0; k < N; ++k)
      for (int r = 0; r < R; ++r)
        m.add_row({node(k, r, z + 1), node(k, r + 1, z + 1), node(k + 1, r + 1, z + 1),
                   node(k + 1, r, z + 1), node(k, r, z), node(k, r + 1, z), node(k + 1, r + 1, z),
                   node(k + 1, r, z)});
  return m;
}

// A mesh numbered as the layered tools expect (NODE_LAYERS layers of 116
// nodes at Z = L - 1, 100 hexahedra between each two, w5-w8 on the lower
// layer counter-clockwise seen from above, w1-w4 116 numbers above them)
// whose section is two odd rings: 5 quadrilaterals around a hole, 9 across
// (50 nodes, 45 quadrilaterals), and 11 around another hole, 5 across (66
// nodes, 55 quadrilaterals).
inline Mesh layered_rings(int node_layers) {
  constexpr double kPi = 3.141592653589793;
  std::vector<std::array<double, 2>> section;
  std::vector<std::array<int, 4>> quads;
  for (const auto& [n, across, centre] : {std::tuple{5, 9, 0.0}, std::tuple{11, 5, 10.0}}) {
    const int first = static_cast<int>(section.size()) + 1;
    for (int k = 0; k < n; ++k)
      for (int r = 0; r <= across; ++r) {
        const double radius = 1.0 + 0.5 * r, angle = 2 * kPi * k / n;
        section.push_back({centre + radius * std::cos(angle), radius * std::sin(angle)});
      }
    auto at = [&](int k, int r) { return first + (across + 1) * (k % n) + r; };
    // Counter-clockwise seen from above: outwards, then around.
    for (int k = 0; k < n; ++k)
      for (int r = 0; r < across; ++r)
        quads.push_back({at(k, r), at(k, r + 1), at(k + 1, r + 1), at(k + 1, r)});
  }
  return layers_of(section, quads, node_layers, 1.0);
}

// An L of unit cubes: the 3 x 3 x 2 block without the 2 x 2 columns at
// X, Y >= 1, its rows in the block's numbering (the unused nodes stay).
inline Mesh l_shape() {
  const Mesh b = block(3, 3, 2);
  Mesh m = b;
  m.NEL.clear();
  m.NET = 0;
  for (int e = 1; e <= b.NET; ++e) {
    const int i = (e - 1) % 3, j = (e - 1) / 3 % 3;
    if (i == 0 || j == 0)
      m.add_row(std::vector<int32_t>(b.NEL.begin() + 9 * (e - 1), b.NEL.begin() + 9 * (e - 1) + 8));
  }
  return m;
}

// M with each row listed from another corner by one of the 24 rotations of
// the cube (chosen at random, SEED): the same hexahedra with the same
// orientation, whose rows no longer list their shared faces alike.
inline Mesh relisted(Mesh m, unsigned seed) {
  // The corners at (r, s, t) of the row order: w1-w4 at t = 1 from
  // (r, s) = (1, 1) on, w(k+4) below wk.
  static constexpr int kR[8] = {1, -1, -1, 1, 1, -1, -1, 1}, kS[8] = {1, 1, -1, -1, 1, 1, -1, -1},
                       kT[8] = {1, 1, 1, 1, -1, -1, -1, -1};
  std::vector<std::array<int, 8>> rotations;
  const int perm[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const auto& p : perm)
    for (int signs = 0; signs < 8; ++signs) {
      const int sg[3] = {signs & 1 ? -1 : 1, signs & 2 ? -1 : 1, signs & 4 ? -1 : 1};
      // The matrix taking axis p[i] to axis i with sign sg[i]: keep it when
      // its determinant is positive.
      const int parity = (p[0] > p[1]) + (p[0] > p[2]) + (p[1] > p[2]);
      if ((parity % 2 ? -1 : 1) * sg[0] * sg[1] * sg[2] < 0) continue;
      std::array<int, 8> r{};
      for (int k = 0; k < 8; ++k) {
        const int x[3] = {kR[k], kS[k], kT[k]};
        const int y[3] = {sg[0] * x[p[0]], sg[1] * x[p[1]], sg[2] * x[p[2]]};
        for (int c = 0; c < 8; ++c)
          if (kR[c] == y[0] && kS[c] == y[1] && kT[c] == y[2]) r[size_t(k)] = c;
      }
      rotations.push_back(r);
    }
  EXPECT_EQ(rotations.size(), 24u);
  std::mt19937 gen(seed);
  for (int e = 1; e <= m.NET; ++e) {
    int32_t* w = m.NEL.data() + size_t(m.NDIM + 1) * size_t(e - 1);
    const std::array<int, 8>& r = rotations[gen() % 24];
    int32_t old[8];
    std::copy(w, w + 8, old);
    for (int k = 0; k < 8; ++k) w[k] = old[r[size_t(k)]];
  }
  return m;
}

// The four corners of each tetrahedron card of a section (fields of WIDTH
// after the number; in brick form a, b, c, c, d, ... the fourth corner is
// the fifth word).
inline std::vector<std::array<int, 4>> tetrahedra_of(const std::vector<std::string>& cards,
                                                     int width, bool brick = false) {
  std::vector<std::array<int, 4>> t;
  for (const std::string& c : cards) {
    const std::vector<int> f = [&] {
      std::vector<int> v;
      for (size_t at = 0; at + size_t(width) <= c.size(); at += size_t(width))
        v.push_back(std::stoi(c.substr(at, size_t(width))));
      return v;
    }();
    t.push_back({f[1], f[2], f[3], brick ? f[5] : f[4]});
  }
  return t;
}

// The faces of the tetrahedra TETS that are neither met by two of them nor
// a half of a boundary face of the hexahedral mesh M (a face of one
// hexahedron): what a split whose neighbours cut their shared faces alike
// leaves none of.
inline std::vector<std::string> unmatched_faces(const Mesh& m,
                                                const std::vector<std::array<int, 4>>& tets) {
  static constexpr int kFaces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                       {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
  std::map<std::set<int>, int> quads;
  for (int e = 1; e <= m.NET; ++e)
    for (const auto& f : kFaces) {
      std::set<int> q;
      for (int k : f) q.insert(m.word(e, k));
      ++quads[q];
    }
  std::set<std::set<int>> on_boundary;
  for (const auto& [q, count] : quads)
    if (count == 1)
      for (int skip : q) {
        std::set<int> t = q;
        t.erase(skip);
        on_boundary.insert(t);
      }
  std::map<std::set<int>, int> met;
  for (const auto& t : tets)
    for (int skip = 0; skip < 4; ++skip) {
      std::set<int> f;
      for (int i = 0; i < 4; ++i)
        if (i != skip) f.insert(t[size_t(i)]);
      ++met[f];
    }
  std::vector<std::string> out;
  for (const auto& [f, count] : met)
    if (count > 2 || (count == 1 && !on_boundary.count(f))) {
      std::string s = "face";
      for (int n : f) s += " " + std::to_string(n);
      out.push_back(s + " met by " + std::to_string(count));
    }
  return out;
}

inline Point sub(Point a, Point b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// (b - a) x (c - a) . (d - a): six times the signed volume.
inline double triple(Point a, Point b, Point c, Point d) {
  const Point u = sub(b, a), v = sub(c, a), w = sub(d, a);
  return (u[1] * v[2] - u[2] * v[1]) * w[0] + (u[2] * v[0] - u[0] * v[2]) * w[1] +
         (u[0] * v[1] - u[1] * v[0]) * w[2];
}

// True when P lies strictly inside the tetrahedron (all barycentric weights
// above a small margin).
inline bool strictly_inside(Point p, Point a, Point b, Point c, Point d) {
  const double v = triple(a, b, c, d);
  const double w[4] = {triple(p, b, c, d) / v, triple(a, p, c, d) / v, triple(a, b, p, d) / v,
                       triple(a, b, c, p) / v};
  for (double x : w)
    if (x <= 1e-9) return false;
  return true;
}

// The point of hexahedron E at (r, s, t) in [-1, 1]^3 of the trilinear map:
// w1-w4 at t = +1 in cyclic order from (r, s) = (+1, +1), w(k+4) at t = -1.
inline Point hex_point(const Mesh& m, int e, double r, double s, double t) {
  static constexpr double kR[4] = {1, -1, -1, 1}, kS[4] = {1, 1, -1, -1};
  Point p{0, 0, 0};
  for (int k = 0; k < 8; ++k) {
    const double w = (1 + r * kR[k % 4]) * (1 + s * kS[k % 4]) * (1 + t * (k < 4 ? 1 : -1)) / 8;
    const Point c = m.node(m.word(e, k + 1));
    for (int j = 0; j < 3; ++j) p[size_t(j)] += w * c[size_t(j)];
  }
  return p;
}

// The Jacobian determinants of hexahedron E's trilinear map at the points of
// the 2 x 2 x 2 Gauss rule (central differences of the trilinear map are
// exact in each direction): positive for a row in the corner order of the
// connectivity card.
inline std::array<double, 8> hex_jacobians(const Mesh& m, int e) {
  const double g = 1.0 / std::sqrt(3.0), h = 1e-3;
  std::array<double, 8> det{};
  size_t i = 0;
  for (double r : {-g, g})
    for (double s : {-g, g})
      for (double t : {-g, g}) {
        Point d[3];
        const double at[3] = {r, s, t};
        for (int k = 0; k < 3; ++k) {
          double lo[3] = {at[0], at[1], at[2]}, hi[3] = {at[0], at[1], at[2]};
          lo[k] -= h;
          hi[k] += h;
          d[k] = sub(hex_point(m, e, hi[0], hi[1], hi[2]), hex_point(m, e, lo[0], lo[1], lo[2]));
        }
        det[i++] = triple({0, 0, 0}, d[0], d[1], d[2]) / (8 * h * h * h);
      }
  return det;
}

// The volume of hexahedron E: the |Jacobian| integrated by the Gauss rule,
// exact for the trilinear map.
inline double hex_volume(const Mesh& m, int e) {
  double v = 0.0;
  for (double d : hex_jacobians(m, e)) v += std::fabs(d);
  return v;
}

// Every one of SAMPLES random points of hexahedron E (one whose faces are
// plane) lies inside exactly one of TETS: no overlap, no gap.
inline void expect_fills_once(const Mesh& m, int e, const std::vector<std::array<Point, 4>>& tets,
                              int samples) {
  std::mt19937 gen(static_cast<unsigned>(e));
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int i = 0; i < samples; ++i) {
    const double r = u(gen), s = u(gen), t = u(gen);
    const Point p = hex_point(m, e, r, s, t);
    int inside = 0;
    for (const auto& q : tets) inside += strictly_inside(p, q[0], q[1], q[2], q[3]);
    EXPECT_EQ(inside, 1) << "element " << e;
  }
}

// The corner points in M of the tetrahedra T.
inline std::vector<std::array<Point, 4>> points_of(const Mesh& m,
                                                   const std::vector<std::array<int, 4>>& t) {
  std::vector<std::array<Point, 4>> out;
  for (const auto& c : t) out.push_back({m.node(c[0]), m.node(c[1]), m.node(c[2]), m.node(c[3])});
  return out;
}

// Every hexahedron of M filled by its tetrahedra TETS (PER_HEX each, in the
// order of the rows): the volumes add up to the hexahedron's, each of the
// sign SIGN, no point inside two of them and none outside all.
inline void expect_each_filled(const Mesh& m, const std::vector<std::array<int, 4>>& tets,
                               int per_hex, double sign) {
  ASSERT_EQ(tets.size(), size_t(per_hex) * size_t(m.NET));
  const auto points = points_of(m, tets);
  for (int e = 1; e <= m.NET; ++e) {
    const auto first = points.begin() + per_hex * (e - 1);
    const std::vector<std::array<Point, 4>> own(first, first + per_hex);
    double sum = 0.0;
    for (const auto& q : own) {
      const double v = triple(q[0], q[1], q[2], q[3]) / 6.0;
      EXPECT_GT(sign * v, 0.0) << "hexahedron " << e;
      sum += std::fabs(v);
    }
    // The hexahedron's volume comes of differences of its map: rounding.
    const double volume = hex_volume(m, e);
    EXPECT_NEAR(sum, volume, 1e-11 * volume) << "hexahedron " << e;
    expect_fills_once(m, e, own, 20);
  }
}

// The integer fields of a card written in fixed columns of WIDTH.
inline std::vector<int> int_fields(const std::string& line, int width) {
  std::vector<int> v;
  for (size_t c = 0; c + size_t(width) <= line.size(); c += size_t(width))
    v.push_back(std::stoi(line.substr(c, size_t(width))));
  return v;
}

// The cards of the section opened by the comment card " TEXT", up to the
// next comment card or the end.
inline std::vector<std::string> section(const std::vector<std::string>& lines,
                                        const std::string& text) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : lines) {
    if (l.size() >= 2 && l[0] == ' ' && (l[1] == 'c' || l[1] == 'C')) {
      if (in) break;
      in = l == " " + text;
      continue;
    }
    if (in) out.push_back(l);
  }
  return out;
}

}  // namespace zirf::tooltest
