/*
 * Ends the run when an inverted element is on record and the mesh moves, after naming the element,
 * its nodes and its card on the console and the listing.
 */
#include <ostream>
#include <string>

#include "common/card_places.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "control/step_run.h"
#include "elements/element_inversion.h"

namespace zirf {

void stop_if_element_inverted(const StepRun& s) {
  const InvertedElement e = take_inverted_element();
  if (e.IEL == 0 || !mesh_moves()) return;
  // The input refuses inverted elements, so the mesh motion inverted this one.
  const int ndim = s.ip(NDIM);
  std::string nodes;
  // The number is checked before it indexes NEL; outside 1 to NET the node list stays empty. Rows
  // are ndim + 1 words long, so with ndim 8 element 3 starts at word 18, counted from 0.
  if (e.IEL >= 1 && e.IEL <= s.ip(NET))
    for (int k = 0; k < ndim; ++k)
      nodes += " " + std::to_string(s.a.NEL[static_cast<int64_t>(ndim + 1) * (e.IEL - 1) + k]);
  const std::string place = element_card_place(e.IEL);
  for (std::ostream* os : {&console(), &chan(s.LIST())}) {
    fwrite(*os,
           "(' THE MOVING MESH HAS TURNED ELEMENT ',I8,' INSIDE OUT AT STEP ',I6,"
           "' (ITERATION ',I3,'): ITS JACOBIAN DETERMINANT IS',1PE12.4,"
           "', SO ITS TERMS WOULD ENTER WITH THE WRONG SIGN')",
           {e.IEL, s.KOR(), s.ITER, e.DET});
    *os << " ITS NODES:" << nodes << "\n";
    if (!place.empty()) *os << place << "\n";
  }
  stop_run(kStopFailure, "AN ELEMENT OF THE MOVING MESH TURNED INSIDE OUT");
}

}  // namespace zirf
