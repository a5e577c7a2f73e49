#pragma once
// Vectors over many unknowns that are each zero outside a small block of
// them: the null vectors of a matrix whose graph falls into connected parts
// (every part its own block), such as the pressure modes of a mesh where
// each element that no velocity sees is a mode of its own. A block holds its
// members and the values of its vectors there, so that the vectors cost what
// their blocks hold and not the number of unknowns times the number of
// vectors.
#include <cstdint>
#include <vector>

namespace zirf {

struct BlockVectors {
  // Block b: the unknowns member[member_start[b] .. member_start[b + 1])
  // and the vectors (columns) column_start[b] .. column_start[b + 1] - 1;
  // their values from value_start[b] on, members x columns, column after
  // column.
  std::vector<int> member_start{0};
  std::vector<int> member;
  std::vector<int> column_start{0};
  std::vector<int64_t> value_start{0};
  std::vector<double> value;

  int blocks() const { return static_cast<int>(member_start.size()) - 1; }
  int64_t bytes() const;
  int columns() const { return column_start.back(); }
  int size(int b) const { return member_start[b + 1] - member_start[b]; }
  int width(int b) const { return column_start[b + 1] - column_start[b]; }
  const int* members(int b) const { return member.data() + member_start[b]; }
  // Column J of block b (0 <= J < width(b)), one value per member.
  double* column(int b, int j) { return value.data() + value_start[b] + int64_t{j} * size(b); }
  const double* column(int b, int j) const {
    return value.data() + value_start[b] + int64_t{j} * size(b);
  }

  // Appends a block of the members MEMBERS and WIDTH columns of zeros;
  // returns its number.
  int add_block(const std::vector<int>& members, int width);

  // Y[k] = column k . X (X one value per unknown, Y one per column).
  std::vector<double> transpose_times(const std::vector<double>& x) const;

  // X += the columns times C (one value per column).
  void add_times(const std::vector<double>& c, std::vector<double>& x) const;

  // Makes the columns of every block orthonormal, spanning the same space:
  // each against the earlier ones of its block, twice over, since they can
  // be far from orthogonal.
  void orthonormalise();
};

// Makes the K columns of V (N values each, column after column) orthonormal,
// spanning the same space: each against the earlier ones, twice over.
void orthonormalise_columns(double* V, int64_t N, int K);

}  // namespace zirf
