/*
 * Builds each Bernstein weight from two integer powers and a binomial coefficient made of three
 * factorials; BERNPOLY(1, 2, 0.5) is 0.5 * 0.5 * 2 = 0.5.
 */
#include "outside/tools/bernstein.h"

namespace zirf {

namespace {

double integer_power(double x, int n) {
  double p = 1.0;
  for (int i = 0; i < (n < 0 ? -n : n); ++i) p *= x;
  return n < 0 ? 1.0 / p : p;
}

}  // namespace

double FACTRL(int N) {
  double f = 1.0;
  for (int i = N; i >= 1; --i) f *= static_cast<double>(i);
  return f;
}

double BINOMC(int N, int K) { return FACTRL(N) / FACTRL(K) / FACTRL(N - K); }

double BERNPOLY(int K, int N, double T) {
  return integer_power(T, K) * integer_power(1.0 - T, N - K) * BINOMC(N, K);
}

}  // namespace zirf
