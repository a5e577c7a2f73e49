#pragma once
// Solution of the symmetric systems of the solid step and the mesh motion, and
// the block of the solid step that loads, solves and moves the solid nodes.
#include <cstdint>

namespace zirf {

// Solves the assembled system of NEQ equations: on the skyline path
// (ISPARS 0) SKYLDL factorises SK in place and reduces RHS; on the sparse path
// the terms held by the sparse assembler go to the solver instance in memory,
// the assembler is emptied and the solver is ended after the solve. RHS
// receives the solution either way. NEQ 0 solves nothing.
void solve_symmetric_system(double* SK, const int32_t* MAXA, double* RHS, int NEQ, int NWK,
                            int ISPARS);

// The system of NEQ equations numbered in LEQ (3 per node) over the element
// rows NEL, reserved above TOP (which is raised): on the skyline path
// (ISPARS 0) MAXA and MHT receive the layout (SOLSKYH) and SK its NWK terms;
// with the sparse solver there is no skyline (SK nullptr, NWK 0). RHS holds
// NEQ reals on both paths.
struct SymmetricSystem {
  double* SK;
  double* RHS;
  int NWK;
};
SymmetricSystem reserve_symmetric_system(int& TOP, int NTOT, int IUNIT, int32_t* MAXA, int32_t* MHT,
                                         const int32_t* LEQ, const int32_t* NEL, int NET, int NDIM,
                                         int NEQ, int ISPARS);

// The top after the system that reserve_symmetric_system places from TOP,
// its layout found in arrays of its own; NWK receives the skyline terms
// (0 with the sparse solver).
int64_t symmetric_system_top(int64_t TOP, const int32_t* LEQ, const int32_t* NEL, int NET, int NDIM,
                             int NEQ, int ISPARS, int& NWK);

// The fixed factor of the fluid force in the solid right-hand side.
inline constexpr double kInterfaceLoadFactor = 2.1E-5;

// Interface load, solve and move: for every interface node I (ID2 word 11 is
// 2) and component k with an equation IDSW(k, I), RHS gets
// kInterfaceLoadFactor NDVEC(k, I) (NDVEC has NETIP values per node); the
// system is solved; every component with an equation gets the solution added
// to X(k, I) (3 reals per node).
void SOLSOLVE(const int32_t* ID2, const int32_t* IDSW, double* X, const int32_t* MAXA, double* SK,
              double* RHS, int NP, int NEQS, int NWK, const double* NDVEC, int NETIP, int ISPARS);

}  // namespace zirf
