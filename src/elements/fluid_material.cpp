/*
 * Turns an element's domain word into a checked FLUMTAB index, which material_words then uses
 * without testing it again.
 */
#include "elements/fluid_material.h"

#include <ostream>
#include <string>

#include "common/card_places.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/run_stop.h"

namespace zirf {

FluidMaterial material_words(int mat) {
  return FluidMaterial{FLUMTAB.DENS[mat], FLUMTAB.SPECH[mat], FLUMTAB.CONDUC[mat],
                       FLUMTAB.AMI[mat]};
}

int fluid_material(int m, int J, int IUNIT, ZeroDomainWord zero) {
  const int mat = (m == 0 && zero == ZeroDomainWord::MATERIAL_1) ? 1 : m;
  // Both limits must hold, so MAXFLUMAT still caps the index when NMATT is larger.
  if (mat >= 1 && mat <= FLUMTAB.NMATT && mat <= MAXFLUMAT) return mat;
  const std::string place = element_card_place(J);
  for (std::ostream* os : {&console(), &chan(IUNIT)}) {
    // Prints m, not mat, so a refused 0 shows as 0.
    fline(*os, {"FLUID ELEMENT ", J, " HAS MATERIAL ", m, " OUTSIDE 1 ..", FLUMTAB.NMATT});
    if (!place.empty()) *os << place << '\n';
  }
  stop_run(kStopInput);
}

}  // namespace zirf
