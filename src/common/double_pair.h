#pragma once
// Two doubles handled as one value, for the inner loops of the element
// routines. Every operation acts on each of the two lanes exactly as the same
// operation on a double would (no fused or reordered arithmetic), so a loop
// written over pairs gives the bits of the same loop over single values;
// only the number of instructions falls. A loop body written once as a
// template over the value type serves both the pairs and an odd last index.
#include <cstring>

namespace zirf {

typedef double DoublePair __attribute__((vector_size(2 * sizeof(double))));

// Loads and stores of one value (double) or of two neighbours (DoublePair),
// at any alignment.
template <class T>
inline T load_values(const double* p) {
  if constexpr (sizeof(T) == sizeof(double)) {
    return *p;
  } else {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
}

template <class T>
inline void store_values(double* p, T v) {
  if constexpr (sizeof(T) == sizeof(double)) {
    *p = v;
  } else {
    std::memcpy(p, &v, sizeof v);
  }
}

// Calls body(DoublePair{}, j) for j = 0, 2, 4, ... while j + 1 < n, then
// body(double{}, n - 1) when n is odd.
template <class Body>
inline void for_pairs(int n, Body&& body) {
  int j = 0;
  for (; j + 1 < n; j += 2) body(DoublePair{}, j);
  if (j < n) body(double{}, j);
}

}  // namespace zirf
