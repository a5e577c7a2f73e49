#pragma once
// The element loop of the segregated scheme (METOD 4) for planar and
// axisymmetric flow on 4- and 9-node quadrilaterals, called once per pass:
// only the pass's kind is numbered in ID, so the pressure pass (IPMASK 0)
// assembles the pressure operator and the velocity passes (1, 2) the momentum
// operator of one component; the pass of the third component (3) numbers no
// planar unknown.
#include <cstdint>

#include "common/loop_args.h"
#include "elements/fluid_material.h"

namespace zirf {

// Writes every prescribed value of NZAD/ZADVR at L.TIME into GNODE, forms
// every element (segr2d_element.h) with the density GUSM and viscosity AMI of
// the list, and adds it into the skyline arrays and L.RHSX by the solver
// switches (the symmetric skyline with the symmetric part when ISYMSK is 1;
// only the right-hand side with IKEEPK 1 and ITER > 0). With IALE 1 the
// convecting velocity is relative to VMESH; a pass that numbers no unknown
// (NEQ 0) forms no element. Returns the list's material words. INDEL, NPASS
// and METOD are not read.
FluidMaterial SEGR2D(const LOOPARGS2D& L, const double* VMESH, int IALE, double ALFA,
                     const int32_t* INDEL, int IKEEPK, int ISYMSK, const int32_t* NZAD,
                     const double* ZADVR, int IPMASK, int NPASS, int METOD);

}  // namespace zirf
