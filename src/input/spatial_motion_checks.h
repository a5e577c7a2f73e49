#pragma once
// Refusals of 3D models that the prescribed motion cannot run. Each stops the
// run with a message that names the value and the card that gave it, on the
// console and the listing.

namespace zirf {

// The motion of MOVBND against the 3D model whose rows have NDIM node words
// and the penalty factor PENALT (with CTLGEN and ELCTL). In 3D every motion
// code scales the mesh about the origin by the law of motion card A (period
// TPERIO, volume parameter VAMPL; the group card refuses a code that reads no
// cards A and B), and TPERIO must be positive. A law that
// moves the mesh (VAMPL not 0) needs a loop that follows it (IALE 1 or 2 on
// hexahedral rows the coupled scheme takes), and no fluid-solid run, whose
// mesh the solid moves.
void check_spatial_motion(int NDIM, double PENALT);

}  // namespace zirf
