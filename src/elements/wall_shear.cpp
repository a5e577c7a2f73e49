#include "elements/wall_shear.h"

#include <algorithm>
#include <cmath>

#include "common/records.h"
#include "elements/gauss_rules.h"
#include "elements/hex_face.h"
#include "elements/wall_face_counts.h"

namespace zirf {

namespace {
inline int id_word(const int32_t* ID, int node, int k) { return ID[(node - 1) * 11 + k - 1]; }
}  // namespace

void WALLSHR3D(const int32_t* NEL, int N, const int32_t* ID, const double* X, HexPoint& PT,
               const double* V, double AMI, int IUNIT, int IUPW, const double* XG,
               const int32_t* NOFF, int NGAUSS, double* SHEAR, const int32_t* NCOUNT, int IEL) {
  const int32_t* row = NEL + static_cast<int64_t>(IEL - 1) * (N + 1);
  auto is_wall = [&](int local) {
    const int node = row[local - 1];
    return id_word(ID, node, 1) == 0 && id_word(ID, node, 2) == 0 && id_word(ID, node, 3) == 0;
  };
  const int off = NOFF[NGAUSS - 1];

  for (int face = 0; face < 6; ++face) {
    const int* corners = HEX_FACES[face];
    if (!(is_wall(corners[0]) && is_wall(corners[1]) && is_wall(corners[2]) && is_wall(corners[3])))
      continue;
    const int fixed = face / 2;  // 0 r, 1 s, 2 t
    const int first = fixed == 0 ? 1 : 0, second = fixed == 2 ? 1 : 2;
    const int KFIX = fixed + 1;

    // Each point goes to the face corner nearest to it; a point with a zero
    // free coordinate is equally near two or four corners and is shared.
    double share[4] = {}, sum[4][3] = {};
    for (int i = 1; i <= NGAUSS; ++i)
      for (int j = 1; j <= NGAUSS; ++j) {
        double x[3];
        x[fixed] = face % 2 == 0 ? 1.0 : -1.0;
        x[first] = XG[off + i - 1];
        x[second] = XG[off + j - 1];
        HEXSHPUP(x[0], x[1], x[2], X, KFIX, V, IEL, AMI, N, IUNIT, IUPW, NEL, PT);
        bool near[4];
        int nearest = 0;
        for (int c = 0; c < 4; ++c) {
          auto side = [&](int axis) {
            return x[axis] == 0.0 || (x[axis] > 0.0) == (HEX_CORNER[axis][corners[c] - 1] > 0);
          };
          near[c] = side(first) && side(second);
          nearest += near[c];
        }
        for (int c = 0; c < 4; ++c) {
          if (!near[c]) continue;
          const double weight = 1.0 / nearest;
          share[c] += weight;
          for (int b = 0; b < 3; ++b) sum[c][b] += weight * PT.SH[b];
        }
      }

    for (int c = 0; c < 4; ++c) {
      if (share[c] == 0.0) continue;
      const int node = row[corners[c] - 1];
      for (int b = 0; b < 3; ++b)
        SHEAR[(node - 1) * 3 + b] -= AMI * (sum[c][b] / share[c]) / NCOUNT[node - 1];
    }
  }
}

void WALLSHR2D(const int32_t* NEL, const int32_t* ID, int& KFIX, const double* V, Shp2dPoint& PT,
               const double* X, const double* Y, const double* XR, const double* XS, double* SHEAR,
               const int32_t* NCOUNT, int N, double AMI, double PENALT, int IAX, double CONDUC,
               double DENS, int IUPW, int IEL, int IUNIT, int NGAUSS) {
  // Mixed elements use the loop's own order on the sides, penalty elements one
  // order less.
  const int m = std::min(PENALT <= 1.0 ? NGAUSS : NGAUSS - 1, 3);
  KFIX = 1;
  const int32_t* row = NEL + static_cast<int64_t>(IEL - 1) * (N + 1);
  bool wall[4];
  for (int c = 0; c < 4; ++c) wall[c] = quad_wall_node(ID, row[c]);

  for (const QuadSide& side : QUAD_SIDES) {
    if (m < 1 || !(wall[side.a - 1] && wall[side.b - 1])) continue;
    double t[3], w[3][2];  // the side's points along it and their wall words
    for (int i = 1; i <= m; ++i) {
      t[i - 1] = side.along_r ? XR[gt2d(m, i)] : XS[gt2d(m, i)];
      const double r = side.along_r ? t[i - 1] : side.R;
      const double s = side.along_r ? side.S : t[i - 1];
      SHP2D(r, s, KFIX, V, PT, X, Y, N, AMI, PENALT, IAX, CONDUC, DENS, IUPW, IEL, IUNIT);
      w[i - 1][0] = ELCTL.WSH2D1;
      w[i - 1][1] = ELCTL.WSH2D2;
    }
    // Each node of the side takes the mean of the points nearest to it: one
    // point's worth, whatever the order, and the mid-side node of a 9-node
    // row its own as well, so that no wall node of the side is left at 0.
    struct SideNode {
      int local;
      double at;
    };
    const SideNode nodes[3] = {{side.a, side.ta}, {side.b, side.tb}, {side.mid, 0.0}};
    for (int k = 0; k < (N == 9 ? 3 : 2); ++k) {
      double nearest = 2.0;
      for (int i = 0; i < m; ++i) nearest = std::min(nearest, std::abs(t[i] - nodes[k].at));
      double sum[2] = {0.0, 0.0};
      int count = 0;
      for (int i = 0; i < m; ++i) {
        if (std::abs(t[i] - nodes[k].at) > nearest + 1e-12) continue;
        sum[0] += w[i][0], sum[1] += w[i][1];
        ++count;
      }
      const int node = row[nodes[k].local - 1];
      for (int b = 0; b < 2; ++b)
        SHEAR[(node - 1) * 3 + b] -= AMI * (sum[b] / count) / NCOUNT[node - 1];
    }
  }
}

}  // namespace zirf
