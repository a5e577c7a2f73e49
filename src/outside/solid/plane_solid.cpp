/*
 * Solves a plane-strain structure loaded only by prescribed displacements. SOLPLANEIF turns
 * interface motion into the prescribed list and hands over to SOLPLANE, which checks its input,
 * reads the node codes, sizes the skyline, reserves storage, and calls PLANESOLVE and then
 * PRTPLANE. Equation numbers in IDS link these steps: the numbering must be finished before the
 * skyline is sized, and the skyline sized before the matrix is reserved. Bad input stops the run
 * through plane_input_error.
 */
#include "outside/solid/plane_solid.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "common/array_utils.h"
#include "common/card.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "elements/gauss_rules.h"
#include "elements/quad_shape.h"
#include "solid/solid_kernels.h"
#include "solvers/skyline_heights.h"
#include "solvers/skyline_sym.h"

namespace zirf {

namespace {

constexpr int kIn = 31, kOut = 32;
constexpr int kComponents = 3;  // per node in the node table and the files
constexpr int kStrains = 4;     // exx, eyy, gxy, ezz
// Two unknowns at each of up to nine nodes; it sizes the local arrays of PLANESOLVE.
constexpr int kMaxElementDofs = 18;
// Large enough to swamp any ordinary stiffness term in the same equation.
constexpr double kPin = 1.0E35;

[[noreturn]] void plane_input_error(std::initializer_list<FArg> items) {
  fline(console(), items);
  stop_run(kStopInput);
}

// Component k and node n are 1-based: k = 2 of node 4 is IDS[10].
inline int32_t& node_equation(int32_t* IDS, int k, int n) {
  return IDS[kComponents * (n - 1) + (k - 1)];
}
inline int node_equation(const int32_t* IDS, int k, int n) {
  return IDS[kComponents * (n - 1) + (k - 1)];
}

// The next line of "SOLID.DAT" as a card; the end of the file stops the run.
Card next_card(std::istream& in, int& line) {
  std::string text;
  // The counter advances only after a successful read, so the message gives the last line that was
  // read.
  if (!std::getline(in, text))
    plane_input_error({"SOLID.DAT ENDS AT LINE", line, "BEFORE ITS LAST NODE RECORD"});
  return make_card(text, "SOLID.DAT", ++line);
}

// Reads the node codes of "SOLID.DAT" into IDS (cleared first) and numbers
// the free components in record order; returns NEQ.
int read_codes(SOLPLANEARGS& a) {
  if (!open_input(kIn, "SOLID.DAT")) plane_input_error({"SOLID.DAT CANNOT BE OPENED"});
  if (!open_output(kOut, "SOLID.OUT")) plane_input_error({"SOLID.OUT CANNOT BE OPENED"});
  std::istream& in = *in_chan(kIn);
  int line = 0;
  a.NNOD = 0;
  fread_card(next_card(in, line), "(I5)", {&a.NNOD});
  if (a.NNOD < 0 || a.NNOD > a.NP)
    plane_input_error({"SOLID.DAT LINE 1: NUMBER OF NODES", a.NNOD, "OUTSIDE 0 TO", a.NP});
  std::fill(a.IDS, a.IDS + kComponents * static_cast<int64_t>(a.NP), 0);
  int neq = 0;
  for (int r = 1; r <= a.NNOD; ++r) {
    int n = 0, code[kComponents] = {};
    const Card card = next_card(in, line);
    fread_card(card, "(I5,1X,3I2)", {&n, &code[0], &code[1], &code[2]});
    // Checked before n is used as an index into IDS.
    if (n < 1 || n > a.NP)
      plane_input_error({"SOLID.DAT LINE", card.line, ": NODE", n, "OUTSIDE 1 TO", a.NP});
    // If the first record has codes 0 1 0, its components get equations 1, 0 and 2.
    for (int k = 1; k <= kComponents; ++k)
      node_equation(a.IDS, k, n) = code[k - 1] == 0 ? ++neq : 0;
  }
  return neq;
}

// The plane-strain stress-strain matrix (xx, yy, xy, zz), column-major.
void plane_strain_matrix(double* D, double E, double PNU) {
  // PNU must stay below 0.5, where the divisor becomes 0. For E = 2000000 and PNU = 0.3, d11 is
  // about 2692308, d12 about 1153846 and g about 769231, which equals E / (2 (1 + PNU)).
  const double d11 = E * (1.0 - PNU) / ((1.0 + PNU) * (1.0 - 2.0 * PNU));
  const double d12 = PNU * d11 / (1.0 - PNU);
  const double g = (1.0 - 2.0 * PNU) * d11 / (2.0 * (1.0 - PNU));
  const double rows[kStrains][kStrains] = {
      {d11, d12, 0.0, d12}, {d12, d11, 0.0, d12}, {0.0, 0.0, g, 0.0}, {d12, d12, 0.0, d11}};
  for (int i = 0; i < kStrains; ++i)
    for (int j = 0; j < kStrains; ++j) D[j * kStrains + i] = rows[i][j];
}

}  // namespace

void PLANESOLVE(const PLANESOLVEARGS& a) {
  const int N = a.NDIM;
  const int ND = 2 * N;
  const int order = N == 4 ? 2 : 3;
  double D[kStrains * kStrains];
  plane_strain_matrix(D, a.E, a.PNU);
  double X[9], Y[9], H[9], NX[9], NY[9], B2[2 * 27], B3[3 * 27], B3T[27 * 3];
  double B[kStrains * kMaxElementDofs];
  int32_t LM[kMaxElementDofs];
  // The elements carry no load of their own, so the right-hand side comes from the prescribed
  // entries alone.
  const double zero[kMaxElementDofs] = {};
  for (int e = 1; e <= a.NE; ++e) {
    const int32_t* row = a.NEL + static_cast<int64_t>(e - 1) * (N + 1);
    for (int i = 0; i < N; ++i) {
      const int n = row[i];
      // A node word of 0 names no node; its slots get coordinate 0 and equation 0, the mark for no
      // unknown.
      X[i] = n > 0 ? a.X[3 * (n - 1)] : 0.0;
      Y[i] = n > 0 ? a.X[3 * (n - 1) + 1] : 0.0;
      LM[2 * i] = n > 0 ? node_equation(a.IDS, 1, n) : 0;
      LM[2 * i + 1] = n > 0 ? node_equation(a.IDS, 2, n) : 0;
    }
    // One triangle of the symmetric element matrix, 36 terms for 4 nodes. It is cleared once per
    // element because the integration points add up in it.
    std::fill(a.SKP, a.SKP + ND * (ND + 1) / 2, 0.0);
    for (int ir = 1; ir <= order; ++ir)
      for (int is = 1; is <= order; ++is) {
        double det = 0.0;
        QUADSHP2D(GAUSTAB2D.XR[gt2d(order, ir)], GAUSTAB2D.XS[gt2d(order, is)], det, X, Y, B3, B3T,
                  N, e, NX, NY, H, B2);
        // The fourth row is never filled, which is what makes ezz zero; the zz terms of D then add
        // no stiffness.
        std::fill(B, B + kStrains * ND, 0.0);
        for (int i = 0; i < N; ++i) {
          double* bu = B + kStrains * (2 * i);
          double* bv = B + kStrains * (2 * i + 1);
          bu[0] = NX[i];  // exx
          bv[1] = NY[i];  // eyy
          bu[2] = NY[i];  // gxy
          bv[2] = NX[i];
        }
        const double w = GAUSTAB2D.WGT[gt2d(order, ir)] * GAUSTAB2D.WGT[gt2d(order, is)] * det;
        INTEGK(a.SKP, B, D, LM, w, ND, kStrains, kStrains);
      }
    ADDSKY(a.SK, a.MAXA, a.RHS, a.SKP, zero, LM, ND, 1);
  }
  // The third component has no stiffness: a unit diagonal keeps it 0 unless
  // it is prescribed.
  for (int n = 1; n <= a.NP; ++n)
    if (const int eq = node_equation(a.IDS, 3, n); eq > 0) a.SK[a.MAXA[eq - 1] - 1] = 1.0;
  // This has to follow the assembly and the unit diagonals, because it replaces the diagonal
  // instead of adding to it.
  for (int j = 0; j < a.NPRES; ++j) {
    const int n = a.IPRES[3 * j], k = a.IPRES[3 * j + 1];
    const int eq = node_equation(a.IDS, k, n);
    if (eq == 0) continue;  // a fixed component keeps its position
    // A value of 0.02 gives 2.0E33 on the right, and dividing by the 1.0E35 diagonal returns 0.02;
    // the other terms of the row are negligible beside it.
    a.RHS[eq - 1] = a.VPRES[j] * kPin;
    a.SK[a.MAXA[eq - 1] - 1] = kPin;
  }
  // The factors replace the stiffness in SK, so a further solution with other prescribed
  // components needs a new assembly.
  SKYLDL2(a.SK, a.RHS, a.MAXA, a.NEQ, a.NWK, 1);
  SKYLDL3(a.SK, a.RHS, a.MAXA, a.NEQ, a.NWK, 2);
  for (int i = 0; i < a.NEQ; ++i) a.U[i] += a.RHS[i];
}

void PRTPLANE(double* X, const double* U, const int32_t* IDS, int NNOD, int IUNIT) {
  fline(IUNIT, {"RESULTS "});
  // X is changed in place, so a second call with the same U would add the displacements twice.
  for (int i = 1; i <= NNOD; ++i) {
    for (int k = 1; k <= kComponents; ++k)
      if (const int eq = node_equation(IDS, k, i); eq != 0) X[3 * (i - 1) + (k - 1)] += U[eq - 1];
    fwrite(IUNIT, "(I5,3(D13.5))", {i, X[3 * (i - 1)], X[3 * (i - 1) + 1], X[3 * (i - 1) + 2]});
  }
  chan(IUNIT).flush();
}

void SOLPLANE(SOLPLANEARGS& a) {
  INDFOR = 2;
  IDEBUG = 0;
  if (a.NDIM != 4 && a.NDIM != 8 && a.NDIM != 9)
    plane_input_error({"PLANE SOLVER: ELEMENTS OF 4, 8 OR 9 NODES, NOT", a.NDIM});
  // The last word of each row is not a node and is passed over. With NDIM = 4, k = 4 is skipped
  // and k = 7 is the third node of element 2.
  for (int64_t k = 0; k < static_cast<int64_t>(a.NE) * (a.NDIM + 1); ++k)
    if (k % (a.NDIM + 1) < a.NDIM && (a.NEL[k] < 0 || a.NEL[k] > a.NP))
      plane_input_error({"PLANE SOLVER: ELEMENT", static_cast<int>(k / (a.NDIM + 1)) + 1, "NODE",
                         a.NEL[k], "OUTSIDE 1 TO", a.NP});
  // Tested here because PLANESOLVE uses both numbers as indices without checking them.
  for (int j = 0; j < a.NPRES; ++j) {
    const int n = a.IPRES[3 * j], k = a.IPRES[3 * j + 1];
    if (n < 1 || n > a.NP || k < 1 || k > kComponents)
      plane_input_error(
          {"PLANE SOLVER: PRESCRIBED ENTRY", j + 1, "NODE", n, "COMPONENT", k, "OUT OF RANGE"});
  }
  const int NEQ = read_codes(a);

  Reserver take(a.LMAX, a.NTOT, kOut);
  // One entry more than there are equations, because the address after the last column is needed
  // to know where that column ends.
  const int LMHT = take.ints(NEQ + 1);
  const int LMAXA = take.ints(NEQ + 1);
  int32_t* MAXA = A.ints(LMAXA);
  std::fill(A.ints(LMHT), A.ints(LMHT) + NEQ + 1, 0);
  std::fill(MAXA, MAXA + NEQ + 1, 0);
  int NWK = 0;
  // Supplies the diagonal addresses and NWK, the length of the skyline reserved below.
  SKYHGT(MAXA, A.ints(LMHT), a.IDS, a.NEL, a.NE, a.NDIM, NEQ, NWK, kComponents);

  const int ND = 2 * a.NDIM;
  const int LSKP = take.reals(ND * (ND + 1) / 2);
  const int LSK = take.reals(NWK);
  const int LRHS = take.reals(NEQ);
  const int LU = take.reals(NEQ);
  // The clearing starts at LSKP, so MAXA, reserved earlier, survives. SK, RHS and U must start at
  // 0 because PLANESOLVE adds to them.
  CLEAR4(A.ints(LSKP), a.LMAX - LSKP);
  PLANESOLVEARGS s{};
  s.X = a.X;
  s.IDS = a.IDS;
  s.NEL = a.NEL;
  s.MAXA = MAXA;
  s.U = A.reals(LU);
  s.SK = A.reals(LSK);
  s.RHS = A.reals(LRHS);
  s.IPRES = a.IPRES;
  s.VPRES = a.VPRES;
  s.SKP = A.reals(LSKP);
  s.NP = a.NP;
  s.NE = a.NE;
  s.NDIM = a.NDIM;
  s.NEQ = NEQ;
  s.NPRES = a.NPRES;
  s.E = a.E;
  s.PNU = a.PNU;
  s.NWK = NWK;
  PLANESOLVE(s);
  PRTPLANE(a.X, s.U, a.IDS, a.NNOD, kOut);
}

void SOLPLANEIF(SOLPLANEIFARGS& a) {
  SOLPLANEARGS& p = a.plane;
  if (a.NCOMP < 1 || a.NCOMP > kComponents)
    plane_input_error({"PLANE SOLVER: COMPONENTS PER PAIR", a.NCOMP, "OUTSIDE 1 TO", kComponents});
  int count = 0;
  for (int u = 1; u <= a.NPAIR; ++u) {
    const int v = a.PAIRS[2 * (u - 1)], w = a.PAIRS[2 * (u - 1) + 1];
    // Tested before T is read in the inner loop. Node v is not tested here; SOLPLANE does that
    // before using it.
    if (u + 50 > a.LDT)
      plane_input_error(
          {"PLANE SOLVER: PAIR", u, "READS ROW", u + 50, "OF AN EQUATION TABLE OF", a.LDT, "ROWS"});
    if (w < 1 || w > p.NP)
      plane_input_error({"PLANE SOLVER: PAIR", u, "NODE", w, "OUTSIDE 1 TO", p.NP});
    for (int k = 1; k <= a.NCOMP; ++k) {
      // T is stored column by column: pair 1, component 2 is read at index 50 + LDT.
      const int e = a.T[(u + 50 - 1) + static_cast<int64_t>(k - 1) * a.LDT];
      double value = e != 0 ? a.S[e - 1] : 0.0;
      // What node w has already moved is taken off: a solution of 0.5 and a displacement of 0.2
      // leave 0.3 to prescribe.
      value -= p.X[3 * (w - 1) + (k - 1)] - a.R[3 * (w - 1) + (k - 1)];
      p.IPRES[3 * count] = v;
      p.IPRES[3 * count + 1] = k;
      p.IPRES[3 * count + 2] = 1;
      p.VPRES[count] = value;
      ++count;
    }
  }
  // NPRES ends as NPAIR x NCOMP, or 0 without pairs, and SOLPLANE then runs with nothing
  // prescribed.
  p.NPRES = count;
  p.E = 2000000.0;
  p.PNU = 0.3;
  SOLPLANE(p);
}

}  // namespace zirf
