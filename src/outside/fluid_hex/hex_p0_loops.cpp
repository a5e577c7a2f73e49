/*
 * Assembles flow and heat elements with one pressure unknown, in two variants that share p0_loop.
 * For each element the prescribed values are written, the nodal values gathered, and the volume,
 * coupling, penalty and face integrals summed into a P0Blocks. p0_system then turns these sums
 * into a matrix and a residual vector, which go to the assembly target. The variants differ in the
 * integration order of the pressure coupling, in the added diffusion and in whether prescribed
 * values also overwrite the previous time level.
 */
#include "outside/fluid_hex/hex_p0_loops.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/records.h"
#include "elements/gauss_rules.h"
#include "elements/relative_velocity.h"
#include "elements/wall_shear.h"
#include "outside/fluid_hex/hex_node_blocks.h"
#include "outside/fluid_hex/hex_older_loops.h"
#include "solvers/element_assembly.h"

namespace zirf {

namespace {

// Balancing diffusion of FLUHEXP0S per unit of element size and speed.
constexpr double kBalancing = 5.0e-4;

// Selects the variant; FLUHEXP0S is the one called split in p0_loop.
enum class P0Loop { FLUHEXP0, FLUHEXP0S };

// The element's blocks: the shared node blocks, the coupling column G_a(i)
// and the face loads.
struct P0Blocks {
  NodeBlocks B;
  // G holds the negative integral of the pressure function times dN_i/dx_a; one column per
  // direction suffices for a single pressure.
  double G[3][kMaxHexShapeNodes];
  double F[3][kMaxHexShapeNodes];
  bool penalised = false;

  // Leaves penalised alone, so the loop sets that flag separately for each element.
  void clear(int ns) {
    B.clear(ns);
    for (auto* a : {&G, &F})
      for (auto& c : *a) std::fill(c, c + ns, 0.0);
  }
};

// Coordinates are stored in blocks of 21 whatever the node count, hence the fixed stride.
double node_distance(const double* X, int a, int b) {
  double s = 0.0;
  for (int c = 0; c < 3; ++c) {
    const double d = X[c * 21 + b - 1] - X[c * 21 + a - 1];
    s += d * d;
  }
  return std::sqrt(s);
}

// Element matrix K (NU x NU, column-major) and vector FE of one element.
void p0_system(const P0Blocks& PB, const OlderHexElement& E, double ALFA, double RDT, double CP,
               double* K, double* FE) {
  // The matrix carries ALFA on its spatial terms, while the vector is the residual at the current
  // values without ALFA. The mass terms take RDT alone. Constructing sys clears both arrays.
  const NodeBlocks& B = PB.B;
  const int NS = E.NS;
  OlderSystem sys(K, FE, E.NU);
  auto k = [&](int r, int c) -> double& { return sys.k(r, c); };
  const ValuesByPosition U{E.U}, U0{E.U0};
  const int pp = E.p(1);
  const double p = U(pp);

  for (int i = 1; i <= NS; ++i) {
    for (int j = 1; j <= NS; ++j) {
      const int e = B.at(i, j);
      const double cv = B.C[e] + B.V[e];
      for (int a = 1; a <= 3; ++a) {
        const int r = E.u(a, i);
        for (int b = 1; b <= 3; ++b) {
          const int ab = 3 * (a - 1) + (b - 1);
          double s = B.NB[ab][e];
          if (PB.penalised) s += B.P[ab][e];
          if (a == b) s += cv;
          // Plain assignment is enough, because every row and column pair is reached once.
          k(r, E.u(b, j)) = ALFA * s + (a == b ? RDT * B.M[e] : 0.0);
          if (PB.penalised) FE[r - 1] -= B.P[ab][e] * U(E.u(b, j));
        }
        // The NB terms appear in the matrix only: they come from varying the convecting velocity,
        // and the convection itself is already in cv.
        FE[r - 1] -= cv * U(E.u(a, j)) + RDT * B.M[e] * (U(E.u(a, j)) - U0(E.u(a, j)));
      }
      const int rt = E.t(i);
      for (int b = 1; b <= 3; ++b) {
        k(rt, E.u(b, j)) = ALFA * B.HB[b - 1][e];
        // Heat convection enters the vector as HB times the velocities, so CP * C is left to the
        // matrix.
        FE[rt - 1] -= B.HB[b - 1][e] * U(E.u(b, j));
      }
      k(rt, E.t(j)) = ALFA * (B.KT[e] + CP * B.C[e]) + CP * RDT * B.M[e];
      FE[rt - 1] -= B.KT[e] * U(E.t(j)) + CP * RDT * B.M[e] * (U(E.t(j)) - U0(E.t(j)));
    }
    // The same column G fills the pressure column and the pressure row, one as the pressure force
    // and the other as the continuity equation. The diagonal entry of the pressure stays zero.
    for (int a = 1; a <= 3; ++a) {
      const int r = E.u(a, i);
      const double g = PB.G[a - 1][i - 1];
      k(r, pp) = ALFA * g;
      k(pp, r) = ALFA * g;
      FE[r - 1] -= g * p;
      FE[pp - 1] -= g * U(r);
      FE[r - 1] += PB.F[a - 1][i - 1];
    }
    FE[E.u(2, i) - 1] += B.BV[i - 1];
    FE[E.u(3, i) - 1] += B.BW[i - 1];
  }
}

void p0_loop(P0Loop L, const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER) {
  const bool split = L == P0Loop::FLUHEXP0S;
  const char* name = split ? "FLUHEXP0S" : "FLUHEXP0";
  OlderHexElement E = older_element(LA.NDIM, 1);
  // Must precede the element loop: it checks the row length before older_gather fills the fixed
  // arrays.
  const OlderLoopStart start(name, LA, E, centre_checks(LA.NDIM, {1, 2, 3, 5}),
                             {SOLPTR.ISPARS, IKEEPK, ISYMSK, ITER});
  const PrescribedByNode prescribed(LA);
  NodeBlockProps props = older_props(LA);
  // A steady run gives 0, which removes the mass terms and avoids dividing by DT; DT = 0.05 gives
  // 20.
  const double RDT = LA.NSTAC == 0 ? 1.0 / LA.DT : 0.0;
  const bool mesh = LA.IALE == 1;
  // PENALT = 0 uses the pressure coupling alone, 0.5 uses coupling and penalty together, and 1000
  // the penalty alone.
  const bool coupled = LA.PENALT < 1.0;
  const int n = LA.NGAUSS;
  // With NGAUSS = 1 the reduced order is 0, which has no points, so those integrals stay zero.
  const int faces = split || LA.PENALT > 0.0 ? n - 1 : n;

  auto blocks = std::make_unique<P0Blocks>();
  P0Blocks& PB = *blocks;
  std::vector<double> FE(E.NU), work(assembly_work_size(E.NU));
  HexPoint PT;
  // Reads whatever point PT holds, so older_point has to run just before it.
  auto couple = [&](double w) {
    for (int a = 1; a <= 3; ++a)
      for (int i = 1; i <= E.NS; ++i) PB.G[a - 1][i - 1] -= PT.pj(a, i) * PT.W[0] * w;
  };

  for (int J = 1; J <= LA.NET; ++J) {
    const int32_t* row = LA.NEL + static_cast<int64_t>(J - 1) * (LA.NDIM + 1);
    // Has to come before older_gather, which copies the nodal values. FLUHEXP0 writes both time
    // levels, FLUHEXP0S only the current one.
    for (int k = 1; k <= E.NN; ++k) prescribed.write(row[k - 1], !split);
    older_gather(LA, row, mesh, E);
    PB.clear(E.NS);
    PB.penalised = LA.PENALT > 0.0;
    const double h17 = node_distance(E.X, 1, 7);

    volume_rule(n, [&](double r, double s, double t, double wg) {
      older_point(LA, r, s, t, 0, J, LA.AMI, E, PT);
      double vx = PT.VX, vy = PT.VY, vz = PT.VZ;
      if (mesh) RELVEL3D(E.V, E.VM, vx, vy, vz, E.NS, PT.H);
      const double w = wg * PT.DET;
      // Reset at every point, since the next step may add to it and the additions would otherwise
      // pile up.
      props.MU = LA.AMI;
      const double speed = std::sqrt(vx * vx + vy * vy + vz * vz);
      // With h17 = 0.1 and speed 2 the addition is 5.0e-4 * 0.1 * 2 = 1.0e-4.
      if (split && LA.IASSEM == 1 && speed > 1.0e-15) props.MU += kBalancing * h17 * speed;
      add_flow_point(PB.B, PT, vx, vy, vz, w, props);
      if (!split && coupled) couple(w);
    });
    if (split && coupled)
      volume_rule(n - 1, [&](double r, double s, double t, double wg) {
        older_point(LA, r, s, t, 0, J, LA.AMI, E, PT);
        couple(wg * PT.DET);
      });
    if (PB.penalised)
      volume_rule(n - 1, [&](double r, double s, double t, double wg) {
        older_point(LA, r, s, t, 0, J, LA.AMI, E, PT);
        add_penalty_point(PB.B, PT.PJ, wg * PT.DET, LA.PENALT);
      });
    // Overwrites PT, so it follows the volume integrals; the loads must be complete before
    // p0_system reads them.
    older_face_tractions(LA, start.index, J, faces, LA.AMI, E, PT, PB.F[0], PB.F[1], PB.F[2]);

    p0_system(PB, E, ALFA, RDT, LA.CC, LA.SKE, FE.data());
    WALLSHR3D(LA.NEL, LA.NDIM, LA.ID, E.X, PT, E.V, LA.AMI, LA.IIZLAZ, LA.IASSEM, GAUSPACK.XG,
              GAUSPACK.NOFF, n, LA.VNOD3, LA.INDEL, J);
    // SKE and FE are reused by the next element, so they have to be handed over before the loop
    // goes on.
    assemble_element(start.target, LA.SKE, FE.data(), E.LM, E.NU, work.data());
  }
}

}  // namespace

// IFLAG is set before the loop, which never receives it, so the caller gets -1 back.
void FLUHEXP0(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER, int& IFLAG) {
  IFLAG = -1;
  p0_loop(P0Loop::FLUHEXP0, LA, ALFA, IKEEPK, ISYMSK, ITER);
}

void FLUHEXP0S(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER) {
  p0_loop(P0Loop::FLUHEXP0S, LA, ALFA, IKEEPK, ISYMSK, ITER);
}

}  // namespace zirf
