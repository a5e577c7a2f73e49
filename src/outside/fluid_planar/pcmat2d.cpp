/*
 * Computes the divergence of every element and combines these into a symmetric skyline matrix with
 * one equation per element. A first pass fills DIVEL and stops on a zero weight before anything is
 * divided by it. EquationPlaces then lists which elements touch each free velocity equation, and
 * the column loop uses those lists to find the partners of element J. DIVEL stays filled for the
 * caller.
 */
#include "outside/fluid_planar/pcmat2d.h"

#include <algorithm>
#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/run_stop.h"
#include "fluid_planar/planar_element.h"

namespace zirf {

namespace {

[[noreturn]] void pcmat_error(int IUNIT, std::initializer_list<FArg> items) {
  fline(console(), items);
  fline(IUNIT, items);
  stop_run(kStopInput);
}

// The (element, node slot) places of each free equation of one velocity
// component, elements ascending and slots ascending within an element: the
// elements that share the unknown, found once instead of by a scan of all
// elements for every pair of columns.
struct EquationPlaces {
  // The places of equation q are at[start[q]] up to but not including at[start[q + 1]]. Counts are
  // first stored one position higher and then summed: with two places for equation 1 and one for
  // equation 2, start[1..3] becomes 0, 2, 3.
  std::vector<int> start;               // by equation, NEQ + 2 offsets
  std::vector<std::pair<int, int>> at;  // (element, slot 0..3)
  EquationPlaces(const int32_t* NEL, const int32_t* ID, int NET, int K) {
    int neq = 0;
    for (int e = 1; e <= NET; ++e)
      for (int a = 0; a < 4; ++a) neq = std::max(neq, free_equation(NEL, ID, e, a, K));
    start.assign(neq + 2, 0);
    for (int e = 1; e <= NET; ++e)
      for (int a = 0; a < 4; ++a)
        if (const int q = free_equation(NEL, ID, e, a, K); q > 0) ++start[q + 1];
    for (int q = 1; q <= neq; ++q) start[q + 1] += start[q];
    at.resize(start[neq + 1]);
    // A moving copy of the offsets, because start itself must survive the filling. Visiting
    // elements in ascending order is what lets PCMAT2D leave its search early.
    std::vector<int> fill(start.begin(), start.end());
    for (int e = 1; e <= NET; ++e)
      for (int a = 0; a < 4; ++a)
        if (const int q = free_equation(NEL, ID, e, a, K); q > 0) at[fill[q]++] = {e, a};
  }
  static int node(const int32_t* NEL, int e, int a) {
    return NEL[static_cast<int64_t>(e - 1) * 5 + a];
  }
  static int free_equation(const int32_t* NEL, const int32_t* ID, int e, int a, int K) {
    return IDROW(ID, K, node(NEL, e, a));
  }
};

}  // namespace

void PCMAT2D(PCMAT2DARGS& a) {
  if (a.NDIM != 4)
    pcmat_error(a.IUNIT, {"PRESSURE-CORRECTION MATRIX: ELEMENTS OF 4 NODES ONLY, NOT", a.NDIM});
  // A negative NET is taken as zero; the result is then an empty matrix with MAXA(1) = 1.
  const int NET = std::max(a.NET, 0);

  // Element divergences.
  a.NBREL = 1;
  PlanarElement E;
  Shp2dPoint PT;
  const PointSetup S{a.AMI, a.GUSM, a.AKT, a.PENALT, a.INDAX, kPlanarUpwind, a.IUNIT};
  for (int e = 1; e <= NET; ++e) {
    a.NBREL = e;
    gather_planar(E, a.NEL, e, 4, a.ID, a.CORD, a.GNODE, nullptr, 0);
    for (int n = 0; n < 4; ++n)
      for (int K = 1; K <= 2; ++K)
        if (E.LM[K == 1 ? pos_u(n) : pos_v(4, n)] > 0 && a.W[2 * (E.nodes[n] - 1) + (K - 1)] == 0.0)
          pcmat_error(a.IUNIT, {"PRESSURE-CORRECTION MATRIX: ZERO WEIGHT OF VELOCITY COMPONENT", K,
                                "AT NODE", E.nodes[n]});
    // Eight values per element: element 2 starts at DIVEL[8], its Dy at DIVEL[12].
    double* Dx = a.DIVEL + 8 * static_cast<int64_t>(e - 1);
    double* Dy = Dx + 4;
    std::fill(Dx, Dx + 8, 0.0);
    for_each_element_point(E, a.NGAUS - 1, PT, S, [&](double W, double) {
      for (int n = 0; n < 4; ++n) {
        Dx[n] += W * PT.PX[n] * PT.HP[0];
        Dy[n] += W * PT.PY[n] * PT.HP[0];
      }
    });
  }
  a.NBREL = NET + 1;

  // The matrix, column by column; column J runs from the first element that
  // shares a free velocity unknown with J down to J.
  const EquationPlaces places[2] = {EquationPlaces(a.NEL, a.ID, NET, 1),
                                    EquationPlaces(a.NEL, a.ID, NET, 2)};
  // Dense scratch column indexed by element number. It must be all zero whenever a new J begins.
  std::vector<double> column(NET + 1, 0.0);  // P(I, J) at index I
  a.NWK = 0;
  for (int J = 1; J <= NET; ++J) {
    int top = J;
    for (int n = 0; n < 4; ++n) {
      const int node = EquationPlaces::node(a.NEL, J, n);
      for (int K = 1; K <= 2; ++K) {
        const int q = IDROW(a.ID, K, node);
        if (q <= 0) continue;
        const EquationPlaces& p = places[K - 1];
        const double dj = a.DIVEL[8 * static_cast<int64_t>(J - 1) + 4 * (K - 1) + n];
        const double w = a.W[2 * (node - 1) + (K - 1)];
        // Places ascend by element, so the search ends at the first one beyond J and only the
        // upper triangle is formed. Two elements sharing two fully free nodes collect four
        // products in P(I, J).
        for (int k = p.start[q]; k < p.start[q + 1] && p.at[k].first <= J; ++k) {
          const auto [I, b] = p.at[k];
          column[I] += dj * a.DIVEL[8 * static_cast<int64_t>(I - 1) + 4 * (K - 1) + b] / w;
          top = std::min(top, I);
        }
      }
    }
    a.MAXA[J - 1] = a.NWK + 1;
    if (J >= 2) fline(a.IUNIT, {"MAXA(NE1) =", J, a.MAXA[J - 1]});
    while (top < J && column[top] == 0.0) ++top;
    // Checked after leading zeros are trimmed and before the column is written, so S is not
    // overrun.
    if (a.NWK + (J - top + 1) > a.LENS) {
      fline(console(), {"PRESSURE-CORRECTION MATRIX: MORE THAN", static_cast<long long>(a.LENS),
                        "TERMS, THE ROOM OF THE MATRIX VECTOR"});
      stop_run(kStopFailure);
    }
    // Diagonal first, then upwards: J = 6 with top = 4 stores rows 6, 5, 4 starting at MAXA(6).
    for (int I = J; I >= top; --I) a.S[a.NWK++] = column[I];
    // Clearing from top is enough, as trimming passed over nothing but zeros.
    std::fill(column.begin() + top, column.begin() + J + 1, 0.0);
  }
  a.MAXA[NET] = a.NWK + 1;
}

}  // namespace zirf
