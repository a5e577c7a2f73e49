#pragma once
// Routines around an external solving route and matrix checks, outside the
// analysis: the element-by-element (elemental) form of a system for an
// external converter and solver, the hand-off to that program, the
// nonsymmetric skyline system as a triplet file, and the residual of a
// solution against a matrix given as a triplet file.
//
// Element location lists run kind by kind: entry (k - 1) NN + i is the
// equation number of DOF kind k of the node in position i (word k of its
// 11-word ID row); element rows have NN + 1 words. Records are sequential
// and framed like WRITED's.
#include <cstdint>

namespace zirf {

// When ISPARS is non-zero: rewrites the default file of channel ISPUN1 with
// the element structure, one record per item: N, NELT, the number NVAR of
// non-zero list entries, the sum NVAL of each element's count squared; each
// element's first position (1, then on by its count); NVAR + 1; then every
// element's non-zero equation numbers in list order.
void ELTWRSTR(const int32_t* NEL, const int32_t* ID, int N, int NELT, int NN, int NKIND);

// When ISPARS is non-zero: appends to channel ISPUN2 the entries SKE(m, l) of
// element IEL whose list entries m and l are both non-zero, column by column,
// as one record (records of 2^26 values when there are more).
void ELTWRVAL(const double* SKE, const int32_t* NEL, const int32_t* ID, int LDS, int IEL, int NN,
              int NKIND);

// When ISPARS is non-zero: appends V(1..N) to channel ISPUN2 as one record.
void ELTWRRHS(const double* V, int N);

// Reads the three lines of "params.txt" (kept for the external route, used
// for nothing), runs the program "ZirF_Elemental" found in PATH, with no
// arguments and no shell, and reads X(1..N) from the raw doubles of
// "RESENJE.OUT". A missing file or program, a non-zero exit status or a short
// solution file stops the run (status 1) with X unchanged.
void EXTSOLVE(double* X, int N);

// Writes the diagonal-last skyline system (AUPP, ALOW, MAXA(1..N)) and RHS to
// "ZIRF_MUMPS.OUT" in the working folder as a raw little-endian stream: N,
// NNZ, then (row, column, value) row by row, columns ascending, of (1, 1)
// and every other profile term above 1.0E-20 in magnitude, then RHS.
void SKY2TRIP(const double* AUPP, const double* ALOW, const int32_t* MAXA, int N,
              const double* RHS);

// B := A X - B for the matrix A of the triplet file "FULLMATR.BIN" (N, NNZ,
// records, no right-hand side), N read from the file; the residuals go to
// "comparison.txt" (I5,1PD20.12). X and B hold NMAX values: a file whose N or
// rows and columns pass them, or that is shorter than its count, stops the
// run before B changes.
void RESIDCHK(const double* X, int& N, double* B, int NMAX);

}  // namespace zirf
