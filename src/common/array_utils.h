#pragma once
// Small array services used by every subsystem: clear, copy, add, dot product,
// divisibility, single-word fetch and copy, heading text <-> integer words,
// and the radius factor of 2D integration points. Arrays are plain pointers to
// their first item; a position passed as a number (IFETCH's K) counts from 1.
#include <cstdint>
#include <string>

namespace zirf {

void CLEAR(double* A, int N);
void ICLEAR(int32_t* IA, int N);
void CLEAR4(int32_t* IA, int N);  // N 4-byte words, whatever they hold
void JEDNA1(double* A, const double* B, int N);
void VECADD(double* C, const double* A, const double* B, int N);
double DOTPR(const double* A, const double* B, int N);
void DIVTEST(int N, int M, int& IND);
inline int IFETCH(const int32_t* IA, int K) { return IA[K - 1]; }
inline void ICOPY(int32_t& I, int J) { I = J; }
void HEADTOI(int32_t* IH, const std::string& TEXT);
void ITOHEAD(const int32_t* IH, std::string& TEXT);
void AXIFAC(int FLAG, double& R, const double* H, const double* X, int N);

}  // namespace zirf
