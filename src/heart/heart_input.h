#pragma once
// Input of the heart-wall material (solid material model 16): a control card,
// a density card, the stretch-stress curves by stretch level and direction
// (loading, and reverse when ISTRTYPE is 1), a compressibility curve (only
// with IPENALTYH -1) and the shear curves by shear level (reverse ones when
// ISHRTYPE is 1). Everything is echoed to the listing; data that the stress
// routines cannot use is refused with a message naming card, item and value.
#include <cstdint>

#include "heart/heart_tables.h"

namespace zirf {

// Reads the whole material from channel IIN: fills HEARTC, HOLZOPT, SHEAR0,
// reserves the tables from LMAX upward (limit NTOT, messages on ILST) and
// returns in LMATP the pointer of the density word. NDIMH is the space
// dimension of the heart model (3 in the analysis).
void HOLZINPUT(int& LMAX, int& LMATP, int IIN, int ILST, int NTOT, int NDIMH);

// The curves of one stretch level and one direction IDIR (1 fibre, 2 sheet),
// IKIND 1 loading into CURV/NPT, 2 reverse; NCURV curves of the level LEV.
// Sets IRATCONV to 1.
void HOLZCURV(double* CURV, int32_t* NPT, double* STRRATIO, int NCURV, int IIN, int ILST, int LEV,
              int IDIR, int IKIND, int& IRATCONV);

// The reading part of HOLZINPUT for tables already reserved (sizes and
// options in HEARTC and HOLZOPT): density card, stretch levels,
// compressibility curve, shear levels with their zero-shear stresses, reverse
// shear curves.
void HOLZDATA(double& DENS, const HeartTables& T, int IIN, int ILST);

// NPT compressibility points (volumetric strain, mean stress) into COMPCURV.
void HOLZCOMPR(double* COMPCURV, int NPT, int IIN, int ILST);

// The NCOMPONSH curves of shear level LEV: loading curves (IKIND 1) or
// reverse ones (IKIND 2), counts and points filed under LEV.
void HOLZSHLEV(double* SHRCURV, int32_t* SHRNPT, int IIN, int ILST, int LEV, int IKIND);

// SHEAR0(LEV, K) for the NCOMPONSH loading curves of shear level LEV.
void HOLZSHEAR0(const double* SHRCURV, const int32_t* SHRNPT, int LEV);

}  // namespace zirf
