#pragma once
// Node cards: node number, the input codes of its degrees of freedom and its
// coordinates; in heart problems one fibre card per direction follows each
// node card. The codes are adjusted to the analysis kind and the fluid
// equations are numbered node by node.
#include <cstdint>

namespace zirf {

// Word K of the IDROW of node N (1-based), 11 words per node.
inline int32_t& id_word(int32_t* ID, int K, int N) { return ID[11 * int64_t{N - 1} + (K - 1)]; }
inline int32_t id_word(const int32_t* ID, int K, int N) {
  return ID[11 * int64_t{N - 1} + (K - 1)];
}

// Codes per node card by the analysis kind INDFL: 5 for 0, 1 and 2, 8 for 3,
// 11 for 4, none otherwise.
int codes_per_node(int INDFL);

// DOF kinds whose ID words the skyline sizing reads: 6, but 5 in flow-only
// models (INDFL 1), whose word 6 keeps the code 1 instead of an equation
// number; read as "equation 1" it would stretch every column up to row 1.
int sized_dof_kinds(int INDFL);

// Reads the NP node cards (and fibre cards when NFIB > 0 and IFIBMOD is 2)
// into ID, CORD, ID2, the fibre directions FIBDIR and the normals NORMH,
// numbers the fluid equations and echoes the nodes. The model-16 node lists
// are set to 1 when INDMOD16 is 1. Node and fibre numbers out of range are refused.
void NODDAT(int32_t* ID, double* CORD, int32_t* ID2, double* FIBDIR, double* NORMH, int32_t* M16A,
            int32_t* M16B, int32_t* M16C, int32_t* M16D, int NP, int IULAZ, int IIZLAZ, int INDFL,
            int& NEQF, int IPENAL, int NFIB, int IFIBMOD, int INORMALH, int INDMOD16, int NCNORM);

}  // namespace zirf
