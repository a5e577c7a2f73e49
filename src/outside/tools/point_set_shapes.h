#pragma once
// Shape changes of point sets with numbers fixed in the routines. Points are
// X, Y, Z per point; a structured grid holds layers of A x A points, A rows of
// A consecutive points, the last layer possibly incomplete.
#include <cstdint>

namespace zirf {

// Step KSTEP of a shrinking shape S from the reference R: Y scaled by
// c = 1.5 - 1.275 KSTEP/20 (held at step 20's factor after step 20), points
// below Z = 0 lifted to half their reference Z, and the Z velocity (kind 3,
// both levels of GNODE) of points above the plane set to
// -(15 - R_Z) 100/15 KSTEP/20, or to 0 for every point after step 20.
void SHAPSTEP(const double* R, int NP, double* S, int KSTEP, double* GNODE);

// Moves five fixed blocks of nodes 13323-15807 along their directions by
// steps that grow from one group of nodes to the next.
void BRANCHSTR(double* CORD, int NP);

// Grades the three points next to each end of rows 0-5 of every layer to
// 1/3, 2/3 and 1 of the uniform spacing (X and Y). A must be 8 or more; a row
// that passes point NP is left alone.
void GRADEROW(double* P, int NP, int A);

// Divides Z of the first four rows of every layer by 3 (points up to NP).
void ZSCALE3(double* P, int NP, int A);

// Multiplies every coordinate by 1.0E-4.
void CORDSCAL(double* P, int NP);

}  // namespace zirf
