#pragma once
// The inner nodes of rows, which belong to one element: the fifth node of a
// 5-node tetrahedral row, the node of its volume bubble, and the centre node
// of a 9-node hexahedron.
// Its coordinates enter the element's map like a corner's: at the centroid
// of the corners the bubble leaves the linear map as it is, elsewhere it
// bends the element's derivatives (a channel whose fifth nodes all stood at
// the origin ended with status 0 and velocities thousands of times the
// flow's). Its velocities are the element's own, so two rows that share it
// are joined through their interiors.
#include <cstdint>

namespace zirf {

// How far the fifth node may stand off the centroid of its corners, against
// the element's largest edge: node cards of tools (E13.5) and stored decks
// (E10.3) written at the scale of their elements round it by less. The
// element alone sets the measure: where it lies in space does not (a duct
// moved 1000 along each axis ran with its fifth nodes 0.05 and 0.2 of an edge
// off, which at the origin were refused).
constexpr double kBubbleOffset = 1.0e-3;

// The first row of a group of 5-node tetrahedra (rows of 5 node words and the
// domain word; fluid and solid rows alike: a solid row's fifth node is moved
// back to its centroid, and that move was written as its displacement) whose
// fifth node is off the centroid of its corners by more than kBubbleOffset
// of the element's largest edge, or is a node of another row. ELEMENT 0:
// none; OTHER: the row that shares the node (0: the node is off its place);
// OFFSET: its distance from the centroid against the largest edge.
struct BubbleFault {
  int element = 0;
  int node = 0;
  int other = 0;
  double offset = 0.0;
};
BubbleFault find_bubble_fault(const int32_t* NEL, int NET, int NP, const double* CORD);

// The first row of a group of 9-node hexahedra (rows of 9 node words and the
// domain word) whose centre node (word 9), which carries the element's own
// pressure, is a node of another row: {row, node, other row}, or {0, 0, 0}.
// Two rows sharing it tie their continuity into one equation, and the run
// stopped at its iteration limit with no word on the cause.
struct SharedCentre {
  int element = 0;
  int node = 0;
  int other = 0;
};
SharedCentre find_shared_centre(const int32_t* NEL, int NET, int NP);

// Refuses what find_bubble_fault finds in a group of NETIP 3 and NDIM 5,
// pointing to `zirf-tools tetbubble`, and what find_shared_centre finds in a
// group of unsplit 9-node hexahedra (SPLIT: rows cut into tetrahedra), at the
// element's connectivity card.
void check_bubble_nodes(const int32_t* NEL, int NET, int NETIP, int NDIM, bool SPLIT, int NP,
                        const double* CORD);

}  // namespace zirf
