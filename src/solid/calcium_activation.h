#pragma once
// Active fibre stress of the muscle model with calcium: CALCACT turns the
// calcium concentration of the step into the stress s = SIGMAX c^N/(C50 + c^N)
// and splits it into a constant part (1 - ETA) s and a stretch-proportional
// part ETA s (SOLPTR.SACT1 and SOLPTR.SACT2); FIBACT adds the fibre stress of
// that activation at one integration point of a solid element.
#include <cstdint>

namespace zirf {

// PARAMS is the parameter block of material model 13 (set s, parameter p at
// s + (p - 1) NMATSET; set 1 read: C50, SIGMAX, N, ETA, function number).
// CALTAB (2, NCALCTF, NCALCTFMX) and NPTS the calcium functions. A function
// number below 1 gives no calcium; a TIME outside its table, the calcium of
// the table's nearer end (TIMFUN). TIME is not changed.
void CALCACT(const double* PARAMS, const double* CALTAB, const int32_t* NPTS, double TIME,
             int NMATPAR, int NMATSET, int NCALCTF, int IUNIT);

// Unknowns of the largest element FIBACT serves (8 nodes).
inline constexpr int kFibactMaxDof = 24;

// At one point of a solid element of ELKIN.NNODFIB nodes (deformation
// gradient in ELKIN, fibre stretch written there): FE (ND = 3 NDIMS) and the
// packed upper triangle SKP receive the active fibre force and tangent, B
// (6 x ND) the current strain rows, H the shape functions, LM the equations
// (entries of 0 are skipped), FIB (8 x 3) the nodal fibres, W the point
// weight. Model 16 adds the force W (SACT1 + SACT2 lambda) B^T m, any other
// model its negative. Element IEL and point IPT name a fibre without direction.
void FIBACT(double* FE, double* SKP, const double* B, const double* H, const int32_t* LM,
            const double* FIB, double W, int NDIMS, int MODEL, int IEL, int IPT);

// The deformed unit fibre (A1, A2, A3) and its stretch of the nodal fibres FIB
// (8 x 3) over ELKIN.NNODFIB nodes, mapped with the deformation-gradient
// array FF of ELKIN's layout.
void FIBDIR(const double* FIB, const double* FF, const double* H, double& A1, double& A2,
            double& A3, double& STRETCH, int IEL = 0, int IPT = 0);

}  // namespace zirf
