/*
 * Fits a stream function to the nodal velocities by finite elements and stores it as kind 6 of
 * GNODE. The psi unknowns are numbered first, because their count and the skyline length size the
 * work arrays, whether these are merely counted or really reserved. The main pass then turns
 * velocities into prescribed slopes, assembles and solves for psi, and writes it back to GNODE.
 * The dataset comes last, since it is printed from GNODE and not from the solution vector.
 */
#include "fluid_planar/stream2d.h"

#include <string>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "elements/quad_shape.h"
#include "fluid_planar/planar_element.h"
#include "solvers/convergence_checks.h"
#include "solvers/skyline_heights.h"
#include "solvers/skyline_sym.h"

namespace zirf {

namespace {

constexpr int kCodes = 3;  // psi, theta_x, theta_y per node
// Order of the largest element system: three codes per node and an empty last row.
constexpr int kElementOrder = kCodes * kQuadMaxNodes + 1;

// Shear and bending constants of the fitting element.
constexpr double kShear = 0.5;
constexpr double kBend[3] = {0.08333333333333333, 0.08333333333333333, 0.041666666666666664};

// Element matrix of the fitting element (order 3N + 1, the last row and
// column empty) into SKE, column by column.
void fitting_matrix(double* SKE, const double* X, const double* Y, int N, int IEL) {
  const int ND = 3 * N + 1;
  const int ncol = 3 * N;
  for (int k = 0; k < ND * ND; ++k) SKE[k] = 0.0;
  double B2[2 * 27], B3[3 * 27], B3T[27 * 3], NX[9], NY[9], H[9];
  const int order = N == 4 ? 2 : 3;
  for_each_quad_point(order, [&](double r, double s, double wrs) {
    double det;
    QUADSHP2D(r, s, det, X, Y, B3, B3T, N, IEL, NX, NY, H, B2);
    const double w = wrs * det;
    for (int j = 0; j < ncol; ++j) {
      const double* b2j = B2 + 2 * j;
      const double* b3j = B3 + 3 * j;
      for (int i = 0; i < ncol; ++i) {
        const double* b2i = B2 + 2 * i;
        const double* b3i = B3 + 3 * i;
        // The column stride is ND, not ncol: for N = 4 the column j = 1 starts at SKE[13]. The
        // load loop in STREAM2D indexes SKE the same way.
        SKE[static_cast<int64_t>(j) * ND + i] +=
            w * (kShear * (b2i[0] * b2j[0] + b2i[1] * b2j[1]) + kBend[0] * b3i[0] * b3j[0] +
                 kBend[1] * b3i[1] * b3j[1] + kBend[2] * b3i[2] * b3j[2]);
      }
    }
  });
}

void write_dataset(const double* GNODE, int NP, std::string_view HEAD, int KKORAK, double TIME) {
  std::string title(HEAD.substr(0, 80));
  title.resize(80, ' ');
  fwrite(kGraphicsChannel, "(I6)", {-1});
  fwrite(kGraphicsChannel, "(I6)", {55});
  fwrite(kGraphicsChannel, "(A80)", {title});
  fwrite(kGraphicsChannel, "(' NODAL STREAMLINES')");
  fwrite(kGraphicsChannel, "(' DATE'/' EMPTY'/' LOAD CASE',I10)", {KKORAK});
  fwrite(kGraphicsChannel, "(6I10)", {2, 1, 1, 35, 2, 1});
  fwrite(kGraphicsChannel, "(6I10)", {1, 1, KKORAK, KKORAK});
  fwrite(kGraphicsChannel, "(1PE13.5)", {TIME});
  for (int i = 1; i <= NP; ++i) {
    fwrite(kGraphicsChannel, "(6I10)", {i});
    fwrite(kGraphicsChannel, "(1PE13.5)", {CURVAL(GNODE, 6, i)});
  }
  fwrite(kGraphicsChannel, "(I6)", {-1});
}

}  // namespace

StreamSystem stream_system(const int32_t* NEL, int NET, int NDIM, int NP) {
  StreamSystem s;
  s.IDS.resize(static_cast<size_t>(kCodes) * NP);
  for (int i = 0; i < NP; ++i) {
    // psi enters the fit through its gradient alone, so without one fixed value the matrix would
    // be singular; node NP supplies the zero level.
    s.IDS[kCodes * i] = i == NP - 1 ? 1 : 0;
    s.IDS[kCodes * i + 1] = 1;
    s.IDS[kCodes * i + 2] = 1;
  }
  // Turns flags into equation numbers in place: 0 (free) becomes the next number, 1 (fixed)
  // becomes 0. With NP = 3, the flags 0 1 1 0 1 1 1 1 1 become 1 0 0 2 0 0 0 0 0 and NEQ is 2.
  // MAXA can be sized only after this.
  for (int32_t& code : s.IDS) code = code == 0 ? ++s.NEQ : 0;
  s.MAXA.resize(static_cast<size_t>(s.NEQ) + 1);
  std::vector<int32_t> MHT(s.MAXA.size());
  SKYHGT(s.MAXA.data(), MHT.data(), s.IDS.data(), NEL, NET, NDIM, s.NEQ, s.NWK, kCodes);
  return s;
}

namespace {

// The pass's real arrays, each placed by TAKE(n) for n reals, in their order.
struct StreamArrays {
  int64_t SK, RHS, COPY;
};
template <class Take>
StreamArrays place_arrays(const StreamSystem& S, Take take) {
  const int64_t SK = take(S.NWK);
  const int64_t RHS = take(S.NEQ);
  return {SK, RHS, take(S.NEQ)};
}

}  // namespace

// Dry run of the layout: the lambda moves TOP, a by-value copy, and returns a dummy offset, so
// nothing is reserved and the returned offsets are dropped.
int64_t stream_top(int64_t TOP, const StreamSystem& S) {
  place_arrays(S, [&](int64_t n) {
    TOP = top_after(TOP, n, 2);
    return int64_t{0};
  });
  return TOP;
}

void STREAM2D(WorkArray& WA, double* GNODE, const double* CCORD, const int32_t* NEL, int NDIM,
              int NET, int FROM, int NP, int NTOT, std::string_view HEAD, int KKORAK, double TIME,
              int INDSC, int INDAX) {
  INDFOR = 2;
  IDEBUG = 0;
  const StreamSystem S = stream_system(NEL, NET, NDIM, NP);
  const int32_t* IDS = S.IDS.data();
  const int32_t* MAXA = S.MAXA.data();

  int top = FROM;
  Reserver r(top, NTOT, kListingChannel);
  const StreamArrays at = place_arrays(S, [&](int64_t n) { return int64_t{r.reals(n)}; });
  // The space held the flow system of the step.
  CLEAR4(WA.ints(at.SK), top - at.SK);
  double* SK = WA.reals(at.SK);
  double* RHS = WA.reals(at.RHS);
  double* COPY = WA.reals(at.COPY);

  const int ND = 3 * NDIM + 1;
  PlanarElement E;
  int32_t LM[kElementOrder];
  double T0[kElementOrder], F[kElementOrder];
  double SKE[kElementOrder * kElementOrder], PACKED[kElementOrder * (kElementOrder + 1) / 2];
  for (int iel = 1; iel <= NET; ++iel) {
    gather_planar(E, NEL, iel, NDIM, nullptr, CCORD, GNODE, nullptr, 0);
    for (int a = 0; a < NDIM; ++a) {
      const int n = E.nodes[a];
      const double factor = INDAX == 1 ? E.X[a] : 1.0;
      for (int k = 0; k < kCodes; ++k) LM[kCodes * a + k] = IDS[kCodes * (n - 1) + k];
      T0[kCodes * a] = 0.0;
      // The slopes are given data: v fills the theta_x slot and -u the theta_y slot. With u = 2, v
      // = 3, x = 0.5 and INDAX 1, the node's T0 is 0, 1.5, -1.
      T0[kCodes * a + 1] = E.V[pos_v(NDIM, a)] * factor;
      T0[kCodes * a + 2] = -E.V[pos_u(a)] * factor;
    }
    // The last element row belongs to no node; like the fixed slopes, it carries equation number
    // 0, meaning no equation.
    LM[ND - 1] = 0;
    T0[ND - 1] = 0.0;
    fitting_matrix(SKE, E.X, E.Y, NDIM, iel);
    for (int i = 0; i < ND; ++i) {
      double f = 0.0;
      // F = -SKE T0: the known slopes have no equations, so they act on psi only through this
      // load.
      for (int j = 0; j < ND; ++j) f -= SKE[static_cast<int64_t>(j) * ND + i] * T0[j];
      F[i] = f;
    }
    PACKUT(SKE, PACKED, ND);
    ADDSKY(SK, MAXA, RHS, PACKED, F, LM, ND, 1);
  }

  // The factorisation (1) has to precede the solution (2), which leaves psi in RHS.
  SKYLDL(SK, RHS, MAXA, S.NEQ, S.NWK, 1);
  SKYLDL(SK, RHS, MAXA, S.NEQ, S.NWK, 2);
  JEDNA1(COPY, RHS, S.NEQ);
  fline(console(), {"ITER_S= ", 0});
  // The solution is its own reference: psi reports its norm and the ratio 1
  // (nothing when psi vanishes); theta_x and theta_y have no equations.
  for (int kind = 1; kind <= kCodes; ++kind) {
    int flag = 0;
    CONVCHK(COPY, RHS, flag, kind, IDS, 0, NP, 0.01, kCodes);
  }

  for (int i = 1; i <= NP; ++i) {
    // Equation numbers count from 1, so e = 1 reads RHS[0]; node NP has e = 0 and gets its fixed
    // value 0.
    const int e = IDS[kCodes * (i - 1)];
    CURVAL(GNODE, 6, i) = e > 0 ? RHS[e - 1] : 0.0;
  }
  if (INDSC == 0) write_dataset(GNODE, NP, HEAD, KKORAK, TIME);
}

}  // namespace zirf
