#pragma once
// What every member of the tetrahedral shape-routine family shares: the array
// conventions, the degenerate-point report and the steps after the functions
// (Jacobian, determinant check, volume factor, global derivatives, velocity and
// velocity gradient at the point).
//
// Conventions of every member:
//   X    21 x 3 node coordinates, X(i, j) coordinate j of element node i
//        (tet_x below); rows 1..N are used.
//   V    element value vector: x-velocities V(1..N), y V(N+1..2N), z V(2N+1..3N),
//        then the pressures.
//   P    the point (TetPoint below) the member fills.
// Two corner orders exist: A (1 - r - s - t, r, s, t) and B (r, s, t,
// 1 - r - s - t); for the same corner nodes their determinants have opposite
// signs, and callers use the signed volume factor as it comes.
//
// Degenerate points. Every member returns true when the point is usable. It
// returns false when the Jacobian cannot be inverted, or when its determinant
// is below the threshold of a member that refuses such points; the point is
// then skipped deterministically: DET, PJ, the velocities, the gradient (and
// the tractions of the face members) are set to 0, so that a point weighted by
// DET adds nothing. H and HP are set either way. A member that accepts small
// determinants (SHPTET5, SHPTET4F, SHPTET5F) reports them and goes on.
#include <cstdint>

namespace zirf {

inline constexpr int kTetMaxFunctions = 11;

// 1/6 as single-precision value widened to double, and in double precision;
// each member keeps the one it was calibrated with.
inline constexpr double kSixthSingle = 0.1666666716337204;
inline constexpr double kSixthDouble = 0.16666666666666666;

inline double& tet_x(double* X, int i, int j) { return X[(i - 1) + 21 * (j - 1)]; }
inline double tet_x(const double* X, int i, int j) { return X[(i - 1) + 21 * (j - 1)]; }
inline double& tet_pj(double* PJ, int a, int i) { return PJ[(a - 1) + 3 * (i - 1)]; }
inline double tet_pj(const double* PJ, int a, int i) { return PJ[(a - 1) + 3 * (i - 1)]; }

// Everything a member of the family returns at a point. A caller keeps one
// per loop: what a member does not write keeps the value of the previous call.
struct TetPoint {
  double H[kTetMaxFunctions + 1] = {};   // function values
  double PJ[3 * kTetMaxFunctions] = {};  // global derivatives, tet_pj(PJ, a, i)
  double HP[4] = {};                     // the four pressure functions of the member
  double HL[4] = {};                     // SHPTET4 only: the four linear functions
  double DET = 0;                        // signed volume factor
  double VX = 0, VY = 0, VZ = 0;         // velocity at the point
  double G[9] = {};                      // dvx/dx, dvx/dy, dvx/dz, dvy/dx, ..., dvz/dz
  double TX = 0, TY = 0, TZ = 0;         // face members only: the surface traction
  double TN[3] = {};                     // face members only: the normal it is taken on
};

// Remembers the last element whose degenerate Jacobian was reported, so that
// the console line "determinante less then zero for element" names an element
// once, not at each of its points. An element loop keeps one per pass.
struct TetDetReport {
  int last_iel = 0;  // elements are numbered from 1; 0 = none reported yet
};

namespace tet_family {

// How a member treats the determinant of its Jacobian.
struct DetRule {
  double threshold;    // |det J| below it is reported (0: only a singular J)
  bool skip_small;     // true: such a point is skipped; false: reported, used
  bool corner_volume;  // volume factor: signed corner volume instead of det J
  double sixth;        // kSixthSingle or kSixthDouble
};

// Local derivatives P(k, i) = dH_i / d(r, s, t)_k, 3 x N, first index fastest.
inline double& tet_p(double* P, int k, int i) { return P[(k - 1) + 3 * (i - 1)]; }

// Steps 1-2 of the members that the face members share with their interior
// twins: clear H and P, form the functions, the local derivatives and HP.
// Corner order A, linear (SHPTET4): H and P cleared for N + 1 functions.
void linear_a_functions(double R, double S, double T, int N, int NP, double* H, double* P,
                        double* HP);
// SHPTET5: the volume bubble; H and P cleared for N + 1 functions.
void bubble5_functions(double R, double S, double T, int N, double* H, double* P, double* HP);
// SHPTET8: the four face bubbles.
void bubble8_functions(double R, double S, double T, int N, int NP, double* H, double* P,
                       double* HP);
// SHPTET10 (volume_bubble false) and SHPTET11 (true): the quadratic
// tetrahedron of corner order B, with the volume bubble when asked.
void quadratic_b_functions(double R, double S, double T, int N, bool volume_bubble, double* H,
                           double* P, double* HP);

// Steps 3-9 of the family: Jacobian over all N functions, its inverse,
// the determinant check, and from PT.H: PT.DET, PT.PJ, the velocity and PT.G.
// Returns false for a skipped point (outputs zeroed as described above).
bool finish_point(const double* P, const double* X, const double* V, int N, int IEL,
                  const DetRule& rule, TetPoint& PT, TetDetReport& REP);

// Jacobian J(k, j) = sum_i P(k, i) X(i, j) and its inverse; det receives det J
// (0 when J is singular, the inverse then being unusable).
void tet_jacobian(const double* P, const double* X, int N, double* J, double* JINV, double& det);

// PJ(a, i) = sum_k JINV(a, k) P(k, i) for i = 1..N.
void tet_derivatives(const double* JINV, const double* P, int N, double* PJ);

// The console line of a degenerate Jacobian, once per element.
void report_determinant(int IEL, TetDetReport& REP);

// det M of the 4 x 4 matrix with columns (1, X(i, 1), X(i, 2), X(i, 3)),
// i = 1..4: six times the signed volume of the corner tetrahedron.
double corner_det(const double* X);

}  // namespace tet_family
}  // namespace zirf
