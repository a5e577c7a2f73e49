#pragma once
// "OGRANIC.DAT": one node card per node (node number, five constraint codes
// for the X, Y, Z velocities, pressure and temperature, 1 prescribed, X, Y,
// Z and a control number), so that the cards can stand in for the nodal
// section of a main input file. The members differ in how they find the
// boundary nodes and in the codes, scaling and precision they write.
//
// Arguments as the input phase holds the mesh: CORD (X, Y, Z per node), NEL
// (NET rows of NDIM node words and a domain word), NZAD and ZADVR (NUMZAD
// prescribed values: node, kind, time function; value). IWORK (NP integers)
// receives the element counts (or the boundary flags of OGRFACE, OGRTEMP).
// Empty node words (0) of a row are no node and are not counted.
#include <cstdint>

namespace zirf {

// Boundary: a count other than 8, unless a prescribed value above 1.0 lies
// at the node.
void OGRHEX8Z(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK,
              const int32_t* NZAD, const double* ZADVR, int NUMZAD);
// Boundary: a corner of a hexahedron face that no face of another element
// matches (by the sums of its corner coordinates).
void OGRFACE(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK);
// Boundary: a count below 8; Y scaled by 10; the last 1594 nodes hold the
// temperature (a mesh of fewer nodes is refused).
void OGRHEX8T(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK);
// Temperature code 1 where a prescribed temperature lies; ends the run.
[[noreturn]] void OGRTEMP(const double* CORD, int NP, int32_t* IWORK, const int32_t* NZAD,
                          int NUMZAD);
// Boundary: a count below 8; coordinates scaled by 3.
void OGRHEX8S(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK);
// Boundary: a count below 4 (quadrilaterals); the Z velocity always held.
void OGRQUAD4(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK);

}  // namespace zirf
