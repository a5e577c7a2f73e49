#pragma once
// The note on a planar mixed-form model that numbers its pressure equations
// last (MBAND 1) where node-by-node numbering would serve it faster. The
// skyline solvers do not pivot, so a pressure equation (no diagonal term)
// needs velocity equations it couples to before it; MBAND 1 gives every one
// all of them, at the price of a skyline as tall as the whole velocity block
// over the pressure columns (with heat, the temperature block too). A deck
// whose node order already keeps every pressure after velocities it couples
// to pays that price for nothing: the cavity of 32 x 32 nine-node rows took
// ten times as long, natural convection on 24 x 24 rows over forty times.
#include <cstdint>

namespace zirf {

// A skyline this many times shorter is worth the note.
inline constexpr int kShorterSkylineFactor = 3;

// Whether, in the numbering of ID (11 words per node, equation numbers, 0 for
// none), every pressure equation (DOF kind 4) can be given a velocity equation
// (kinds 1 to 3) of its own, numbered before it, of a node that shares a row
// of NEL with it (NET rows of NDIM node words and the domain word): then no
// leading block of the system lacks the velocities its pressures couple to,
// and no pivot of the factorisation is zero for want of them.
bool pressures_follow_velocities(const int32_t* ID, int NP, const int32_t* NEL, int NET, int NDIM);

// For a planar mixed-form model of MBAND 1: NODE_BY_NODE is ID as the node
// cards numbered it, LAST as MBAND 1 renumbered it (NEQ equations in both;
// NDOF kinds counted in the skyline). When the node-by-node numbering keeps
// every pressure after velocities of its own and its skyline is
// kShorterSkylineFactor times shorter or more, the note naming both lengths
// goes to the console and channel IIZLAZ.
void note_node_by_node_order(const int32_t* NODE_BY_NODE, const int32_t* LAST, int NP,
                             const int32_t* NEL, int NET, int NDIM, int NEQ, int NDOF, int IIZLAZ);

}  // namespace zirf
