/*
 * Supplies the building steps of the older hexahedral loops. An OlderLoopStart is made first, so
 * that unsuitable input stops the run before assembly begins. For an element,
 * PrescribedByNode::write puts the prescribed values into the nodal array, and older_gather then
 * copies that array into an OlderHexElement; the reverse order would leave the element with stale
 * values. older_point and older_face_tractions work from the gathered copy, and OlderSystem wraps
 * and clears the storage for the element's matrix and vector.
 */
#include "outside/fluid_hex/hex_older_loops.h"

#include <algorithm>
#include <string>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/time_functions.h"
#include "elements/gauss_rules.h"
#include "elements/hex_face.h"
#include "elements/wall_face_counts.h"

namespace zirf {

void refuse(const LOOPARGS3D& LA, std::initializer_list<FArg> line) {
  for (std::ostream* os : {&console(), &chan(LA.IIZLAZ)}) fline(*os, line);
  stop_run(kStopInput);
}

OlderHexElement older_element(int NDIM, int NPRES) {
  OlderHexElement E;
  E.NN = NDIM;
  // A 9-node row has 8 shape nodes but keeps 9 node positions among the unknowns: with one
  // pressure NU = 4 * 9 + 1 = 37.
  E.NS = NDIM == 9 ? 8 : NDIM;
  E.NPRES = NPRES;
  E.NU = 4 * NDIM + NPRES;
  return E;
}

void check_older_limits(const char* ROUTINE, const LOOPARGS3D& LA, int NU) {
  if (LA.NGAUSS < 1 || LA.NGAUSS > 5)
    refuse(LA, {ROUTINE, ": GAUSS ORDER NGAUS=", LA.NGAUSS, " IS OUTSIDE 1 .. 5"});
  // These bounds also protect the fixed arrays of OlderHexElement, which are sized for 21 nodes
  // and 8 pressures.
  if (LA.NDIM < 8 || LA.NDIM > 21)
    refuse(LA, {ROUTINE, ": ELEMENT ROWS OF NDIM=", LA.NDIM, " NODES ARE OUTSIDE 8 .. 21"});
  if (LA.NDES < NU)
    refuse(LA, {ROUTINE, ": ELEMENT MATRIX OF NDES=", LA.NDES, " CANNOT HOLD ", NU, " UNKNOWNS"});
}

void refuse_free_kind(const char* ROUTINE, const LOOPARGS3D& LA, int KIND, int FIRST, int LAST) {
  for (int e = 1; e <= LA.NET; ++e) {
    const int32_t* row = LA.NEL + static_cast<int64_t>(e - 1) * (LA.NDIM + 1);
    // LAST may exceed the row length; the cap keeps the scan off the row's extra word.
    for (int i = FIRST; i <= std::min(LAST, LA.NDIM); ++i) {
      const int n = row[i - 1];
      // The range test must come first, because IDROW is indexed by the node number.
      if (n >= 1 && n <= LA.NP && IDROW(LA.ID, KIND, n) > 0)
        refuse(LA, {ROUTINE, ": NODE ", n, " HAS A FREE EQUATION OF DOF KIND ", KIND,
                    ", WHICH THE ELEMENTS OF THIS LOOP DO NOT HOLD"});
    }
  }
}

void older_gather(const LOOPARGS3D& LA, const int32_t* row, bool MESH, OlderHexElement& E) {
  const int NN = E.NN, NS = E.NS;
  // Pressure slots that the element does not fill must read as zero: with NPRES = 1, seven of the
  // eight stay unused.
  std::fill(E.V, E.V + std::size(E.V), 0.0);
  auto take = [&](int pos, int kind, int node) {
    E.LM[pos - 1] = IDROW(LA.ID, kind, node);
    E.U[pos - 1] = CURVAL(LA.GNODE, kind, node);
    E.U0[pos - 1] = PREVVAL(LA.GNODE, kind, node);
  };
  for (int i = 1; i <= NN; ++i) {
    const int n = row[i - 1];
    for (int c = 1; c <= 3; ++c) {
      E.X[(c - 1) * 21 + (i - 1)] = XYZ(LA.CCORD, c, n);
      take(E.u(c, i), c, n);
    }
    take(E.t(i), 5, n);
  }
  // A single pressure belongs to the last node of the row, node 9 of a 9-node row; otherwise
  // pressure k belongs to corner k.
  for (int k = 1; k <= E.NPRES; ++k) take(E.p(k), 4, row[E.NPRES == 1 ? NN - 1 : k - 1]);
  for (int i = 1; i <= NS; ++i) {
    for (int c = 1; c <= 3; ++c) {
      // U is spaced by NN and V by NS, so the values are moved one by one. In a 9-node row the
      // second velocity of node 1 goes from U[9] to V[8].
      E.V[(c - 1) * NS + (i - 1)] = E.U[E.u(c, i) - 1];
      E.VM[(c - 1) * NS + (i - 1)] = MESH ? XYZ(LA.VMESH, c, row[i - 1]) : 0.0;
    }
    // Eight pressure slots are reserved whatever NPRES is, so for NS = 8 the temperatures start at
    // V[32].
    E.V[3 * NS + 8 + (i - 1)] = E.U[E.t(i) - 1];
  }
  for (int k = 1; k <= E.NPRES; ++k) E.V[3 * NS + (k - 1)] = E.U[E.p(k) - 1];
}

std::vector<FreeKindCheck> centre_checks(int NDIM, std::initializer_list<int> KINDS) {
  std::vector<FreeKindCheck> checks;
  if (NDIM == 9)
    for (const int kind : KINDS) checks.push_back({kind, 9, 9});
  return checks;
}

// The limits are checked before the rows are scanned, and begin_assembly comes last so that a
// refused run has not started a system.
OlderLoopStart::OlderLoopStart(const char* ROUTINE, const LOOPARGS3D& LA, const OlderHexElement& E,
                               const std::vector<FreeKindCheck>& CHECKS, const AssemblySwitches& S)
    : index(LA.NGPSIL, LA.MAXSIL, LA.NET) {
  check_older_limits(ROUTINE, LA, E.NU);
  for (const FreeKindCheck& c : CHECKS) refuse_free_kind(ROUTINE, LA, c.KIND, c.FIRST, c.LAST);
  LOCVEC(LA.NEL, LA.INDEL, LA.NET, LA.NP, LA.NDIM, LA.ID);
  target = begin_assembly(S, LA.SKYA, LA.SKYL, LA.RHSX, LA.MAXA);
}

// Keeps the caller's pointers without owning them; earlier contents of both arrays are lost here.
OlderSystem::OlderSystem(double* k, double* fe, int nu) : K(k), FE(fe), NU(nu) {
  std::fill(K, K + static_cast<size_t>(NU) * NU, 0.0);
  std::fill(FE, FE + NU, 0.0);
}

NodeBlockProps older_props(const LOOPARGS3D& LA) {
  NodeBlockProps P;
  P.RHO = LA.GUSM;
  P.MU = LA.AMI;
  P.COND = LA.AKT;
  P.CP = LA.CC;
  P.FB2 = LA.FB2;
  P.FB3 = LA.FB3;
  P.LIFT = 1.0 + LA.BETA * LA.TETAO;
  return P;
}

// A counting sort by node. For record nodes 2, 1, 2 and NP = 2 the offsets become 0, 1, 3 and the
// record list 2, 1, 3. Records naming a node outside 1..NP are dropped, and a null NZAD gives an
// empty list. LA is held by reference and must outlive the object.
PrescribedByNode::PrescribedByNode(const LOOPARGS3D& LA)
    : LA_(LA), start_(static_cast<size_t>(std::max(LA.NP, 0)) + 1, 0) {
  const int count = LA.NZAD == nullptr ? 0 : LA.NUMZAD;
  auto node_of = [&](int r) { return LA.NZAD[3 * (r - 1)]; };
  for (int r = 1; r <= count; ++r)
    if (node_of(r) >= 1 && node_of(r) <= LA.NP) ++start_[node_of(r)];
  for (int n = 1; n <= LA.NP; ++n) start_[n] += start_[n - 1];
  records_.resize(start_[LA.NP]);
  // A separate cursor per node leaves start_ intact for write().
  std::vector<int32_t> next(start_.begin(), start_.end() - 1);
  for (int r = 1; r <= count; ++r)
    if (node_of(r) >= 1 && node_of(r) <= LA.NP) records_[next[node_of(r) - 1]++] = r;
}

void PrescribedByNode::write(int n, bool BOTH) const {
  // Records keep their original order within a node, so when two name the same DOF kind the later
  // one wins.
  for (int32_t k = start_[n - 1]; k < start_[n]; ++k) {
    const int r = records_[k];
    const int kind = LA_.NZAD[3 * (r - 1) + 1];
    const int ifn = LA_.NZAD[3 * (r - 1) + 2];
    double FN = 0.0;
    if (ifn >= 1 && ifn <= LA_.NTABFT) {
      // TIMFUN gets a local copy, so the list's own time can't change between records.
      double T = LA_.TIME;
      TIMFUN(LA_.TABF, FN, T, LA_.ITFMAX[ifn - 1], ifn, LA_.NTABFT, LA_.IIZLAZ);
    }
    const double value = FN * LA_.ZADVR[r - 1];
    CURVAL(LA_.GNODE, kind, n) = value;
    if (BOTH) PREVVAL(LA_.GNODE, kind, n) = value;
  }
}

void older_point(const LOOPARGS3D& LA, double R, double S, double T, int KFIX, int J, double AMI,
                 const OlderHexElement& E, HexPoint& PT) {
  HEXSHP(R, S, T, E.X, KFIX, E.V, J, AMI, E.NS, LA.IIZLAZ, LA.IASSEM, PT, E.NPRES);
}

void older_face_tractions(const LOOPARGS3D& LA, const SurfaceIndex& INDEX, int J, int Q, double AMI,
                          const OlderHexElement& E, HexPoint& PT, double* FX, double* FY,
                          double* FZ) {
  if (ELCTL.INDFL != 1) return;
  for (const int32_t k : INDEX.records(J)) {
    int face = 0;
    HEXFACE(LA.NEL, LA.NDIM, surface_record(LA.NGPSIL, k), face);
    if (face == 0) continue;
    // Faces come in pairs per direction, the odd one at +1: face 3 fixes s = 1 and face 4 fixes s
    // = -1.
    const int dir = (face + 1) / 2;  // 1 r, 2 s, 3 t fixed
    double rst[3];
    rst[dir - 1] = face % 2 == 1 ? 1.0 : -1.0;
    for (int a = 1; a <= Q; ++a)
      for (int b = 1; b <= Q; ++b) {
        // The two free coordinates are filled in ascending order: s, t for direction 1, r, t for
        // 2, and r, s for 3.
        rst[dir == 1 ? 1 : 0] = gauss_point(Q, a);
        rst[dir == 3 ? 1 : 2] = gauss_point(Q, b);
        older_point(LA, rst[0], rst[1], rst[2], dir, J, AMI, E, PT);
        const double dA = PT.DA * gauss_weight(Q, a) * gauss_weight(Q, b);
        for (int i = 1; i <= E.NS; ++i) {
          const double f = dA * PT.H[i - 1];
          FX[i - 1] += f * PT.FX;
          FY[i - 1] += f * PT.FY;
          FZ[i - 1] += f * PT.FZ;
        }
      }
  }
}

}  // namespace zirf
