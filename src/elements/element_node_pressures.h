#pragma once
// The pressure an element of the penalty form has at each of its nodes, from
// its row of the element pressure table.
namespace zirf {

// AT_NODE(1..NDIM) := the pressure of an element of NDIM nodes (NETIP 2
// planar, 3 spatial) at each of its nodes, in row order, from VALUES, its
// IDPRIT values of the element pressure table. A 9-node quadrilateral with its
// four point values (IDPRIT 4, stored as the planar penalty pass stores them)
// holds the bilinear field through its 2 x 2 points, so a pressure linear over
// the element comes out exact at its corners, mid-sides and centre. Every
// other element holds one pressure, its first value, at all its nodes.
void element_node_pressures(int NETIP, int NDIM, int IDPRIT, const double* VALUES, double* AT_NODE);

}  // namespace zirf
