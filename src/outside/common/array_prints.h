#pragma once
// Labelled debug prints of arrays: a title line, then the values in fixed
// fields. TITLE is blank-padded or cut to its field (5 characters for WRR and
// IWRRU, 4 for WRRL and IWRR); WRRL and IWRR print on WRKFILE.IPRTU.
#include <cstdint>
#include <string_view>

namespace zirf {

void WRR(const double* A, int N, std::string_view TITLE, int IUNIT);
void WRRL(const double* A, int N, std::string_view TITLE);
void IWRR(const int32_t* IA, int N, std::string_view TITLE);
void IWRRU(const int32_t* IA, int N, std::string_view TITLE, int IUNIT);

}  // namespace zirf
