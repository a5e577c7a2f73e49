/*
 * Moves the mesh by solving one elastic system whose only load is the penalty on held nodes.
 * MESHMOVE numbers the unknowns, has solve_mesh reserve, assemble and solve the system, and then
 * recentres bubble nodes from the moved corners. The equation numbers in IDSW and the marks in ID2
 * word 11 link the stages, so numbering must come first. CCORD carries the targets into MESHSOLVE
 * and the new positions out of it. mesh_motion_top repeats the numbering on copies to find the
 * space needed.
 */
#include "solid/mesh_motion.h"

#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/run_stop.h"
#include "solid/elastic_elements.h"
#include "solid/solid_system.h"
#include "solvers/sparse_assembler/sparse_assembler.h"

namespace zirf {

namespace {

constexpr double kMeshHexE = 1.0E8;
constexpr double kMeshTetE = 1.0E6;

bool held(const int32_t* ID2, int I) {
  return IDROW(ID2, 11, I) != 0 && IDROW(ID2, 1, I) == 1 && IDROW(ID2, 2, I) == 1 &&
         IDROW(ID2, 3, I) == 1;
}

// Marks the nodes of fluid rows and numbers their mesh unknowns; returns NEQM.
int number_mesh(int32_t* ID2, int32_t* IDSW, const int32_t* NEL, int NP, int NET, int NDIM,
                int NDIMS) {
  // Old marks are wiped first, since the mark is only ever set to 1 below and would otherwise
  // survive from an earlier call.
  for (int I = 1; I <= NP; ++I) IDROW(ID2, 11, I) = 0;
  const int64_t NROW = NDIM + 1;
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + NROW * (e - 1);
    if (row[NDIM] != 1) continue;
    // Only the first NDIMS nodes are marked. With NDIM = 5 and NDIMS = 4 the bubble gets no mark
    // from its row and so no equation.
    for (int n = 0; n < NDIMS; ++n)
      if (row[n] > 0) IDROW(ID2, 11, row[n]) = 1;
  }
  int NEQM = 0;
  for (int I = 1; I <= NP; ++I) {
    int32_t* eq = IDSW + 3 * int64_t{I - 1};
    if (IDROW(ID2, 11, I) == 0) {
      eq[0] = eq[1] = eq[2] = 0;
      continue;
    }
    // Velocity codes whose product is 1 leave all three components free;
    // otherwise a prescribed velocity component fixes its mesh component.
    const int64_t product = int64_t{IDROW(ID2, 1, I)} * IDROW(ID2, 2, I) * IDROW(ID2, 3, I);
    // Codes 1, 1, 1 give three equations, so that a held node has diagonals to take the penalty.
    // Codes 1, 0, 2 have product 0, and only the second component gets a number.
    for (int k = 1; k <= 3; ++k) {
      const int code = product == 1 ? 0 : IDROW(ID2, k, I);
      eq[k - 1] = code == 0 ? ++NEQM : 0;
    }
  }
  return NEQM;
}

// The fifth node of a row of five is the bubble of its tetrahedron, and the
// element's geometry is the straight tetrahedron of its corners only while it
// sits at their centroid: it follows them.
void recentre_bubbles(const MESHMOVEARGS& a) {
  if (a.NDIM != 5) return;
  for (int e = 1; e <= a.NET; ++e) {
    const int32_t* row = a.NEL + static_cast<int64_t>(e - 1) * (a.NDIM + 1);
    if (row[4] <= 0) continue;
    for (int k = 1; k <= 3; ++k) {
      double c = 0.0;
      for (int n = 0; n < 4; ++n) c += 0.25 * XYZ(a.CCORD, k, row[n]);
      // The average uses the corners' current CCORD, so this must run after the solution has moved
      // them.
      XYZ(a.CCORD, k, row[4]) = c;
      XYZ(a.VMESH, k, row[4]) = (c - XYZ(a.CCOLD, k, row[4])) / a.DT;
    }
  }
}

[[noreturn]] void stop_without_pass(int IUNIT, int NETIP, int NDIMS) {
  const char* format =
      "(' NO MESH-MOTION ELEMENT PASS WITH NETIP=',I3,' AND',I3,' NODES PER ELEMENT - STOP')";
  fwrite(console(), format, {NETIP, NDIMS});
  fwrite(IUNIT, format, {NETIP, NDIMS});
  stop_run(kStopFailure);
}

}  // namespace

void MESHHEX(const int32_t* IDSW, const double* CORD, const int32_t* NEL, const int32_t* MAXA,
             double* SK, double* RHS, int NET, int NDIMS, int NEQM, int NWK, int NDIM, int IUNIT,
             int ISPARS) {
  elastic_pass({ElasticShape::HEXAHEDRON, 1, kMeshHexE}, IDSW, CORD, NEL, MAXA, SK, RHS, NET, NDIMS,
               NEQM, NWK, NDIM, IUNIT, ISPARS);
}

void MESHTET(const int32_t* IDSW, const double* CORD, const int32_t* NEL, const int32_t* MAXA,
             double* SK, double* RHS, int NET, int NDIMS, int NEQM, int NWK, int NDIM, int IUNIT,
             int ISPARS) {
  elastic_pass({ElasticShape::TETRAHEDRON, 1, kMeshTetE}, IDSW, CORD, NEL, MAXA, SK, RHS, NET,
               NDIMS, NEQM, NWK, NDIM, IUNIT, ISPARS);
}

void MESHSOLVE(const int32_t* ID2, const int32_t* IDSW, const double* CORD, double* CCORD,
               const double* CCOLD, const int32_t* MAXA, double* SK, double* RHS, int NP, int NEQM,
               int NWK, double* VMESH, double DT, int ISPARS) {
  // Against a diagonal of 1.0E35 the other terms of the row are negligible, so the solution
  // returns the target: CORD 2.0 and CCORD 2.5 give a right side of 0.5E35 and u of about 0.5.
  // This has to follow the element pass, which clears the system, and precede the update below,
  // which overwrites the targets in CCORD.
  for (int I = 1; I <= NP; ++I) {
    if (!held(ID2, I)) continue;
    for (int k = 1; k <= 3; ++k) {
      const int eq = IDSW[3 * int64_t{I - 1} + (k - 1)];
      if (eq == 0) continue;
      RHS[eq - 1] = (XYZ(CCORD, k, I) - XYZ(CORD, k, I)) * kMeshPenalty;
      if (ISPARS == 1) sparse_set(eq, eq, kMeshPenalty);
      else SK[MAXA[eq - 1] - 1] = kMeshPenalty;
    }
  }
  solve_symmetric_system(SK, MAXA, RHS, NEQM, NWK, ISPARS);
  // RHS now holds the displacements. One index w serves IDSW and the coordinate arrays alike, as
  // each has three consecutive words per node; components without an equation are skipped.
  for (int64_t w = 0; w < 3 * int64_t{NP}; ++w) {
    const int eq = IDSW[w];
    if (eq == 0) continue;
    CCORD[w] = CORD[w] + RHS[eq - 1];
    VMESH[w] = (CCORD[w] - CCOLD[w]) / DT;
  }
}

namespace {

// The system of the NEQM mesh equations, assembled and solved above the top.
void solve_mesh(const MESHMOVEARGS& a, int NEQM, bool hexahedra) {
  // Reserving through a local copy leaves a.LMAX as it was, so the space counts as free again once
  // the solution is done.
  int top = a.LMAX;
  const auto [SK, RHS, NWK] = reserve_symmetric_system(top, a.NTOT, a.IUNIT, a.MAXA, a.MHT, a.IDSW,
                                                       a.NEL, a.NET, a.NDIM, NEQM, a.ISPARS);
  if (hexahedra)
    MESHHEX(a.IDSW, a.CORD, a.NEL, a.MAXA, SK, RHS, a.NET, a.NDIMS, NEQM, NWK, a.NDIM, a.IUNIT,
            a.ISPARS);
  else
    MESHTET(a.IDSW, a.CORD, a.NEL, a.MAXA, SK, RHS, a.NET, a.NDIMS, NEQM, NWK, a.NDIM, a.IUNIT,
            a.ISPARS);
  MESHSOLVE(a.ID2, a.IDSW, a.CORD, a.CCORD, a.CCOLD, a.MAXA, SK, RHS, a.NP, NEQM, NWK, a.VMESH,
            a.DT, a.ISPARS);
}

}  // namespace

void MESHMOVE(const MESHMOVEARGS& a) {
  const bool hexahedra = a.NDIMS == 8 || a.NDIMS == 9;
  const bool tetrahedra = a.NDIMS == 4 || a.NDIMS == 5;
  if (a.NETIP != 3 || !(hexahedra || tetrahedra)) stop_without_pass(a.IUNIT, a.NETIP, a.NDIMS);
  const int NEQM = number_mesh(a.ID2, a.IDSW, a.NEL, a.NP, a.NET, a.NDIM, a.NDIMS);
  if (NEQM > 0) solve_mesh(a, NEQM, hexahedra);
  // Runs even when there is no mesh equation, because a bubble's place depends only on its
  // corners.
  recentre_bubbles(a);
}

int64_t mesh_motion_top(int64_t TOP, const int32_t* ID2, const int32_t* NEL, int NP, int NET,
                        int NDIM, int NDIMS, int ISPARS, int& NWK) {
  NWK = 0;
  // The numbering marks the nodes in word 11 of its copy of the codes.
  std::vector<int32_t> codes(ID2, ID2 + static_cast<size_t>(kIdWords) * NP);
  std::vector<int32_t> IDSW(3 * static_cast<size_t>(NP));
  const int NEQM = number_mesh(codes.data(), IDSW.data(), NEL, NP, NET, NDIM, NDIMS);
  if (NEQM == 0) return TOP;
  return symmetric_system_top(TOP, IDSW.data(), NEL, NET, NDIM, NEQM, ISPARS, NWK);
}

}  // namespace zirf
