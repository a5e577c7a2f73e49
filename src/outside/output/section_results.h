#pragma once
// The result part of a cut-section or plane universal file: a kinematic
// dataset 55 of the chosen nodes, dataset 57 of the chosen elements' first
// pressure value, and a second kinematic dataset of six values per node.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace zirf {

struct SectionResults {
  std::string_view HEAD;  // problem heading; its first 80 characters head each dataset
  double TIME;
  int KKORAK;
  int IANAL;  // 1: analysis type 1, record 7 of three words; 2 or more: type 4, four words
  int KIND;   // 0 translations, 1 velocities, 2 accelerations: title and data-type code
  const double* PRESEL;  // IDPRIT reals per element
  int IDPRIT;
  double PENALT;  // element pressures are written only above 1.0
};

// Values of one node for a dataset: the node number in, the values appended.
using NodeValues = std::function<void(int, std::vector<double>&)>;

// `first` gives the values of the first dataset (declared as two per node),
// `second` the six of the last one; titles and ID lines follow ILANG.
void write_section_results(std::ostream& os, const SectionResults& s, const std::vector<int>& nodes,
                           const NodeValues& first, const NodeValues& second,
                           const std::vector<int>& elements);

}  // namespace zirf
