/*
 * Integrates linear elastic stiffness over hexahedra or tetrahedra and hands each element matrix
 * to the assembler. elastic_pass prepares the global arrays, the constant material matrix and one
 * work area, then drives ElasticKernel through element_loop. For each element, pieces gathers
 * equations and coordinates into the work area, and form integrates from them, so the two must run
 * in that order.
 */
#include "solid/elastic_elements.h"

#include <algorithm>
#include <memory>

#include "common/array_utils.h"
#include "common/records.h"
#include "elements/gauss_rules.h"
#include "elements/hex_shape.h"
#include "elements/tet_rules.h"
#include "elements/tet_shape_linear.h"
#include "solid/solid_kernels.h"
#include "solvers/element_assembly.h"
#include "solvers/element_loop.h"

namespace zirf {

namespace {

constexpr int kMaxNodes = 9;
constexpr int kMaxDof = 3 * kMaxNodes;

// The work areas of one pass.
struct ElasticWork {
  double X[21 * 3];  // element coordinates, 21 rows per coordinate
  int32_t LM[kMaxDof];
  double B[6 * kMaxDof];
  double SKP[kMaxDof * (kMaxDof + 1) / 2];  // the matrix as integrated, packed
  double SKE[kMaxDof * kMaxDof];
  double PACKED[assembly_work_size(kMaxDof)];  // of the assembly
  double FE[kMaxDof];                          // the element load, which stays zero
  double V[4 * 21 + 8];                        // element values of the shape routines: at rest
  HexPoint PT;
  TetPoint TP;
  TetDetReport REP;
};

void hexahedron(ElasticWork& w, const double* D, int NDIMS, int NDIM, int IEL, const int32_t* NEL,
                int IUNIT) {
  const int ND = 3 * NDIMS;
  const int NG = NDIMS == 8 ? 2 : 3;
  for (int i = 1; i <= NG; ++i)
    for (int j = 1; j <= NG; ++j)
      for (int k = 1; k <= NG; ++k) {
        // The test after this call is a negated comparison, so a NaN determinant is dropped as
        // well as a zero or negative one.
        HEXSHPUP(gauss_point(NG, i), gauss_point(NG, j), gauss_point(NG, k), w.X, 0, w.V, IEL, 0.0,
                 NDIM, IUNIT, 0, NEL, w.PT);
        // A degenerate point has no usable derivatives.
        if (!(w.PT.DET >= 1.0E-15)) continue;
        const double W = w.PT.DET * gauss_weight(NG, i) * gauss_weight(NG, j) * gauss_weight(NG, k);
        solid_strain_matrix(w.B, w.PT.PJ, NDIMS);
        INTEGK(w.SKP, w.B, D, w.LM, W, ND, 6, 6);
      }
}

void tetrahedron(ElasticWork& w, const double* D, int IEL) {
  for (int p = 1; p <= 4; ++p) {
    double r = 0.0, s = 0.0, t = 0.0, weight = 0.0;
    GAUSTET4(r, s, t, weight, p);
    if (!SHPTET4(r, s, t, w.X, w.V, IEL, 4, 4, w.TP, w.REP)) continue;
    solid_strain_matrix(w.B, w.TP.PJ, 4);
    INTEGK(w.SKP, w.B, D, w.LM, weight * w.TP.DET, 12, 6, 6);
  }
}

}  // namespace

namespace {

// One pass's elastic rows of the pass's domain; the element matrix is
// integrated packed and handed over whole.
struct ElasticKernel {
  const ElasticPass& P;
  const int32_t* LEQ;
  const double* CORD;
  const int32_t* NEL;
  const int NDIM, IUNIT, N;
  const double* D;
  ElasticWork& w;
  double* packed;

  // Returning 0 skips a row of another domain; the domain word follows the NDIM node words.
  int pieces(int IEL) {
    const int32_t* row = NEL + int64_t{NDIM + 1} * (IEL - 1);
    if (row[NDIM] != P.DOMAIN) return 0;
    for (int n = 0; n < N; ++n) {
      // A node word of 0 or less gets equation 0 and zero coordinates, which also avoids indexing
      // before the arrays.
      const int node = row[n];
      for (int k = 0; k < 3; ++k) {
        w.LM[3 * n + k] = node > 0 ? LEQ[3 * int64_t{node - 1} + k] : 0;
        // Coordinates are stored by component: for the third node (n = 2), y (k = 1) goes to
        // X[23], while its equation goes to LM[7].
        w.X[21 * k + n] = node > 0 ? CORD[3 * int64_t{node - 1} + k] : 0.0;
      }
    }
    return 1;
  }
  ElementSystem form(int IEL, int) {
    const int ND = 3 * N;
    // The point loops only add to SKP, so the previous element's matrix must be cleared here; FE
    // needs no clearing because nothing in the kernel writes it.
    std::fill(w.SKP, w.SKP + ND * (ND + 1) / 2, 0.0);
    if (P.shape == ElasticShape::HEXAHEDRON) hexahedron(w, D, N, NDIM, IEL, NEL, IUNIT);
    else tetrahedron(w, D, IEL);
    unpack_symmetric(w.SKP, w.SKE, ND);
    return {w.SKE, w.FE, w.LM, ND};
  }
};

}  // namespace

void elastic_pass(const ElasticPass& P, const int32_t* LEQ, const double* CORD, const int32_t* NEL,
                  const int32_t* MAXA, double* SK, double* RHS, int NET, int NDIMS, int NEQ,
                  int NWK, int NDIM, int IUNIT, int ISPARS) {
  const AssemblyTarget target = begin_symmetric_assembly(ISPARS, SK, RHS, MAXA);
  if (!target.sparse()) CLEAR(SK, NWK);
  CLEAR(RHS, NEQ);
  // The tetrahedron count is fixed at 4 whatever NDIMS says, and the hexahedron count is capped at
  // the size of the work arrays.
  const int N = P.shape == ElasticShape::TETRAHEDRON ? 4 : std::min(NDIMS, kMaxNodes);
  double D[36];
  // One D serves the whole pass because E and the Poisson ratio do not vary by element. At 0.49
  // the material is nearly incompressible: the ratio of the Lamé constants, 2 x 0.49 / (1 - 2 x
  // 0.49), is 49.
  ELASTMAT(D, P.E, kElasticNu);

  auto w = std::make_unique<ElasticWork>();
  std::fill(std::begin(w->V), std::end(w->V), 0.0);
  std::fill(std::begin(w->FE), std::end(w->FE), 0.0);
  // The gather fills only the first N of the 21 rows per coordinate, so the rest keep these zeros.
  std::fill(std::begin(w->X), std::end(w->X), 0.0);
  ElasticKernel k{P, LEQ, CORD, NEL, NDIM, IUNIT, N, D, *w, w->PACKED};
  element_loop(target, NET, k);
}

// The modulus is read from SOLPTR at the call, so ESOLID must be set beforehand.
void SOLHEX8(SOLIDLOOPARGS& a) {
  elastic_pass({ElasticShape::HEXAHEDRON, 2, SOLPTR.ESOLID}, a.IDS, a.CORD, a.NEL, a.MAXA, a.SK,
               a.RHS, a.NET, a.NDIMS, a.NEQS, a.NWK, a.NDIM, a.IIZLAZ, a.ISPARS);
}

void SOLTET(SOLIDLOOPARGS& a) {
  elastic_pass({ElasticShape::TETRAHEDRON, 2, 1.0E6}, a.IDS, a.CORD, a.NEL, a.MAXA, a.SK, a.RHS,
               a.NET, a.NDIMS, a.NEQS, a.NWK, a.NDIM, a.IIZLAZ, a.ISPARS);
}

}  // namespace zirf
