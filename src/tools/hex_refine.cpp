/*
 * Builds the enlarged node set of a hexahedral mesh and writes its node cards. refine_hexahedra
 * copies the input, appends the computed points of every hexahedron under provisional numbers, has
 * the merge fill NEW, and then passes the work rows through NEW. CORDW, KODW and IORD stay indexed
 * by provisional number, so write_refined_nodes looks up NEW to print the final one.
 */
#include "tools/hex_refine.h"

#include <array>
#include <cstdlib>

#include "elements/hex_face.h"
#include "tools/coincident_merge.h"

namespace zirf {
namespace {

// The order sets the labels: edge_point(k) reads entry k - 1 and midside_label returns the index
// plus 1, so the two agree only through this table.
constexpr int kEdges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                               {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};
// F1..F6, each read from its lowest-numbered corner towards the lower of that
// corner's two neighbours: the sums of the face points take them so.
constexpr std::array<int, 4> kFaces[6] = {hex_face(4), hex_face(1, 0, true), hex_face(5, 0, true),
                                          hex_face(0), hex_face(2, 0, true), hex_face(3, 1, true)};
constexpr int kTetFaces[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
// The first and last node layers of the meshes the converters serve.
constexpr int kLayerNodes = 116;

}  // namespace

HexPoint edge_point(int k) { return {2, {kEdges[k - 1][0], kEdges[k - 1][1]}, 0.5, true}; }

HexPoint face_point(int k) {
  const std::array<int, 4>& f = kFaces[k - 1];
  return {4, {f[0], f[1], f[2], f[3]}, 0.25, true};
}

HexPoint centre_point() { return {8, {1, 2, 3, 4, 5, 6, 7, 8}, 0.125, false}; }

HexPoint tet_centroid(const TetCorners& t) { return {4, {t[0], t[1], t[2], t[3]}, 0.25, false}; }

HexPoint tet_face_centroid(const TetCorners& t, int f) {
  const int* c = kTetFaces[f - 1];
  return {3, {t[c[0]], t[c[1]], t[c[2]]}, 0.3333333333333333, true};
}

// Edges are searched first because the two ends of an edge also share two faces and would
// otherwise get a face label. Corners 1 and 2 give 1; 1 and 6 share only F5 and give 17; 1 and 7
// share no face and give 19. P and Q must differ.
int midside_label(int P, int Q) {
  for (int k = 0; k < 12; ++k)
    if ((kEdges[k][0] == P && kEdges[k][1] == Q) || (kEdges[k][0] == Q && kEdges[k][1] == P))
      return k + 1;
  for (int k = 0; k < 6; ++k) {
    bool p = false, q = false;
    for (int c : kFaces[k]) p |= c == P, q |= c == Q;
    if (p && q) return 13 + k;
  }
  return 19;
}

RefinedMesh refine_hexahedra(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET,
                             const int32_t* ID, const RefineRule& rule) {
  RefinedMesh m;
  m.NP0 = NP;
  m.S = static_cast<int>(rule.points.size());
  m.R = rule.R;
  m.N = NP + m.S * NET;
  const size_t N = static_cast<size_t>(m.N);
  m.NEW.assign(N, 0);
  m.NELW.assign(size_t(m.R) * NET, 0);
  m.CORDW.assign(3 * N, 0.0);
  m.KODW.assign(4 * N, 0);
  auto X = [&](int j, int n) -> double& { return m.CORDW[3 * size_t(n - 1) + (j - 1)]; };
  auto K = [&](int k, int n) -> int32_t& { return m.KODW[4 * size_t(n - 1) + (k - 1)]; };
  auto fixed = [&](int k, int n) { return ID[11 * size_t(n - 1) + (k - 1)] == 0 ? 1 : 0; };

  const int copied = NDIM < m.R ? NDIM : m.R;
  for (int e = 1; e <= NET; ++e)
    for (int w = 1; w <= copied; ++w) m.row(e, w) = NEL[size_t(NDIM + 1) * (e - 1) + (w - 1)];

  for (int n = 1; n <= NP; ++n) {
    for (int j = 1; j <= 3; ++j) X(j, n) = CORD[3 * size_t(n - 1) + (j - 1)];
    for (int k = 1; k <= 3; ++k) K(k, n) = fixed(k, n);
    K(4, n) = rule.input_pressure_fixed ? 1 : 0;
  }
  // The first node layer takes the velocity codes of the layer above it; both
  // end layers get a prescribed pressure.
  for (int i = 1; i <= kLayerNodes; ++i) {
    // Node 1 takes the codes of node 117, read from ID, so the mesh needs at least two layers.
    for (int k = 1; k <= 3; ++k) K(k, i) = fixed(k, i + kLayerNodes);
    K(4, i) = 1;
    K(4, NP + 1 - i) = 1;
  }

  for (int e = 1; e <= NET; ++e)
    for (int j = 1; j <= m.S; ++j) {
      const HexPoint& p = rule.points[size_t(j - 1)];
      // With NP = 232 and S = 19, point 3 of hexahedron 2 is 232 + 19 + 3 = 254. A point on a
      // shared face or edge is made once per hexahedron and stays duplicated until the merge.
      const int n = NP + m.S * (e - 1) + j;
      for (int c = 0; c < 3; ++c) {
        double sum = 0.0;
        for (int i = 0; i < p.count; ++i) sum += X(c + 1, m.row(e, p.corners[i]));
        X(c + 1, n) = sum * p.factor;
      }
      for (int k = 1; k <= 3; ++k) {
        int code = p.and_codes ? 1 : 0;
        // One free corner frees the point. K already holds the codes set for the first layer, so
        // points on that layer inherit them.
        for (int i = 0; i < p.count && code == 1; ++i) code = K(k, m.row(e, p.corners[i]));
        K(k, n) = code;
      }
      K(4, n) = 1;
      m.row(e, 8 + j) = n;
    }

  merge_coincident_nodes(m.CORDW.data(), m.N, rule.tolerance, m.NEW.data());

  // A merged node holds minus its master's number, so the absolute value serves survivors and
  // duplicates alike. Translate each word once only: the result no longer indexes NEW.
  for (int e = 1; e <= NET; ++e)
    for (int w = 1; w <= 8 + m.S; ++w) m.row(e, w) = std::abs(m.NEW[size_t(m.row(e, w) - 1)]);

  m.IORD = z_order(m.CORDW, m.N);
  return m;
}

void write_refined_nodes(const RefinedMesh& m, NodeCard layout) {
  merge_comment("C NODES");
  for (int P = 1; P <= m.N; ++P) {
    const int O = m.order(P);
    if (m.new_of(O) <= 0) continue;
    merge_node(layout, m.new_of(O), {m.kod(1, O), m.kod(2, O), m.kod(3, O), m.kod(4, O), 1},
               m.xyz(1, O), m.xyz(2, O), m.xyz(3, O));
  }
}

}  // namespace zirf
