#include "solvers/convergence_checks.h"

#include <cmath>
#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

namespace {

// Small sums of squares are not rooted.
double norm_of(double S) { return S > 1.0E-10 ? std::sqrt(S) : S; }

// Sums of squares of U and of SCALE x X over the equations of one kind.
void sums(const double* U, const double* X, double scale, int KIND, const int32_t* ID, int NP,
          int NROW, double& SU, double& SX) {
  SU = 0.0;
  SX = 0.0;
  for (int i = 0; i < NP; ++i) {
    const int e = ID[static_cast<int64_t>(i) * NROW + (KIND - 1)];
    if (e == 0) continue;
    SU += U[e - 1] * U[e - 1];
    const double x = X[e - 1] * scale;
    SX += x * x;
  }
}

void report(std::ostream& os, int ITER, double NX, double R) {
  if (ILANG == 1)
    fwrite(os,
           "(/,'      ITERATION = ',I5,5X,'NORM   = ',1PD12.4,/,"
           "'          NORM (',I3,') / NORM ( 0 )  = ',1PD12.4)",
           {ITER, NX, ITER, R});
  else
    fwrite(os,
           "(/,'      ITERACIJA = ',I5,5X,'NORMA  = ',1PD12.4,/,"
           "'        NORMA (',I3,') / NORMA ( 0 )  = ',1PD12.4)",
           {ITER, NX, ITER, R});
}

bool finite(double NX, double NU) { return std::isfinite(NX) && std::isfinite(NU); }

}  // namespace

void CONVCHK(const double* U, const double* X, int& IFLAG, int KIND, const int32_t* ID, int ITER,
             int NP, double TOL, int NROW) {
  double SU, SX;
  sums(U, X, 1.0, KIND, ID, NP, NROW, SU, SX);
  const double NX = norm_of(SX);
  const double NU = norm_of(SU);
  // A NaN fails every comparison, so it would pass the test below; a solution
  // that is not a number has diverged, whatever the size of U.
  const bool diverged = !finite(NX, NU);
  if (NU < 1.0E-10 && !diverged) {
    IFLAG = kConverged;
    return;
  }
  IFLAG = NX > TOL * NU ? kNotConverged : kConverged;
  if (ILANG == 0 || ILANG == 1) report(console(), ITER, NX, NX / NU);
  if (diverged) IFLAG = kDiverged;
}

void CONVCHKR(const double* U, const double* X, int& IFLAG, int KIND, const int32_t* ID, int ITER,
              int NP, double TOL, int NROW, double RELAX) {
  double SU, SX;
  sums(U, X, 1.0 - RELAX, KIND, ID, NP, NROW, SU, SX);
  // The change of a segregated step is small by design (0.1 % of the
  // solution's distance): an unrooted sum of squares would make its ratio to
  // the values' norm collapse once the change falls below 1e-5, and pass the
  // test thousands of steps before the change is below TOL of the values.
  const double NX = std::sqrt(SX);
  const double NU = norm_of(SU);
  const bool diverged = !finite(NX, NU);
  double R = 0.0;
  if (NU < 1.0E-10 && !diverged) {
    IFLAG = kConverged;
  } else {
    IFLAG = kNotConverged;
    R = NX / NU;
    if (ILANG == 0) {
      report(chan(kReportChannel), ITER, NX, R);
    } else if (ILANG == 1) {
      report(console(), ITER, NX, R);
      report(chan(kReportChannel), ITER, NX, R);
    }
  }
  if (TOL > R) IFLAG = kConverged;
  if (diverged) IFLAG = kDiverged;
}

}  // namespace zirf
