/*
 * Integrates one hexahedron in up to three passes: volume terms at the full rule, penalty terms at
 * a reduced rule, then face loads. The first two add into shared blocks, which are turned into the
 * element matrix and residual at the end, while face loads stay apart in the work area. All passes
 * overwrite the same point record, and the viscosity carried in the element data runs through them
 * in sequence.
 */
#include "fluid_hex/hex8_element.h"

#include <cmath>
#include <cstring>

#include "common/records.h"
#include "elements/gauss_rules.h"
#include "elements/relative_velocity.h"
#include "elements/viscosity.h"

namespace zirf {

namespace {

// Each coordinate has 21 places, although 8 are used here: y of node 7 is X[21 + 6] = X[27].
inline double xc(const double* X, int i, int c) { return X[(c - 1) * 21 + (i - 1)]; }

// Length of the space diagonal from node 1 to node 7: the element size of the
// balancing diffusion.
double diagonal(const double* X) {
  // A unit cube gives sqrt(3), about 1.73.
  double s = 0.0;
  for (int c = 1; c <= 3; ++c) {
    const double d = xc(X, 7, c) - xc(X, 1, c);
    s += d * d;
  }
  return std::sqrt(s);
}

// A determinant that is not a number also fails this comparison, so such a point is left out too.
bool usable(const HexPoint& PT) { return PT.DET >= 1.0e-15; }

}  // namespace

void hex8_element(const Hex8Settings& S, int J, Hex8Data& D, const HexFaceLoadInput* LOADS,
                  const SurfaceIndex* INDEX, Hex8Work& W, double* SKE, int NDES, double* FE) {
  HexFlowBlocks& B = W.B;
  HexPoint& PT = W.PT;
  B.clear();
  std::memset(W.FX, 0, sizeof W.FX);
  std::memset(W.FY, 0, sizeof W.FY);
  std::memset(W.FZ, 0, sizeof W.FZ);

  HexFlowProps P{S, D.RHO, D.CP, D.COND, diagonal(D.X), S.SHAPE_PRESSURE};
  // P has its own copy of the switch. Clearing it stops the balancing diffusion, while the shape
  // routine still gets S.IUPW and keeps its streamline weighting.
  if (!S.BALANCE) P.IUPW = 0;

  // Volume pass, innermost over t.
  const int NG = S.NGAUSS;
  for (int a = 1; a <= NG; ++a)
    for (int b = 1; b <= NG; ++b)
      for (int c = 1; c <= NG; ++c) {
        HEXSHPUP(gauss_point(NG, a), gauss_point(NG, b), gauss_point(NG, c), D.X, 0, D.U, J, D.AMI,
                 S.NDIM, S.IIZLAZ, S.IUPW, S.NEL, PT);
        if (!usable(PT)) continue;
        double vx = PT.VX, vy = PT.VY, vz = PT.VZ;
        if (S.IALE == 1) RELVEL3D(D.U, D.VM, vx, vy, vz, kHexNodes, PT.H);
        // The law must run before the volume terms, which take D.AMI. The value stays in D, so the
        // later passes see that of the last usable point.
        if (S.INDAMI == 1) VISCLAW3D(PT.PJ, D.U, D.AMI, kHexNodes);
        const double w = gauss_weight(NG, a) * gauss_weight(NG, b) * gauss_weight(NG, c) * PT.DET;
        hex_volume_terms(B, PT, vx, vy, vz, w, D.AMI, P);
      }

  // Penalty pass on the reduced rule.
  const int NR = NG - 1;
  if (S.PENALT > 0.0) {
    for (int a = 1; a <= NR; ++a)
      for (int b = 1; b <= NR; ++b)
        for (int c = 1; c <= NR; ++c) {
          HEXSHPUP(gauss_point(NR, a), gauss_point(NR, b), gauss_point(NR, c), D.X, 0, D.U, J,
                   D.AMI, S.NDIM, S.IIZLAZ, S.IUPW, S.NEL, PT);
          if (!usable(PT)) continue;
          const double w = gauss_weight(NR, a) * gauss_weight(NR, b) * gauss_weight(NR, c) * PT.DET;
          hex_penalty_terms(B, PT, w, S.PENALT);
        }
  }

  // Boundary pass with the order of the last volume-type pass.
  if (LOADS != nullptr && INDEX != nullptr)
    hex_face_loads(*LOADS, *INDEX, J, S.PENALT > 0.0 ? NR : NG, D.AMI, D.X, D.U, PT, W.FX, W.FY,
                   W.FZ);

  // A zero rate removes the time-derivative terms in steady runs.
  const double RDT = (S.NSTAC == 0) ? 1.0 / S.DT : 0.0;
  hex_element_system(B, D.U, D.U0, S.IALE == 1 ? D.VM : nullptr, S.ALFA, RDT, D.CP, SKE, NDES, FE);
}

// Adds to FE, so it must come after hex8_element has written the residual and before W is used for
// another element.
void add_face_loads(const Hex8Work& W, double* FE) {
  for (int i = 1; i <= kHexNodes; ++i) {
    FE[hex_unknown(1, i) - 1] += W.FX[i - 1];
    FE[hex_unknown(2, i) - 1] += W.FY[i - 1];
    FE[hex_unknown(3, i) - 1] += W.FZ[i - 1];
  }
}

}  // namespace zirf
