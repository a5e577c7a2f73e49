#include "fluid_hex/hex_pressure_loads.h"

#include <cstddef>

#include "common/records.h"
#include "common/time_functions.h"
#include "elements/gauss_rules.h"
#include "elements/hex_face.h"

namespace zirf {

double face_pressure_value(const int32_t* REC, const double* TABF, const int32_t* ITFMAX,
                           int NTABFT, double TIME, int IUNIT) {
  if (OUTLET.IOUTLT == 1) return OUTLET.POUTLT;
  const int ifn = REC[5];
  double p = 0.0;
  if (ifn < 1 || ifn > NTABFT) return p;
  double t = TIME;
  TIMFUN(TABF, p, t, ITFMAX[ifn - 1], ifn, NTABFT, IUNIT);
  return p;
}

void hex_face_loads(const HexFaceLoadInput& in, const SurfaceIndex& index, int J, int NG,
                    double AMI, const double* X, const double* V, HexPoint& PT, double* FX,
                    double* FY, double* FZ) {
  const bool pressure = in.KIND == HexFaceLoad::PRESSURE;
  for (const int32_t k : index.records(J)) {
    const int32_t* rec = surface_record(in.NGPSIL, k);
    // Indicators of the direction loads (1 for the three components of a pressure).
    const double ind[3] = {pressure ? 1.0 : rec[5], pressure ? 1.0 : rec[6],
                           pressure ? 1.0 : rec[7]};
    if (ind[0] == 0.0 && ind[1] == 0.0 && ind[2] == 0.0) continue;
    int face = 0;
    HEXFACE(in.NEL, in.NDIM, rec, face);
    if (face == 0) continue;
    const int dir = (face + 1) / 2;  // 1 r, 2 s, 3 t fixed
    const double side = (face % 2 == 1) ? 1.0 : -1.0;
    for (int a = 1; a <= NG; ++a) {
      for (int b = 1; b <= NG; ++b) {
        const double ga = gauss_point(NG, a);
        const double gb = gauss_point(NG, b);
        double rst[3];
        rst[dir - 1] = side;
        rst[dir == 1 ? 1 : 0] = ga;  // the first free coordinate takes point a
        rst[dir == 3 ? 1 : 2] = gb;  // the second free coordinate takes point b
        HEXSHPUP(rst[0], rst[1], rst[2], X, dir, V, J, AMI, in.NDIM, in.IUNIT, in.IUPW, in.NEL, PT);
        // The value is read at every point: a time outside the function's
        // table warns once per point.
        const double p =
            pressure ? face_pressure_value(rec, in.TABF, in.ITFMAX, in.NTABFT, in.TIME, in.IUNIT)
                     : -1.0;
        const double f = -PT.DA * gauss_weight(NG, a) * gauss_weight(NG, b) * p;
        const double fx = f * ind[0] * PT.FX, fy = f * ind[1] * PT.FY, fz = f * ind[2] * PT.FZ;
        for (int i = 1; i <= 8; ++i) {
          const double Ni = PT.H[i - 1];
          FX[i - 1] += fx * Ni;
          FY[i - 1] += fy * Ni;
          FZ[i - 1] += fz * Ni;
        }
      }
    }
  }
}

}  // namespace zirf
