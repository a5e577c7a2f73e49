#pragma once
// Inner products of the skyline factorisations and solutions, at the speed
// of the processor's vector unit. The block form takes the products of a few
// segments X with a few segments Y at once: each item loaded serves several
// products, which is what lets the blocked factorisations run at the speed
// of the arithmetic rather than of the memory.
//
// Every sum is taken in four lanes of four terms, the last LEN % 4 terms in
// lanes of their own, and the lanes added pairwise: the order depends only
// on LEN, so every processor and every build gives the same bits.
namespace zirf {

// Segments of a block: at most kDotRows X and kDotColumns Y.
inline constexpr int kDotRows = 3;
inline constexpr int kDotColumns = 4;

// Sum over t < LEN of X[t] * Y[t]; 0 when LEN <= 0.
double skyline_dot(const double* X, const double* Y, int LEN);

// OUT[i * kDotColumns + j] = sum over t < LEN of X[i][t] * Y[j][t], for
// i < NX (1..kDotRows) and j < kDotColumns. Each sum is the one
// skyline_dot(X[i], Y[j], LEN) gives.
void skyline_dot_block(const double* const* X, int NX, const double* const* Y, int LEN,
                       double* OUT);

}  // namespace zirf
