#pragma once
// What the tube tools share: node speed, the wall-node test, the six faces of
// an 8-node hexahedron with the corner order of their area rule, the wall-shear
// force of a wall face and the two section-face areas.
#include <array>
#include <cstdint>

#include "elements/hex_face.h"

namespace zirf {

// The solved state of a tube or junction mesh of 8-node hexahedra that the
// section tables read; nothing in it is written.
struct TubeState {
  const double* GNODE;  // 22 reals per node; current velocities at kinds 1-3
  const double* CORD;   // x, y, z per node
  const int32_t* ID;    // 11 words per node
  int NP;
  const int32_t* NEL;  // rows of NDIM + 1 words
  int NDIM;
  int NET;
  int IDPRIT;  // values per element in ELPRES; the first is the element pressure
  const double* ELPRES;
  const double* WSHEAR;  // 3 reals per node
  const double* NFORCE;  // LDF reals per node
  int LDF;

  const int32_t* row(int e) const { return NEL + static_cast<int64_t>(e - 1) * (NDIM + 1); }
  double pressure(int e) const { return ELPRES[static_cast<int64_t>(e - 1) * IDPRIT]; }
};

// Length of the current velocity (kinds 1-3) of node N.
double node_speed(const double* GNODE, int N);

// Which velocity component is the tube's axis, and whether a wall node needs
// |v_axis| <= 1e-10 (magnitude) or only v_axis <= 1e-10 (signed: any negative
// value passes).
struct WallTest {
  int axis;  // 1 for VX, 3 for VZ
  bool magnitude;
};

// A wall node has no velocity equation (ID words 1-3 all 0) and an axial
// velocity within the test.
bool is_wall_node(const int32_t* ID, const double* GNODE, int N, WallTest test);

// Corners (a, b, c, d) of the six faces, as positions 1..8 of the element row,
// in the order the faces are tested.
inline constexpr std::array<int, 4> kHexWallFaces[6] = {hex_face_by_edges(0), hex_face_by_edges(1),
                                                        hex_face_by_edges(2), hex_face_by_edges(3),
                                                        hex_face_by_edges(4), hex_face_by_edges(5)};

// Sums over the faces of the element row ROW whose four corners are wall
// nodes: AREA += the face's area, FORCE += area x 0.25 x the sum of the
// corners' |WSHEAR|.
void wall_face_sums(const int32_t* ROW, const int32_t* ID, const double* GNODE, const double* CORD,
                    const double* WSHEAR, WallTest test, double& AREA, double& FORCE);

// Section face of the junction tools: QUADAREA of node words 1, 4, 8, 5.
double junction_section_area(const int32_t* ROW, const double* CORD);

// Section face of the straight-tube tools: the mean of the two end faces
// 1-2-3-4 and 5-6-7-8, each QUADAREA of its corners in node-word order.
double tube_section_area(const int32_t* ROW, const double* CORD);

}  // namespace zirf
