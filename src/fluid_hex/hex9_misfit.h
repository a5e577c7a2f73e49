#pragma once
// How far a field of element pressures is from smooth: the sum over the
// elements of the misfit of the least-squares linear fit to the values of the
// element and its face neighbours (its patch) at their centres. A quadratic
// form Q, zero for a pressure that is linear in space; the pressure modes of
// 9-node hexahedra are filtered by it (hex9_pressure_modes.h).
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "fluid_hex/block_vectors.h"

namespace zirf {

struct MisfitForm {
  // The patch of position e: patch[patch_start[e] .. patch_start[e + 1]),
  // e first, then its face neighbours; I - H of its fit (m x m, column after
  // column, m the patch's size) from projector_start[e] on.
  std::vector<int> patch_start{0};
  std::vector<int> patch;
  std::vector<int64_t> projector_start{0};
  std::vector<double> projector;

  int positions() const { return static_cast<int>(patch_start.size()) - 1; }
  int64_t bytes() const;
};

// The form of the positions at CENTRE whose patches are PATCH_START and
// PATCH (as in MisfitForm).
MisfitForm misfit_form(const std::vector<std::array<double, 3>>& centre,
                       const std::vector<int>& patch_start, const std::vector<int>& patch);

// Q x, one value per position.
std::vector<double> misfit_times(const MisfitForm& Q, const std::vector<double>& x);

// Z^T Q Z of the columns of Z (vectors over the positions) by columns: the
// terms (k, value) of column l at term[start[l] .. start[l + 1]), k running
// over the columns whose blocks share a patch with l's.
struct ColumnMatrix {
  std::vector<int64_t> start{0};
  std::vector<std::pair<int, double>> term;
  int64_t bytes() const;
};
ColumnMatrix misfit_of_columns(const MisfitForm& Q, const BlockVectors& Z);

}  // namespace zirf
