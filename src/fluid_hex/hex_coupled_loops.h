#pragma once
// Element loops of the coupled velocity-pressure-temperature system on
// hexahedra, once per equilibrium iteration: every fluid element's matrix and
// residual are built from the current node values by one element routine
// (hex8_element.h) and assembled by the path the solver switches choose.
//
//   FLUHEX8    METOD 1, rows of 8 nodes, mixed (PENALT below 1.0) and penalty
//              forms: a pressure at every corner, all eight interpolated by the
//              constant 1, so an element sees the sum of its corner pressures.
//   FLUHEX9    METOD 1, rows of 9 nodes: a trilinear hexahedron of the first 8
//              for velocities and temperatures, and the element's one constant
//              pressure on the ninth (centre) node.
//   FLUHEXALE  the moving-mesh option (IALE 2), rows of 8 or 9 nodes (the
//              ninth takes no part): a pressure at every corner interpolated
//              by its weighting function; convection relative to the mesh
//              velocity VMESH; the viscosity of the material (no viscosity
//              law, no balancing diffusion), ALFA 1; faces load
//              along their outward normal by the direction indicators of the
//              surface records (words 6-8); and each element's momentum
//              residual without its face loads added to NDVEC, the fluid's
//              force on the nodes.
//
// Reads of the list: GNODE, NEL, ID, NGPSIL, MAXA, CCORD, SKE, NGAUSS, ITFMAX,
// TABF, IIZLAZ, INDAMI, BETA, TETAO, FB2, FB3, NP, NDIM, MAXSIL, NET, NDES,
// NTABFT, PENALT, NSTAC, TIME, DT, IASSEM (the upwind switch), VMESH, IALE;
// with the global words SOLPTR.ISPARS, ELCTL.INDFL, FLUMTAB, OUTLET and ILANG.
// Writes: SKYA, SKYL, RHSX (or the sparse assembler, which the loop starts
// itself when ISPARS is 1), VNOD3 (wall shear), INDEL (wall-face counts) and,
// for FLUHEXALE, NDVEC. Every loop skips the solid rows of fluid-solid
// problems, takes each element's material from FLUMTAB by its domain word,
// and returns the last element's material (AMI after its viscosity law), the
// list's words when no element is fluid. IKEEPK 1 with ITER above 0 adds
// right-hand sides only; ISYMSK 1 assembles the symmetric part of every element
// matrix into the symmetric skyline.
#include <cstdint>

#include "common/loop_args.h"
#include "elements/fluid_material.h"
#include "fluid_hex/hex8_element.h"
#include "fluid_hex/hex9_pressure_modes.h"

namespace zirf {

// The pressure modes of the last FLUHEX9 call's mesh and numbering; the loop
// finds them again whenever these change.
extern Hex9PressureModes HEX9MODES;

FluidMaterial FLUHEX8(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER);
FluidMaterial FLUHEX9(const LOOPARGS3D& LA, double ALFA, int IKEEPK, int ISYMSK, int ITER);
FluidMaterial FLUHEXALE(const LOOPARGS3D& LA, int IKEEPK, int ISYMSK, int ITER);

// Which loop's element an element routine builds.
enum class HexLoop { FLUHEX8, FLUHEX9, FLUHEXALE };

// The settings of every element of one call of loop L with the list LA.
Hex8Settings hex_loop_settings(HexLoop L, const LOOPARGS3D& LA, double ALFA);

// The element data D and location vector LM (ND entries) of the fluid row
// `row` (NDIM + 1 words) from cleared arrays: coordinates, both value levels
// and, when MESH is set, the mesh velocities, in the order of the unknowns
// (hex_flow_terms.h), and the material M. The centre node of a FLUHEX9 row
// gives the element pressure in the first pressure place, the other seven
// stay 0.
void hex_gather(HexLoop L, const LOOPARGS3D& LA, const int32_t* row, bool MESH,
                const FluidMaterial& M, Hex8Data& D, int32_t* LM, int ND);

}  // namespace zirf
