#pragma once
// Small pieces shared by the result writers.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zirf {

// Node word k (1-based) of element e (1-based); rows hold NDIMROW node words
// and the domain word. A position past the row's node words reads as 0, so a
// kind that names more nodes than the row holds never reads the next row.
inline int32_t row_node(const int32_t* NEL, int NDIMROW, int e, int k) {
  if (k > NDIMROW) return 0;
  return NEL[static_cast<int64_t>(e - 1) * (NDIMROW + 1) + (k - 1)];
}

// Current value (level 2 of the NODVAL row, 22 reals per node) of DOF kind
// `kind` at node i.
inline double node_value(const double* GNODE, int i, int kind) {
  return GNODE[22 * static_cast<int64_t>(i - 1) + 2 * (kind - 1) + 1];
}

// The -1 line that opens and closes every universal dataset.
void unv_frame(std::ostream& os);

// Frame line and dataset number: the opening of dataset `number`.
void unv_open(std::ostream& os, int number);

// Rewinds an output channel before a file is written from its start: what was
// there is dropped, as a sequential rewrite drops it.
void rewind_channel(int channel);

}  // namespace zirf
