/*
 * Copies two tables of NPER entries out of the work array, and picks IDPRIT and the element sizes
 * from the element type.
 */
#include "input/parameter_lists.h"

#include "common/array_utils.h"
#include "common/work_array.h"

namespace zirf {

void PERCOPY(const int32_t* IPAR, int32_t* NTABF, double* VREME, int& NPER) {
  // The parameter hides the index constant of the same name, hence the zirf:: prefix.
  NPER = IPAR[zirf::NPER - 1];
  JEDNA1(VREME, A.reals(IPAR[LVREME - 1]), NPER);
  const int32_t* steps = A.ints(IPAR[LNTABF - 1]);
  for (int i = 1; i <= NPER; ++i) NTABF[i - 1] = IFETCH(steps, i);
}

void IDPRULE(int& IDPRIT, double PENALT, int NETIP, int NDIM) {
  if (!(PENALT > 0.0)) {
    IDPRIT = 2;
    return;
  }
  if (NETIP != 2 && NETIP != 3) return;
  switch (NDIM) {
    case 4:
      IDPRIT = 1;
      break;
    case 9:
      IDPRIT = NETIP == 2 ? 4 : 0;
      break;
    case 5:
      IDPRIT = NETIP == 3 ? 4 : 0;
      break;
    case 8:
    case 10:
      IDPRIT = NETIP == 3 ? 1 : 0;
      break;
    case 21:
      IDPRIT = NETIP == 3 ? 8 : 0;
      break;
    default:
      break;
  }
}

void NDESSET(int& NDIM, int& NDES, int NP2DMX, int NETIP) {
  NDIM = NP2DMX;
  // In 2D, NDIM 9 gives 3 * 9 + 4 = 31; NETIP other than 2 and 3 leaves NDES unchanged.
  if (NETIP == 2) NDES = 3 * NDIM + 4;
  else if (NETIP == 3) NDES = 45;
}

}  // namespace zirf
