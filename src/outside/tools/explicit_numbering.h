#pragma once
// Equation-numbering variants of the full explicit method (METOD 3) for one
// particular mesh: each builds a working table IW (11 words per node) from the
// input codes IC, changes the codes of fixed node sets, numbers all 11 words
// node by node (a 0 gets the next equation, any other code becomes 0) and
// sizes the nonsymmetric skyline with MAXATE (MAXA and MHT hold NEQ + 1
// items). With METOD other than 3 they change nothing.
//
// The fixed node sets are nodes 1..116 (and 20717..20816 for NUMEX1): a mesh
// with fewer nodes stops the run before anything changes. The phase rule
// holds a node of the set when X > 0 and PHASE < 0.51, or X < 0 and PHASE > 0.51.
//
// NEL rows are NDIM node words and a domain word (1 fluid, 2 solid).
#include <cstdint>

namespace zirf {

// Shared arguments of the six variants.
struct NumexArgs {
  int32_t* IW;  // working table, out
  int32_t* IC;  // input codes (NUMEX6 writes their word 11)
  int& NEQ;     // out
  int& NWK;     // out
  int NP;
  int METOD;
  int32_t* MAXA;  // out
  int32_t* MHT;   // work
  const int32_t* NEL;
  int NE;
  int NDIM;
};

// Words 1-4 from the codes, 5-11 fixed; R divided by 1000 in place; the
// pressure of nodes 20717..20816 fixed where its code is 0; six kinds sized.
void NUMEX1(const NumexArgs& a, double& R);

// Words 1-3 from the codes, 4-11 fixed; the velocities of nodes 1..116 that
// have a free one are held by the phase rule.
void NUMEX2(const NumexArgs& a, const double* CORD, double PHASE);

// Words 1-4 from the codes, 5-11 fixed; the nodes of the interface pairs
// (node, kind) of kind 2 get free velocities 1 and 2.
void NUMEX3(const NumexArgs& a, int NPAIR, const int32_t* PAIRS);

// NUMEX3 when PHASE is 0.51 or more; nothing otherwise.
void NUMEX4(const NumexArgs& a, double PHASE, int NPAIR, const int32_t* PAIRS);

// Words 1-4 from the codes, 5-11 fixed.
void NUMEX5(const NumexArgs& a);

// NUMEX5 with the phase rule on nodes 1..116 (on X of CORD0), whose held
// velocities are also zeroed at both levels of GNODE; then the domain marks
// of the codes' word 11 from the element rows, and a scaling of the moved
// coordinates CORD about the origin by the stage factor FACTOR (SELECT 1
// 1.005 from CORD0, 2 1.01, 3-5 1.015, otherwise 0.982, compounding from call
// to call), giving fixed interface nodes past 116 the matching velocity. A DT
// of 0 or below stops before anything changes.
void NUMEX6(const NumexArgs& a, const double* CORD0, double* CORD, double* GNODE, double& FACTOR,
            double PHASE, int SELECT, double DT);

}  // namespace zirf
