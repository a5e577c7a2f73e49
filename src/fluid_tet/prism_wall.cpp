#include "fluid_tet/prism_wall.h"

#include "common/node_rows.h"
#include "common/records.h"
#include "elements/gauss_rules.h"
#include "elements/hex_shape.h"

namespace zirf {

namespace {

// Faces of the 8-corner hexahedron: the fixed coordinate (0 r, 1 s, 2 t), its
// value and the corners in the order of the points, the first free
// coordinate outer.
struct PrismFace {
  int fixed;
  double value;
  int corner[4];
};
constexpr PrismFace kFaces[6] = {{0, +1.0, {8, 4, 5, 1}}, {0, -1.0, {7, 3, 6, 2}},
                                 {1, +1.0, {6, 2, 5, 1}}, {1, -1.0, {7, 3, 8, 4}},
                                 {2, +1.0, {3, 2, 4, 1}}, {2, -1.0, {7, 6, 8, 5}}};

}  // namespace

void PRISMWALL(const LOOPARGSTET& LA, int IEL, const int32_t* W8, const int32_t* WCOUNT) {
  constexpr int N = 8;
  // Coordinates (21 x 3) and the values as HEXSHP takes them: u, v, w of the
  // corners, the pressures, the temperatures.
  double X[21 * 3] = {};
  double V[5 * N] = {};
  bool wall[N];
  for (int i = 0; i < N; ++i) {
    const int n = W8[i];
    for (int c = 1; c <= 3; ++c) X[(c - 1) * 21 + i] = XYZ(LA.CCORD, c, n);
    for (int K = 1; K <= 5; ++K) V[(K - 1) * N + i] = CURVAL(LA.GNODE, K, n);
    wall[i] = IDROW(LA.ID, 1, n) == 0 && IDROW(LA.ID, 2, n) == 0 && IDROW(LA.ID, 3, n) == 0;
  }
  const bool collapsed = W8[2] == W8[3] && W8[6] == W8[7];
  // Two points per free coordinate, so that each point has one nearest corner.
  constexpr int order = 2;
  HexPoint PT;
  for (int f = 0; f < 6; ++f) {
    const PrismFace& face = kFaces[f];
    if (f == 3 && collapsed) continue;
    bool all = true;
    for (int c : face.corner) all = all && wall[c - 1];
    if (!all) continue;
    const int first = face.fixed == 0 ? 1 : 0, second = face.fixed == 2 ? 1 : 2;
    for (int j = 1; j <= order; ++j)
      for (int l = 1; l <= order; ++l) {
        double x[3];
        x[face.fixed] = face.value;
        x[first] = gauss_point(order, j);
        x[second] = gauss_point(order, l);
        HEXSHP(x[0], x[1], x[2], X, face.fixed + 1, V, IEL, LA.AMI, N, LA.IIZLAZ, LA.IASSEM, PT, N);
        // HEXSHP's normal points out of the face only where the row's corner
        // numbering maps (r, s, t) with a positive Jacobian; the prisms of
        // positively oriented tetrahedra map with a negative one. The
        // derivative is taken along the outward normal in either case.
        const double outward = PT.DET < 0.0 ? -1.0 : 1.0;
        // The corner nearest the point (for two points per direction).
        const int m = W8[face.corner[order * (j - 1) + l - 1] - 1];
        for (int a = 1; a <= 3; ++a)
          XYZ(LA.VNOD3, a, m) -= LA.AMI * outward * PT.SH[a - 1] / WCOUNT[m - 1];
      }
  }
}

}  // namespace zirf
