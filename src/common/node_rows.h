#pragma once
// Index helpers for the per-node rows of the work array: IDROW (11 words per
// node) and NODVAL (22 reals per node: previous and current value of each DOF
// kind). Node, kind and word numbers are 1-based.
#include <cstdint>

namespace zirf {

constexpr int kIdWords = 11;
constexpr int kNodValReals = 22;

inline int32_t& IDROW(int32_t* ID, int word, int node) {
  return ID[static_cast<int64_t>(node - 1) * kIdWords + (word - 1)];
}
inline int32_t IDROW(const int32_t* ID, int word, int node) {
  return ID[static_cast<int64_t>(node - 1) * kIdWords + (word - 1)];
}
inline double& PREVVAL(double* GNODE, int kind, int node) {
  return GNODE[static_cast<int64_t>(node - 1) * kNodValReals + 2 * (kind - 1)];
}
inline double PREVVAL(const double* GNODE, int kind, int node) {
  return GNODE[static_cast<int64_t>(node - 1) * kNodValReals + 2 * (kind - 1)];
}
inline double& CURVAL(double* GNODE, int kind, int node) {
  return GNODE[static_cast<int64_t>(node - 1) * kNodValReals + 2 * (kind - 1) + 1];
}
inline double CURVAL(const double* GNODE, int kind, int node) {
  return GNODE[static_cast<int64_t>(node - 1) * kNodValReals + 2 * (kind - 1) + 1];
}
// Component j of node i of an array of 3 reals per node (CORD, CCORD, VMESH).
inline double& XYZ(double* X, int j, int node) {
  return X[3 * static_cast<int64_t>(node - 1) + (j - 1)];
}
inline double XYZ(const double* X, int j, int node) {
  return X[3 * static_cast<int64_t>(node - 1) + (j - 1)];
}

}  // namespace zirf
