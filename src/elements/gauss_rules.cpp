#include "elements/gauss_rules.h"

namespace zirf {

void set_ngauss(int NETIP, int NDIM, int& NGAUSS) {
  if (NETIP == 2) {
    if (NDIM == 4) NGAUSS = 2;
    if (NDIM == 9) NGAUSS = 3;
  } else if (NETIP == 3) {
    // Rows of 6 words are prisms cut into tetrahedra: their wall pass takes
    // the points of an 8-word row.
    if (NDIM == 6 || NDIM == 8 || NDIM == 9) NGAUSS = 2;
    if (NDIM == 21) NGAUSS = 3;
  }
}

}  // namespace zirf
