#pragma once
// A fluid material as the element loops read it from the material table.
#include "common/records.h"

namespace zirf::testsupport {

// Material MAT of the table; the table holds at least MAT materials after it.
inline void set_fluid_material(int mat, double dens, double ami, double conduc, double spech) {
  FLUMTAB.DENS[mat] = dens;
  FLUMTAB.AMI[mat] = ami;
  FLUMTAB.CONDUC[mat] = conduc;
  FLUMTAB.SPECH[mat] = spech;
  if (FLUMTAB.NMATT < mat) FLUMTAB.NMATT = mat;
}

}  // namespace zirf::testsupport
