#pragma once
// Factorials, binomial coefficients and Bernstein polynomials in doubles, the
// weights of the node-line smoothing.

namespace zirf {

// N! as a product of doubles; 1.0 for N <= 0.
double FACTRL(int N);

// N! / K! / (N - K)!, each factorial by FACTRL, so K > N gives N! / K! (not 0).
double BINOMC(int N, int K);

// T^K (1 - T)^(N - K) BINOMC(N, K) with integer powers (a zero exponent gives
// 1.0, also for a zero base).
double BERNPOLY(int K, int N, double T);

}  // namespace zirf
