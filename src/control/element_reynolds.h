#pragma once
// The element Reynolds number rho |v| h / mu of a flow model, which tells
// whether its convection is resolved by its mesh: the stop at the iteration
// limit names the largest when it is large.
#include <cstdint>
#include <ostream>
#include <string_view>

namespace zirf {

// Above this an element's convection is taken as a likely cause of a stop
// at the iteration limit. Steady channel flows started from rest on 9-node
// quadrilaterals converged within ten iterations up to 75 and stopped above
// it, their last iterates at 1E+04 and more; runs stopped by a zero pivot
// showed up to 60 in their last iterate. The balancing diffusion of the
// 4-node quadrilaterals and the 8-node hexahedra lets them converge much
// further (to thousands), but a run of theirs that stops with an element
// above 100 has its convection unresolved there all the same. (The Galerkin
// terms alone stay free of wiggles only up to 2.)
inline constexpr double kLargeElementReynolds = 100.0;

// The node of a spatial row (NETIP 3) that carries no velocity, its last
// node word: "CENTRE NODES" of 9-node hexahedra (their pressure), "BUBBLE
// NODES" of 5- and 11-function tetrahedra; empty for every other row.
inline std::string_view extra_node_kind(int NETIP, int NDIM) {
  if (NETIP != 3) return "";
  if (NDIM == 9) return "CENTRE NODES";
  if (NDIM == 5 || NDIM == 11) return "BUBBLE NODES";
  return "";
}

struct ElementReynolds {
  double RE = 0.0;  // 0 when no fluid row moves
  int ELEMENT = 0;
  double SPEED = 0.0;   // |v| of that element
  double LENGTH = 0.0;  // h of that element
};

// The largest over the fluid rows of NEL (NET rows of NDIM node words and
// the domain word; NETIP 2 planar, 3 spatial): |v| the largest current speed
// (GNODE) of the row's velocity nodes, h the extent of those nodes (CCORD)
// along that node's velocity, rho and mu those of the row's fluid material
// (a domain word of 0 is material 1). Solid rows of fluid-solid models and
// rows of a material without density or viscosity are passed over.
ElementReynolds largest_element_reynolds(const double* GNODE, const double* CCORD,
                                         const int32_t* NEL, int NET, int NDIM, int NETIP, int NP);

// When R.RE is above kLargeElementReynolds: the lines that name it, its
// element and the element's card, and what to change.
void report_element_reynolds(std::ostream& os, const ElementReynolds& R);

}  // namespace zirf
