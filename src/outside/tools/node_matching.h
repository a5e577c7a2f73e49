#pragma once
// Coincident-node matching of a solid mesh and a fluid mesh: the fluid nodes
// that lie at a solid node become the fluid-solid interface list "ZIZIRI"
// (channel 62), read by the interface routines of the analysis when the count
// WRKFILE.NMATCH is at least 1; the node check files "CHECK" and "CHECKF" list
// both meshes.
#include <cstdint>

namespace zirf {

// The solid nodes (NPS = WRKFILE.NPWRK) come from the direct-access file of
// WRKFILE (channel IDIRU, records of LRECL bytes) from record IRECT(IBLOCK):
// 3 NPS coordinates by coordinate, then 6 NPS codes by code. The fluid model
// is a saved head of its work array of NFI 8-byte items on channel IFLU
// (written by WRITED), whose word indices count from word L of the run that
// wrote it. The work array from word L on receives the codes, the
// coordinates and the image.
//
// Both inputs are read and checked before anything is written: the image's
// IPAR, ID rows, coordinates and node count must lie inside it, and the work
// array must hold the layout (RESERV's stop). The readers of the list pair
// item j with solid node j, so the matches must be solid nodes 1..NMATCH,
// each once and in order; otherwise the run stops after the check files,
// without "ZIZIRI" and with NMATCH 0.
void NODMATCH(const int32_t* IRECT, int L, int IFLU, int NFI);

// Slots 3, 4 and 30 of IPAR: the word indices of ID and CORD, and the node count.
void IPARGET(const int32_t* IPAR, int& lid, int& lcord, int& npt);

// "CHECK" on CHANNEL: per solid node its number, its 6 codes and x, y, z
// (I5,1X,6I5,3F10.3); CORD holds 3 columns of NPS, ICODE 6 columns of NPS.
void NODCHECK(int CHANNEL, const double* CORD, const int32_t* ICODE, int NPS);

// "CHECKF" on CHANNEL: per fluid node its number, the first 5 words of its
// ID row and X, Y, Z (I5,1X,5I5,3F10.3).
void NODCHECKF(int CHANNEL, const double* CORD, const int32_t* ID, int NPT);

}  // namespace zirf
