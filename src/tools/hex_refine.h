#pragma once
// The procedure every hexahedron converter shares: node codes derived from the
// numbered ID table, new nodes at fixed points of every hexahedron, merge of
// coincident nodes (tools/coincident_merge.h: the later survivor wins), renumbering
// of the work rows, and node cards in the order the exchange sort by Z leaves
// them (tools/z_order.h).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/hex_splits.h"
#include "tools/merge_file.h"
#include "tools/z_order.h"

namespace zirf {

// A point of a hexahedron: the mean of COUNT of its corners (positions 1..8),
// as their sum times FACTOR. With AND_CODES its velocity codes are those the
// corners share; otherwise they are free. Its pressure code is 1.
struct HexPoint {
  int count;
  int corners[8];
  double factor;
  bool and_codes;
};

// E1..E12: the midpoints of the edges (1,2), (2,3), (3,4), (4,1), (5,6),
// (6,7), (7,8), (8,5), (1,5), (2,6), (3,7), (4,8).
HexPoint edge_point(int k);
// F1..F6: the centres of the faces (1,2,3,4), (2,3,7,6), (5,6,7,8), (1,4,8,5),
// (1,2,6,5), (3,4,8,7).
HexPoint face_point(int k);
// C: the centre.
HexPoint centre_point();
// Tk: the centroid of a tetrahedron of a split.
HexPoint tet_centroid(const TetCorners& t);
// Gk1..Gk4: the centroids of the faces (a,b,c), (a,b,d), (a,c,d), (b,c,d).
HexPoint tet_face_centroid(const TetCorners& t, int f);

// The label (1..12 for E1..E12, 13..18 for F1..F6, 19 for C) of the midside
// node of the edge between corner positions P and Q: a hexahedron edge, a
// face diagonal or the body diagonal.
int midside_label(int P, int Q);

// What a converter adds and how it merges.
struct RefineRule {
  std::vector<HexPoint> points;  // S new nodes per hexahedron, in numbering order
  int R;                         // words per work row, at least 8 + S
  double tolerance;              // coincidence in X, Y and Z, strict
  bool input_pressure_fixed;     // every input node gets pressure code 1
};

// The work arrays, 1-based accessors.
struct RefinedMesh {
  int NP0 = 0;  // input nodes
  int N = 0;    // input nodes plus S per hexahedron, duplicates included
  int S = 0;
  int R = 0;
  std::vector<int32_t> NEW;   // N: > 0 the new number, < 0 minus the master's
  std::vector<int32_t> NELW;  // NET rows of R
  std::vector<double> CORDW;  // 3 per node
  std::vector<int32_t> KODW;  // 4 per node: X, Y, Z velocity and pressure codes
  std::vector<int32_t> IORD;  // N: the order of the node cards

  int32_t& row(int E, int word) { return NELW[size_t(R) * (E - 1) + (word - 1)]; }
  int32_t row(int E, int word) const { return NELW[size_t(R) * (E - 1) + (word - 1)]; }
  double xyz(int j, int node) const { return CORDW[3 * size_t(node - 1) + (j - 1)]; }
  int32_t kod(int k, int node) const { return KODW[4 * size_t(node - 1) + (k - 1)]; }
  int32_t new_of(int node) const { return NEW[size_t(node - 1)]; }
  int32_t order(int p) const { return IORD[size_t(p - 1)]; }
};

// Steps up to the order of the node cards. The caller has checked the mesh:
// NDIM >= 8, node words 1..8 in 1..NP, NP >= 232.
RefinedMesh refine_hexahedra(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET,
                             const int32_t* ID, const RefineRule& rule);

// The "C NODES" section: one card per surviving node, in ascending Z.
void write_refined_nodes(const RefinedMesh& mesh, NodeCard layout);

}  // namespace zirf
