#include "outside/fluid_hex/tet15_loop.h"

#include <algorithm>
#include <memory>

#include "common/minv.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "outside/fluid_hex/hex_older_loops.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

constexpr int kCorner = 12;  // vertex unknowns

// Vertices (0: none) that each inner node 5..15 lies between.
constexpr int kBounds[11][4] = {{1, 2, 0, 0}, {2, 3, 0, 0}, {1, 3, 0, 0}, {1, 4, 0, 0},
                                {2, 4, 0, 0}, {3, 4, 0, 0}, {1, 2, 3, 0}, {1, 2, 4, 0},
                                {1, 3, 4, 0}, {2, 3, 4, 0}, {1, 2, 3, 4}};

// Macro nodes of each sub-cell in the local order of the 8-node hexahedron.
constexpr int32_t kSubcells[4][8] = {{1, 8, 12, 5, 7, 13, 15, 11},
                                     {2, 5, 12, 9, 6, 11, 15, 14},
                                     {3, 7, 11, 6, 10, 13, 15, 14},
                                     {4, 9, 12, 8, 10, 14, 15, 13}};
// Identity map: the whole-tetrahedron call puts its terms straight on the vertex unknowns 1 to 12.
constexpr int32_t kTetrahedron[4] = {1, 2, 3, 4};

// Coordinates are stored by component with a stride of 21 nodes, whatever number is in use: node
// 2, component 3 is entry 43.
double& x(double* X, int n, int c) { return X[(c - 1) * 21 + (n - 1)]; }

// Orientation product of the four vertex nodes.
double orientation(const LOOPARGS3D& LA, const int32_t* v) {
  // The rows are the edges from the first vertex to the other three, and the result is their
  // determinant. The origin with the unit points on x, y and z gives 1, a positive value that
  // makes tet15_macro exchange two vertices.
  double d[3][3];
  for (int k = 0; k < 3; ++k)
    for (int c = 1; c <= 3; ++c) d[k][c - 1] = XYZ(LA.CCORD, c, v[k + 1]) - XYZ(LA.CCORD, c, v[0]);
  return d[0][0] * (d[1][1] * d[2][2] - d[1][2] * d[2][1]) -
         d[0][1] * (d[1][0] * d[2][2] - d[1][2] * d[2][0]) +
         d[0][2] * (d[1][0] * d[2][1] - d[1][1] * d[2][0]);
}

}  // namespace

void tet15_reduce(const double* K, const double* F, double* KR, double* FR) {
  // T (45 x 15): unknown p of macro node q is its own reduced unknown at a
  // vertex or the centroid, and f times the bounding vertices' at an edge or
  // face node.
  auto reduced_terms = [](int p, auto&& add) {
    // Unknown 20 is component 2 of macro node 7, the mid-point of vertices 1 and 3, so it passes
    // half its value to each of the reduced unknowns 2 and 8.
    const int q = (p - 1) / 3 + 1, c = (p - 1) % 3 + 1;
    if (q <= 4) return add(p, 1.0);
    // The centroid keeps its own unknowns 13 to 15. It leaves here, so the four-vertex row of
    // kBounds is never reached and a count of 2 or 3 covers the rest.
    if (q == kMacroNodes) return add(kCorner + c, 1.0);
    const int* b = kBounds[q - 5];
    const int count = b[2] != 0 ? 3 : 2;
    const double f = count == 2 ? 0.5 : 0.3333333333333333;
    for (int k = 0; k < count; ++k) add(3 * (b[k] - 1) + c, f);
  };
  // KT = K T, column by column, then KR = T^T KT and FR = T^T F.
  double KT[kMacroUnknowns * kReduced] = {};
  // Multiplying in two stages visits only the few nonzero terms of T. No symmetry of K is assumed.
  for (int q = 1; q <= kMacroUnknowns; ++q)
    reduced_terms(q, [&](int b, double t) {
      for (int p = 1; p <= kMacroUnknowns; ++p)
        KT[(b - 1) * kMacroUnknowns + p - 1] += K[(q - 1) * kMacroUnknowns + p - 1] * t;
    });
  std::fill(KR, KR + kReduced * kReduced, 0.0);
  std::fill(FR, FR + kReduced, 0.0);
  for (int p = 1; p <= kMacroUnknowns; ++p)
    reduced_terms(p, [&](int a, double t) {
      FR[a - 1] += t * F[p - 1];
      for (int b = 1; b <= kReduced; ++b)
        KR[(b - 1) * kReduced + a - 1] += t * KT[(b - 1) * kMacroUnknowns + p - 1];
    });
}

void tet15_macro(const LOOPARGS3D& LA, double ALFA, int ISYMSK, int J, Tet15Macro& M, double* SKE) {
  const int32_t* row = LA.NEL + static_cast<int64_t>(J - 1) * (LA.NDIM + 1);
  std::copy(row, row + 4, M.VERTEX);
  // The exchange is made in the copy, so the element list stays as it was. Coordinates, equation
  // numbers and velocities are all read through VERTEX below and follow the new order together.
  if (orientation(LA, M.VERTEX) > 0.0) std::swap(M.VERTEX[2], M.VERTEX[3]);

  // Cleared once per macro-element, because the five sub-cell calls all add into the same matrix
  // and vector.
  std::fill(SKE, SKE + kMacroUnknowns * kMacroUnknowns, 0.0);
  std::fill(M.FE, M.FE + kMacroUnknowns, 0.0);
  std::fill(M.LM, M.LM + kMacroUnknowns, 0);
  for (int k = 1; k <= 4; ++k) {
    const int n = M.VERTEX[k - 1];
    for (int c = 1; c <= 3; ++c) {
      const int p = 3 * (k - 1) + c - 1;
      x(M.X, k, c) = XYZ(LA.CCORD, c, n);
      M.LM[p] = IDROW(LA.ID, c, n);
      M.U[p] = CURVAL(LA.GNODE, c, n);
      M.U0[p] = PREVVAL(LA.GNODE, c, n);
      M.VM[p] = LA.IALE == 1 ? XYZ(LA.VMESH, c, n) : 0.0;
    }
  }
  // Each inner node is the plain average of its bounding vertices, with weight 1/2, 1/3 or 1/4.
  // Only vertices are read, so the order of the inner nodes does not matter.
  for (int q = 5; q <= kMacroNodes; ++q) {
    const int* b = kBounds[q - 5];
    const int count = b[3] != 0 ? 4 : b[2] != 0 ? 3 : 2;
    const double f = count == 2 ? 0.5 : count == 3 ? 0.3333333333333333 : 0.25;
    for (int c = 1; c <= 3; ++c) {
      double sx = 0.0, su = 0.0, su0 = 0.0, svm = 0.0;
      for (int k = 0; k < count; ++k) {
        const int v = b[k], p = 3 * (v - 1) + c - 1;
        sx += x(M.X, v, c);
        su += M.U[p];
        su0 += M.U0[p];
        svm += M.VM[p];
      }
      const int p = 3 * (q - 1) + c - 1;
      x(M.X, q, c) = f * sx;
      M.U[p] = f * su;
      M.U0[p] = f * su0;
      M.VM[p] = f * svm;
    }
  }

  // The array keeps the 21-node stride that x() expects although only the first eight nodes are
  // filled.
  double X8[3 * 21] = {}, U8[24], U08[24], VM8[24];
  for (const auto& cell : kSubcells) {
    for (int l = 1; l <= 8; ++l) {
      const int q = cell[l - 1];
      for (int c = 1; c <= 3; ++c) {
        x(X8, l, c) = x(M.X, q, c);
        U8[3 * (l - 1) + c - 1] = M.U[3 * (q - 1) + c - 1];
        U08[3 * (l - 1) + c - 1] = M.U0[3 * (q - 1) + c - 1];
        VM8[3 * (l - 1) + c - 1] = M.VM[3 * (q - 1) + c - 1];
      }
    }
    // The local arrays are in sub-cell order; cell tells the routine where each local node belongs
    // in the macro system. Local node 3 of the first sub-cell, for example, goes to macro node 12.
    FLUTET15SUB(LA, ALFA, ISYMSK, 8, U8, U08, VM8, X8, J, cell, SKE, M.FE);
  }
  // No gathering is needed here, since the first four nodes of the macro arrays are the vertices.
  FLUTET15SUB(LA, ALFA, ISYMSK, 4, M.U, M.U0, M.VM, M.X, J, kTetrahedron, SKE, M.FE);
}

void FLUTET15(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER) {
  static const char* name = "FLUTET15";
  if (LA.NDIM != 4)
    refuse(LA, {name, ": ELEMENT ROWS OF NDIM=", LA.NDIM, " NODES, THE MACRO-ELEMENT TAKES 4"});
  if (LA.NDES < kMacroUnknowns)
    refuse(LA, {name, ": ELEMENT MATRIX OF NDES=", LA.NDES, " CANNOT HOLD ", kMacroUnknowns,
                " UNKNOWNS"});
  refuse_free_kind(name, LA, 4, 1, 4);
  refuse_free_kind(name, LA, 5, 1, 4);

  const PrescribedByNode prescribed(LA);
  // Done before any element is built, because tet15_macro reads the current vertex velocities and
  // interpolates the inner ones from them.
  for (int n = 1; n <= LA.NP; ++n) prescribed.write(n, false);
  const AssemblyTarget target =
      begin_assembly({SOLPTR.ISPARS, IKEEPK, ISYMSK, ITER}, LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA);

  auto macro = std::make_unique<Tet15Macro>();
  Tet15Macro& M = *macro;
  double KR[kReduced * kReduced], FR[kReduced], KC[kCorner * kCorner], FC[kCorner];
  double work[assembly_work_size(kCorner)];
  int32_t L[3], Mw[3];
  for (int J = 1; J <= LA.NET; ++J) {
    tet15_macro(LA, ALFA, ISYMSK, J, M, LA.SKE);
    tet15_reduce(LA.SKE, M.FE, KR, FR);
    // The centroid's unknowns 13..15 are condensed: K_cc - K_ci A^-1 K_ic.
    double A[9];
    for (int b = 0; b < 3; ++b)
      for (int a = 0; a < 3; ++a) A[b * 3 + a] = KR[(kCorner + b) * kReduced + kCorner + a];
    double D = 0.0;
    // MINV replaces A by its inverse and returns the determinant in D. The test must come before P
    // is formed, which already uses A as the inverse.
    MINV(A, 3, D, L, Mw);
    if (D == 0.0)
      refuse(LA, {name, ": INNER BLOCK OF ELEMENT ", J, " IS SINGULAR, DETERMINANT=", D});
    double P[kCorner * 3];  // K_ci A^-1
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < kCorner; ++c) {
        double s = 0.0;
        for (int a = 0; a < 3; ++a) s += KR[(kCorner + a) * kReduced + c] * A[b * 3 + a];
        P[b * kCorner + c] = s;
      }
    // The load of the centroid is passed on to the vertices. In scalar form, with a vertex load of
    // 3, a centroid load of 4, a coupling of 2 and an inner block of 4, P is 0.5 and the vertex
    // load becomes 3 - 0.5 x 4 = 1.
    for (int c = 0; c < kCorner; ++c) {
      double f = FR[c];
      for (int b = 0; b < 3; ++b) f -= P[b * kCorner + c] * FR[kCorner + b];
      FC[c] = f;
    }
    // K_ci, already inside P, and K_ic are read from their own parts of KR, so an unsymmetric
    // matrix is condensed correctly. With a vertex entry of 10 and couplings of 2, the same
    // numbers give 10 - 0.5 x 2 = 9.
    for (int d = 0; d < kCorner; ++d)
      for (int c = 0; c < kCorner; ++c) {
        double s = KR[d * kReduced + c];
        for (int b = 0; b < 3; ++b) s -= P[b * kCorner + c] * KR[d * kReduced + kCorner + b];
        KC[d * kCorner + c] = s;
      }
    // The reduced unknowns 1 to 12 have the order of the macro vertices, so the first 12 entries
    // of LM are their equation numbers.
    assemble_element(target, KC, FC, M.LM, kCorner, work);
  }
}

}  // namespace zirf
