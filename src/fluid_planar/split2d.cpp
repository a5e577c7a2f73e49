/*
 * Advances velocity and pressure through four sub-steps, numbered 2 to 5. Sub-step 2 applies
 * viscous, body and pressure forces, 3 applies convection, 4 solves a linear system for the
 * pressures, and 5 forms the forces of 2 again with the new pressures. GNODE carries results from
 * one sub-step to the next, so each one gathers and integrates all elements afresh. The explicit
 * sub-steps sum element vectors into FNOD and share the nodal masses built in sub-step 2.
 */
#include "fluid_planar/split2d.h"

#include <cstring>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "elements/split_nodal.h"
#include "elements/surface_index.h"
#include "fluid_planar/coupled_terms.h"
#include "fluid_planar/planar_element.h"
#include "solvers/element_assembly.h"
#include "solvers/skyline_nonsym.h"

namespace zirf {

namespace {

// The element terms of the scheme, a the row (test function).
struct SplitTerms {
  PlanarMomentum T;                                   // viscous (+ penalty) AU, AV, convection C
  double GX[kQuadMaxNodes][4], GY[kQuadMaxNodes][4];  // pressure gradient
  double LP[4][4];                                    // pressure Laplacian
  double FU[kQuadMaxNodes], FV[kQuadMaxNodes];        // body force
  double G[4];                                        // body force of the pressure equation
  double area;
};

struct SplitWork {
  PlanarElement E;
  SplitTerms S;
  Shp2dPoint PT;
  double K[kPlanarMaxDofs * kPlanarMaxDofs];
  double F[kPlanarMaxDofs];
  // Separate from E.LM: only pressure positions are filled, so the velocity and temperature rows
  // of the element stay out of the system.
  int32_t LM[kPlanarMaxDofs];
  double PACKED[assembly_work_size(kPlanarMaxDofs)];
};

void integrate(SplitWork& w, const LOOPARGS2D& L, const PointSetup& P) {
  PlanarElement& E = w.E;
  SplitTerms& S = w.S;
  const int N = E.N;
  std::memset(&S, 0, sizeof S);
  const double gx = L.FB2 * (1.0 + L.BETA * L.TETAO), gy = L.FB3 * (1.0 + L.BETA * L.TETAO);
  const double rho = L.GUSM;
  // The fixed 1 makes convection relative to the mesh velocity in every call, so E.VM must have
  // been gathered.
  for_each_flow_point(E, L.NGAUSS, w.PT, P, 1, L.INDAMI, S.T, [&](double W, double) {
    const Shp2dPoint& pt = w.PT;
    for (int a = 0; a < N; ++a) {
      S.FU[a] += rho * W * pt.H[a] * gx;
      S.FV[a] += rho * W * pt.H[a] * gy;
      if (a < 4) S.G[a] += rho * W * (gx * pt.PX[a] + gy * pt.PY[a]);
    }
    // Summed for the lumped mass: a planar 2 by 3 rectangle gives 6.
    S.area += W;
    if (L.PENALT < 1.0) {
      for (int a = 0; a < N; ++a)
        for (int k = 0; k < 4; ++k) {
          // Positive, unlike GU in add_pressure_point, because element_system adds GX times the
          // pressure to the force.
          S.GX[a][k] += W * pt.PX[a] * pt.HP[k];
          S.GY[a][k] += W * pt.PY[a] * pt.HP[k];
        }
      for (int k = 0; k < 4; ++k)
        for (int l = 0; l < 4; ++l) S.LP[k][l] += W * (pt.PX[k] * pt.PX[l] + pt.PY[k] * pt.PY[l]);
    }
  });
  if (L.PENALT > 0.0) {
    for_each_element_point(E, L.NGAUSS - 1, w.PT, P, [&](double W, double R) {
      const Shp2dPoint& pt = w.PT;
      // The 0 keeps the axisymmetric terms QUU and QVU out; element_system reads neither.
      add_penalty_point(S.T, pt, N, W, R, L.PENALT, 0);
      for (int a = 0; a < N; ++a)
        for (int k = 0; k < 4; ++k) {
          S.GX[a][k] -= W * pt.PX[a] * pt.HP[k];
          S.GY[a][k] -= W * pt.PY[a] * pt.HP[k];
        }
    });
  }
}

// The surface records add nothing to the scheme; their side points are traced.
void trace_sides(SplitWork& w, const LOOPARGS2D& L, const PointSetup& P,
                 const SurfaceIndex& sides) {
  // The point data in w.PT is overwritten here, which does no harm because the integrals are
  // already stored in w.S. The listing line is written even when the side is not found.
  PlanarElement& E = w.E;
  const int order = L.PENALT <= 1.0 ? L.NGAUSS : L.NGAUSS - 1;
  for_each_record_point(E, L.NGPSIL, sides, order,
                        [&](const int32_t* rec, bool found, double r, double s, double) {
                          if (found)
                            SHP2D(r, s, rec[3] == 3 ? 2 : 1, E.V, w.PT, E.X, E.Y, E.N, P.mu,
                                  P.PENALT, P.INDAX, P.k, P.rho, P.IUPW, E.IEL, P.IUNIT);
                          fline(L.IIZLAZ, {"NBREL= ", E.IEL, "TAU= ", 0.0});
                        });
}

// The element vector of an explicit sub-step (velocity positions), or the
// pressure system of sub-step 4 (matrix K and pressure positions of F).
void element_system(SplitWork& w, const LOOPARGS2D& L, int ISTEP) {
  const PlanarElement& E = w.E;
  const SplitTerms& S = w.S;
  const int N = E.N, ND = 3 * N + 4;
  std::memset(w.F, 0, sizeof w.F);
  const double* V = E.V;
  const double* V0 = E.V0;
  // The nodal masses are built from area without density, so the density is divided out here. A
  // force of 6 with DT 0.1 and GUSM 2 enters as 0.3.
  const double c = L.DT / L.GUSM;
  for (int a = 0; a < N; ++a) {
    double fu = 0.0, fv = 0.0;
    if (ISTEP == 2 || ISTEP == 5) {
      fu = S.FU[a];
      fv = S.FV[a];
      for (int b = 0; b < N; ++b) {
        fu -= S.T.AU[a][b] * V[pos_u(b)];
        fv -= S.T.AV[a][b] * V[pos_v(N, b)];
      }
      for (int k = 0; k < 4; ++k) {
        fu += S.GX[a][k] * V[pos_p(N, k)];
        fv += S.GY[a][k] * V[pos_p(N, k)];
      }
    } else if (ISTEP == 3) {
      // The convected values are those of the previous step, while the convecting velocity inside
      // C was taken from the current values.
      for (int b = 0; b < N; ++b) {
        fu -= S.T.C[a][b] * V0[pos_u(b)];
        fv -= S.T.C[a][b] * V0[pos_v(N, b)];
      }
    }
    w.F[pos_u(a)] = c * fu;
    w.F[pos_v(N, a)] = c * fv;
  }
  if (ISTEP != 4) return;
  // The matrix is packed with stride ND, not the array's full width, so a 4-node element uses and
  // clears only 16 * 16 = 256 words.
  std::memset(w.K, 0, sizeof(double) * ND * ND);
  std::memset(w.LM, 0, sizeof w.LM);
  for (int k = 0; k < 4; ++k) {
    // The velocity sum below is the divergence of the current velocity weighted by pressure
    // function k, scaled by GUSM / DT. A divergence-free velocity therefore leaves only the body
    // force and the held pressures on the right-hand side.
    double fp = S.G[k];
    for (int b = 0; b < N; ++b)
      fp -= L.GUSM / L.DT * (S.GX[b][k] * V[pos_u(b)] + S.GY[b][k] * V[pos_v(N, b)]);
    // A held pressure has no column in the system: its share moves to the
    // right-hand side, or the equation would take it as 0.
    for (int l = 0; l < 4; ++l)
      if (E.LM[pos_p(N, l)] == 0) fp -= S.LP[k][l] * V[pos_p(N, l)];
    w.F[pos_p(N, k)] = fp;
    w.LM[pos_p(N, k)] = E.LM[pos_p(N, k)];
    for (int l = 0; l < 4; ++l)
      w.K[static_cast<int64_t>(pos_p(N, l)) * ND + pos_p(N, k)] = S.LP[k][l];
  }
}

}  // namespace

void SPLIT2D(const LOOPARGS2D& L, const SplitArrays& A) {
  SplitWork w;
  const int N = L.NDIM, ND = 3 * N + 4, NP = L.NP;
  const PointSetup P = point_setup(L);
  const SurfaceIndex sides(L.NGPSIL, L.MAXSIL, L.NET);
  const AssemblyTarget target = begin_assembly({0, 0, 0, 0}, L.SKYA, L.SKYL, L.RHSX, L.MAXA);
  for (int ISTEP = 2; ISTEP <= 5; ++ISTEP) {
    CLEAR(L.SKYA, L.NWK);
    CLEAR(L.SKYL, L.NWK);
    CLEAR(L.RHSX, L.NEQ);
    CLEAR(A.FNOD, 3 * NP);
    // The masses of the step, whatever the step's set-up left in the array.
    if (ISTEP == 2) CLEAR(A.XMASS, NP);
    // The gather has to stay inside the sub-step loop: sub-step 5 needs the pressures that
    // sub-step 4 has just written to GNODE.
    for (int iel = 1; iel <= L.NET; ++iel) {
      gather_planar(w.E, L.NEL, iel, N, L.ID, A.CCORD, L.GNODE, A.VMESH, 1);
      integrate(w, L, P);
      trace_sides(w, L, P, sides);
      element_system(w, L, ISTEP);
      if (ISTEP == 4) {
        assemble_element(target, w.K, w.F, w.LM, ND, w.PACKED);
        continue;
      }
      // Done in sub-step 2 only, since XMASS is cleared only there and sub-steps 3 and 5 reuse it.
      if (ISTEP == 2) LUMPMASS(A.XMASS, w.S.area, L.NEL, N, iel, 2);
      // NUMSPLIT clears the velocity words of ID, so the free/fixed flags of the velocities come
      // from IDSPL.
      ADDNODV(A.FNOD, w.F, L.NEL, iel, N, A.IDSPL);
    }
    if (ISTEP == 2 || ISTEP == 3) EXPLUPD(L.GNODE, A.FNOD, A.XMASS, NP, 1);
    if (ISTEP == 5) EXPLUPD(L.GNODE, A.FNOD, A.XMASS, NP, 2);
    if (ISTEP == 4 && L.NEQ > 0) {
      // The second call works on what the first leaves in the skyline arrays, so their order is
      // fixed. After both, RHSX holds the solution.
      UACTCL(L.SKYA, L.SKYL, L.RHSX, L.MAXA, L.NEQ, 1);
      UACTCL(L.SKYA, L.SKYL, L.RHSX, L.MAXA, L.NEQ, 2);
      for (int n = 1; n <= NP; ++n) {
        const int e = IDROW(L.ID, 4, n);
        // Equation numbers start at 1, so equation 1 is RHSX[0]. A node with number 0 keeps its
        // held pressure, the value that element_system moved to the right-hand side.
        if (e != 0) CURVAL(L.GNODE, 4, n) = L.RHSX[e - 1];
      }
    }
    fline(console(), {"ISTEP= ", ISTEP});
  }
}

}  // namespace zirf
