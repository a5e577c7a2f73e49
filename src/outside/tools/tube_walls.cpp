/*
 * Decides which nodes belong to the tube wall and sums area and shear force over element faces
 * made up of such nodes. wall_face_sums relies on is_wall_node and adds to totals owned by the
 * caller, who must set them to 0 beforehand. The section areas come from the faces of a single
 * element row.
 */
#include "outside/tools/tube_walls.h"

#include <cmath>

#include "common/node_rows.h"
#include "outside/elements/quad_area.h"

namespace zirf {

namespace {

double length3(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

double node_speed(const double* GNODE, int N) {
  const double vx = CURVAL(GNODE, 1, N), vy = CURVAL(GNODE, 2, N), vz = CURVAL(GNODE, 3, N);
  return std::sqrt(vx * vx + vy * vy + vz * vz);
}

bool is_wall_node(const int32_t* ID, const double* GNODE, int N, WallTest test) {
  if (IDROW(ID, 1, N) != 0 || IDROW(ID, 2, N) != 0 || IDROW(ID, 3, N) != 0) return false;
  // With the signed test a velocity of -0.5 counts as wall; with the magnitude test it does not.
  const double v = CURVAL(GNODE, test.axis, N);
  return (test.magnitude ? std::fabs(v) : v) <= 1.0E-10;
}

void wall_face_sums(const int32_t* ROW, const int32_t* ID, const double* GNODE, const double* CORD,
                    const double* WSHEAR, WallTest test, double& AREA, double& FORCE) {
  bool wall[8];
  for (int k = 0; k < 8; ++k) wall[k] = is_wall_node(ID, GNODE, ROW[k], test);
  for (const auto& face : kHexWallFaces) {
    if (!(wall[face[0] - 1] && wall[face[1] - 1] && wall[face[2] - 1] && wall[face[3] - 1]))
      continue;
    const int a = ROW[face[0] - 1], b = ROW[face[1] - 1], c = ROW[face[2] - 1],
              d = ROW[face[3] - 1];
    const double area = QUADAREA(CORD, a, b, c, d);
    const double shear = length3(WSHEAR + 3 * static_cast<int64_t>(a - 1)) +
                         length3(WSHEAR + 3 * static_cast<int64_t>(b - 1)) +
                         length3(WSHEAR + 3 * static_cast<int64_t>(c - 1)) +
                         length3(WSHEAR + 3 * static_cast<int64_t>(d - 1));
    AREA += area;
    // The quarter turns the sum of four nodal magnitudes into their mean: area 2 with magnitudes
    // 1, 2, 3, 2 adds 2 * 0.25 * 8 = 4.
    FORCE += area * 0.25 * shear;
  }
}

double junction_section_area(const int32_t* ROW, const double* CORD) {
  return QUADAREA(CORD, ROW[0], ROW[3], ROW[7], ROW[4]);
}

double tube_section_area(const int32_t* ROW, const double* CORD) {
  // Halving gives the mean area of the two faces made of node words 1-4 and 5-8.
  return 0.5 * (QUADAREA(CORD, ROW[0], ROW[1], ROW[2], ROW[3]) +
                QUADAREA(CORD, ROW[4], ROW[5], ROW[6], ROW[7]));
}

}  // namespace zirf
