#pragma once
// The order of the node cards of the hexahedron converters: the node indices
// 1..N as the exchange sort by Z leaves them. That sort runs I = 1..N - 1 and,
// for each I, J = I + 1..N, exchanging the nodes at I and J when the Z at I is
// greater (strictly): ascending Z, nodes of equal Z in an order of its own,
// not always their index order. The order is found here without comparing
// all pairs.
#include <cstdint>
#include <vector>

namespace zirf {

// CORDW: 3 per node, Z the third. Returns the node indices (1-based).
std::vector<int32_t> z_order(const std::vector<double>& CORDW, int N);

}  // namespace zirf
