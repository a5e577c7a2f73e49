#pragma once
// Tabulated time functions and the prescribed nodal values they drive.
//
// TABF holds the points of all NTABFT functions as (2, NTABFT, MAXTFT) reals,
// first index fastest: point j of function k is t = TABF(1, k, j),
// f = TABF(2, k, j). ITFMAX(k) is the number of points of function k.
#include <cstdint>

namespace zirf {

// Linear interpolation of function IFN at time T into VALUE. T below 1.0E-20
// is raised to 1.0E-20 in the caller's variable. The interval test is strict
// on a key enlarged by T/1.0E10, so a time on an inner point takes the interval
// to its right and a time on the last point lies outside the table. Outside
// the table the two warning lines go to IUNIT and VALUE is left unchanged.
void TIMFUN(const double* FN, double& VALUE, double& T, int NPTS, int IFN, int NTABFT, int IUNIT);

// Writes every prescribed value, time function at T times its factor, into the
// current level of the node records GNODE (22 reals per node). Entries are
// taken in input order, so a later entry for the same node and kind wins.
// NZAD holds node, DOF kind and function number per entry.
void PRESVAL(double* GNODE, const double* ZADVR, const int32_t* NZAD, const double* TABF, double& T,
             const int32_t* ITFMAX, int NTABFT, int IUNIT, int NUMZAD);

// Closed-form pulsatile function of the prescribed-motion parameters of MOVBND.
double TIMDRIVE(double T);

}  // namespace zirf
