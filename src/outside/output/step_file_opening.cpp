/*
 * Opens the mesh file of an output step through open_step_file and returns its channel, leaving
 * IUNIT untouched when NPRINT is 0.
 */
#include "outside/output/step_file_opening.h"

#include "common/records.h"
#include "output/step_results.h"

namespace zirf {

void STAGOPEN(int& IUNIT, int KKORAK, const double* CORD, const int32_t* ID, int NP,
              const int32_t* NEL, int NDIM, int NET, int /*IGRP*/, int NETIP, const double* CCORD) {
  if (CTLOUT.NPRINT == 0) return;
  IUNIT = open_step_file(KKORAK, CTLOUT.INDVTK != 0, CORD, ID, NP, NEL, NDIM, NET, NETIP, CCORD);
}

}  // namespace zirf
