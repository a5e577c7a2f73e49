#pragma once
// Wall faces per node: for every node, the number of element faces (planar
// sides) touching it whose nodes all have prescribed velocities. The
// wall-shear routines divide by these counts so that a wall node receives the
// mean over its wall faces.
#include <algorithm>
#include <cstdint>

#include "elements/hex_face.h"

namespace zirf {

// WCOUNT(1..NP) rebuilt from zero over hexahedral rows: CORNERS(e, node)
// fills the eight corner words of row e (0 for a corner without a node) and
// returns false for a row without hexahedral faces. A corner is a wall node
// when its IDROW words 1, 2 and 3 are all 0 in ID; each face whose four
// corners are wall nodes adds 1 to the count of each corner word (a node at
// two corners of one face counts twice).
template <class Corners>
void count_hex_wall_faces(int NET, int NP, const int32_t* ID, int32_t* WCOUNT, Corners&& corners) {
  std::fill_n(WCOUNT, NP, 0);
  for (int e = 1; e <= NET; ++e) {
    int32_t node[8];
    if (!corners(e, node)) continue;
    bool wall[8];
    for (int k = 0; k < 8; ++k) {
      const int32_t* id = ID + 11 * static_cast<int64_t>(node[k] - 1);
      wall[k] = node[k] > 0 && id[0] == 0 && id[1] == 0 && id[2] == 0;
    }
    for (const auto& face : HEX_FACES) {
      if (!std::all_of(face, face + 4, [&](int k) { return wall[k - 1]; })) continue;
      for (int k : face) ++WCOUNT[node[k - 1] - 1];
    }
  }
}

// Hexahedral rows (NEL: NDIM + 1 words per row): a wall node has IDROW words
// 1, 2 and 3 all 0 in ID (11 words per node, after the equation numbering).
// Rows whose fifth word is 0 (tetrahedra in 8-word rows) are skipped; node
// words beyond NDIM count as non-wall. WCOUNT(1..NP) is rebuilt from zero.
void LOCVEC(const int32_t* NEL, int32_t* WCOUNT, int NET, int NP, int NDIM, const int32_t* ID);

// The sides of a planar quadrilateral (local nodes of quad_shape.h): corners
// a and b, the mid-side node of 9-node rows, and the side's line: r = R with
// its points along s (along_r false), or s = S with its points along r; ta
// and tb are the coordinates of a and b along it.
struct QuadSide {
  int a, b, mid;
  bool along_r;
  double R, S, ta, tb;
};
inline constexpr QuadSide QUAD_SIDES[4] = {{4, 1, 8, false, 1.0, 0.0, -1.0, 1.0},
                                           {2, 3, 6, false, -1.0, 0.0, 1.0, -1.0},
                                           {1, 2, 5, true, 0.0, 1.0, 1.0, -1.0},
                                           {3, 4, 7, true, 0.0, -1.0, -1.0, 1.0}};

// Planar rows of 4 or 9 nodes (NEL: NDIM + 1 words per row): a wall node has
// IDROW words 1 and 2 both 0 in ID (11 words per node); every side whose two
// corners are wall nodes adds 1 to the count of its corners and, on 9-node
// rows, of its mid-side node. WCOUNT(1..NP) is rebuilt from zero.
void count_quad_wall_sides(const int32_t* NEL, int32_t* WCOUNT, int NET, int NP, int NDIM,
                           const int32_t* ID);

// True when node I (1-based) is a wall node of the planar rows: IDROW words
// 1 and 2 both 0 in ID (11 words per node).
inline bool quad_wall_node(const int32_t* ID, int32_t I) {
  const int32_t* id = ID + 11 * static_cast<int64_t>(I - 1);
  return id[0] == 0 && id[1] == 0;
}

// Tetrahedral rows: a wall node has codes 1 for DOF kinds 1, 2 and 3 in CODES
// (11 input codes per node); the faces are those of FN on words 1-4.
void TETFCLR(const int32_t* NEL, int32_t* WCOUNT, int NET, int NP, int NDIM, const int32_t* CODES);

// True when node I (1-based) is a wall node of the tetrahedral code test.
inline bool tet_wall_node(const int32_t* CODES, int I) {
  const int32_t* c = CODES + 11 * (I - 1);
  return c[0] == 1 && c[1] == 1 && c[2] == 1;
}

}  // namespace zirf
