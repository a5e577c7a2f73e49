/*
 * Writes three result datasets in a fixed order: nodal values, element pressures, nodal values
 * again. The caller picks the nodes and elements and supplies two callbacks that compute the
 * values, so the same code serves different cuts; the two nodal datasets share title, ID lines and
 * record 7.
 */
#include "outside/output/section_results.h"

#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "output/result_io.h"

namespace zirf {
namespace {

// The velocity title of these files keeps its own spelling.
std::string_view section_title(int KIND) {
  if (KIND != 0 && KIND != 2 && ILANG == 1) return "NODAL VELOSITIES AND ANGLE VELOSITIES";
  return kinematic_title(KIND);
}

// The value list is cleared for each node because the callbacks append to it.
void node_records(std::ostream& os, const std::vector<int>& nodes, const NodeValues& values) {
  std::vector<double> v;
  std::vector<FArg> items;
  for (int n : nodes) {
    fwrite(os, "(6I10)", {n});
    v.clear();
    values(n, v);
    items.assign(v.begin(), v.end());
    fwrite(os, "(6(1PE13.5))", items);
  }
  unv_frame(os);
}

}  // namespace

void write_section_results(std::ostream& os, const SectionResults& s, const std::vector<int>& nodes,
                           const NodeValues& first, const NodeValues& second,
                           const std::vector<int>& elements) {
  if (IDEBUG > 0) fline(console(), {"STAGP1"});
  const std::string_view title = section_title(s.KIND);
  const IdSet ids = id_set_by_language();
  const int atype = analysis_type(s.IANAL);
  const std::vector<int> record7 = analysis_record7(s.IANAL, s.KKORAK);
  unv_dataset55_head(os, s.HEAD, title, ids, s.KKORAK, {1, atype, 3, kinematic_code(s.KIND), 3, 2},
                     record7, s.TIME, "(6(1PE13.5))");
  node_records(os, nodes, first);
  unv_dataset57_head(os, s.HEAD, s.KKORAK, s.TIME);
  if (s.PENALT > 1.0)
    for (int e : elements) {
      fwrite(os, "(6I10)", {e, 1, 4, 6});
      // The first of the element's IDPRIT reals: with IDPRIT 2, element 3 reads index 4. It is
      // repeated in four records of six values, matching the 4 and 6 announced above.
      const double p = s.PRESEL[static_cast<int64_t>(e - 1) * s.IDPRIT];
      for (int k = 0; k < 4; ++k) fwrite(os, "(6(1PE13.5))", {p, 0.0, 0.0, 0.0, 0.0, 0.0});
    }
  unv_frame(os);
  // For IANAL 1 this header carries time 0.0, unlike the first one, which carries TIME.
  unv_dataset55_head(os, s.HEAD, title, ids, s.KKORAK, {1, atype, 3, 8, 3, 6}, record7,
                     s.IANAL > 1 ? s.TIME : 0.0, "(6(1PE13.5))");
  node_records(os, nodes, second);
}

}  // namespace zirf
