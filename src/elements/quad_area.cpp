/*
 * Splits the face along N2-N3, the side both triangles share, and adds their areas.
 */
#include "elements/quad_area.h"

#include "elements/tet_face.h"

namespace zirf {

double QUADAREA(const double* CORD, int N1, int N2, int N3, int N4) {
  const int32_t first[3] = {N1, N2, N3};
  const int32_t second[3] = {N2, N3, N4};
  return TRIAREA(first, CORD) + TRIAREA(second, CORD);
}

}  // namespace zirf
