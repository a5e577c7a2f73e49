#pragma once
// The nodes and elements of a 3D mesh that lie on a plane z = h, with their
// results, as a universal file. A node lies on the plane when |z - h| is at
// most 1.0E-8; an element belongs to it when at least four of its row's node
// words are within 1.0E-5 of it. GNODE has 22 reals per node, CORD 3, NEL
// NDIMROW + 1 words per element, PRESEL IDPRIT reals per element.
#include <cstdint>
#include <string_view>

namespace zirf {

// "PLANE" + NUMTXT4(KKORAK) + ".UNV": the nodes and elements on z = 0 and
// their velocities (u, v), element pressures and current values of DOF kinds
// 1 to NETIP.
void PLANEUNV(const double* GNODE, const int32_t* NEL, const double* CORD, double TIME, int KKORAK,
              const double* PRESEL, std::string_view HEAD, int NDIMROW, int IDPRIT, int NETIP,
              double PENALT, int NPT, int NET);

// The result datasets of PLANEUNV for the plane z = h, nodes N1..N2 and
// elements E1..E2, on IUNIT; KIND and IANAL as for the section files.
void STAGUNV2(const double* GNODE, std::string_view HEAD, double TIME, int KKORAK, int IANAL,
              int IUNIT, int KIND, const int32_t* NEL, const double* PRESEL, const double* CORD,
              int N1, int N2, int E1, int E2, int NDIMROW, int NETIP, int IDPRIT, double PENALT,
              double H);

// Dataset 15 of the nodes N1..N2 on the plane z = H.
void PLANENODES(const double* CORD, int N1, int N2, int IUNIT, double H);

// Dataset 71 of the elements E1..E2 on the plane z = H: an element with
// exactly four plane nodes is the 4-node shell of those nodes; with more, the
// element kind follows NDIM (below 8: the first four plane nodes; otherwise
// the 8-node shell of row words 1, 5, 2, 6, 3, 7, 4, 8).
void PLANEELEM(const int32_t* NEL, int NDIM, int E1, int E2, int IUNIT, int NDIMROW, double H,
               const double* CORD);

// The plane nodes of element IEL in row order into LIST (room for NDIMROW
// words), with the third and fourth exchanged when there are exactly four;
// COUNT receives how many.
void PLANENODSEL(const int32_t* NEL, int NDIMROW, const double* CORD, double H, int32_t* LIST,
                 int& COUNT, int IEL);

}  // namespace zirf
