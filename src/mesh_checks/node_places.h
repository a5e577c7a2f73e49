#pragma once
// Two nodes at one place that both lie on faces of elements: a crack. The
// elements on one side take one node, those on the other side the other, so
// every face still has its neighbour or lies on the boundary, yet nothing
// passes between the two sides (an interior node of a planar channel so
// duplicated left the velocities 0.9 to 1.2 of the peak off, with a normal
// end). Such a slit is sound only as a wall, where every velocity of both
// nodes is held: a baffle of zero thickness.
#include <cstdint>
#include <vector>

#include "mesh_checks/mesh_group.h"

namespace zirf {

struct NodePlaces {
  // Per node (1..NP): the lowest-numbered node at its place, itself when it
  // has the place alone; 0 for a node on no face of an element.
  std::vector<int32_t> place;
  // Per node: the lowest element with the node on one of its faces, or 0.
  std::vector<int32_t> user;
  // Nodes closer than this are at one place: 1E-6 of the shortest edge of
  // the group's elements (a floor below the rounding of the largest
  // coordinate only keeps it from 0).
  double tolerance = 0.0;
};

// The places of the nodes on the faces of the NET rows of M, of NP nodes:
// neighbours are found among the nodes of neighbouring cells of twice the
// tolerance (common/near_points.h), not among all pairs.
NodePlaces find_node_places(const MeshGroup& M, int NP);

// Per node (1..NP): whether it is held as a wall is, every velocity given:
// the velocity codes of the node card (ID2: 11 input codes per node, 1 for
// held; NETIP velocity kinds) and, in fluid-solid runs (INDFL 3), its three
// solid codes.
std::vector<char> wall_nodes(const int32_t* ID2, int NP, int NETIP, int INDFL);

struct Crack {
  int32_t node = 0;   // the lowest node at the place; 0: no crack
  int32_t other = 0;  // the node that shares the place, the lowest such
};

// The first node (by number) at the place of a lower one where not both are
// held as walls (WALLS: per node, from wall_nodes).
Crack find_crack(const NodePlaces& P, const std::vector<char>& WALLS);

}  // namespace zirf
