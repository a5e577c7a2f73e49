#include "elements/pressure_passes.h"

#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "elements/element_node_pressures.h"
#include "elements/tet_rules.h"
#include "elements/tet_shape_bubble.h"
#include "elements/tet_shape_linear.h"
#include "elements/tet_shape_quadratic.h"

namespace zirf {

namespace {

// Current level of DOF kind K of node I in the 22-real node records.
inline double& current_value(double* GNODE, int K, int I) {
  return GNODE[22 * static_cast<int64_t>(I - 1) + 2 * (K - 1) + 1];
}
inline double current_value(const double* GNODE, int K, int I) {
  return GNODE[22 * static_cast<int64_t>(I - 1) + 2 * (K - 1) + 1];
}

// Element-row word of each function of the shape routine used for the row.
// SHPTET10P places its edge nodes 8, 9, 10 on the edges 2-4, 3-4, 1-4, while
// 10-node rows hold them on 1-4, 2-4, 3-4 (the order of SHPTET10): gathering
// row words 9, 10, 8 there keeps every node at its own position.
constexpr int kRowWord10[10] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 8};

}  // namespace

bool penalty_pass_handles(int NDIM) { return NDIM == 4 || NDIM == 8 || NDIM == 10; }

void PENPRESGP(const double* GNODE, const int32_t* NEL, const double* CCORD, double* PRESEL,
               int NET, int NDIM, int IDPRIT, double PENALT, int IIZLAZ) {
  if (!penalty_pass_handles(NDIM)) {
    fline(console(), {"PENPRESGP: NO PENALTY PRESSURE FOR ELEMENTS OF", NDIM, " NODES"});
    stop_run(kStopInput);
  }
  TetDetReport report;
  double X[21 * 3] = {};
  double V[3 * kTetMaxFunctions];
  TetPoint P;
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + static_cast<int64_t>(e - 1) * (NDIM + 1);
    for (int j = 1; j <= NDIM; ++j) {
      const int node = row[(NDIM == 10 ? kRowWord10[j - 1] : j) - 1];
      for (int c = 1; c <= 3; ++c) {
        tet_x(X, j, c) = CCORD[3 * static_cast<int64_t>(node - 1) + (c - 1)];
        V[(c - 1) * NDIM + (j - 1)] = current_value(GNODE, c, node);
      }
    }
    // The element's penalty stiffness weights its four points alike, so the
    // pressure that belongs to it is their mean; a step's value replaces the
    // last step's.
    double sum = 0.0;
    int points = 0;
    for (int K = 1; K <= 4; ++K) {
      double R = 0.0, S = 0.0, T = 0.0, W = 0.0;
      GAUSTET4(R, S, T, W, K);
      bool usable = false;
      switch (NDIM) {
        case 4:
          usable = SHPTET4(R, S, T, X, V, e, NDIM, 4, P, report);
          break;
        case 8:
          usable = SHPTET8(R, S, T, X, V, e, NDIM, 4, P, report);
          break;
        default:
          usable = SHPTET10P(R, S, T, X, V, e, NDIM, P, report);
          break;
      }
      if (!usable) continue;
      double div = 0.0;
      for (int j = 1; j <= NDIM; ++j)
        div += tet_pj(P.PJ, 1, j) * V[j - 1] + tet_pj(P.PJ, 2, j) * V[NDIM + j - 1] +
               tet_pj(P.PJ, 3, j) * V[2 * NDIM + j - 1];
      const double p = -PENALT * div;
      sum += p;
      ++points;
      fwrite(IIZLAZ, "(2I10,E13.5)", {e, K, p});
    }
    PRESEL[static_cast<int64_t>(e - 1) * IDPRIT] = points > 0 ? sum / points : 0.0;
  }
}

void NODPRS9(double* GNODE, int32_t* INDEL, int NP, int NDIM, double PENALT, const double* PRESEL,
             int IDPRIT, const int32_t* NEL, int NET, int NETIP) {
  auto row_of = [&](int e) { return NEL + static_cast<int64_t>(e - 1) * (NDIM + 1); };
  // In fluid-solid runs the solid rows carry no pressure: a node on the
  // interface takes the mean over its fluid elements alone, as a node inside
  // the fluid does, not half of it.
  const bool fluid_only = ELCTL.INDFL == 3;
  auto carries_pressure = [&](int e) { return !fluid_only || row_of(e)[NDIM] == 1; };
  if (PENALT > 1.0) {
    for (int i = 1; i <= NP; ++i) {
      current_value(GNODE, 4, i) = 0.0;
      INDEL[i - 1] = 0;
    }
    for (int e = 1; e <= NET; ++e)
      if (carries_pressure(e))
        for (int k = 0; k < NDIM; ++k) ++INDEL[row_of(e)[k] - 1];
    std::vector<double> at_node(NDIM);
    for (int e = 1; e <= NET; ++e) {
      if (!carries_pressure(e)) continue;
      const int32_t* row = row_of(e);
      element_node_pressures(NETIP, NDIM, IDPRIT, PRESEL + static_cast<int64_t>(e - 1) * IDPRIT,
                             at_node.data());
      for (int k = 0; k < NDIM; ++k)
        current_value(GNODE, 4, row[k]) += at_node[k] / INDEL[row[k] - 1];
    }
    return;
  }
  if (!(PENALT < 1.0 && NETIP == 3 && NDIM == 9)) return;
  // 9-node hexahedra: the centre node (word 9) carries the element pressure;
  // each corner gets the mean over the elements that share it. The centre
  // values are read before any corner is rebuilt, and no centre is touched.
  std::vector<double> centre(NET);
  std::vector<int32_t> count(NP, 0);
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = row_of(e);
    centre[e - 1] = current_value(GNODE, 4, row[8]);
    if (carries_pressure(e))
      for (int k = 0; k < 8; ++k) ++count[row[k] - 1];
  }
  for (int e = 1; e <= NET; ++e)
    for (int k = 0; k < 8; ++k) current_value(GNODE, 4, row_of(e)[k]) = 0.0;
  for (int e = 1; e <= NET; ++e) {
    if (!carries_pressure(e)) continue;
    for (int k = 0; k < 8; ++k) {
      const int node = row_of(e)[k];
      current_value(GNODE, 4, node) += centre[e - 1] / count[node - 1];
    }
  }
}

}  // namespace zirf
