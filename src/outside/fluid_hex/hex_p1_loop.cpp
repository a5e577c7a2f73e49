/*
 * Forms the element systems of a projection scheme, one pass code per call, from blocks integrated
 * once per element. FLUHEXP1 checks the codes and free unknowns and writes the prescribed values,
 * then for each element gathers nodal values, integrates P1Blocks and calls p1_system, which picks
 * the blocks the pass needs before assembly. Pass 5 also changes the global node values inside the
 * element loop, so elements treated later gather velocities that their neighbours have already
 * corrected.
 */
#include "outside/fluid_hex/hex_p1_loop.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/node_rows.h"
#include "common/records.h"
#include "outside/fluid_hex/hex_node_blocks.h"
#include "outside/fluid_hex/hex_older_loops.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

struct P1Blocks {
  NodeBlocks B;
  // Indexed by direction, velocity node and pressure corner. It is stored without the factors DT
  // or RHO / DT, because the momentum and pressure rows scale it differently.
  double G[3][kMaxHexShapeNodes][8];
  double LP[8][8];
  double F[3][kMaxHexShapeNodes];

  void clear(int ns) {
    B.clear(ns);
    std::fill(&G[0][0][0], &G[0][0][0] + 3 * kMaxHexShapeNodes * 8, 0.0);
    std::fill(&LP[0][0], &LP[0][0] + 64, 0.0);
    for (auto& c : F) std::fill(c, c + ns, 0.0);
  }
};

struct P1Settings {
  double ALFA, DT, RHO;
  int NPASS;
  bool transient, penalised, pressure_pass;
};

// Element matrix K (NU x NU, column-major) and vector FE of one element; pass 5
// corrects the current velocities of the element's nodes instead.
void p1_system(const P1Blocks& PB, const OlderHexElement& E, const P1Settings& S,
               const LOOPARGS3D& LA, const int32_t* row, double* K, double* FE) {
  const NodeBlocks& B = PB.B;
  const int NS = E.NS;
  OlderSystem sys(K, FE, E.NU);
  auto k = [&](int r, int c) -> double& { return sys.k(r, c); };
  const ValuesByPosition U{E.U}, U0{E.U0};
  const double DT = S.DT;
  const bool mass = S.transient && S.NPASS > 0;

  for (int i = 1; i <= NS; ++i)
    for (int a = 1; a <= 3; ++a) {
      const int r = E.u(a, i);
      for (int j = 1; j <= NS; ++j) {
        const int e = B.at(i, j);
        // The assignment has to come before the penalty loop, which adds to the same entry when b
        // equals a; in the other order it would erase that term.
        if (mass) k(r, E.u(a, j)) = B.M[e];
        if (S.penalised)
          for (int b = 1; b <= 3; ++b) {
            const double p = B.P[3 * (a - 1) + (b - 1)][e];
            k(r, E.u(b, j)) += S.ALFA * p;
            FE[r - 1] -= p * U(E.u(b, j));
          }
        // Viscosity and convection act on the previous velocities only, so the step is explicit in
        // them and the matrix needs no such terms. With M = 2, V + C = 3 and DT = 0.1 the old
        // velocity is multiplied by 1.7.
        if (S.transient && S.NPASS == 1)
          FE[r - 1] += (B.M[e] - DT * (B.V[e] + B.C[e])) * U0(E.u(a, j));
        if (S.transient && S.NPASS == 2) FE[r - 1] += B.M[e] * U(E.u(a, j));
      }
      // The pass decides which pressure the gradient acts on. With a current value of 5 and a
      // previous one of 3, pass 1 uses 3, pass 2 uses the increment 2 and pass 5 uses 5; on other
      // passes gp stays 0.
      double gp = 0.0;
      for (int c = 1; c <= 8; ++c) {
        const double g = PB.G[a - 1][i - 1][c - 1];
        if (S.NPASS == 1) gp += g * U0(E.p(c));
        if (S.NPASS == 2) gp += g * (U(E.p(c)) - U0(E.p(c)));
        if (S.NPASS == 5) gp += g * U(E.p(c));
      }
      // This writes to the global node, so a node shared by several elements collects a share from
      // each. The pressures in gp come from the copy gathered in E and are not disturbed by it.
      if (S.NPASS == 5) CURVAL(LA.GNODE, a, row[i - 1]) += gp;
      else FE[r - 1] -= DT * gp;
      FE[r - 1] += PB.F[a - 1][i - 1];
    }
  for (int i = 1; i <= NS; ++i) {
    FE[E.u(2, i) - 1] += B.BV[i - 1];
    FE[E.u(3, i) - 1] += B.BW[i - 1];
  }
  if (S.pressure_pass)
    for (int c = 1; c <= 8; ++c) {
      double f = 0.0;
      for (int d = 1; d <= 8; ++d) {
        k(E.p(c), E.p(d)) = PB.LP[c - 1][d - 1];
        // Putting Lp times the previous pressure on the right makes the solution the new pressure
        // itself, not an increment: if the velocity term vanishes, the previous pressure satisfies
        // the element equations.
        f += PB.LP[c - 1][d - 1] * U0(E.p(d));
      }
      for (int i = 1; i <= NS; ++i)
        for (int a = 1; a <= 3; ++a) f -= S.RHO / DT * PB.G[a - 1][i - 1][c - 1] * U(E.u(a, i));
      FE[E.p(c) - 1] += f;
    }
}

}  // namespace

void FLUHEXP1(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER, int NPASS,
              int METOD) {
  static const char* name = "FLUHEXP1";
  if (NPASS < 0 || NPASS > 5) refuse(LA, {name, ": PASS CODE ", NPASS, " IS OUTSIDE 0 .. 5"});
  OlderHexElement E = older_element(LA.NDIM, 8);
  std::vector<FreeKindCheck> checks = centre_checks(LA.NDIM, {1, 2, 3});
  // Kind 5 is refused at every node of the row, kind 4 from node 9 on, since pressures exist at
  // the corners only and such equations would receive no terms.
  checks.push_back({5, 1, LA.NDIM});
  checks.push_back({4, 9, LA.NDIM});
  const OlderLoopStart start(name, LA, E, checks, {SOLPTR.ISPARS, IKEEPK, ISYMSK, ITER});
  const PrescribedByNode prescribed(LA);
  // This must finish before the element loop, because older_gather reads the current level that is
  // written here.
  for (int n = 1; n <= LA.NP; ++n) prescribed.write(n, false);

  const int n = LA.NGAUSS;
  const bool coupled = LA.PENALT < 1.0;
  const P1Settings S{
      ALFA, LA.DT, LA.GUSM, NPASS, LA.NSTAC == 0, LA.PENALT > 0.0, NPASS == 0 && METOD == 4};
  const NodeBlockProps props = older_props(LA);

  auto blocks = std::make_unique<P1Blocks>();
  P1Blocks& PB = *blocks;
  std::vector<double> FE(E.NU), work(assembly_work_size(E.NU));
  HexPoint PT;

  for (int J = 1; J <= LA.NET; ++J) {
    const int32_t* row = LA.NEL + static_cast<int64_t>(J - 1) * (LA.NDIM + 1);
    older_gather(LA, row, false, E);
    PB.clear(E.NS);
    volume_rule(n, [&](double r, double s, double t, double wg) {
      older_point(LA, r, s, t, 0, J, LA.AMI, E, PT);
      // The convecting velocity is the previous step's.
      double v[3] = {0.0, 0.0, 0.0};
      for (int a = 1; a <= 3; ++a)
        for (int j = 1; j <= E.NS; ++j) v[a - 1] += PT.H[j - 1] * E.U0[E.u(a, j) - 1];
      const double w = wg * PT.DET;
      add_flow_point(PB.B, PT, v[0], v[1], v[2], w, props);
      // Only the derivatives of the first eight nodes enter, since the pressure unknowns sit at
      // the corners.
      for (int c = 0; c < 8; ++c)
        for (int d = 0; d < 8; ++d)
          PB.LP[c][d] += (PT.pj(1, c + 1) * PT.pj(1, d + 1) + PT.pj(2, c + 1) * PT.pj(2, d + 1) +
                          PT.pj(3, c + 1) * PT.pj(3, d + 1)) *
                         w;
      // The sign is positive here; p1_system applies the minus where a row needs it. When PENALT
      // is 1 or more, G stays zero and all pressure gradient terms drop out.
      if (coupled)
        for (int a = 1; a <= 3; ++a)
          for (int i = 1; i <= E.NS; ++i)
            for (int c = 0; c < 8; ++c) PB.G[a - 1][i - 1][c] += PT.pj(a, i) * PT.W[c] * w;
    });
    // One order lower than the first pass. PT is overwritten here, which does no harm because the
    // full-rule blocks are already summed.
    if (S.penalised)
      volume_rule(n - 1, [&](double r, double s, double t, double wg) {
        older_point(LA, r, s, t, 0, J, LA.AMI, E, PT);
        add_penalty_point(PB.B, PT.PJ, wg * PT.DET, LA.PENALT);
      });
    older_face_tractions(LA, start.index, J, n - 1, LA.AMI, E, PT, PB.F[0], PB.F[1], PB.F[2]);

    p1_system(PB, E, S, LA, row, LA.SKE, FE.data());
    assemble_element(start.target, LA.SKE, FE.data(), E.LM, E.NU, work.data());
  }
}

}  // namespace zirf
