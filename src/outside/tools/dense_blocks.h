#pragma once
// Dense, node-indexed helpers around a fluid-solid mesh: skyline columns into
// a rectangular array, one diagonal block of an element matrix into a dense
// node-by-node matrix, node-kind counts with the dense blocks they need, and
// a listing of interface nodes in a fixed box.
//
// The node kind is word 11 of the node's 11-word record: 0 fluid only, 1 solid
// only, 2 fluid-solid interface.
#include <cstdint>

namespace zirf {

// Node-kind counts of the last PARTRES call.
struct NodeKinds {
  int NF;  // kind 0
  int NS;  // kind 1
  int NI;  // kind 2
};
extern NodeKinds NODKIND;

// Columns j = J0..J0 + N - 1 of the skyline S (column j ends at address P(j),
// the column before the first at 0) into rows j of B (leading dimension N):
// B(j, m) = the m-th stored entry for m = max(NS0, 1)..h, h the column's entry
// count, then zeros up to m = NB + NS0 - 1; positions below max(NS0, 1) are
// left as they are. Rows past N (J0 above 1) stop the run.
void SKYUNPACK(const double* S, const int32_t* P, double* B, int N, int NB, int J0, int NS0);

// G(n_i, n_j) += E(NEN (K + 1) + i, NEN (K + 1) + j), i, j = 1..NEN, n_i the
// nodes of element IEL (rows of NEN + 1 words); G has leading dimension LD, E
// leading dimension R. A node outside 1..LD or a block past R stops the run.
void ADDBLKG(double* G, int LD, const double* E, int R, const int32_t* NEL, int NEN, int IEL,
             int K);

// ADDBLKG of the fourth block (K = 2).
void ADDBLK4(double* G, int LD, const double* E, int R, const int32_t* NEL, int NEN, int IEL);

// Counts the node kinds into NODKIND, then reserves with RESERV, in 8-byte
// items, the ten dense blocks NF.NF, NF.NI, NF.NI, NF.NS (LFLUID) and NI.NI,
// NI.NI, NI.NS, NI.NS, NS.NS, NS.NS (LREST).
void PARTRES(const int32_t* ID, int NP, int (&LFLUID)[4], int& LMAX, int LIMIT, int IUNIT,
             int (&LREST)[6]);

// Writes on channel 82 (I5) every interface node with -260 < Z < -180,
// Y < 125 and 0 < X < 200, then ends the run.
[[noreturn]] void IFCBOXLST(int NP, const int32_t* ID, const double* CORD);

}  // namespace zirf
