#pragma once
// Pressures held on open boundaries, refused at the card that holds them.
//
// A boundary face that meets one element, across which a velocity is free,
// is open: the element equations integrate the pressure term by parts, so it
// carries zero traction (-p n + mu dv/dn = 0) unless a load is given there.
// A pressure held on it at a value other than 0 contradicts that, and where
// the node has no pressure unknown (the penalty form) it holds nothing: a
// channel driven by such holds ended with status 0 and its flow reversed,
// at rest or several times its peak off. Held at 0 on an outlet, a pressure
// agrees with the zero traction of a fully developed flow, and a closed box
// (no open face) takes a held level anywhere. A 9-node hexahedron keeps its
// one pressure at its centre node, off its faces: held at any value in an
// element with an open face, it takes the place of the element's continuity.
// Faces that a face card loads are not open where the loop takes that load
// (the loads of the coupled hexahedral loops, the listed faces of the coupled
// tetrahedral loop, which take the pressure held at their nodes).
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/loop_catalogue.h"

namespace zirf {

struct HeldPressureModel {
  const int32_t* NEL;  // NET rows of NDIM node words and the domain word
  int NET, NETIP, NDIM;
  bool SPLIT;          // rows cut into tetrahedra
  ElementLoop loop;    // the loop that assembles the group
  const double* CORD;  // x, y, z per node
  const int32_t* ID;   // 11 words per node, 0 where the DOF kind is fixed
  int NP;
  const int32_t* NZAD;  // node, DOF kind, time function of each prescribed value
  const double* ZADVR;  // its factor
  int NUMZAD;
  const std::vector<int>& LINES;  // the line of each prescribed-value card
  const std::string& FILE;        // the main input file
  const int32_t* NGPSIL;          // NUMST face cards of 8 words: element, nodes, indicators
  int NUMST;
};

// Refuses the first prescribed-value card (in card order) that holds a
// pressure other than 0 on an open boundary, or any pressure of a 9-node
// hexahedron with an open face, naming the node, the value, the face and what
// serves instead; a centre pressure held by its node card alone is refused
// at that card. The faces are sorted by their corners.
void check_held_pressures(const HeldPressureModel& M);

}  // namespace zirf
