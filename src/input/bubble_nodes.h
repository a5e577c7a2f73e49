#pragma once
// The fifth node of a 5-node tetrahedral row, the node of its volume bubble.
// Its coordinates enter the element's map like a corner's: at the centroid
// of the corners the bubble leaves the linear map as it is, elsewhere it
// bends the element's derivatives (a channel whose fifth nodes all stood at
// the origin ended with status 0 and velocities thousands of times the
// flow's). Its velocities are the element's own, so two rows that share it
// are joined through their interiors.
#include <cstdint>

namespace zirf {

// The first fluid row of a group of 5-node tetrahedra (rows of 5 node words
// and the domain word; solid rows of a fluid-solid run take their corners
// alone) whose fifth node is off the centroid of its corners, farther than
// 1.0E-3 of the element's largest edge plus the corners' largest coordinate
// (the rounding of node cards written to four digits), or is a node of
// another row. ELEMENT 0: none; OTHER: the row that shares the node (0: the
// node is off its place); OFFSET: its distance from the centroid against the
// largest edge.
struct BubbleFault {
  int element = 0;
  int node = 0;
  int other = 0;
  double offset = 0.0;
};
BubbleFault find_bubble_fault(const int32_t* NEL, int NET, int NP, const double* CORD);

// Refuses what find_bubble_fault finds in a group of NETIP 3 and NDIM 5, at
// the element's connectivity card, pointing to `zirf-tools tetbubble`.
void check_bubble_nodes(const int32_t* NEL, int NET, int NETIP, int NDIM, int NP,
                        const double* CORD);

}  // namespace zirf
