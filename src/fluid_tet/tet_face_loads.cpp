#include "fluid_tet/tet_face_loads.h"

#include <algorithm>
#include <utility>

#include "elements/tet_face.h"
#include "elements/tet_geometry.h"
#include "elements/tet_shape_bubble.h"
#include "elements/tet_shape_face.h"
#include "elements/tet_shape_family.h"

namespace zirf {

namespace {

// The 11-function kind has no face member in the library: its functions come
// from the volume routine and the traction is formed here as the corner-order-B
// face members do (the opposite of AMI (grad u) n - p n for the normal of IFACE).
bool shptet11_face(const TetElement& E, double r, double s, double t, const int32_t* IFACE,
                   const double* CCORD, double AMI, TetPoint& P, TetDetReport& REP) {
  if (!SHPTET11(r, s, t, E.X, E.U, E.IEL, E.N, P, REP)) {
    clear_tet_face_traction(P);
    return false;
  }
  tet_face_traction(IFACE, CCORD, E.U, E.N, 4, AMI, -1.0, P);
  return true;
}

// Traction (P.TX, P.TY, P.TZ) of the kind's face member at (r, s, t) for the
// normal of IFACE.
void face_traction(const TetElement& E, double r, double s, double t, const int32_t* IFACE,
                   const double* CCORD, double AMI, TetPoint& P, TetDetReport& REP) {
  const int N = E.N, IEL = E.IEL;
  switch (N) {
    case 4:
      SHPTET4F(r, s, t, E.X, E.U, IEL, N, 4, IFACE, CCORD, AMI, P, REP);
      break;
    case 5:
      SHPTET5F(r, s, t, E.X, E.U, IEL, N, IFACE, CCORD, AMI, P, REP);
      break;
    case 8:
      SHPTET8F(r, s, t, E.X, E.U, IEL, N, 4, IFACE, CCORD, AMI, P, REP);
      break;
    case 10:
      SHPTET10F(r, s, t, E.X, E.U, IEL, N, IFACE, CCORD, AMI, P, REP);
      break;
    default:
      shptet11_face(E, r, s, t, IFACE, CCORD, AMI, P, REP);
      break;
  }
}

// Whether the face list must be reversed. The members of corner order A
// return t for the normal of the list and those of order B -t, while the
// volume factor is det(P2 - P1, P3 - P1, P4 - P1) / 6 for order A and its
// opposite for order B: in both groups the normal that gives the face load the
// sign of the volume integrals is the outward normal times the sign of that
// determinant. VERT are the face's local vertices in list order.
bool reverse_face(const TetElement& E, const int* VERT, int opposite) {
  double a[3], b[3], d[3], n[3];
  for (int c = 1; c <= 3; ++c) {
    a[c - 1] = tet_x(E.X, VERT[1], c) - tet_x(E.X, VERT[0], c);
    b[c - 1] = tet_x(E.X, VERT[2], c) - tet_x(E.X, VERT[0], c);
    d[c - 1] = tet_x(E.X, opposite, c) - tet_x(E.X, VERT[0], c);
  }
  CROSS3(a, b, n);
  const bool inward = n[0] * d[0] + n[1] * d[1] + n[2] * d[2] > 0.0;
  return inward == (tet_family::corner_det(E.X) > 0.0);
}

constexpr double kTwoThirds = 0.6666666666666667;
constexpr double kOneSixth = 0.1666666666666667;
constexpr double kFaceWeight = 0.3333333333333333;

}  // namespace

void tet_face_loads(const TetElement& E, const TetFaces& FACES, double AMI, TetFaceTerms& FT,
                    TetDetReport& REP) {
  const int N = E.N;
  FT.listed = false;
  std::fill_n(FT.T, 3 * N, 0.0);
  for (int i = 0; i < N; ++i) std::fill_n(FT.DU[i], N, 0.0);
  const auto records = FACES.index.records(E.IEL);
  if (records.empty()) return;
  // The face routines read the pressures from the element vector: this one
  // holds the held pressures in their place.
  TetElement EH = E;
  std::copy_n(FACES.PHELD, 4, EH.U + 3 * N);
  TetPoint P;
  for (const int32_t k : records) {
    const int32_t* rec = surface_record(FACES.NGPSIL, k);
    int32_t face[3];
    int vert[3];
    int count = 0;
    for (int v = 1; v <= 4; ++v)
      for (int w = 1; w <= 3; ++w)
        if (E.nodes[v - 1] == rec[w]) {
          if (count < 3) {
            face[count] = E.nodes[v - 1];
            vert[count] = v;
          }
          ++count;
        }
    // A record naming a vertex twice has no area and adds nothing.
    if (count != 3 || vert[0] == vert[1] || vert[1] == vert[2]) continue;
    FT.listed = true;
    const int opposite = 10 - vert[0] - vert[1] - vert[2];
    const double area = TRIAREA(face, FACES.CCORD);
    if (reverse_face(E, vert, opposite)) std::swap(face[1], face[2]);
    for (int q = 1; q <= 3; ++q) {
      double L[4] = {0.0, 0.0, 0.0, 0.0};
      for (int j = 1; j <= 3; ++j) L[vert[j - 1] - 1] = (j == q) ? kTwoThirds : kOneSixth;
      double r, s, t;
      tet_local_coords(N, L, r, s, t);
      face_traction(EH, r, s, t, face, FACES.CCORD, AMI, P, REP);
      const double tr[3] = {P.TX, P.TY, P.TZ};
      const double wa = area * kFaceWeight;
      // The traction is taken on the normal TN: its viscous part
      // AMI sum_j (grad N_j . TN) u_a(j) has the derivative AMI grad N_j . TN.
      double dn[kTetMaxFunctions];
      for (int j = 0; j < N; ++j) {
        dn[j] = 0.0;
        for (int c = 0; c < 3; ++c) dn[j] += tet_pj(P.PJ, c + 1, j + 1) * P.TN[c];
      }
      for (int i = 0; i < N; ++i) {
        const double hw = P.H[i] * wa;
        for (int a = 0; a < 3; ++a) FT.T[a * N + i] += hw * tr[a];
        for (int j = 0; j < N; ++j) FT.DU[i][j] += hw * AMI * dn[j];
      }
    }
  }
}

}  // namespace zirf
