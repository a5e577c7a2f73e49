#pragma once
// Pressure modes of 9-node hexahedra that no free velocity sees.
//
// With one constant pressure per trilinear brick, a field of element pressures
// that alternate in sign (the checkerboard of a layer of elements, or of a
// whole box) can be invisible to every free velocity: it lies in the null
// space of the coupling B between the free velocities and the element
// pressures. So is the pressure of an element none of whose velocities is
// free, on its own. The coupled system is then singular and the iteration
// drifts along such a mode on rounding alone. FLUHEX9 keeps the modes out of
// the solve with what is found here for the mesh and its velocity conditions:
//  - one pressure of each mode is pinned: its increment is prescribed, which
//    makes the system regular;
//  - the continuity residuals lose their components along the modes, which
//    no velocity can change, so that dropping the pinned rows loses nothing;
//  - the prescribed increments move the pressure to the smoothest member of
//    its class (hex9_mode_filter.h): a pressure that is linear in space is
//    kept as it is.
// A held pressure can do a pin's work: in a closed box the pressure level is
// such a mode, and holding one element pressure fixes it. Its element then
// has no continuity row, as a pinned one has none, so its residual stays in
// the set whose components along the modes are removed: the flow is the one
// the box has without the hold. A held pressure that fixes no mode is a
// condition of the flow; its element's continuity is given up for it.
//
// An element none of whose velocities is free is a mode of its own, found
// as such; the other modes come by the connected parts of the pressures'
// coupling (two pressures couple through a free velocity their elements
// share), so that a small patch cut off by held velocities holds its modes
// alone and they cost what the patch holds.
#include <cstdint>
#include <vector>

#include "common/loop_args.h"
#include "fluid_hex/block_vectors.h"
#include "fluid_hex/hex9_mode_filter.h"

namespace zirf {

struct Hex9PressureModes {
  // What the modes were found for: coordinates, the equation words of kinds
  // 1 to 4, the rows and the integration order.
  std::vector<double> key_coords;
  std::vector<int32_t> key_id;
  std::vector<int32_t> key_rows;
  int key_ngauss = 0;

  // The fluid rows, in row order ("positions"): row number J (1-based) and the
  // equation of its centre pressure (0 when prescribed).
  std::vector<int> element;
  std::vector<int32_t> equation;
  std::vector<int> position;  // J - 1 -> position, -1 for solid rows

  // The modes: first the columns of Z, the modes that velocities see,
  // orthonormal, by the connected parts of the coupling; then the free
  // pressures of the elements none of whose velocities is free, each a mode
  // of its own. Each mode pins a free pressure: one that the earlier ones in
  // row order determine, or the hole's own.
  int K = 0;
  BlockVectors Z;
  std::vector<int> pin;     // the pinned position of every mode
  std::vector<int> pinned;  // position -> the mode it pins, -1 for none
  // The modes that held pressures pin, orthonormal and orthogonal to Z: the
  // continuity residuals lose their components along them as well.
  BlockVectors Y;
  // The smoothest member of a pressure's class.
  Hex9ModeFilter filter;

  // Of the elimination that found them: the smallest pivot that was kept and
  // the largest that was taken as null, each relative to its diagonal term.
  double kept_ratio = 0.0;
  double null_ratio = 0.0;
};

// A pivot of the elimination of B^T B at or below this fraction of its
// diagonal term marks a pressure that the ones eliminated before it already
// determine: a direction of the null space.
inline constexpr double kNullPivotRatio = 1.0e-9;

// The memory of this machine, in bytes.
int64_t physical_memory_bytes();

// Finds the modes of the 9-node rows of LA anew when the coordinates, the
// equation numbers, the rows or the integration order differ from the last
// call's; otherwise M stays as it is. When finding them needs more than
// BYTE_LIMIT bytes, or more than the system gives, the run stops (status 1)
// with a line naming the size.
void hex9_find_modes(const LOOPARGS3D& LA, Hex9PressureModes& M,
                     int64_t byte_limit = physical_memory_bytes());

// Mode K of M as one value per position.
std::vector<double> hex9_mode(const Hex9PressureModes& M, int k);

// The change along the modes that takes the pressures P (one per position)
// to the smoothest pressure of their class.
std::vector<double> hex9_filter_change(const Hex9PressureModes& M, const std::vector<double>& P);

// The increment of every mode's pinned pressure (K values) that takes the
// current centre pressures of GNODE to the smoothest pressure of their class.
std::vector<double> hex9_pin_increments(const Hex9PressureModes& M, const LOOPARGS3D& LA);

// R holds the continuity residual of every position (that of a held
// pressure's element too); returns what to add to each so that R has no
// component along a mode of Z or Y. (The row of an element that no velocity
// sees is pinned: nothing is added to it.)
std::vector<double> hex9_residual_corrections(const Hex9PressureModes& M,
                                              const std::vector<double>& R);

}  // namespace zirf
