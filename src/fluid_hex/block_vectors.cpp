/*
 * Keeps vectors that are zero outside small blocks and works with them through gathered and
 * scattered index lists. A block is appended with zero values, the caller fills them through
 * column(), and the products then loop over blocks, columns and members in the order of storage.
 * The three offset tables grow together, so that entry b + 1 closes block b.
 */
#include "fluid_hex/block_vectors.h"

#include <cmath>

#include "fluid_hex/vector_kernels.h"

namespace zirf {

int BlockVectors::add_block(const std::vector<int>& members, int width) {
  member.insert(member.end(), members.begin(), members.end());
  // Each table takes the end of the new block: 3 members and 2 columns added to an empty object
  // give member_start {0, 3}, column_start {0, 2} and value_start {0, 6}.
  member_start.push_back(static_cast<int>(member.size()));
  column_start.push_back(column_start.back() + width);
  value.resize(value.size() + members.size() * static_cast<size_t>(width), 0.0);
  value_start.push_back(static_cast<int64_t>(value.size()));
  return blocks() - 1;
}

int64_t BlockVectors::bytes() const {
  return 4 * static_cast<int64_t>(member.size() + member_start.size() + column_start.size()) +
         8 * static_cast<int64_t>(value.size() + value_start.size());
}

std::vector<double> BlockVectors::transpose_times(const std::vector<double>& x) const {
  std::vector<double> y(columns(), 0.0);
  for (int b = 0; b < blocks(); ++b) {
    const int* m = members(b);
    for (int j = 0; j < width(b); ++j) {
      const double* z = column(b, j);
      double s = 0.0;
      for (int i = 0; i < size(b); ++i) s += z[i] * x[m[i]];
      y[column_start[b] + j] = s;
    }
  }
  return y;
}

void BlockVectors::add_times(const std::vector<double>& c, std::vector<double>& x) const {
  for (int b = 0; b < blocks(); ++b) {
    const int* m = members(b);
    for (int j = 0; j < width(b); ++j) {
      const double* z = column(b, j);
      const double f = c[column_start[b] + j];
      for (int i = 0; i < size(b); ++i) x[m[i]] += z[i] * f;
    }
  }
}

void BlockVectors::orthonormalise() {
  for (int b = 0; b < blocks(); ++b)
    if (width(b) > 0) orthonormalise_columns(column(b, 0), size(b), width(b));
}

void orthonormalise_columns(double* V, int64_t N, int K) {
  for (int k = 0; k < K; ++k) {
    double* x = V + k * N;
    // The second pass removes the overlap that rounding leaves after the first, which matters when
    // columns are nearly parallel.
    for (int pass = 0; pass < 2; ++pass)
      for (int j = 0; j < k; ++j) {
        const double* y = V + j * N;
        subtract_multiple(x, dot(y, x, N), y, N);
      }
    // The division needs linearly independent columns, hence K no larger than N.
    const double norm = std::sqrt(dot(x, x, N));
    for (int64_t i = 0; i < N; ++i) x[i] /= norm;
  }
}

}  // namespace zirf
