#pragma once
// The tetrahedral macro-element loop, which the analysis does not call. A test
// or a later driver calls it with the list of 4-node tetrahedra (NDES at least
// 45: SKE holds the macro-element) and the solver switches:
//
//   FLUTET15(list, ALFA, IKEEPK, ISYMSK, ITER)
//
// Every tetrahedron becomes a 15-node macro-element (its vertices, the six
// edge mid-points, the four face centroids and the centroid) of four 8-node
// hexahedral sub-cells, one at each vertex, carrying velocities only; the
// incompressibility is a penalty on each sub-cell (1 / PENALT) and on the whole
// tetrahedron (0.8E5 PENALT), tet15_subcell.h.
//
// The edge and face nodes lie on the element's boundary and are shared with
// its neighbours, but they have no global unknowns: they move with the
// vertices, at the linear interpolation of the vertex values, which keeps the
// velocity continuous from element to element and every linear flow exact
// (condensing them element by element would let each element's boundary
// relax on its own). So the macro-element's 45 x 45 system is reduced to the
// vertices and the centroid, T^T K T and T^T F with T the interpolation, and
// the centroid's three unknowns are condensed: only the 12 vertex unknowns
// reach the global system, by the path of the solver switches
// (solvers/element_assembly.h). The inner values are interpolated afresh from
// the vertex values at every call (so are the mesh velocities when IALE is 1).
//
// A tetrahedron numbered with (X2 - X1) . ((X3 - X1) x (X4 - X1)) > 0 has its
// vertices 3 and 4 exchanged first: the sub-cells of that order would have
// negative Jacobians and every term the wrong sign.
//
// At entry the prescribed values of every node are written into the current
// level from their time functions. The run stops, naming the routine and the
// value, for rows of other than 4 node words, NDES below 45, a free pressure
// or temperature equation (the macro-element has none) and a singular
// centroid block.
#include <cstdint>

#include "common/loop_args.h"
#include "outside/fluid_hex/tet15_subcell.h"

namespace zirf {

void FLUTET15(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER);

// Unknowns of the reduced macro-element: the 12 of the vertices, then the 3
// of the centroid.
inline constexpr int kReduced = 15;

// One macro-element: coordinates, velocities, vertex equation numbers (inner
// entries 0) and the vector of the five sub-cell calls.
struct Tet15Macro {
  double X[3 * 21];
  double U[kMacroUnknowns], U0[kMacroUnknowns], VM[kMacroUnknowns];
  int32_t LM[kMacroUnknowns];
  int32_t VERTEX[4];  // global vertex nodes in macro order (3 and 4 exchanged when needed)
  double FE[kMacroUnknowns];
};

// Builds macro-element J into M and its 45 x 45 matrix into SKE.
void tet15_macro(const LOOPARGS3D& LA, double ALFA, int ISYMSK, int J, Tet15Macro& M, double* SKE);

// The macro system K (45 x 45, column by column), F reduced to the vertices
// and the centroid: KR (15 x 15) = T^T K T, FR = T^T F.
void tet15_reduce(const double* K, const double* F, double* KR, double* FR);

}  // namespace zirf
