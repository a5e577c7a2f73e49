#pragma once
// Prescribed nodal values, the initial-values card and the time-function tables.
#include <cstdint>
#include <vector>

namespace zirf {

// NZAD(1..3, i) = node, DOF kind, time function and ZADVR(i) = factor of the
// NUMZAD prescribed-value cards (free format). Nodes outside 1..NP and kinds
// outside 1..11 are refused; the line of every card goes to LINES so that the
// time-function numbers can be checked once NTABFT is known.
void PRESVL(int32_t* NZAD, double* ZADVR, int NUMZAD, int IULAZ, int IIZLAZ, int NP,
            std::vector<int>& LINES);

// Refuses a prescribed value whose time-function number lies outside 1..NTABFT,
// naming the prescribed-value card it came from.
void check_function_numbers(const int32_t* NZAD, int NUMZAD, int NTABFT,
                            const std::vector<int>& LINES, int IULAZ);

// Initial-values card: read and echoed; P is dropped.
void INITVL(int IULAZ, double& Uo, double& Vo, double& Wo, double& T, int IIZLAZ);

// Time-function size card: NTABFT functions of at most MAXTFT points.
void TFSIZE(int IULAZ, int& NTABFT, int& MAXTFT, int IIZLAZ);

// Index of the time t of point J of function K in TABF (0-based); the value
// f(t) follows it.
inline int64_t TABF_AT(int K, int J, int NTABFT) {
  return 2 * int64_t{K - 1} + 2 * int64_t{NTABFT} * (J - 1);
}

// NTABFT time functions into TABF and ITFMAX, in any order of their numbers.
void TFTABL(double* TABF, int32_t* ITFMAX, int MAXTFT, int NTABFT, int IULAZ, int IIZLAZ);

}  // namespace zirf
