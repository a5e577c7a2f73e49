#pragma once
// Small pieces shared by the result writers.
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"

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

// X, Y, Z of node i in a coordinate array of 3 reals per node.
inline const double* node_xyz(const double* CORD, int i) {
  return CORD + 3 * static_cast<int64_t>(i - 1);
}

// The -1 line that opens and closes every universal dataset.
void unv_frame(std::ostream& os);

// Frame line and dataset number: the opening of dataset `number`.
void unv_open(std::ostream& os, int number);

// Rewinds an output channel before a file is written from its start: what was
// there is dropped, as a sequential rewrite drops it.
void rewind_channel(int channel);

// Opens the file `name` for writing on `channel`, replacing what the channel
// held; a file that cannot be opened stops the run naming it.
void open_result_file(int channel, const std::string& name);

// ID lines of the result datasets: the first two texts and the load-case line.
enum class IdSet { kEnglish, kSerbian, kFixedEnglish };
inline IdSet id_set_by_language() { return ILANG == 1 ? IdSet::kEnglish : IdSet::kSerbian; }

// The title of the kinematic dataset 55 of result kind KIND (0 translations,
// 1 velocities, 2 accelerations) and its data-type code (8, 11, 12).
std::string_view kinematic_title(int KIND);
int kinematic_code(int KIND);

// Analysis type and record 7 of the datasets that follow IANAL.
inline int analysis_type(int IANAL) { return IANAL >= 2 ? 4 : 1; }
std::vector<int> analysis_record7(int IANAL, int step);

// The head of a dataset 55: frame, number, heading (its first 80
// characters), title, ID lines ending with the step, records 6 and 7 and the
// time in `time_format`. Node records follow.
void unv_dataset55_head(std::ostream& os, std::string_view head, std::string_view title, IdSet ids,
                        int step, std::initializer_list<int> record6,
                        const std::vector<int>& record7, double time, std::string_view time_format);

// The head of a dataset 57 of fluid pressures on elements (always Serbian ID
// lines). Element records follow.
void unv_dataset57_head(std::ostream& os, std::string_view head, int step, double time);

}  // namespace zirf
