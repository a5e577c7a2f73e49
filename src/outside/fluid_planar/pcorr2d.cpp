/*
 * Runs a pressure-correction step as a sequence of sub-steps numbered by ISTEP, which also tells
 * the caller where it stands. Entered at 0, PCORR2D estimates the element pressures and returns at
 * 1 with the u system; entered at 2 it returns the v system; entered at 3 it corrects pressures
 * and both velocities and returns at 5. The caller solves the two velocity systems in between.
 * SKYA, SKYL, RHSX and MAXA are reused by successive systems, while PELEM carries the pressures
 * from one entry to the next.
 */
#include "outside/fluid_planar/pcorr2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/run_stop.h"
#include "fluid_planar/planar_element.h"
#include "outside/common/array_prints.h"
#include "outside/fluid_planar/pcmat2d.h"
#include "solvers/element_assembly.h"
#include "solvers/skyline_heights.h"
#include "solvers/skyline_nonsym.h"
#include "solvers/skyline_sym.h"

namespace zirf {

namespace {

// Writes the message to the console and to the listing channel, then ends the run with the given
// code.
[[noreturn]] void pcorr_error(int IUNIT, std::initializer_list<FArg> items, int code) {
  fline(console(), items);
  fline(IUNIT, items);
  stop_run(code);
}

// Must be called before the arrays are written. Passing 0 terms checks the equation count alone,
// for use while the matrix length is still unknown.
void require_room(const LOOPARGS2D& L, const PCORRTABLES& T, int64_t terms, int equations) {
  if (terms > T.LENA || equations > T.LENR)
    pcorr_error(L.IIZLAZ,
                {"PRESSURE CORRECTION: A SYSTEM OF", equations, "EQUATIONS AND",
                 static_cast<long long>(terms), "TERMS DOES NOT FIT ITS ARRAYS OF", T.LENR, "AND",
                 static_cast<long long>(T.LENA)},
                kStopFailure);
}

// The 4 x 4 terms of one element (a row, b column).
struct PcorrElement {
  PlanarElement E;
  PlanarMomentum T;
  double A[4][4];         // M / DT + C + K
  double FU[4], FV[4];    // body forces
  double MU0[4], MV0[4];  // M u0 / DT, M v0 / DT
  double B1[4], B2[4];    // coupling of the element pressure
};

// Forms the element's momentum matrix, loads and pressure coupling at the values now in GNODE.
// Matrix and loads use the rule of order NGAUSS; B1 and B2 use one order less, the same rule as
// PCMAT2D's divergences, so the pressure matrix and the right-hand sides built from B1 and B2
// belong to the same discrete operator.
void form_element(PcorrElement& W, const LOOPARGS2D& L, const double* VMESH, int IALE, int e) {
  PlanarElement& E = W.E;
  gather_planar(E, L.NEL, e, 4, L.ID, L.CORD, L.GNODE, VMESH, IALE);
  first_step_start(E, L.KKORAK, L.ITER);
  clear_momentum(W.T);
  std::fill(&W.FU[0], &W.FU[0] + 4, 0.0);
  std::fill(&W.FV[0], &W.FV[0] + 4, 0.0);
  std::fill(&W.B1[0], &W.B1[0] + 4, 0.0);
  std::fill(&W.B2[0], &W.B2[0] + 4, 0.0);
  Shp2dPoint PT;
  const PointSetup S = point_setup(L);
  const double buoy = L.GUSM * (1.0 + L.BETA * L.TETAO);
  for_each_flow_point(E, L.NGAUSS, PT, S, IALE, L.INDAMI, W.T, [&](double w, double) {
    for (int i = 0; i < 4; ++i) {
      W.FU[i] += buoy * w * PT.H[i] * L.FB2;
      W.FV[i] += buoy * w * PT.H[i] * L.FB3;
    }
  });
  for_each_element_point(E, L.NGAUSS - 1, PT, S, [&](double w, double) {
    for (int i = 0; i < 4; ++i) {
      W.B1[i] += w * PT.PX[i] * PT.HP[0];
      W.B2[i] += w * PT.PY[i] * PT.HP[0];
    }
  });
  for (int i = 0; i < 4; ++i) {
    W.MU0[i] = W.MV0[i] = 0.0;
    for (int j = 0; j < 4; ++j) {
      // The time term is part of A, so its previous-value side goes into MU0 and MV0 with the same
      // quotient. DT must be non-zero.
      const double m = W.T.M[i][j] / L.DT;
      W.A[i][j] = m + W.T.C[i][j] + W.T.AU[i][j];
      W.MU0[i] += m * E.V0[pos_u(j)];
      W.MV0[i] += m * E.V0[pos_v(4, j)];
    }
  }
}

// Counts non-zero ID words. The count serves as the system size, so the equations of each
// component have to be numbered from 1 on their own, v as well as u.
int count_equations(const LOOPARGS2D& L, int K) {
  int n = 0;
  for (int i = 1; i <= L.NP; ++i) n += IDROW(L.ID, K, i) != 0;
  return n;
}

// Nonsymmetric skyline of the equations in ID column K, cleared.
int size_component_system(LOOPARGS2D& L, const PCORRTABLES& T, int K, int NEQ) {
  // Room is checked twice: the equation count before MAXATE2 writes its addresses, and the matrix
  // length once NWK is known but before the arrays are cleared. With no equations NWK stays 0.
  require_room(L, T, 0, NEQ);
  int NWK = 0;
  if (NEQ > 0) MAXATE2(L.MAXA, T.MHT, L.ID, L.NEL, L.NET, 4, NEQ, NWK, 0, 5, K);
  require_room(L, T, NWK, NEQ);
  CLEAR(L.SKYA, NWK);
  CLEAR(L.SKYL, NWK);
  return NWK;
}

// The momentum residual F + M u0 / DT - A u of the mesh at the current
// velocities, 2 per node.
std::vector<double> momentum_residual(LOOPARGS2D& L, const double* VMESH, int IALE,
                                      PcorrElement& W) {
  std::vector<double> R(2 * static_cast<size_t>(L.NP), 0.0);
  for (int e = 1; e <= L.NET; ++e) {
    L.NBREL = e;
    form_element(W, L, VMESH, IALE, e);
    for (int i = 0; i < 4; ++i) {
      double ru = W.FU[i] + W.MU0[i], rv = W.FV[i] + W.MV0[i];
      for (int j = 0; j < 4; ++j) {
        ru -= W.A[i][j] * W.E.V[pos_u(j)];
        rv -= W.A[i][j] * W.E.V[pos_v(4, j)];
      }
      // Summed over the elements around a node, for prescribed velocities too; element_pass leaves
      // those out when it uses the residual.
      R[2 * (W.E.nodes[i] - 1)] += ru;
      R[2 * (W.E.nodes[i] - 1) + 1] += rv;
    }
  }
  return R;
}

// Forms the element contributions of one sub-step: a pressure right-hand side at 0 and 3, a full
// velocity system at 1 and 2, and a right-hand side alone at 4 and 5, where the matrix is just the
// diagonal DIAGM. The caller has to clear the targets first.
void element_pass(LOOPARGS2D& L, const double* VMESH, int IALE, const PCORRTABLES& T, int ISTEP,
                  PcorrElement& W) {
  // The nodal residual must be complete before any element's divergence is taken, because each
  // node also collects from neighbouring elements; hence a separate pass over the mesh.
  const std::vector<double> RES =
      ISTEP == 0 ? momentum_residual(L, VMESH, IALE, W) : std::vector<double>{};
  const int K = ISTEP == 1 || ISTEP == 4 ? 1 : 2;
  for (int e = 1; e <= L.NET; ++e) {
    L.NBREL = e;
    form_element(W, L, VMESH, IALE, e);
    const PlanarElement& E = W.E;
    const double p1 = T.PELEM[2 * (e - 1)], p2 = T.PELEM[2 * (e - 1) + 1];
    const double* D = T.DIAGM;
    auto d = [&](int k, int i) { return D[2 * (E.nodes[i] - 1) + (k - 1)]; };
    auto u = [&](int i) { return E.V[pos_u(i)]; };
    auto v = [&](int i) { return E.V[pos_v(4, i)]; };
    int32_t lm[4];
    for (int i = 0; i < 4; ++i) lm[i] = IDROW(L.ID, K, E.nodes[i]);
    double fe[4] = {0.0, 0.0, 0.0, 0.0};
    switch (ISTEP) {
      case 0:
      case 3: {
        const int32_t eq[1] = {T.IPELEQ[e - 1]};
        double r = 0.0;
        for (int i = 0; i < 4; ++i) {
          if (ISTEP == 3) {
            // At 3 the divergence of the velocities themselves is taken, over all four nodes,
            // since prescribed velocities carry flux as well.
            r -= W.B1[i] * u(i) + W.B2[i] * v(i);
            continue;
          }
          const int n = E.nodes[i];
          // A prescribed velocity cannot respond to pressure, so its residual is skipped, in line
          // with PCMAT2D, which couples elements through free unknowns alone.
          if (IDROW(L.ID, 1, n) != 0) r -= W.B1[i] * RES[2 * (n - 1)] / d(1, i);
          if (IDROW(L.ID, 2, n) != 0) r -= W.B2[i] * RES[2 * (n - 1) + 1] / d(2, i);
        }
        ADDRHS(L.RHSX, &r, eq, 1);
        break;
      }
      case 1:
      case 2: {
        const double* B = K == 1 ? W.B1 : W.B2;
        const double* F = K == 1 ? W.FU : W.FV;
        const double* M0 = K == 1 ? W.MU0 : W.MV0;
        double ske[16];
        for (int i = 0; i < 4; ++i) {
          // The momentum systems use the second pressure word, the current estimate; the velocity
          // corrections further down use the first, which then holds the pressure correction.
          fe[i] = B[i] * p2 + F[i] + M0[i];
          for (int j = 0; j < 4; ++j) {
            ske[4 * j + i] = W.A[i][j];
            // Prescribed velocities enter through their columns.
            if (lm[j] == 0) fe[i] -= W.A[i][j] * (K == 1 ? u(j) : v(j));
          }
        }
        ADDSTF(L.SKYA, L.RHSX, L.SKYL, ske, fe, L.MAXA, lm, 4, 1);
        break;
      }
      default: {
        const double* B = K == 1 ? W.B1 : W.B2;
        for (int i = 0; i < 4; ++i) fe[i] = B[i] * p1;
        ADDRHS(L.RHSX, fe, lm, 4);
      }
    }
  }
}

// The element-pressure system of PCMAT2D solved with the right-hand side the
// element pass left in RHSX.
void solve_pressure_system(LOOPARGS2D& L, int NWK) {
  // The matrix has one column per element in element order, while RHSX is filled and read through
  // IPELEQ; the two agree only if a non-zero IPELEQ word is the element's own number.
  SKYLDL(L.SKYA, L.RHSX, L.MAXA, L.NET, NWK, 1);
  SKYLDL(L.SKYA, L.RHSX, L.MAXA, L.NET, NWK, 2);
}

}  // namespace

// Returns the larger of the node-matrix and element-matrix lengths, as both share one array. For
// elements (1, 2, 5, 4) and (2, 3, 6, 5) the node columns have heights 1, 2, 2, 4, 5, 5, in total
// 19, and the element columns 1 and 2, in total 3, so the result is 19.
int64_t pcorr_matrix_room(const int32_t* NEL, int NET, int NP) {
  // Column heights reach the smallest node (element) that shares an element
  // (a node) with the column's node (element).
  std::vector<int> first_node(NP + 1), first_element(NP + 1, NET + 1);
  // Starting at the node itself gives a node outside every element a column of height 1.
  for (int n = 1; n <= NP; ++n) first_node[n] = n;
  auto row = [&](int e) { return NEL + 5 * static_cast<int64_t>(e - 1); };
  for (int e = 1; e <= NET; ++e) {
    const int32_t* r = row(e);
    const int low = *std::min_element(r, r + 4);
    for (int a = 0; a < 4; ++a) {
      first_node[r[a]] = std::min(first_node[r[a]], low);
      first_element[r[a]] = std::min(first_element[r[a]], e);
    }
  }
  int64_t nodes = 0, elements = 0;
  for (int n = 1; n <= NP; ++n) nodes += n - first_node[n] + 1;
  for (int e = 1; e <= NET; ++e) {
    int top = e;
    for (int a = 0; a < 4; ++a) top = std::min(top, first_element[row(e)[a]]);
    elements += e - top + 1;
  }
  return std::max(nodes, elements);
}

// Fills column K of DIAGM with sums of absolute matrix terms per node. It assembles the momentum
// matrix for every node, prescribed ones included, by borrowing ID word 4 as a plain node
// numbering. SKYA, SKYL and MAXA are overwritten, so it has to run before another system is built
// in them.
void PCDIAG2D(LOOPARGS2D& L, const double* VMESH, int IALE, const PCORRTABLES& T, int K) {
  const int NP = L.NP;
  for (int i = 1; i <= NP; ++i) IDROW(L.ID, 4, i) = i;
  size_component_system(L, T, 4, NP);
  for (int i = 1; i <= NP; ++i) T.DIAGM[2 * (i - 1) + (K - 1)] = 0.0;
  PcorrElement W;
  const double zero[4] = {0.0, 0.0, 0.0, 0.0};
  for (int e = 1; e <= L.NET; ++e) {
    L.NBREL = e;
    form_element(W, L, VMESH, IALE, e);
    int32_t lm[4];
    double ske[16];
    for (int i = 0; i < 4; ++i) {
      lm[i] = W.E.nodes[i];
      for (int j = 0; j < 4; ++j) ske[4 * j + i] = W.A[i][j];
    }
    ADDSTF(L.SKYA, L.RHSX, L.SKYL, ske, zero, L.MAXA, lm, 4, 1);
  }
  for (int i = 1; i <= NP; ++i) {
    // Here the diagonal closes its column, unlike the diagonal-first form of PCMAT2D. With MAXA =
    // 1, 3 column 2 covers addresses 2 to 3, and its sum is |SKYA(3)| + |SKYA(2)| + |SKYL(2)|.
    // Couplings to higher-numbered nodes are counted in the sums of those nodes.
    const int diag = L.MAXA[i - 1];
    const int top = i == 1 ? diag : L.MAXA[i - 2] + 1;
    double s = std::abs(L.SKYA[diag - 1]);
    for (int k = top; k < diag; ++k) s += std::abs(L.SKYA[k - 1]) + std::abs(L.SKYL[k - 1]);
    T.DIAGM[2 * (i - 1) + (K - 1)] = s;
  }
  // The borrowed word is left at zero, so whatever ID word 4 held before the call is lost.
  for (int i = 1; i <= NP; ++i) IDROW(L.ID, 4, i) = 0;
}

// ISTEP is both input and output: the caller reads it to learn which system awaits solution and
// sets it to the next sub-step before calling again. A call that enters at 1 or 2 relies on the
// DIAGM left by an earlier entry at 0.
void PCORR2D(LOOPARGS2D& L, const double* VMESH, int IALE, const PCORRTABLES& T, int& ISTEP) {
  if (L.NDIM != 4)
    pcorr_error(L.IIZLAZ, {"PRESSURE CORRECTION: ELEMENTS OF 4 NODES ONLY, NOT", L.NDIM},
                kStopInput);
  const int NET = L.NET;
  if (ISTEP < 0 || ISTEP > 5)
    pcorr_error(L.IIZLAZ, {"PRESSURE CORRECTION: NO SUB-STEP", ISTEP}, kStopFailure);
  // Comes before PCMAT2D for two reasons: DIAGM is its weight W, and PCDIAG2D uses SKYA and MAXA
  // as scratch.
  if (ISTEP == 0 || ISTEP >= 3) {
    PCDIAG2D(L, VMESH, IALE, T, 1);
    PCDIAG2D(L, VMESH, IALE, T, 2);
  }
  require_room(L, T, 0, NET);
  CLEAR(L.RHSX, NET);
  int NWKP = 0;
  if (ISTEP == 0 || ISTEP == 3) {
    PCMAT2DARGS m{.GNODE = L.GNODE,
                  .NEL = L.NEL,
                  .ID = L.ID,
                  .CORD = L.CORD,
                  .S = L.SKYA,
                  .LENS = T.LENA,
                  .MAXA = L.MAXA,
                  .NGAUS = L.NGAUSS,
                  .IUNIT = L.IIZLAZ,
                  .NDIM = 4,
                  .NET = NET,
                  .INDAX = L.INDAX,
                  .W = T.DIAGM,
                  .DIVEL = T.PCPCOUP,
                  .GUSM = L.GUSM,
                  .AKT = L.AKT,
                  .AMI = L.AMI,
                  .PENALT = L.PENALT};
    PCMAT2D(m);
    NWKP = m.NWK;
  }

  PcorrElement W;
  // Entry 0 is a filler so that K = 1 or 2 indexes the counts directly.
  int NEQ[3] = {0, count_equations(L, 1), count_equations(L, 2)};
  // One sub-step per round. Sub-steps 0, 3 and 4 advance ISTEP and go round again; 1, 2 and 5
  // return.
  for (;;) {
    const int K = ISTEP == 1 || ISTEP == 4 ? 1 : 2;
    if (ISTEP == 1 || ISTEP == 2) size_component_system(L, T, K, NEQ[K]);
    const int n = ISTEP == 0 || ISTEP == 3 ? NET : NEQ[K];
    require_room(L, T, 0, n);
    CLEAR(L.RHSX, n);
    element_pass(L, VMESH, IALE, T, ISTEP, W);

    double* P = T.PELEM;
    switch (ISTEP) {
      case 0:
        solve_pressure_system(L, NWKP);
        WRR(L.RHSX, NET, "RESE=", L.IIZLAZ);
        for (int e = 1; e <= NET; ++e) {
          double& p1 = P[2 * (e - 1)];
          double& p2 = P[2 * (e - 1) + 1];
          // Takes the mean of the solution and the old pressure: p1 = 10 and a solution of 14 give
          // p2 = 12. Without an equation p2 keeps its value.
          if (const int k = T.IPELEQ[e - 1]; k != 0) p2 = (L.RHSX[k - 1] + p1) * 0.5;
          fline(L.IIZLAZ, {"PRITIS 1,2= ", p1, p2});
        }
        ISTEP = 1;
        break;
      case 1:
      case 2:
        for (int i = 1; i <= L.NP; ++i) {
          const int k = IDROW(L.ID, K, i);
          if (k == 0) continue;
          const double d = T.DIAGM[2 * (i - 1) + (K - 1)];
          // Adding d to the diagonal and d times the present velocity to the right side damps the
          // change without moving the converged solution. For 2 u = 6 with d = 2 and present u =
          // 1, the system becomes 4 u = 8, so u goes to 2 instead of 3.
          L.SKYA[L.MAXA[k - 1] - 1] += d;
          L.RHSX[k - 1] += d * CURVAL(L.GNODE, K, i);
        }
        return;
      case 3:
        // The element-pressure matrix of this entry's D.
        solve_pressure_system(L, NWKP);
        for (int e = 1; e <= NET; ++e) {
          const int k = T.IPELEQ[e - 1];
          if (k == 0) continue;
          // The first word now holds the correction that sub-steps 4 and 5 need, while the second
          // accumulates the pressure: 12 with a correction of -0.5 becomes 11.5.
          P[2 * (e - 1)] = L.RHSX[k - 1];
          P[2 * (e - 1) + 1] += L.RHSX[k - 1];
          fline(L.IIZLAZ, {"PRITIS 1,2= ", P[2 * (e - 1)], P[2 * (e - 1) + 1]});
        }
        ISTEP = 4;
        break;
      default:
        for (int i = 1; i <= L.NP; ++i) {
          const int k = IDROW(L.ID, K, i);
          if (k == 0) continue;
          double& x = CURVAL(L.GNODE, K, i);
          // Changes GNODE in place; DIAGM must be non-zero for every free velocity. Prescribed
          // velocities were skipped above and keep their values.
          x += L.RHSX[k - 1] / T.DIAGM[2 * (i - 1) + (K - 1)];
          if (K == 1) fline(L.IIZLAZ, {"I, GNODE(2,1,I)= ", i, x, k});
        }
        if (ISTEP == 4) {
          ISTEP = 5;
          break;
        }
        // Only after both components are updated may the correction be replaced by the corrected
        // pressure, which the next entry at 0 then reads as its old value.
        for (int e = 1; e <= NET; ++e) P[2 * (e - 1)] = P[2 * (e - 1) + 1];
        return;
    }
  }
}

}  // namespace zirf
