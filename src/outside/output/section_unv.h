#pragma once
// Cut sections of a mesh built as a stack of sections, each written as a
// universal file in its own frame: nodes in section coordinates, elements as
// 4-node shells, velocities in the section frame and element pressures.
//
// Frame of a section, from the first three node words P1, P2, P3 of one row:
// e1 = (P2 - P1) / |P2 - P1| in the plane, n = (P3 - P1) x (P2 - P1) / |...|
// its normal. A node (x, y, z) sits at (n_y x + n_x y, z, 0); a velocity V at
// (e1 . V, V_z, n . V). GNODE has 22 reals per node, CORD 3, NEL NDIMROW + 1
// words per element, PRESEL IDPRIT reals per element.
#include <cstdint>
#include <string_view>

namespace zirf {

// One file per section k = 1..NSEC, "S" + NUMTXT4(KKORAK) + "C" + NUMTXT4(k)
// + ".UNV": section k holds the next 66 nodes (with ISW 1: 71 for section 11,
// 72 from section 12 on) and the next NELSEC elements; its frame is that of
// its last element. NNODE receives the node count of the last section
// written. A section that passes NP or NET, or whose frame has a normal of
// zero length, gets a console message and no file; sections past NP or NET
// end the writing. IWORD is handed to the element writer.
void SECTUNV(const double* GNODE, const int32_t* NEL, const double* CORD, double TIME, int KKORAK,
             const double* PRESEL, std::string_view HEAD, int NDIMROW, int IDPRIT, int IWORD,
             double PENALT, int NSEC, int& NNODE, int NELSEC, int ISW, int NP, int NET);

// The result datasets of one section on IUNIT: nodes N1..N2, elements E1..E2,
// frame VN (normal) and VE (in-plane vector).
void STAGUNV1(const double* GNODE, std::string_view HEAD, double TIME, int KKORAK, int IANAL,
              int IUNIT, int KIND, const double* PRESEL, int N1, int N2, int E1, int E2,
              const double* VN, const double* VE, int IDPRIT, double PENALT);

// The nodes and elements of three fixed sections of a bifurcation mesh,
// "BIFURCA.A", ".B" and ".C"; their channels stay open. A range past NP or
// NET, or a degenerate frame, gets a message and no file.
void BIFURCUNV(const int32_t* NEL, const double* CORD, int NDIMROW, int IWORD, int NP, int NET);

// Rewinds IUNIT and writes dataset 15 of nodes N1..N2 in section coordinates.
void TGRAFCSEC(const double* CORD, int N1, int N2, int IUNIT, const double* VN);

// The frame of element IEL into VE and VN; returns the length of the cross
// product before it is normalised (0 for a degenerate frame, which leaves
// both vectors zero).
double SECTFRAME(const int32_t* NEL, int NDIMROW, int IEL, const double* CORD, double* VE,
                 double* VN);

// (e1 . V, V_z, n . V) of node N, V the second level of its row in an array
// of two levels of three components per node, each component's levels
// side by side as in NODVAL (previous, current).
void SECTVEC(int N, const double* VN, const double* VE, double* R, const double* V);

// (n_y x + n_x y, -n_x x + n_y y) of node N, VN = (n_x, n_y).
void SECTXY(int N, const double* CORD, const double* VN, double* R);

}  // namespace zirf
