#pragma once
// A mesh in memory written back as sections of main-input cards, to be pasted
// into a main input file: node cards with their constraint codes, direction-
// cosine cards, centroid nodes, element rows, prescribed values. Codes are
// those of the node cards: 1 prescribed, 0 free; kinds 1-3 fluid velocities,
// 4 pressure, 5 temperature, 6-8 solid velocities. Each ends the run.
//
// ID: 11 words per node, numbered (SECTTEMP, MIRRORY: 0 means no equation)
// or codes (SECTFIB4, SECTCENT, SECTCENTF). NEL: NET rows of M node words and
// a domain word (1 fluid, 2 solid).
#include <cstdint>

namespace zirf {

// Node cards of five codes and a plane X = 0.005062 of prescribed
// temperatures, to "INPUT.DAT".
[[noreturn]] void SECTTEMP(const double* CORD, int NP, const int32_t* ID);

// Node cards of eight codes with coordinates times 4, each followed by the
// direction cosines (fibre along X, normal along Z), to "INPUT.DAT".
[[noreturn]] void SECTFIB4(const double* CORD, int NP, const int32_t* ID);

// The element edges whose first four node words hold exactly two nodes on
// one of 33 circles of radius 0.0002, scanning rows 1..13200, to "INPUT.DAT".
[[noreturn]] void CIRCEDGE(const double* CORD, const int32_t* NEL, int M, int NP, int NET);

// A copy reflected in Y and renumbered after the mesh, to channel 777: each
// row's faces listed the other way round, so that the copy of a hexahedron
// of positive volume has a positive volume too.
[[noreturn]] void MIRRORY(const double* CORD, const int32_t* NEL, int M, int NP, int NET,
                          const int32_t* ID);

// The bounding box to channel 69; then node cards with codes from each node's
// fluid or solid membership (kept in ID word 11) and coordinates scaled by
// 0.25 in place, one centroid node per element and the element rows with
// their centroid node, to "INPUT.DAT".
[[noreturn]] void SECTCENT(double* CORD, int NP, int32_t* ID, const int32_t* NEL, int M, int NET);

// The same without the box, the pressure code from the last element of each
// node, a direction-cosine card (fibre along Y) after every node card.
[[noreturn]] void SECTCENTF(double* CORD, int NP, int32_t* ID, const int32_t* NEL, int M, int NET);

}  // namespace zirf
