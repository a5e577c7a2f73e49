#pragma once
// Hand-built hexahedral meshes for the tool tests and the geometry of the
// tetrahedra the tools make of them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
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

// Random points of the parallelepiped with corner A and edges U, V, W.
inline std::vector<Point> random_points(Point A, Point U, Point V, Point W, int count,
                                        unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> r(0.0, 1.0);
  std::vector<Point> pts;
  for (int i = 0; i < count; ++i) {
    const double s = r(gen), t = r(gen), u = r(gen);
    pts.push_back({A[0] + s * U[0] + t * V[0] + u * W[0], A[1] + s * U[1] + t * V[1] + u * W[1],
                   A[2] + s * U[2] + t * V[2] + u * W[2]});
  }
  return pts;
}

// Every one of SAMPLES random points of hexahedron E (a parallelepiped)
// lies inside exactly one of TETS: no overlap, no gap.
inline void expect_fills_once(const Mesh& m, int e, const std::vector<std::array<Point, 4>>& tets,
                              int samples) {
  const Point A = m.node(m.word(e, 1));
  for (const Point& p : random_points(A, sub(m.node(m.word(e, 2)), A), sub(m.node(m.word(e, 4)), A),
                                      sub(m.node(m.word(e, 5)), A), samples, unsigned(e))) {
    int inside = 0;
    for (const auto& t : tets) inside += strictly_inside(p, t[0], t[1], t[2], t[3]);
    EXPECT_EQ(inside, 1) << "element " << e;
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
