/*
 * Counts the wall faces or sides at each node for hexahedral, planar and tetrahedral rows. Each
 * routine clears WCOUNT, then walks the element rows and adds 1 to the nodes of each face that
 * passes its wall test. Faces are not matched between elements, so one that passes in two elements
 * counts twice.
 */
#include "elements/wall_face_counts.h"

#include <algorithm>

#include "elements/tet_face.h"

namespace zirf {

void LOCVEC(const int32_t* NEL, int32_t* WCOUNT, int NET, int NP, int NDIM, const int32_t* ID) {
  count_hex_wall_faces(NET, NP, ID, WCOUNT, [&](int e, int32_t* node) {
    const int32_t* row = NEL + static_cast<int64_t>(e - 1) * (NDIM + 1);
    // A zero fifth word marks a tetrahedron stored in an 8-word row.
    if (row[4] == 0) return false;
    for (int k = 0; k < 8; ++k) node[k] = k < NDIM ? row[k] : 0;
    return true;
  });
}

void count_quad_wall_sides(const int32_t* NEL, int32_t* WCOUNT, int NET, int NP, int NDIM,
                           const int32_t* ID) {
  std::fill_n(WCOUNT, NP, 0);
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + static_cast<int64_t>(e - 1) * (NDIM + 1);
    for (const QuadSide& side : QUAD_SIDES) {
      if (!(quad_wall_node(ID, row[side.a - 1]) && quad_wall_node(ID, row[side.b - 1]))) continue;
      ++WCOUNT[row[side.a - 1] - 1];
      ++WCOUNT[row[side.b - 1] - 1];
      if (NDIM == 9) ++WCOUNT[row[side.mid - 1] - 1];
    }
  }
}

void TETFCLR(const int32_t* NEL, int32_t* WCOUNT, int NET, int NP, int NDIM, const int32_t* CODES) {
  std::fill_n(WCOUNT, NP, 0);
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = NEL + static_cast<int64_t>(e - 1) * (NDIM + 1);
    bool wall[4];
    // The sign test comes first so that a zero word never indexes CODES.
    for (int k = 0; k < 4; ++k) wall[k] = row[k] > 0 && tet_wall_node(CODES, row[k]);
    // With all four corners on the wall, each gains 3. WALLSHRTET divides by these counts, so both
    // must keep the same node test and face table.
    for (const auto& face : FN) {
      if (!(wall[face[0] - 1] && wall[face[1] - 1] && wall[face[2] - 1])) continue;
      for (int k : face) ++WCOUNT[row[k - 1] - 1];
    }
  }
}

}  // namespace zirf
