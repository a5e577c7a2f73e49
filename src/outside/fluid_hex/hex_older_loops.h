#pragma once
// What the older hexahedral loops (FLUHEXP0, FLUHEXP0S, FLUHEXP0SG, FLUHEXP1)
// share: the checks of their limits, the element gather of rows of 8 to 21
// nodes, the prescribed values they write themselves, the shape routine at a
// point, and the traction of the current solution on loaded faces.
//
// Unknowns of an element of NN row nodes and NPRES pressures (1-based), the
// order of its matrix, its vector and its location vector:
//   u(1..NN), v(1..NN), w(1..NN), p(1..NPRES), T(1..NN)
// One pressure is IDROW word 4 of the row's last node; eight are word 4 of
// the eight corners. A 9-node row (eight corners and a centre) is evaluated as
// its eight corners: the centre node carries the element pressure only, so its
// velocities and temperature have no terms.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/fortran_format.h"
#include "common/loop_args.h"
#include "elements/gauss_rules.h"
#include "elements/hex_shape.h"
#include "elements/surface_index.h"
#include "outside/fluid_hex/hex_node_blocks.h"
#include "solvers/element_assembly.h"

namespace zirf {

inline constexpr int kMaxOlderUnknowns = 4 * 21 + 8;

struct OlderHexElement {
  int NN = 8;                     // node words of the row
  int NS = 8;                     // nodes with a shape function
  int NPRES = 1;                  // 1: one element pressure (last node); 8: corner pressures
  int NU = 33;                    // unknowns, 4 NN + NPRES
  double X[3 * 21];               // X(i, c) at (c - 1) 21 + (i - 1)
  int32_t LM[kMaxOlderUnknowns];  // equation numbers (0: none)
  double U[kMaxOlderUnknowns];    // current values, in the order of the unknowns
  double U0[kMaxOlderUnknowns];   // previous-step values
  double V[3 * 21 + 8 + 21];      // current values in the shape routine's order
  double VM[3 * 21];              // mesh velocities, x, y, z blocks of NS

  // 1-based positions of the unknowns.
  int u(int a, int i) const { return (a - 1) * NN + i; }
  int p(int k) const { return 3 * NN + k; }
  int t(int i) const { return 3 * NN + NPRES + i; }
};

// The layout of the elements of rows of NDIM node words with NPRES pressures.
OlderHexElement older_element(int NDIM, int NPRES);

// Writes LINE on the console and the listing channel and stops the run.
[[noreturn]] void refuse(const LOOPARGS3D& LA, std::initializer_list<FArg> line);

// Stops the run, naming ROUTINE and the value, when the list breaks a limit
// of the loops: NGAUSS outside 1..5, rows of fewer than 8 or more than 21
// node words, or an element matrix (NDES) smaller than the NU unknowns.
void check_older_limits(const char* ROUTINE, const LOOPARGS3D& LA, int NU);

// Stops the run when a node that is local node FIRST..LAST of some row has a
// free equation of DOF kind KIND, which the loop's elements give no term: its
// row of the system would stay empty.
void refuse_free_kind(const char* ROUTINE, const LOOPARGS3D& LA, int KIND, int FIRST, int LAST);

// Gathers coordinates (CCORD), equation numbers, both value levels and, when
// MESH is set, the mesh velocities of the element of row `row` into E.
void older_gather(const LOOPARGS3D& LA, const int32_t* row, bool MESH, OlderHexElement& E);

// The prescribed values (NZAD: node, DOF kind, time function; ZADVR: factor)
// grouped by node, so that a loop writes the values of a node's records in
// record order without scanning the whole list.
class PrescribedByNode {
 public:
  explicit PrescribedByNode(const LOOPARGS3D& LA);
  // Writes the function value at LA.TIME times the factor of every record of
  // node n into the current level of NODVAL, and into the previous level too
  // when BOTH. A time outside the function's table takes the value of its
  // nearer end (TIMFUN); a record naming no function 1..NTABFT gives 0.0.
  void write(int n, bool BOTH) const;

 private:
  const LOOPARGS3D& LA_;
  std::vector<int32_t> start_;    // NP + 1 offsets into records_
  std::vector<int32_t> records_;  // record numbers (1-based) by node
};

// Free unknowns of DOF kind KIND on the local nodes FIRST..LAST of the rows
// that a loop's elements give no term.
struct FreeKindCheck {
  int KIND, FIRST, LAST;
};

// The checks of the centre node of 9-node rows (none for other rows) for
// the DOF kinds KINDS.
std::vector<FreeKindCheck> centre_checks(int NDIM, std::initializer_list<int> KINDS);

// What every older loop sets up once per call: the checks of its limits and
// of the unknowns its elements do not hold (refuse_free_kind), the wall-face
// counts (LOCVEC), the assembly target of the solver switches (started only
// when the checks pass) and the surface records by element.
struct OlderLoopStart {
  SurfaceIndex index;
  AssemblyTarget target{};
  OlderLoopStart(const char* ROUTINE, const LOOPARGS3D& LA, const OlderHexElement& E,
                 const std::vector<FreeKindCheck>& CHECKS, const AssemblySwitches& S);
};

// The element matrix K (NU x NU, column by column) and vector FE of one
// element, cleared.
struct OlderSystem {
  double* K;
  double* FE;
  int NU;
  OlderSystem(double* k, double* fe, int nu);
  double& k(int r, int c) { return K[static_cast<size_t>(c - 1) * NU + (r - 1)]; }
  double& f(int r) { return FE[r - 1]; }
};

// The values of an element's unknowns by their 1-based position, as the system
// routines write their terms: U(pos) for the current, U0(pos) the previous step.
struct ValuesByPosition {
  const double* v;
  double operator()(int pos) const { return v[pos - 1]; }
};

// The point-term words that the list gives: rho GUSM, mu AMI, k AKT, c CC and
// the body forces FB2, FB3 with the factor 1 + BETA TETAO.
NodeBlockProps older_props(const LOOPARGS3D& LA);

// The Gauss points of the n x n x n rule, r outermost: f(r, s, t, weight).
// Order 0 has no points.
template <class F>
void volume_rule(int n, F&& f) {
  for (int a = 1; a <= n; ++a)
    for (int b = 1; b <= n; ++b)
      for (int c = 1; c <= n; ++c)
        f(gauss_point(n, a), gauss_point(n, b), gauss_point(n, c),
          gauss_weight(n, a) * gauss_weight(n, b) * gauss_weight(n, c));
}

// The plain shape routine at (R, S, T) for element J (KFIX as HEXSHP takes
// it), with the list's listing channel and upwind switch and ILANG.
void older_point(const LOOPARGS3D& LA, double R, double S, double T, int KFIX, int J, double AMI,
                 const OlderHexElement& E, HexPoint& PT);

// Loaded faces of element J (analysis kind ELCTL.INDFL 1 only): for every
// surface record of J whose nodes form a face of the element, the traction of
// the current solution, mu (grad v) n - p n, times N_i over the face with the
// Q x Q rule (none for Q 0), added to FX, FY, FZ (NS values each). A record
// whose nodes are no face of J is skipped.
void older_face_tractions(const LOOPARGS3D& LA, const SurfaceIndex& INDEX, int J, int Q, double AMI,
                          const OlderHexElement& E, HexPoint& PT, double* FX, double* FY,
                          double* FZ);

}  // namespace zirf
