#pragma once
// The VTK legacy unstructured-grid step file: head and points, cells, and the
// point-data sections of one output step.
#include <cstdint>

namespace zirf {

// Rewinds the channel and writes the head lines and the points (3 reals per
// node, NP nodes); the step writer passes CCORD.
void TGRAFC_VTK(const double* CCORD, int NP, int IUNIT);

// The CELLS and CELL_TYPES sections of the element group (NETIP 3): each row
// is written as the VTK cell of its own kind. NEL has NDIMROW + 1 words per
// element. A 5-node row (four vertices and the bubble node) becomes the four
// tetrahedra joining a face of nodes 1-4 to node 5, each ordered so that its
// volume at the points CCORD (3 reals per node, the file's points) is
// positive. NETIP 2 hands the group to UNVELEM2D; other values write nothing.
// IGRP is not read.
void VTKCELLS(const int32_t* NEL, int NDIM, int NET, int IGRP, int IUNIT, int NETIP, int NDIMROW,
              const double* CCORD);

// POINT_DATA: velocities, temperatures, wall shear, pressures and the
// displacements CCORD - CORD. GNODE has 22 reals per node. In the mixed form
// (PENALT not above 1) a node without a pressure unknown of its own shows the
// value of its element's corner pressures there: the mid-side nodes of 9-node
// quadrilaterals (NETIP 2) the mean of their side's two corners, the centre
// node the mean of the four; the bubble node of 5-node rows in 3D the mean of
// the four vertices; each averaged over the rows (NEL, NDIM + 1 words each)
// that hold the node, and only at nodes that are no corner of any row. GNODE
// stays as it is: the listing and the universal files keep the node's own value.
void write_vtk_point_data(const double* GNODE, int NP, int IUNIT, int NETIP, const double* WSHEAR,
                          const double* CCORD, const double* CORD, const int32_t* NEL, int NDIM,
                          int NET, double PENALT);

}  // namespace zirf
