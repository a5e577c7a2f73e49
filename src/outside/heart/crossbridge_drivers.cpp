/*
 * Advances a cross-bridge state at each integration point and turns its force into fibre stress
 * and stiffness for the finite elements. XBSTORE keeps two pairs of working and backup states and
 * must be sized before any point is used. CALCVAL leaves the values at the end and start of the
 * step in SOLPTR, where XBFIBRE reads them; the fibre stretches, scale factors and direction also
 * come from shared records that must be filled beforehand. XBFIBRE runs the whole path from state
 * to element force, while XBFIBRE2 only converts a stress and stiffness already computed.
 */
#include "outside/heart/crossbridge_drivers.h"

#include <string>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/time_functions.h"
#include "elements/matrix_products.h"
#include "outside/heart/crossbridge_integrator.h"

namespace zirf {

XbFibK XBFIBK;
XbStore XBSTORE;

// Resets every state, even when the sizes have not changed, so it must not be called in the middle
// of a run whose history is needed.
void XbStore::size(int points, int elements) {
  NGP = points;
  NE = elements;
  const size_t n = static_cast<size_t>(points) * static_cast<size_t>(elements);
  for (auto* a : {&WORK1, &BACK1, &WORK2, &BACK2}) a->assign(n, XbState{});
}

namespace {

[[noreturn]] void refuse(const char* routine, const std::string& why) {
  const std::string msg = std::string(" *** STOP in ") + routine + ": " + why;
  fline(console(), {msg});
  // The message reaches unit 56 only if that channel is already open; the console gets it in
  // either case.
  if (chan_is_open(56)) fline(56, {msg});
  stop_run(kStopFailure);
}

// Points run fastest: with 8 points per element, point 3 of element 2 is at index 10. Numbers
// outside the store stop the run instead of reaching another point's state.
size_t at(int IP, int IEL) {
  const XbStore& s = XBSTORE;
  if (IP < 1 || IP > s.NGP || IEL < 1 || IEL > s.NE)
    refuse("XBPOINT", "point " + std::to_string(IP) + " of element " + std::to_string(IEL) +
                          " lies outside the state store of " + std::to_string(s.NGP) +
                          " points by " + std::to_string(s.NE) + " elements");
  return static_cast<size_t>(IP - 1) + static_cast<size_t>(s.NGP) * (IEL - 1);
}

// Counts smaller than the store copy only that part; larger ones stop the run through the check in
// at.
void copy_all(std::vector<XbState>& to, const std::vector<XbState>& from, int NE, int NGP) {
  for (int e = 1; e <= NE; ++e)
    for (int p = 1; p <= NGP; ++p) to[at(p, e)] = from[at(p, e)];
}

// Fibre dyad a (x) a in the strain order 11, 22, 33, 12, 23, 13.
void fibre_dyad(double* a) {
  // The shear entries are plain products without a factor 2, so they are tensor components as a
  // stress needs them.
  const double t = MUSCWRK.AFIB[0], u = MUSCWRK.AFIB[1], v = MUSCWRK.AFIB[2];
  a[0] = t * t, a[1] = u * u, a[2] = v * v, a[3] = t * u, a[4] = u * v, a[5] = t * v;
}

// Callers divide by this product, hence the stop on zero.
double scale_product(const char* routine) {
  const double s = XBFIBK.FSC1 * XBFIBK.FSC2;
  if (s == 0.0)
    refuse(routine,
           "the fibre scale factors FSC1 FSC2 of XBFIBK are zero: the element routine "
           "must fill them");
  return s;
}

// SIG = s a and DMAT = m a (x) a.
void fibre_terms(double* DMAT, double* SIG, double s, double m) {
  // The matrix has rank one and is symmetric: it resists strain along the fibre direction only.
  double a[6];
  fibre_dyad(a);
  CLEAR(DMAT, 36);
  for (int i = 0; i < 6; ++i) {
    SIG[i] = s * a[i];
    for (int j = 0; j < 6; ++j) DMAT[i + 6 * j] = m * a[i] * a[j];
  }
}

}  // namespace

bool XBPOINT(double CASTART, double CAEND, double LAMSTART, double LAMEND, double DT, int INIT,
             double& STRESS, double& STIFF, int IEL, int IP, int IREPEAT, int MODE) {
  const size_t k = at(IP, IEL);
  XbStore& s = XBSTORE;
  // MODE 2 takes the second pair of states and any other value the first, so the 3 passed by
  // XBFIBRE works on WORK1 and BACK1.
  XbState& P = MODE == 2 ? s.WORK2[k] : s.WORK1[k];
  XbState& B = MODE == 2 ? s.BACK2[k] : s.BACK1[k];
  P.CAOLD = CASTART;
  P.LAMOLD = LAMSTART;
  // A first call saves the state before integrating; a repeat starts again from that copy. The
  // repeat also overwrites the CAOLD and LAMOLD just set, so CASTART, LAMSTART and INIT have no
  // effect on it.
  if (IREPEAT != 0) {
    P = B;
  } else {
    if (INIT == 1) XBINIT(LAMSTART, CASTART, P);
    B = P;
  }
  // Integrates the stored state in place, so the working state has already changed even when the
  // result is false.
  const bool ok = crossbridge_integrate(CAEND, LAMEND, DT, P);
  STRESS = P.STRESS;
  STIFF = P.STIFF;
  return ok;
}

// Saving makes the working states the new backups; the two restoring routines copy the other way
// and discard the working states.
void XBSAVE1(int NE, int NGP) { copy_all(XBSTORE.BACK1, XBSTORE.WORK1, NE, NGP); }
void XBSAVE2(int NE, int NGP) { copy_all(XBSTORE.BACK2, XBSTORE.WORK2, NE, NGP); }
void XBREST1(int NE, int NGP) { copy_all(XBSTORE.WORK1, XBSTORE.BACK1, NE, NGP); }
void XBREST2(int NE, int NGP) { copy_all(XBSTORE.WORK2, XBSTORE.BACK2, NE, NGP); }

void CALCVAL(const double* PROPS, const double* CATAB, const int32_t* NPTS, double TIME, double DT,
             int MAT, int IUNIT) {
  const int IFN = static_cast<int>(PROPS[5 * MAT]);
  // Both values are set to zero first, so a material without a time function leaves zeros and not
  // the values of the previous call.
  SOLPTR.MYOF1 = SOLPTR.MYOF2 = 0.0;
  if (IFN < 1) return;
  // TIMFUN raises tiny times: both calls work on copies.
  double end = TIME, start = TIME - DT;
  TIMFUN(CATAB, SOLPTR.MYOF1, end, NPTS[IFN - 1], IFN, SOLPTR.NCALCTF, IUNIT);
  TIMFUN(CATAB, SOLPTR.MYOF2, start, NPTS[IFN - 1], IFN, SOLPTR.NCALCTF, IUNIT);
}

void XBFIBRE(double* FE, double* KE, const double* BMAT, const int32_t* IFLG, int IEL, int INIT,
             int IP, int IREPEAT, double DT, double WT, int NDOF, int MODEL) {
  // Checked before XBPOINT, so a missing scale factor stops the run before the point's state is
  // touched.
  const double scale = scale_product("XBFIBRE");
  double STRESS = 0.0, STIFF = 0.0;
  if (!XBPOINT(SOLPTR.MYOF2, SOLPTR.MYOF1, XBFIBK.FLAMO, XBFIBK.FLAMN, DT, INIT, STRESS, STIFF, IEL,
               IP, IREPEAT, 3))
    refuse("XBFIBRE", "the cross-bridge force of point " + std::to_string(IP) + " of element " +
                          std::to_string(IEL) + " is not a number");
  double D[36], sig[6];
  // The stress enters with a minus sign here and with a plus sign in XBFIBRE2, so the two results
  // are not interchangeable.
  fibre_terms(D, sig, -STRESS / scale, STIFF * XBFIBK.FLAMN / scale);
  // KE += WT B^T D B over the flagged rows and columns.
  for (int j = 0; j < NDOF; ++j) {
    // Unflagged unknowns keep their rows and columns of KE unchanged. DB is formed once per column
    // and reused for all its rows.
    if (IFLG[j] == 0) continue;
    double DB[6];
    for (int r = 0; r < 6; ++r) {
      DB[r] = 0.0;
      for (int c = 0; c < 6; ++c) DB[r] += D[r + 6 * c] * BMAT[c + 6 * j];
    }
    for (int i = 0; i < NDOF; ++i) {
      if (IFLG[i] == 0) continue;
      double t = 0.0;
      for (int r = 0; r < 6; ++r) t += BMAT[r + 6 * i] * DB[r];
      KE[i + int64_t{NDOF} * j] += WT * t;
    }
  }
  // MODEL 16 reverses the sign of the force only; the stiffness added above is the same for every
  // model.
  INTEGF(FE, BMAT, sig, IFLG, MODEL == 16 ? -WT : WT, NDOF, 6);
}

void XBFIBRE2(double* DMAT, double* SIG, double STRESS, double STIFF) {
  // Neither reads nor changes the state store, so it can be called repeatedly for the same point.
  const double scale = scale_product("XBFIBRE2");
  fibre_terms(DMAT, SIG, STRESS / scale, STIFF * XBFIBK.FLAMN / scale);
}

}  // namespace zirf
