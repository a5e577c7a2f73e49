/*
 * Simple loops over caller-supplied arrays, with conversions between text and integer words, a
 * divisibility test and a radius factor. The functions keep no state between calls; some print
 * their name when IDEBUG is positive.
 */
#include "common/array_utils.h"

#include <cmath>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {
namespace {
inline void trace(const char* name) {
  if (IDEBUG > 0) fline(console(), {name});
}
}  // namespace

void CLEAR(double* A, int N) {
  trace(" CLEAR");
  for (int i = 0; i < N; ++i) A[i] = 0.0;
}

void ICLEAR(int32_t* IA, int N) {
  trace(" ICLEAR");
  for (int i = 0; i < N; ++i) IA[i] = 0;
}

void CLEAR4(int32_t* IA, int N) {
  trace(" CLEAR");
  for (int i = 0; i < N; ++i) IA[i] = 0;
}

void JEDNA1(double* A, const double* B, int N) {
  trace(" JEDNA1");
  for (int i = 0; i < N; ++i) A[i] = B[i];
}

void VECADD(double* C, const double* A, const double* B, int N) {
  for (int i = 0; i < N; ++i) C[i] = A[i] + B[i];
}

double DOTPR(const double* A, const double* B, int N) {
  // Four running sums: independent sums let the processor overlap the
  // additions.
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  // For N = 10, eight products go through the blocks of four and the last two into s0.
  int i = 0;
  for (; i + 4 <= N; i += 4) {
    s0 += A[i] * B[i];
    s1 += A[i + 1] * B[i + 1];
    s2 += A[i + 2] * B[i + 2];
    s3 += A[i + 3] * B[i + 3];
  }
  for (; i < N; ++i) s0 += A[i] * B[i];
  return (s0 + s1) + (s2 + s3);
}

// IND is 0 when M divides N and 1 otherwise: 12/4 gives 0, 13/4 = 3.25 gives 1.
void DIVTEST(int N, int M, int& IND) {
  const double q = static_cast<double>(N) / static_cast<double>(M);
  IND = std::fabs(q - std::trunc(q)) > 0.0 ? 1 : 0;
}

// Fills 80 words in every case: shorter text is padded with blanks, longer text is cut.
void HEADTOI(int32_t* IH, const std::string& TEXT) {
  for (int i = 0; i < 80; ++i)
    IH[i] = i < static_cast<int>(TEXT.size()) ? static_cast<unsigned char>(TEXT[i]) : ' ';
}

void ITOHEAD(const int32_t* IH, std::string& TEXT) {
  // Only lengthens TEXT; characters past the 80th are kept.
  if (TEXT.size() < 80) TEXT.resize(80, ' ');
  for (int i = 0; i < 80; ++i) TEXT[i] = static_cast<char>(IH[i] & 0xFF);
}

// A FLAG other than 0 or 1 leaves R unchanged.
void AXIFAC(int FLAG, double& R, const double* H, const double* X, int N) {
  if (FLAG == 0) {
    R = 1.0;
  } else if (FLAG == 1) {
    R = 0.0;
    for (int i = 0; i < N; ++i) R += H[i] * X[i];
  }
}

}  // namespace zirf
