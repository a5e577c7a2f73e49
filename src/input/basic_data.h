#pragma once
// Cards that the input reader reads itself: the basic-data card, the cycles
// card, the prescribed-values count card and the surface-traction cards.
#include <cstdint>

#include "catalogue/loop_catalogue.h"

namespace zirf {

// Basic-data card: NP, NSTAC, NPER and IPENAL are returned, the other twelve
// fields go to their records. NGET, NMATT and NPER 0 become 1; INDHEART 1
// makes INORMALH 1. Sizes beyond the tables (NPER over 100, NMATT over 20,
// NGET over 300) and negative counts are refused.
void BASICRD(int IULAZ, int IIZLAZ, int& NP, int& NSTAC, int& NPER, int& IPENAL);

// The basic-data title (in the language of ILANG) and the echo rows of the
// six fields that every form of the basic-data card has.
void echo_basic_six(int IIZLAZ, int NP, int NGET, int NMATT, int NSTAC, int NPER, int NPRINT);

// Cycles card of heart or lung problems into HEARTD, with the derived times.
void CYCLRD(int IULAZ, int IIZLAZ);

// Prescribed-values count card: NUMZAD, NUMST and the lumped outlet model.
void ZADCNT(int IULAZ, int IIZLAZ, int& NUMZAD, int& NUMST);

// NUMST surface-traction cards into NGPSIL (8 words per surface); element
// numbers are checked against NET, node numbers against NP, and the nodes of a
// record must be a face (in 2D a side) of its element in NEL (rows of NDIM + 1
// words), since the element loops would otherwise drop the load unannounced.
// For the same reason a heat-only model (INDFL 2) of 3D elements takes none:
// their loads act on the velocities. A face of tetrahedra is an open outlet
// at the pressure held at its nodes, so each of its nodes must have its
// pressure fixed: ID (numbered, 0 where fixed) must give no pressure equation.
// The words after the nodes must fit the reading of LOOP, the loop that
// assembles the group (input/face_load_words.h; NONE checks none), NTABFT
// the number of time functions of the deck. Under the planar moving-mesh loop
// (IALE 2) a side of IND1 3 carries the heat flux of time function IND2 (0
// none, up to NTABFT), and the other IND words weight tractions, which a
// heat-only model has no velocities for.
void TRACTRD(int32_t* NGPSIL, int NUMST, int IULAZ, int IIZLAZ, int NETIP, int NET, int NP,
             const int32_t* NEL, int NDIM, const int32_t* ID, ElementLoop loop = ElementLoop::NONE,
             int NTABFT = 0);

}  // namespace zirf
