#pragma once
// Tabulated time functions and the prescribed nodal values they drive.
//
// TABF holds the points of all NTABFT functions as (2, NTABFT, MAXTFT) reals,
// first index fastest: point j of function k is t = TABF(1, k, j),
// f = TABF(2, k, j). ITFMAX(k) is the number of points of function k.
#include <cstdint>
#include <utility>
#include <vector>

namespace zirf {

// Linear interpolation of function IFN at time T into VALUE. T below 1.0E-20
// is raised to 1.0E-20 in the caller's variable. A time on an inner point
// takes the interval to its right; the first and the last point belong to
// the table, within a relative 1.0E-10 (a time summed from its steps misses
// the last point by a rounding). Where no interval holds T (past either end,
// or on a segment whose times fall) the function takes the value of the end
// nearer to T; a function without points is 0. The first such time of a
// function warns, on the console and on channel IUNIT, once per run.
void TIMFUN(const double* FN, double& VALUE, double& T, int NPTS, int IFN, int NTABFT, int IUNIT);

// The value TIMFUN gives function IFN at time T, without its warning, and
// whether T lies in the function's table (its ends within a relative 1.0E-10).
struct TfValue {
  double VALUE;
  bool INSIDE;
};
TfValue tf_value(const double* FN, double T, int NPTS, int IFN, int NTABFT);

// The functions that have warned of a time outside their table in this run,
// by table (TABF, or the calcium functions) and function number.
struct TfWarned {
  std::vector<std::pair<const double*, int>> FUNCS;
};
extern TfWarned TFWARNED;

// Writes every prescribed value, time function at T times its factor, into the
// current level of the node records GNODE (22 reals per node). Entries are
// taken in input order, so a later entry for the same node and kind wins.
// NZAD holds node, DOF kind and function number per entry.
void PRESVAL(double* GNODE, const double* ZADVR, const int32_t* NZAD, const double* TABF, double& T,
             const int32_t* ITFMAX, int NTABFT, int IUNIT, int NUMZAD);

}  // namespace zirf
