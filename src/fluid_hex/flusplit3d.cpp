/*
 * Advances velocities and pressures by one time step, alternating explicit nodal updates with one
 * implicit pressure solve. The sub-steps must run in order, because each gathers the node values
 * the previous one left in GNODE. Element integrals are therefore rebuilt in every sub-step, while
 * the nodal volumes summed in the first serve all the explicit updates. Explicit sub-steps collect
 * element vectors in VSPL; the pressure sub-step uses the skyline arrays instead.
 */
#include "fluid_hex/flusplit3d.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "elements/gauss_rules.h"
#include "elements/relative_velocity.h"
#include "elements/split_nodal.h"
#include "fluid_hex/hex_pressure_loads.h"
#include "solvers/skyline_nonsym.h"

namespace zirf {

namespace {

constexpr int N = 8;           // nodes of a row
// 40 values: velocities at 0 to 23, pressures at 24 to 31, temperatures at 32 to 39.
constexpr int NV = 4 * N + 8;  // element values: 3 velocity blocks, 8 pressures, N temperatures

// Element integrals of one element; blocks are N x N (or N x 8), column-major.
struct SplitBlocks {
  double C[N * N];             // rho N_i (a . grad N_j)
  double K[N * N];             // mu grad N_i . grad N_j
  double L[N * N];             // grad N_k . grad N_l of the pressure nodes
  // Stays zero when PENALT is 1.0 or more, which drops the pressure gradient and the divergence
  // from the sub-steps.
  double B[3][N * N];          // dN_i/dx_a W_k
  double F1[N], F2[N];         // body force of the VY and VZ rows
  double F3[N];                // body-force divergence of the pressure rows
  double FX[N], FY[N], FZ[N];  // face loads; only FY enters (the pressure rows)
  double VOL;
};

// Both indices count from 1: at(2, 3) is 2 * 8 + 1 = 17.
inline int at(int i, int j) { return (j - 1) * N + (i - 1); }

struct Element {
  double X[21 * 3];
  double U1[NV], U2[NV];
  double VM[3 * N];
};

void gather(const LOOPARGS3D& LA, const double* VMESH, const int32_t* row, Element& E) {
  // The loops below fill the velocities and pressures; the temperature places keep this zero.
  std::memset(&E, 0, sizeof E);
  for (int i = 1; i <= N; ++i) {
    const int n = row[i - 1];
    for (int c = 1; c <= 3; ++c) {
      E.X[(c - 1) * 21 + (i - 1)] = XYZ(LA.CCORD, c, n);
      E.VM[(c - 1) * N + (i - 1)] = XYZ(VMESH, c, n);
    }
    for (int k = 1; k <= 4; ++k) {
      // U1 is the previous level and U2 the current one. With k = 4 the pressure of the first node
      // lands at 3 * 8 + 0 = 24.
      E.U1[(k - 1) * N + (i - 1)] = PREVVAL(LA.GNODE, k, n);
      E.U2[(k - 1) * N + (i - 1)] = CURVAL(LA.GNODE, k, n);
    }
  }
}

void integrate(const LOOPARGS3D& LA, const SurfaceIndex& index, int J, Element& E, HexPoint& PT,
               SplitBlocks& S) {
  std::memset(&S, 0, sizeof S);
  const double rho = LA.GUSM;
  // A constant factor on the body force; nodal temperatures do not enter it.
  const double lift = 1.0 + LA.BETA * LA.TETAO;
  const int NG = LA.NGAUSS;
  for (int a = 1; a <= NG; ++a)
    for (int b = 1; b <= NG; ++b)
      for (int c = 1; c <= NG; ++c) {
        HEXSHPUP(gauss_point(NG, a), gauss_point(NG, b), gauss_point(NG, c), E.X, 0, E.U2, J,
                 LA.AMI, LA.NDIM, LA.IIZLAZ, LA.IASSEM, LA.NEL, PT);
        // A point the shape routine reports as degenerate adds nothing.
        if (PT.DET < 1.0e-15) continue;
        double ax = 0, ay = 0, az = 0;
        // The convecting velocity comes from U2, less the mesh motion. In sub-step 3 the matrix C
        // built from it multiplies U1, so the convecting and the convected velocities are of
        // different levels.
        RELVEL3D(E.U2, E.VM, ax, ay, az, N, PT.H);
        const double dV = gauss_weight(NG, a) * gauss_weight(NG, b) * gauss_weight(NG, c) * PT.DET;
        S.VOL += dV;
        for (int i = 1; i <= N; ++i) {
          const double Ni = PT.H[i - 1];
          S.F1[i - 1] += Ni * rho * LA.FB2 * lift * dV;
          S.F2[i - 1] += Ni * rho * LA.FB3 * lift * dV;
          // The body force is tested with the gradient of the pressure function, so no derivative
          // of the force itself is needed.
          S.F3[i - 1] += rho * lift * (LA.FB2 * PT.pj(2, i) + LA.FB3 * PT.pj(3, i)) * dV;
          for (int j = 1; j <= N; ++j) {
            const double adv = ax * PT.pj(1, j) + ay * PT.pj(2, j) + az * PT.pj(3, j);
            double gg = 0.0;
            for (int d = 1; d <= 3; ++d) gg += PT.pj(d, i) * PT.pj(d, j);
            S.C[at(i, j)] += rho * Ni * adv * dV;
            S.K[at(i, j)] += LA.AMI * gg * dV;
            S.L[at(i, j)] += gg * dV;
            if (LA.PENALT < 1.0)
              for (int d = 1; d <= 3; ++d) S.B[d - 1][at(i, j)] += PT.pj(d, i) * PT.H[j - 1] * dV;
          }
        }
      }
  HexFaceLoadInput loads{LA.NEL,    LA.NDIM, LA.NGPSIL, LA.TABF,   LA.ITFMAX,
                         LA.NTABFT, LA.TIME, LA.IIZLAZ, LA.IASSEM, HexFaceLoad::DIRECTIONS};
  // Must follow the volume loop, as it reuses PT. A positive PENALT lowers the face rule by one
  // order, for example from 3 to 2.
  hex_face_loads(loads, index, J, LA.PENALT > 0.0 ? NG - 1 : NG, LA.AMI, E.X, E.U2, PT, S.FX, S.FY,
                 S.FZ);
}

// Element vector of the explicit sub-steps 2 and 5 from the values V.
void momentum_vector(const SplitBlocks& S, const double* V, double D, double* FE) {
  const double* p = V + 3 * N;
  for (int i = 1; i <= N; ++i)
    for (int a = 1; a <= 3; ++a) {
      const double* u = V + (a - 1) * N;
      // The body force has y and z components; the x rows start from zero.
      double f = a == 2 ? S.F1[i - 1] : a == 3 ? S.F2[i - 1] : 0.0;
      for (int j = 1; j <= N; ++j) f -= S.K[at(i, j)] * u[j - 1];
      for (int k = 1; k <= N; ++k) f += S.B[a - 1][at(i, k)] * p[k - 1];
      // D is DT / GUSM, so density is already divided out here. That is why AMASS can hold nodal
      // volumes and not masses.
      FE[(a - 1) * N + (i - 1)] = D * f;
    }
}

}  // namespace

void FLUSPLIT3D(const LOOPARGS3D& LA, double* AMASS, const double* VMESH, double* VSPL,
                const int32_t* IDSPL) {
  const int ND = LA.NDES;
  const double D = LA.DT / LA.GUSM;
  const SurfaceIndex index(LA.NGPSIL, LA.MAXSIL, LA.NET);
  std::vector<double> FE(ND);
  std::vector<int32_t> LM(ND);
  Element E;
  SplitBlocks S;
  HexPoint PT;

  for (int ISTEP = 2; ISTEP <= 5; ++ISTEP) {
    // The sums below add to these arrays, so what an earlier sub-step left would be counted again.
    CLEAR(LA.SKYA, LA.NWK);
    CLEAR(LA.SKYL, LA.NWK);
    CLEAR(LA.RHSX, LA.NEQ);
    CLEAR(VSPL, 3 * LA.NP);
    // The volumes are rebuilt every step, whatever the step set-up left.
    if (ISTEP == 2) CLEAR(AMASS, LA.NP);
    for (int J = 1; J <= LA.NET; ++J) {
      const int32_t* row = LA.NEL + static_cast<int64_t>(J - 1) * (LA.NDIM + 1);
      gather(LA, VMESH, row, E);
      integrate(LA, index, J, E, PT, S);
      std::fill(FE.begin(), FE.end(), 0.0);
      if (ISTEP == 3) {
        for (int i = 1; i <= N; ++i)
          for (int a = 1; a <= 3; ++a) {
            const double* u = E.U1 + (a - 1) * N;
            double f = 0.0;
            // Convection stands on the right-hand side, hence the minus sign.
            for (int j = 1; j <= N; ++j) f -= S.C[at(i, j)] * u[j - 1];
            FE[(a - 1) * N + (i - 1)] = D * f;
          }
      } else if (ISTEP == 4) {
        std::fill(LM.begin(), LM.end(), 0);
        // Just the 8 x 8 pressure block is filled. The velocity and temperature places keep zero
        // coefficients and equation number 0.
        std::fill(LA.SKE, LA.SKE + static_cast<int64_t>(ND) * ND, 0.0);
        for (int k = 1; k <= N; ++k) {
          const int r = 3 * N + k;
          LM[r - 1] = IDROW(LA.ID, 4, row[k - 1]);
          // The divergence is that of the previous-level velocities U1, whereas momentum_vector
          // works on U2. B is read with the velocity node first and the pressure node second.
          double div = 0.0;
          for (int j = 1; j <= N; ++j)
            for (int a = 1; a <= 3; ++a) div += S.B[a - 1][at(j, k)] * E.U1[(a - 1) * N + (j - 1)];
          // With density 1000 and a step of 0.01 the divergence is weighted by 100000.
          FE[r - 1] = S.FY[k - 1] - (LA.GUSM / LA.DT) * div + S.F3[k - 1];
          // A held pressure has no column in the system: its share moves to
          // the right-hand side, or the equation would take it as 0.
          for (int l = 1; l <= N; ++l) {
            // Column-major place: k = 1 and l = 2 give row 24 and column 25, counted from 0.
            LA.SKE[static_cast<int64_t>(3 * N + l - 1) * ND + (r - 1)] = S.L[at(k, l)];
            // For a coefficient of 0.5 and a held pressure of 4, the right-hand side loses 2.
            if (IDROW(LA.ID, 4, row[l - 1]) == 0) FE[r - 1] -= S.L[at(k, l)] * E.U2[3 * N + l - 1];
          }
        }
        ADDSTF(LA.SKYA, LA.RHSX, LA.SKYL, LA.SKE, FE.data(), LA.MAXA, LM.data(), ND, 1);
      } else {
        momentum_vector(S, E.U2, D, FE.data());
      }
      if (ISTEP == 2) LUMPMASS(AMASS, S.VOL, LA.NEL, LA.NDIM, J, 3);
      // The pressure sub-step has already sent its vector to RHSX, so it must not reach the nodal
      // velocity sums as well.
      if (ISTEP != 4) ADDNODV(VSPL, FE.data(), LA.NEL, J, LA.NDIM, IDSPL);
    }
    if (ISTEP == 4) {
      // With every pressure held there is no system to solve, and the loop below then changes
      // nothing.
      if (LA.NEQ > 0) {
        UACTCL(LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA, LA.NEQ, 1);
        UACTCL(LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA, LA.NEQ, 2);
      }
      // Equation numbers count from 1. Nodes with number 0 keep their prescribed pressure.
      for (int n = 1; n <= LA.NP; ++n)
        if (const int e = IDROW(LA.ID, 4, n); e != 0) CURVAL(LA.GNODE, 4, n) = LA.RHSX[e - 1];
    } else {
      EXPLUPD(LA.GNODE, VSPL, AMASS, LA.NP, ISTEP == 5 ? 2 : 1);
    }
    fline(console(), {"ISTEP= ", ISTEP});
  }
}

}  // namespace zirf
