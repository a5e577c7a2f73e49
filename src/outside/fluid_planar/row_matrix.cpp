#include "outside/fluid_planar/row_matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/time_functions.h"
#include "fluid_planar/coupled_terms.h"
#include "fluid_planar/planar_element.h"

namespace zirf {

namespace {

constexpr int kListWords = 9;  // count and 8 element slots per row of LIST

[[noreturn]] void row_input_error(std::initializer_list<FArg> items) {
  fline(console(), items);
  stop_run(kStopInput);
}

// The counts of the records, checked once per call.
struct RowConstants {
  int N, NEQ, NUMZAD, IUNIT, NDES;
};

RowConstants row_constants() {
  const RowConstants c{VISC2D.N, VISC2D.NEQ, VISC2D.NUMZAD, VISC2D.IUNIT, FLU2DCOM.NDES};
  if (c.N != 4 && c.N != 9)
    row_input_error({"ROW-WISE PLANAR FAMILY: NODES PER ELEMENT MUST BE 4 OR 9, NOT", c.N});
  if (c.NDES != 3 * c.N + 4)
    row_input_error(
        {"ROW-WISE PLANAR FAMILY: NDES MUST BE", 3 * c.N + 4, "FOR", c.N, "NODES, NOT", c.NDES});
  return c;
}

// Word of the family's DOF table for prescribed kind K (1 u, 2 v, 3 p, 4 T).
inline int prescribed_equation(const int32_t* NZAD, const int32_t* ID, int j) {
  const int node = NZAD[3 * (j - 1)];
  const int kind = NZAD[3 * (j - 1) + 1];
  if (kind < 1 || kind > 4) return 0;
  return IDROW(ID, kind, node);
}

// The prescribed values of one call: each entry's time function at TIME times
// its factor, and per node its entries in input order (FIRST by node, NEXT by
// entry, 0 ends), so that an element finds the entries of its nodes without a
// scan of the whole list. An entry whose time lies outside its table takes
// the value of its function's nearer end, as the prescribed values of the
// analysis do.
struct RowPrescribed {
  std::vector<double> value;
  std::vector<int> kind;
  std::vector<int> FIRST, NEXT;
};

RowPrescribed prescribed_values(const int32_t* NZAD, const double* ZADVR, const double* TABF,
                                const int32_t* ITFMAX, double TIME, int NP, const RowConstants& c) {
  RowPrescribed P;
  P.value.assign(c.NUMZAD + 1, 0.0);
  P.kind.assign(c.NUMZAD + 1, 0);
  P.FIRST.assign(std::max(NP, 0) + 1, 0);
  P.NEXT.assign(c.NUMZAD + 1, 0);
  double X = 0.0;
  double T = TIME;
  for (int j = 1; j <= c.NUMZAD; ++j) {
    const int node = NZAD[3 * (j - 1)], kind = NZAD[3 * (j - 1) + 1], ifn = NZAD[3 * (j - 1) + 2];
    if (node < 1 || node > NP || kind < 1 || kind > 4 || ifn < 1 || ifn > FLU2DCOM.NTABFT)
      row_input_error({"ROW-WISE PLANAR FAMILY: PRESCRIBED VALUE", j, "NODE", node, "KIND", kind,
                       "TIME FUNCTION", ifn, "OUT OF RANGE"});
    TIMFUN(TABF, X, T, ITFMAX[ifn - 1], ifn, FLU2DCOM.NTABFT, c.IUNIT);
    P.value[j] = X * ZADVR[j - 1];
    P.kind[j] = kind;
  }
  for (int j = c.NUMZAD; j >= 1; --j) {
    const int node = NZAD[3 * (j - 1)];
    P.NEXT[j] = P.FIRST[node];
    P.FIRST[node] = j;
  }
  return P;
}

// The element's work areas, refilled for every element.
struct RowWork {
  PlanarElement E;            // nodes, coordinates, equations (LM), values of U (V)
  double V2[kPlanarMaxDofs];  // values of U2
  PlanarMomentum T;
  CoupledTerms D;
  Shp2dPoint PT;
};

// Nodes, coordinates, equations and values of element IEL; prescribed values
// replace the values of U of their unknowns.
void gather_row_element(RowWork& w, const int32_t* NEL, int IEL, const int32_t* ID,
                        const double* CORD, const double* U, const double* U2,
                        const RowPrescribed& P, const RowConstants& c) {
  PlanarElement& E = w.E;
  const int N = c.N;
  const int32_t* row = NEL + static_cast<int64_t>(IEL - 1) * (N + 1);
  E.IEL = IEL;
  E.N = N;
  std::memset(E.V, 0, sizeof E.V);
  std::memset(w.V2, 0, sizeof w.V2);
  for (int a = 0; a < N; ++a) {
    const int n = row[a];
    E.nodes[a] = n;
    E.X[a] = XYZ(CORD, 1, n);
    E.Y[a] = XYZ(CORD, 2, n);
    auto take = [&](int pos, int word) {
      const int eq = IDROW(ID, word, n);
      if (eq < 0 || eq > c.NEQ)
        row_input_error({"ROW-WISE PLANAR FAMILY: ELEMENT", IEL, "NODE", n, "EQUATION", eq,
                         "OUTSIDE 1 TO", c.NEQ});
      E.LM[pos] = eq;
      if (eq > 0) {
        E.V[pos] = U[eq - 1];
        w.V2[pos] = U2[eq - 1];
      }
    };
    take(pos_u(a), 1);
    take(pos_v(N, a), 2);
    if (a < 4) take(pos_p(N, a), 3);
    take(pos_t(N, a), 4);
  }
  for (int a = 0; a < N; ++a) {
    for (int j = P.FIRST[E.nodes[a]]; j != 0; j = P.NEXT[j]) {
      const double v = P.value[j];
      switch (P.kind[j]) {
        case 1:
          E.V[pos_u(a)] = v;
          break;
        case 2:
          E.V[pos_v(N, a)] = v;
          break;
        case 3:
          if (a < 4) E.V[pos_p(N, a)] = v;
          break;
        default:
          E.V[pos_t(N, a)] = v;
          break;
      }
    }
  }
  std::memcpy(FLU2DCOM.VE, E.V, sizeof(double) * c.NDES);
}

// The Newton matrix of the element gathered in W, into SKE (NDES x NDES):
// flow, heat and pressure coupling at the full rule, the penalty terms at
// the reduced one; the viscosity is that of VISC2D, renewed by the Casson law
// at every full-rule point when its switch is on.
void row_element_matrix(RowWork& w, double* SKE, int NDES, double DT) {
  PlanarElement& E = w.E;
  const int N = E.N;
  const Flu2dCom& f = FLU2DCOM;
  clear_momentum(w.T);
  std::memset(&w.D, 0, sizeof w.D);
  const int full = N == 4 ? 2 : 3;
  PointSetup S{VISC2D.AMI, f.DENS, f.CONDUC, f.PENALT, 0, kPlanarUpwind, VISC2D.IUNIT};
  for_each_element_point(E, full, w.PT, S, [&](double W, double R) {
    if (VISC2D.ICASSON == 1) VISCASSON(w.PT.PX, w.PT.PY, w.V2);
    S.mu = VISC2D.AMI;
    add_flow_point(w.T, w.PT, N, W, R, S.mu, S.rho, w.PT.VX, w.PT.VY, 0);
    add_coupled_point(w.D, w.PT, N, W, R, S, f.SPECH, 0.0, 0.0, 0);
    if (f.PENALT < 1.0) add_pressure_point(w.T, w.PT, N, W);
  });
  if (f.PENALT > 0.0) {
    for_each_element_point(E, full - 1, w.PT, S, [&](double W, double R) {
      add_penalty_point(w.T, w.PT, N, W, R, f.PENALT, 0);
    });
    add_penalty_cross_terms(w.D, w.T, N);
  }
  CoupledFactors k;
  k.PENALT = f.PENALT;
  k.BETA = f.BETA;
  k.FB2 = f.GX;
  k.FB3 = f.GY;
  k.DT = DT;
  k.ALFA = 1.0;  // the blocks carry no time-integration factor
  k.NSTAC = f.NSTAC;
  k.SPECH = f.SPECH;
  coupled_matrix(SKE, NDES, E, w.T, w.D, k);
}

}  // namespace

void PENDIAG(int IEQ, double* R, const int32_t* NZAD, const int32_t* ID) {
  for (int j = 1; j <= VISC2D.NUMZAD; ++j)
    if (prescribed_equation(NZAD, ID, j) == IEQ) R[IEQ - 1] = kRowPin;
}

void SPELEM2D(const SPELEM2DARGS& a) {
  const RowConstants c = row_constants();
  if (a.IEL < 1) row_input_error({"ROW-WISE PLANAR FAMILY: NO ELEMENT", a.IEL});
  const RowPrescribed P = prescribed_values(a.NZAD, a.ZADVR, a.TABF, a.ITFMAX, a.TIME, a.NP, c);
  RowWork w;
  gather_row_element(w, a.NEL, a.IEL, a.ID, a.CORD, a.U, a.U2, P, c);
  row_element_matrix(w, a.SKE, c.NDES, a.DT);
}

void SPROW2D(SPROW2DARGS& a) {
  a.NNZ = 0;
  const RowConstants c = row_constants();
  if (c.NEQ < 1) return;
  const RowPrescribed P = prescribed_values(a.NZAD, a.ZADVR, a.TABF, a.ITFMAX, a.TIME, a.NP, c);
  // The pins of every row at once: PENDIAG's test, without a pass over the
  // prescribed list per row.
  std::vector<char> pinned(c.NEQ + 1, 0);
  for (int j = 1; j <= c.NUMZAD; ++j) {
    const int eq = prescribed_equation(a.NZAD, a.ID, j);
    if (eq >= 1 && eq <= c.NEQ) pinned[eq] = 1;
  }
  // The row is accumulated in R over the columns its elements touch only;
  // R is zero elsewhere, so it is cleared once and then column by column.
  std::fill(a.R, a.R + c.NEQ, 0.0);
  std::vector<int> touched;
  std::vector<char> in_row(c.NEQ + 1, 0);
  auto touch = [&](int col) {
    if (!in_row[col]) {
      in_row[col] = 1;
      touched.push_back(col);
    }
  };
  RowWork w;
  const int ND = c.NDES;
  for (int i = 1; i <= c.NEQ; ++i) {
    const int32_t* list = a.LIST + static_cast<int64_t>(i - 1) * kListWords;
    if (list[0] > kListWords - 1)
      row_input_error({"ROW-WISE PLANAR FAMILY: ROW", i, "LISTS", list[0], "ELEMENTS, MORE THAN",
                       kListWords - 1});
    for (int k = 1; k <= list[0]; ++k) {
      const int e = list[k];
      a.NBREL = e;
      gather_row_element(w, a.NEL, e, a.ID, a.CORD, a.U, a.U2, P, c);
      row_element_matrix(w, a.SKE, ND, a.DT);
      for (int L = 0; L < ND; ++L) {
        if (w.E.LM[L] != i) continue;
        for (int col = 0; col < ND; ++col) {
          const int eq = w.E.LM[col];
          if (eq == 0) continue;
          a.R[eq - 1] += a.SKE[static_cast<int64_t>(col) * ND + L];
          touch(eq);
        }
      }
    }
    if (pinned[i]) {
      a.R[i - 1] = kRowPin;
      touch(i);
    }
    std::sort(touched.begin(), touched.end());
    for (const int col : touched) {
      const double v = a.R[col - 1];
      a.R[col - 1] = 0.0;
      in_row[col] = 0;
      if (!(std::fabs(v) > kRowDropTol)) continue;
      if (a.NNZ >= a.MAXNNZ) {
        fline(console(), {"ROW-WISE PLANAR FAMILY: MORE THAN", a.MAXNNZ,
                          "MATRIX ENTRIES, THE ROOM OF THE TRIPLET ARRAYS"});
        stop_run(kStopFailure);
      }
      a.VAL[a.NNZ] = v;
      a.IJ[2 * static_cast<int64_t>(a.NNZ)] = i;
      a.IJ[2 * static_cast<int64_t>(a.NNZ) + 1] = col;
      ++a.NNZ;
      if (col == i) a.IDIAG[i - 1] = a.NNZ;
    }
    touched.clear();
  }
}

}  // namespace zirf
