#pragma once
// A small planar model for the element-loop tests: a structured grid of 4- or
// 9-node quadrilaterals on [0, LX] x [0, LY] with its node records, equation
// numbers, and a Newton driver that assembles with COUP2D and solves with the
// nonsymmetric (or symmetric) skyline solver.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/loop_args.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "fluid_planar/coup2d.h"
#include "fluid_planar/force2d.h"
#include "support/skyline_system.h"

namespace zirf::planar_test {

struct PlanarModel {
  int N = 4;  // nodes per element
  int NX = 1, NY = 1;
  int NP = 0, NET = 0;
  int PX = 0, PY = 0;  // grid points per direction
  std::vector<double> CCORD, GNODE, VMESH, VNOD3, NDVEC;
  std::vector<int32_t> NEL, ID, INDEL, NGPSIL;
  std::vector<double> TABF;
  std::vector<int32_t> ITFMAX;
  // Parameters of the list.
  double GUSM = 0, CC = 0, AKT = 0, AMI = 0;
  double BETA = 0, TETAO = 0, FB2 = 0, FB3 = 0, PENALT = 0;
  double DT = 1.0, TIME = 1.0;
  int KKORAK = 2, NSTAC = 1, INDAX = 0, INDAMI = 0, ITER = 0;
  int NEQ = 0, NWK = 0;
  int NDES = 0;  // element unknowns, set by the numbering
  // System.
  std::vector<int32_t> MAXA, MHT;
  std::vector<double> SKYA, SKYL, RHS, SKE;

  // Grid point (i, j), 0-based, of the (PX x PY) point grid; nodes are
  // numbered row by row in y, x fastest.
  int node(int i, int j) const { return 1 + i + PX * j; }
  double x(int n) const { return CCORD[3 * (n - 1)]; }
  double y(int n) const { return CCORD[3 * (n - 1) + 1]; }
  double& cur(int kind, int n) { return CURVAL(GNODE.data(), kind, n); }
  double& prev(int kind, int n) { return PREVVAL(GNODE.data(), kind, n); }
  int32_t& code(int kind, int n) { return IDROW(ID.data(), kind, n); }
};

// Builds the grid with all codes 0 (free) except the pressures of nodes that
// are not element corners, which have no pressure unknown. Material 1 in every
// element (the domain word of 4-node rows; 9-node rows carry 0).
inline PlanarModel make_grid(int N, int NX, int NY, double LX, double LY) {
  PlanarModel m;
  m.N = N;
  m.NX = NX;
  m.NY = NY;
  const int k = N == 9 ? 2 : 1;
  m.PX = k * NX + 1;
  m.PY = k * NY + 1;
  m.NP = m.PX * m.PY;
  m.NET = NX * NY;
  m.NDES = 3 * N + 4;
  m.CCORD.assign(3 * m.NP, 0.0);
  m.GNODE.assign(22 * m.NP, 0.0);
  m.VMESH.assign(3 * m.NP, 0.0);
  m.VNOD3.assign(3 * m.NP, 0.0);
  m.NDVEC.assign(2 * m.NP, 0.0);
  m.ID.assign(11 * m.NP, 0);
  m.INDEL.assign(m.NP, 1);
  for (int j = 0; j < m.PY; ++j)
    for (int i = 0; i < m.PX; ++i) {
      const int n = m.node(i, j);
      m.CCORD[3 * (n - 1)] = LX * i / (m.PX - 1);
      m.CCORD[3 * (n - 1) + 1] = LY * j / (m.PY - 1);
      m.code(3, n) = 1;
      for (int w = 6; w <= 11; ++w) m.code(w, n) = 1;
      if (N == 9 && (i % 2 == 1 || j % 2 == 1)) m.code(4, n) = 1;
    }
  // Local order: corners (+1,+1), (-1,+1), (-1,-1), (+1,-1), mid-sides of
  // 1-2, 2-3, 3-4, 4-1, centre; r along x and s along y.
  for (int ey = 0; ey < NY; ++ey)
    for (int ex = 0; ex < NX; ++ex) {
      const int i0 = k * ex, j0 = k * ey;
      std::vector<int32_t> row;
      row.push_back(m.node(i0 + k, j0 + k));
      row.push_back(m.node(i0, j0 + k));
      row.push_back(m.node(i0, j0));
      row.push_back(m.node(i0 + k, j0));
      if (N == 9) {
        row.push_back(m.node(i0 + 1, j0 + 2));
        row.push_back(m.node(i0, j0 + 1));
        row.push_back(m.node(i0 + 1, j0));
        row.push_back(m.node(i0 + 2, j0 + 1));
        row.push_back(m.node(i0 + 1, j0 + 1));
        row.push_back(0);
      } else {
        row.push_back(1);
      }
      m.NEL.insert(m.NEL.end(), row.begin(), row.end());
    }
  return m;
}

// Codes to equation numbers: velocities and temperatures (and, with
// POTENTIAL, the potential of DOF kind 6) node by node first, then the
// pressures, so that no pressure equation comes before the velocities it
// couples to (the skyline solvers do not pivot). Sizes the nonsymmetric
// skyline (or the symmetric one when SYM) and the element matrix.
inline void number_equations(PlanarModel& m, bool SYM = false, bool POTENTIAL = false) {
  int neq = 0;
  const std::vector<int> kinds =
      POTENTIAL ? std::vector<int>{1, 2, 5, 6} : std::vector<int>{1, 2, 5};
  for (int n = 1; n <= m.NP; ++n)
    for (int kind : kinds) m.code(kind, n) = m.code(kind, n) == 0 ? ++neq : 0;
  for (int n = 1; n <= m.NP; ++n) m.code(4, n) = m.code(4, n) == 0 ? ++neq : 0;
  for (int n = 1; n <= m.NP; ++n) {
    m.code(3, n) = 0;
    for (int kind = POTENTIAL ? 7 : 6; kind <= 11; ++kind) m.code(kind, n) = 0;
  }
  m.NEQ = neq;
  m.NDES = (POTENTIAL ? 4 : 3) * m.N + 4;
  m.MAXA.assign(neq + 1, 0);
  m.MHT.assign(neq + 1, 0);
  testsupport::size_skyline(m.MAXA.data(), m.MHT.data(), m.ID.data(), m.NP, m.NEL.data(), m.NET,
                            m.N, neq, m.NWK, POTENTIAL ? 6 : 5, SYM);
  m.SKYA.assign(m.NWK + 1, 0.0);
  m.SKYL.assign(m.NWK + 1, 0.0);
  m.RHS.assign(neq + 1, 0.0);
  m.SKE.assign(m.NDES * m.NDES, 0.0);
}

inline LOOPARGS2D make_args(PlanarModel& m) {
  return LOOPARGS2D{{.NGAUSS = m.N == 4 ? 2 : 3,
                     .GUSM = m.GUSM,
                     .CC = m.CC,
                     .AKT = m.AKT,
                     .IIZLAZ = 56,
                     .AMI = m.AMI,
                     .INDAMI = m.INDAMI,
                     .BETA = m.BETA,
                     .TETAO = m.TETAO,
                     .FB2 = m.FB2,
                     .FB3 = m.FB3,
                     .NUMZAD = 0,
                     .NP = m.NP,
                     .NDIM = m.N,
                     .MAXSIL = static_cast<int>(m.NGPSIL.size() / 8),
                     .NEQ = m.NEQ,
                     .NWK = m.NWK,
                     .NET = m.NET,
                     .NDES = m.NDES,
                     .IDPRIT = m.N == 4 ? 1 : 4,
                     .IFORM = 0,
                     .NPER = 1,
                     .NTABFT = static_cast<int>(m.ITFMAX.size()),
                     .PENALT = m.PENALT,
                     .NSTAC = m.NSTAC,
                     .TIME = m.TIME,
                     .DT = m.DT,
                     .IASSEM = 1},
                    {.GNODE = m.GNODE.data(),
                     .SKYA = m.SKYA.data(),
                     .SKYL = m.SKYL.data(),
                     .RHSX = m.RHS.data(),
                     .NEL = m.NEL.data(),
                     .ID = m.ID.data(),
                     .NGPSIL = m.NGPSIL.empty() ? nullptr : m.NGPSIL.data(),
                     .MAXA = m.MAXA.data(),
                     .SKE = m.SKE.data(),
                     .NDVEC = m.NDVEC.data(),
                     .ITFMAX = m.ITFMAX.empty() ? nullptr : m.ITFMAX.data(),
                     .TABF = m.TABF.empty() ? nullptr : m.TABF.data(),
                     .VNOD3 = m.VNOD3.data()},
                    {.CORD = m.CCORD.data(),
                     .NBREL = 0,
                     .KKORAK = m.KKORAK,
                     .HEAD = std::string_view(),
                     .PRESPT = 0.0,
                     .INDAX = m.INDAX,
                     .ITER = m.ITER}};
}

// Assembles one iteration (matrix and residual) with COUP2D.
inline void assemble(PlanarModel& m, bool SYM = false, int IKEEPK = 0, double ALFA = 1.0) {
  std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
  if (!(IKEEPK == 1 && m.ITER > 0)) {
    std::fill(m.SKYA.begin(), m.SKYA.end(), 0.0);
    std::fill(m.SKYL.begin(), m.SKYL.end(), 0.0);
  }
  const LOOPARGS2D L = make_args(m);
  const FluidMaterial left =
      COUP2D(L, m.VMESH.data(), 0, ALFA, m.INDEL.data(), IKEEPK, SYM ? 1 : 0);
  // As the step driver writes them into RPAR.
  m.GUSM = left.GUSM;
  m.CC = left.CC;
  m.AKT = left.AKT;
  m.AMI = left.AMI;
}

// Newton iterations until the increment is below TOL (at most MAXIT), each
// assembled by COUP2D or by ASSEMBLE when given; returns the number of solves.
inline int solve(PlanarModel& m, bool SYM = false, int MAXIT = 8, double TOL = 1.0E-12,
                 const std::function<void(PlanarModel&)>& ASSEMBLE = {}) {
  for (int it = 0; it < MAXIT; ++it) {
    m.ITER = it;
    if (ASSEMBLE) {
      ASSEMBLE(m);
    } else {
      assemble(m, SYM);
    }
    testsupport::solve_skyline(m.SKYA.data(), m.SKYL.data(), m.RHS.data(), m.MAXA.data(), m.NEQ,
                               m.NWK, SYM);
    double dx = 0.0, xx = 0.0;
    for (int n = 1; n <= m.NP; ++n)
      for (int kind = 1; kind <= 6; ++kind) {
        const int e = m.code(kind, n);
        if (e == 0) continue;
        m.cur(kind, n) += m.RHS[e - 1];
        dx = std::max(dx, std::abs(m.RHS[e - 1]));
        xx = std::max(xx, std::abs(m.cur(kind, n)));
      }
    if (dx <= TOL * std::max(1.0, xx)) return it + 1;
  }
  return MAXIT;
}

// Fixes DOF kind K at every node where WHERE(x, y) holds, to VALUE(x, y).
inline void prescribe(PlanarModel& m, int K, const std::function<bool(double, double)>& WHERE,
                      const std::function<double(double, double)>& VALUE) {
  for (int n = 1; n <= m.NP; ++n)
    if (WHERE(m.x(n), m.y(n))) {
      m.code(K, n) = 1;
      m.cur(K, n) = VALUE(m.x(n), m.y(n));
    }
}

inline bool near(double a, double b) { return std::abs(a - b) < 1.0E-9; }

}  // namespace zirf::planar_test
