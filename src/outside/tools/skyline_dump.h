#pragma once
// Text dump of an assembled nonsymmetric skyline system: the kept entries
// (magnitude above 1.0E-12) in compressed-sparse-column order as three column
// files, "COL.TXT" (rows, and addresses of upper entries), "POINT.TXT" (column
// pointers) and "VALUES.TXT" (1P,D20.12), and the Harwell-Boeing file
// "HB.TXT" of type "rua" with the right-hand side.
#include <cstdint>

namespace zirf {

// ALOW and AUPP are the lower and upper vectors of the diagonal-last skyline
// with diagonal addresses MAXA(1..NEQ); RHS has NEQ values. The fixed fields
// of the files hold at most 9999 equations and 99998 kept entries: a larger
// system stops the run before any file is opened.
void SKYDUMPHB(const double* ALOW, const double* AUPP, const double* RHS, const int32_t* MAXA,
               int NEQ);

}  // namespace zirf
