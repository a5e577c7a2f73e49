#pragma once
// Prescribed values (the NZAD and ZADVR lists of the input phase) spread over
// a three-per-node array.
#include <cstdint>

namespace zirf {

// For each entry I = 1..N in order, X(kind, node) = V(I), so a later entry of
// the same node and kind wins. X holds 3 values per node for NP nodes; an
// entry whose kind is not 1-3 or whose node is not 1..NP lies outside it and
// is skipped.
void ZADSCAT(double* X, int NP, const double* V, const int32_t* K, int N);

}  // namespace zirf
