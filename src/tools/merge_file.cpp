/*
 * Puts mesh cards on channel 34, which open_merge_file must open before the other functions write;
 * nothing is kept between calls.
 */
#include "tools/merge_file.h"

#include <vector>

#include "tools/tool_files.h"

namespace zirf {

void open_merge_file() { open_tool_file(kMergeChannel, "MERGE.DAT"); }

void merge_comment(std::string_view TEXT) { put_line(kMergeChannel, {TEXT}); }

void merge_node(NodeCard layout, int node, const int (&codes)[5], double X, double Y, double Z) {
  // Indexed by the value of NodeCard, so the order must follow the enumerators: N3 has value 2 and
  // takes the third layout.
  static constexpr std::string_view kLayouts[] = {
      "(6I5,3F10.4)", "(6I5,3(1P,E10.3))", "(I10,5I5,3(1X,1P,E10.3))", "(I10,5I5,3(1X,1P,E13.5))"};
  put(kMergeChannel, kLayouts[static_cast<int>(layout)],
      {node, codes[0], codes[1], codes[2], codes[3], codes[4], X, Y, Z});
}

void merge_ints(std::string_view LAYOUT, std::initializer_list<int> words) {
  std::vector<FArg> items(words.begin(), words.end());
  put(kMergeChannel, LAYOUT, items);
}

void merge_value(int node, int kind, int function, double value) {
  put(kMergeChannel, "(3I5,F10.4)", {node, kind, function, value});
}

}  // namespace zirf
