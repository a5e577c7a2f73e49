#pragma once
// The mesh part of a universal file: the prescribed-motion block, dataset 15
// (nodes), dataset 757 (constraint flags) and dataset 71 (elements). The input
// phase writes them at the head of the graphics file; the step writer at the
// head of every universal step file.
#include <cstdint>

namespace zirf {

// Rewinds the channel, writes the prescribed-motion block when MOVBND.MOTCODE
// asks for it, then dataset 15 from CORD (3 reals per node, NP nodes).
void TGRAFC(const double* CORD, int NP, int IUNIT);

// Dataset 757: per node six flags, 1 where IDROW word k (k = 1..6) holds no
// equation. ID has 11 words per node; CORD is not read.
void TGRBFC(const double* CORD, int NP, int IUNIT, const int32_t* ID);

// Dataset 71 of the element group. NEL has NDIMROW + 1 words per element (the
// last is the domain word, never written); NDIM chooses the element kind.
// NETIP 2 goes through UNVELEM2D, NETIP 3 writes the 3D records, any other
// value writes nothing. IGRP is not read.
void UNVELEM(const int32_t* NEL, int NDIM, int NET, int IGRP, int IUNIT, int NETIP, int NDIMROW);

// The 3D records of UNVELEM alone: dataset 71 whatever the space dimension.
void UNVELEM3D(const int32_t* NEL, int NDIM, int NET, int IGRP, int IUNIT, int NDIMROW);

// Dataset 71 of 2D elements IFIRST..ILAST: 4-node records for NDIM below 8,
// 8-node records (corners and mid-sides alternating) for NDIM 8 or 9.
// IGRP and the work area are not read.
void UNVELEM2D(const int32_t* NEL, int NDIM, int IFIRST, int ILAST, int IGRP, int IUNIT,
               const int32_t* IWORK, int NDIMROW);

}  // namespace zirf
