#pragma once
// Column heights and diagonal addresses of the two skyline forms, derived from
// the element connectivity and the equation numbers of the nodes.
//
// Height rule: for every element, each of its positive equation numbers e
// needs the rows m..e in its column, m being the element's smallest one.
//
// Arrays are pointers to their first item; the index conventions are 1-based:
//   ID(j, node)  = ID[(node - 1) * stride + (j - 1)]   (stride 11 for MAXATE, NDOF for SKYHGT)
//   NEL(k, e)    = NEL[(e - 1) * NROW + (k - 1)]       (0 = no node in that position)
//   MAXA(i)      = MAXA[i - 1],  MHT(i) = MHT[i - 1]   (both hold NEQ + 1 entries)
#include <cstdint>

namespace zirf {

// Words per node of the IDROW array read by MAXATE and MAXATE2.
constexpr int kIdRowWords = 11;

// NWK of a skyline whose terms pass what 32-bit addresses reach (a mesh of
// thousands of elements around one node can need 4e9 terms). No work array
// holds that many 8-byte terms, so reserving them stops the run with the
// out-of-memory lines; MAXA is then only partly filled.
constexpr int kSkylineTooLarge = 2147483646;

// Nonsymmetric (diagonal-last) form: MAXA(1) = 1, MAXA(i) = MAXA(i-1) + MHT(i) + 1,
// NWK = MAXA(NEQ). Kinds 1..NDOF of every node of the 11-word ID rows are
// counted; rows of NEL are NROW words long, the first NN of them node numbers.
// MAXA(NEQ+1) is left one past the last term (NWK + 1). The trailing listing
// channel that callers pass is not used.
void MAXATE(int32_t* MAXA, int32_t* MHT, const int32_t* ID, const int32_t* NEL, int NE, int NN,
            int NEQ, int& NWK, int NDOF, int NROW, int IUNIT = 0);

// As MAXATE, but every node contributes only its equation of DOF kind KIND;
// the NDOF argument is not read.
void MAXATE2(int32_t* MAXA, int32_t* MHT, const int32_t* ID, const int32_t* NEL, int NE, int NN,
             int NEQ, int& NWK, int NDOF, int NROW, int KIND);

// The terms of the nonsymmetric skyline MAXATE sizes for these arguments
// (NROW = NN + 1), in arrays of its own: what a numbering of the equations
// costs before the run reserves its skyline.
int64_t skyline_terms(const int32_t* ID, const int32_t* NEL, int NE, int NN, int NEQ, int NDOF);

// Symmetric (diagonal-first) form: MAXA(1) = 1, MAXA(j+1) = MAXA(j) + MHT(j) + 1,
// NWK = MAXA(NEQ+1) - 1. ID holds NDOF words per node; NEL rows are NN + 1
// words (the last one is not read). On return MHT is a copy of MAXA.
void SKYHGT(int32_t* MAXA, int32_t* MHT, const int32_t* ID, const int32_t* NEL, int NE, int NN,
            int NEQ, int& NWK, int NDOF);

}  // namespace zirf
