/*
 * Raises each 4-node tetrahedron to a 10-node one, removes its mid-edge velocities inside the
 * element and adds the remaining 16 by 16 corner system to the skyline. TETCOND checks the input,
 * gathers the corners, interpolates the mid-edge data and calls TETCONDEL, which returns the
 * matrix and load in interleaved slots. TETCOND then inverts the mid-edge block and folds it into
 * the corners. Mid-edge results are not stored: on every call these nodes start again halfway
 * between the corners. Prescribed values are written to GNODE first, so the gathered velocities
 * include them.
 */
#include "outside/fluid_tet/tetcond.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/minv.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/time_functions.h"
#include "fluid_tet/tet_coupled_terms.h"
#include "fluid_tet/tet_element.h"
#include "fluid_tet/tet_group.h"
#include "solvers/element_assembly.h"
#include "solvers/skyline_nonsym.h"

namespace zirf {

namespace {

// Row m gives the corners of mid-edge node 5 + m, so {1, 4} belongs to node 8.
constexpr int kEdges[6][2] = {{1, 2}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}};
constexpr int kKept = 16;  // the corners' slots

// Counts from 1: component 2 of node 5 is slot 18, and the pressure of node 1 is slot 4. Array
// accesses subtract 1.
inline int slot(int node, int a) { return 4 * (node - 1) + a; }

[[noreturn]] void cond_error(int IUNIT, std::initializer_list<FArg> items) {
  fline(console(), items);
  fline(IUNIT, items);
  stop_run(kStopInput);
}

struct TetCondelWork {
  TetElement E;
  TetFlowSums SUMS;
  double K[kTetMaxUnknowns * kTetMaxUnknowns];
  double F[kTetMaxUnknowns];
  TetDetReport REP;
};

}  // namespace

void TETCONDEL(const LOOPARGSTET& LA, const TetCondElement& C, const SurfaceIndex& faces, double* K,
               double* F) {
  constexpr int N = 10, NS = kTetCondSlots;
  auto W = std::make_unique<TetCondelWork>();
  TetElement& E = W->E;
  E.N = N;
  E.NP4 = 4;
  E.NE = tet_unknowns(N);
  E.IEL = C.IEL;
  // Only the corners have global numbers; the mid-edge nodes exist through their coordinates and
  // values alone.
  std::copy(C.corners, C.corners + 4, E.nodes);
  std::copy(C.X, C.X + 21 * 3, E.X);
  for (int i = 1; i <= N; ++i)
    for (int a = 1; a <= 3; ++a) {
      // Moves the values from node-interleaved slots to the ordering of TetElement, in which the
      // coupled element routines expect them.
      E.U[tet_u(N, a, i) - 1] = C.U[slot(i, a) - 1];
      E.U0[tet_u(N, a, i) - 1] = C.U0[slot(i, a) - 1];
    }
  for (int q = 1; q <= 4; ++q) {
    E.U[tet_p(N, q) - 1] = C.U[slot(q, 4) - 1];
    E.U0[tet_p(N, q) - 1] = C.U0[slot(q, 4) - 1];
  }
  TetFlowSettings S = tet_flow_settings(LA);
  // The 40 slots have no place for temperature, so heat capacity and conductivity are set to zero
  // before the coupled element is formed.
  S.CC = 0.0;
  S.AKT = 0.0;
  // This loop loads its faces with the element's own pressures.
  const TetFaces listed{faces, LA.NGPSIL, LA.CCORD, E.U + 3 * N};
  tet_coupled_element(S, E, &listed, W->SUMS, W->K, W->F, W->REP);
  // Only flow and heat runs load the first component with the traction (and
  // so take its derivative).
  const TetFaceTerms& face = W->SUMS.FACE;
  // Takes the first traction component back out of the load, and its derivative out of the matrix
  // with it, so that the two stay consistent.
  if (face.listed && ELCTL.INDFL != 0 && ELCTL.INDFL != 1)
    for (int i = 1; i <= N; ++i) {
      W->F[tet_u(N, 1, i) - 1] -= face.T[i - 1];
      for (int j = 1; j <= N; ++j)
        W->K[(tet_u(N, 1, j) - 1) * E.NE + tet_u(N, 1, i) - 1] += S.ALFA * face.DU[i - 1][j - 1];
    }

  const int NE = E.NE;
  // Only velocity entries are copied below, so this clearing is what leaves the pressure rows and
  // columns at zero.
  std::fill(K, K + NS * NS, 0.0);
  std::fill(F, F + NS, 0.0);
  for (int i = 1; i <= N; ++i)
    for (int a = 1; a <= 3; ++a) {
      const int r = tet_u(N, a, i);
      F[slot(i, a) - 1] = W->F[r - 1];
      for (int j = 1; j <= N; ++j)
        for (int b = 1; b <= 3; ++b)
          K[(slot(j, b) - 1) * NS + slot(i, a) - 1] = W->K[(tet_u(N, b, j) - 1) * NE + r - 1];
    }
  if (LA.ISYMSK == 1) symmetric_part(K, NS);
  // Clears the diagonal as well, so such a slot must not enter a block that is to be inverted;
  // TETCOND leaves it out for that reason.
  if (SOLPTR.ISPARS != 1)
    for (int s = 1; s <= NS; ++s)
      if (C.FLAG[s - 1] == 1)
        for (int k = 0; k < NS; ++k) K[(s - 1) * NS + k] = K[k * NS + s - 1] = 0.0;
}

FluidMaterial TETCOND(const LOOPARGSTET& LA, const int32_t* ICODE) {
  const FluidMaterial M{LA.GUSM, LA.CC, LA.AKT, LA.AMI};
  if (LA.NUMZAD > 0) {
    double T = LA.TIME;
    PRESVAL(LA.GNODE, LA.ZADVR, LA.NZAD, LA.TABF, T, LA.ITFMAX, LA.NTABFT, LA.IIZLAZ, LA.NUMZAD);
  }
  // Comes after the prescribed values and before the input checks, so an empty group still updates
  // GNODE but is not tested for NDIM or PENALT.
  if (LA.NET < 1) return M;
  if (LA.NDIM != 4)
    cond_error(LA.IIZLAZ, {"CONDENSED TETRAHEDRA: ROWS OF 4 NODES ONLY, NOT", LA.NDIM});
  // The element holds no continuity equation: the penalty term is the only
  // constraint, and a pressure equation would stay empty.
  if (!(LA.PENALT > 0.0))
    cond_error(LA.IIZLAZ, {"CONDENSED TETRAHEDRA: PENALTY FORM ONLY, PENALT =", LA.PENALT});
  // Every corner is checked before the first element is assembled, so a refused mesh leaves the
  // global matrix untouched.
  for (int e = 1; e <= LA.NET; ++e)
    for (int c = 0; c < 4; ++c) {
      // Rows of NEL are five words long although four are read: element 3 starts at index 10.
      const int n = LA.NEL[5 * static_cast<int64_t>(e - 1) + c];
      if (IDROW(LA.ID, 4, n) != 0)
        cond_error(LA.IIZLAZ, {"CONDENSED TETRAHEDRA: THE PRESSURE OF NODE", n,
                               "HAS AN EQUATION; THE PENALTY FORM HAS NONE"});
    }

  const SurfaceIndex faces(LA.NGPSIL, LA.MAXSIL, LA.NET);
  auto C = std::make_unique<TetCondElement>();
  std::vector<double> K(kTetCondSlots * kTetCondSlots), F(kTetCondSlots);
  constexpr int NS = kTetCondSlots;
  for (int e = 1; e <= LA.NET; ++e) {
    *C = TetCondElement{};
    C->IEL = e;
    int32_t LM[kKept];
    for (int n = 1; n <= 4; ++n) {
      const int node = LA.NEL[5 * static_cast<int64_t>(e - 1) + n - 1];
      C->corners[n - 1] = node;
      for (int d = 1; d <= 3; ++d) tet_x(C->X, n, d) = XYZ(LA.CCORD, d, node);
      for (int a = 1; a <= 4; ++a) {
        const int s = slot(n, a) - 1;
        LM[s] = IDROW(LA.ID, a, node);
        C->FLAG[s] = IDROW(ICODE, a, node);
        C->U[s] = CURVAL(LA.GNODE, a, node);
        C->U0[s] = PREVVAL(LA.GNODE, a, node);
      }
    }
    // Needs all four corners filled. Coordinates, current and previous values are all averaged, so
    // the edges are straight and the starting fields vary linearly along them.
    for (int m = 0; m < 6; ++m) {
      const int p = kEdges[m][0], q = kEdges[m][1], n = 5 + m;
      for (int d = 1; d <= 3; ++d)
        tet_x(C->X, n, d) = 0.5 * (tet_x(C->X, p, d) + tet_x(C->X, q, d));
      for (int a = 1; a <= 4; ++a) {
        C->U[slot(n, a) - 1] = 0.5 * (C->U[slot(p, a) - 1] + C->U[slot(q, a) - 1]);
        C->U0[slot(n, a) - 1] = 0.5 * (C->U0[slot(p, a) - 1] + C->U0[slot(q, a) - 1]);
        // The AND holds a mid-edge component only if both ends are held: codes 1 and 1 give 1,
        // codes 1 and 0 give 0.
        C->FLAG[slot(n, a) - 1] = C->FLAG[slot(p, a) - 1] & C->FLAG[slot(q, a) - 1];
      }
    }
    TETCONDEL(LA, *C, faces, K.data(), F.data());
    auto k = [&](int r, int c) -> double& { return K[(c - 1) * NS + r - 1]; };

    // The mid-edge slots that carry terms: velocities whose rows the element
    // did not clear.
    int mid[18], nm = 0;
    // Pressure slots and cleared slots have empty rows that would make the block singular. With
    // ISPARS 1 TETCONDEL clears nothing, so all 18 velocities are taken.
    for (int n = 5; n <= 10; ++n)
      for (int a = 1; a <= 3; ++a)
        if (SOLPTR.ISPARS == 1 || C->FLAG[slot(n, a) - 1] != 1) mid[nm++] = slot(n, a);
    double Kmm[18 * 18], det = 1.0;
    int32_t l[18], mm[18];
    // Packed with nm, not 18, as the column length, which is the contiguous form handed to MINV.
    for (int i = 0; i < nm; ++i)
      for (int j = 0; j < nm; ++j) Kmm[j * nm + i] = k(mid[i], mid[j]);
    MINV(Kmm, nm, det, l, mm);
    if (det == 0.0)
      cond_error(LA.IIZLAZ,
                 {"CONDENSED TETRAHEDRA: THE MID-EDGE BLOCK OF ELEMENT", e, "IS SINGULAR"});
    // B = Kcm Kmm^-1; then F(c) -= B F(m) and K(c, c) -= B Kmc.
    double B[kKept][18];
    for (int r = 1; r <= kKept; ++r)
      for (int j = 0; j < nm; ++j) {
        double v = 0.0;
        // Kmm holds its own inverse from here on.
        for (int i = 0; i < nm; ++i) v += k(r, mid[i]) * Kmm[j * nm + i];
        B[r - 1][j] = v;
      }
    double Kc[kKept * kKept], Fc[kKept];
    // For one corner and one mid-edge unknown with Kcc 5, Kcm = Kmc = 2, Kmm 4, Fc 3 and Fm 4: B
    // is 0.5, the condensed matrix entry 4 and the load 1. Results go to separate arrays because K
    // and F are still being read.
    for (int r = 1; r <= kKept; ++r) {
      double f = F[r - 1];
      for (int j = 0; j < nm; ++j) f -= B[r - 1][j] * F[mid[j] - 1];
      Fc[r - 1] = f;
      for (int c = 1; c <= kKept; ++c) {
        double v = k(r, c);
        for (int j = 0; j < nm; ++j) v -= B[r - 1][j] * k(mid[j], c);
        Kc[(c - 1) * kKept + r - 1] = v;
      }
    }
    // The corners occupy slots 1 to 16, so LM matches the condensed rows without renumbering. Its
    // pressure entries are zero, as checked before the loop.
    ADDSTF(LA.SKYA, LA.RHSX, LA.SKYL, Kc, Fc, LA.MAXA, LM, kKept, 1);
  }
  return M;
}

}  // namespace zirf
