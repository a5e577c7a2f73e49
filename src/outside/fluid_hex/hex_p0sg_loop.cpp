/*
 * Integrates one fluid element at a time and turns the result into a velocity-pressure-temperature
 * system for assembly. FLUHEXP0SG first refuses scheme and pass codes it cannot serve. For each
 * row that is not solid it gathers the nodal values into E, fills SgBlocks by a full volume pass,
 * a reduced penalty pass and a face pass, and lets sg_system combine the blocks into SKE and FE.
 * The blocks, E and PT are reused from element to element, so the blocks must be cleared before
 * each integration.
 */
#include "outside/fluid_hex/hex_p0sg_loop.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/records.h"
#include "elements/relative_velocity.h"
#include "outside/fluid_hex/hex_node_blocks.h"
#include "outside/fluid_hex/hex_older_loops.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

struct SgBlocks {
  NodeBlocks B;
  double G[3][kMaxHexShapeNodes];
  double F[3][kMaxHexShapeNodes];
  double P = 0.0;

  // Only the first ns nodes are reset, which is enough because sg_system reads no node beyond
  // E.NS.
  void clear(int ns) {
    B.clear(ns);
    for (auto* a : {&G, &F})
      for (auto& c : *a) std::fill(c, c + ns, 0.0);
    P = 0.0;
  }
};

struct SgSettings {
  double ALFA, DT, CP;
  bool transient, penalised, coupled, pressure_block;
};

// Element matrix K (NU x NU, column-major) and vector FE of one element.
void sg_system(const SgBlocks& SB, const OlderHexElement& E, const SgSettings& S, double* K,
               double* FE) {
  const NodeBlocks& B = SB.B;
  const int NS = E.NS;
  OlderSystem sys(K, FE, E.NU);
  auto k = [&](int r, int c) -> double& { return sys.k(r, c); };
  const ValuesByPosition U{E.U}, U0{E.U0};
  const double A = S.ALFA, DT = S.DT, CP = S.CP;
  const double mass = S.transient ? 1.0 : 0.0;
  const int pp = E.p(1);

  for (int i = 1; i <= NS; ++i) {
    for (int j = 1; j <= NS; ++j) {
      const int e = B.at(i, j);
      for (int a = 1; a <= 3; ++a) {
        const int r = E.u(a, i);
        // Added, not assigned: with a penalty the b = a term below lands on this same entry, so
        // both contributions must survive.
        k(r, E.u(a, j)) += A * DT * (B.C[e] + B.V[e]) + mass * B.M[e];
        FE[r - 1] += mass * B.M[e] * U0(E.u(a, j));
        if (S.penalised)
          for (int b = 1; b <= 3; ++b) {
            // The nine penalty blocks are stored by direction pair, so a = 2, b = 3 reads block 5.
            // ALFA scales the matrix term only; the right-hand side takes the full current
            // velocity.
            const double p = B.P[3 * (a - 1) + (b - 1)][e];
            k(r, E.u(b, j)) += A * p;
            FE[r - 1] -= p * U(E.u(b, j));
          }
      }
      const int rt = E.t(i);
      for (int b = 1; b <= 3; ++b) {
        k(rt, E.u(b, j)) = A * B.HB[b - 1][e];
        FE[rt - 1] -= B.HB[b - 1][e] * U(E.u(b, j));
      }
      k(rt, E.t(j)) = A * (CP * DT * B.C[e] + B.KT[e]) + mass * CP * B.M[e] / DT;
      FE[rt - 1] -= B.KT[e] * U(E.t(j)) + mass * CP * B.M[e] * (U(E.t(j)) - U0(E.t(j))) / DT;
    }
    for (int a = 1; a <= 3; ++a) {
      const int r = E.u(a, i);
      const double g = SB.G[a - 1][i - 1];
      // The same coefficient fills the row and the column, which keeps the velocity-pressure
      // coupling symmetric. The continuity residual in row pp builds up over all nodes of the
      // element.
      k(r, pp) = A * g;
      k(pp, r) = A * g;
      if (S.coupled) {
        FE[r - 1] -= g * U(pp);
        FE[pp - 1] -= g * U(r);
      }
      FE[r - 1] += SB.F[a - 1][i - 1];
    }
    FE[E.u(2, i) - 1] += B.BV[i - 1];
    FE[E.u(3, i) - 1] += B.BW[i - 1];
  }
  if (S.pressure_block) k(pp, pp) = SB.P;
}

}  // namespace

FluidMaterial FLUHEXP0SG(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER,
                         int NPASS, int METOD) {
  static const char* name = "FLUHEXP0SG";
  // These checks come before any element work. NPASS is tested only for the segregated scheme;
  // with METOD 1 its value has no effect.
  if (METOD != 1 && METOD != 4)
    refuse(LA, {name, ": SCHEME CODE ", METOD, " IS NEITHER 1 (COUPLED) NOR 4 (SEGREGATED)"});
  if (METOD == 4 && NPASS != 4)
    refuse(LA, {name, ": SEGREGATED PASS CODE ", NPASS,
                " NEEDS MOMENTUM COEFFICIENTS THAT THIS LOOP DOES NOT FORM"});
  OlderHexElement E = older_element(LA.NDIM, 1);
  const OlderLoopStart start(name, LA, E, centre_checks(LA.NDIM, {1, 2, 3, 5}),
                             {SOLPTR.ISPARS, IKEEPK, ISYMSK, ITER});

  const bool mesh = LA.IALE == 1;
  const bool coupled = LA.PENALT < 1.0;
  const int n = LA.NGAUSS;
  const int faces = LA.PENALT > 0.0 ? n - 1 : n;
  // The specific heat is a placeholder of 0 here and is set from each element's own material
  // inside the loop.
  SgSettings S{ALFA, LA.DT, 0.0, LA.NSTAC == 0, LA.PENALT > 0.0, METOD == 1, METOD == 4};
  NodeBlockProps props = older_props(LA);

  auto blocks = std::make_unique<SgBlocks>();
  SgBlocks& SB = *blocks;
  std::vector<double> FE(E.NU), work(assembly_work_size(E.NU));
  HexPoint PT;
  FluidMaterial M{LA.GUSM, LA.CC, LA.AKT, LA.AMI};

  for (int J = 1; J <= LA.NET; ++J) {
    // A row is NDIM node words followed by the domain word: with NDIM 8, element 3 starts at word
    // 18 and its domain word is row[8]. The product is formed in 64 bits so that large meshes do
    // not overflow it.
    const int32_t* row = LA.NEL + static_cast<int64_t>(J - 1) * (LA.NDIM + 1);
    const int m = row[LA.NDIM];
    // Skipping before M is overwritten keeps M at the last fluid material, which is what the
    // function returns.
    if (solid_row(m)) continue;
    M = material_words(fluid_material(m, J, LA.IIZLAZ));
    props.RHO = M.GUSM;
    props.MU = M.AMI;
    props.COND = M.AKT;
    props.CP = S.CP = M.CC;

    older_gather(LA, row, mesh, E);
    SB.clear(E.NS);
    volume_rule(n, [&](double r, double s, double t, double wg) {
      older_point(LA, r, s, t, 0, J, M.AMI, E, PT);
      double vx = PT.VX, vy = PT.VY, vz = PT.VZ;
      if (mesh) RELVEL3D(E.V, E.VM, vx, vy, vz, E.NS, PT.H);
      const double w = wg * PT.DET;
      add_flow_point(SB.B, PT, vx, vy, vz, w, props);
      // The pressure is constant over the element, so its shape function is 1 and only the
      // velocity derivative appears.
      if (coupled)
        for (int a = 1; a <= 3; ++a)
          for (int i = 1; i <= E.NS; ++i) SB.G[a - 1][i - 1] -= PT.pj(a, i) * w;
    });
    // G must be complete before it is squared, hence the place after the volume pass. With NGAUSS
    // 2 and a sum of squares of 0.5, P is 8 x 0.5 = 4.
    if (coupled) {
      double gg = 0.0;
      for (int a = 0; a < 3; ++a)
        for (int i = 0; i < E.NS; ++i) gg += SB.G[a][i] * SB.G[a][i];
      SB.P = n * n * n * gg;
    }
    if (S.penalised)
      volume_rule(n - 1, [&](double r, double s, double t, double wg) {
        older_point(LA, r, s, t, 0, J, M.AMI, E, PT);
        add_penalty_point(SB.B, PT.PJ, wg * PT.DET, LA.PENALT);
      });
    older_face_tractions(LA, start.index, J, faces, M.AMI, E, PT, SB.F[0], SB.F[1], SB.F[2]);

    sg_system(SB, E, S, LA.SKE, FE.data());
    assemble_element(start.target, LA.SKE, FE.data(), E.LM, E.NU, work.data());
  }
  return M;
}

}  // namespace zirf
