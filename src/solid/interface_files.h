#pragma once
// The exchange with a separate structural solver that shares the fluid-solid
// interface: the fluid wall forces of the interface nodes go to the text file
// "ZFLUID" (channel 61), and a stored structural solution moves the interface
// nodes. Both work from the interface list of the node-matching file (channel
// 62): WRKFILE.NMATCH pairs (I1, I2) of 4-byte integers, 8 bytes per pair,
// written with WRITED; I1 is the node number written to "ZFLUID", I2 the fluid
// node whose values are used. The step driver calls WRZFLUID and IFCMOTION
// only while NMATCH is at least 1, which no analysis deck brings about.
#include <cstdint>

namespace zirf {

inline constexpr int kZfluidChan = 61;
inline constexpr int kMatchChan = 62;
inline constexpr const char* kZfluidName = "ZFLUID";
inline constexpr const char* kZfluidLine = "(I5,3D13.5)";  // a pair's node and forces

struct IfcPair {
  int32_t I1;  // node number in "ZFLUID"
  int32_t I2;  // fluid node
};

// Reserves the list above LMAX (raised), rewinds channel 62, reads the NMATCH
// pairs and writes "ZFLUID": NMATCH (I5), then per pair I1 and the first NETIP
// components of NDVEC at I2, the others 0 (I5,3D13.5).
void WRZFLUID(double* NDVEC, int NP, int NETIP, int& LMAX, int NTOT, int IUNIT);

// The forces of a pair in "ZFLUID": the first NETIP components of NDVEC at
// node I2, the rest 0.
void zfluid_pair_forces(const double* NDVEC, int NETIP, int I2, double F[3]);

// "ZFLUID" of the pairs given.
void WRZFLUIDL(const IfcPair* LIST, int NIFC, const double* NDVEC, int NETIP);

// Puts the stored structural solution onto the interface nodes. The store is
// the direct-access file of WRKFILE (channel IDIRU, records of LRECL bytes):
// the words A(k P) of the work array (P = WRKFILE.IBLOCK) hold the first
// record of stored block k: k = 1 the M interface points (3 M reals, M =
// NPWRK) followed by their equation table T (6 M integers, column after
// column); k = 55 the solid velocities VS; 52 (steady, NSTAC not 0) or 59
// (transient) the displacements DS, 87 in their place when IBSW is 0 (VS and
// DS of NITEMS reals each; a block whose record word is 1 or less is not
// read and stays 0). For each pair, node I2 and component k <= NETIP:
// CCORD = CORD + DS(T(pair, k)), and in a transient run the current value of
// DOF kind k in GNODE = VS(T(pair, k)) (0 where T is 0). CORD, NTOT and the
// listing come from IPAR; the work arrays are reserved above LMAX (raised).
// A store whose table has fewer rows than pairs, or an equation beyond
// NITEMS, stops the run.
void IFCMOTION(const int32_t* IPAR, int& LMAX, double* GNODE, int NETIP, int NSTAC, double DT,
               double* CCORD, int NP);

}  // namespace zirf
