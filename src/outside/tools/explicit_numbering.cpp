/*
 * Turns input codes into equation numbers for six variants of the explicit method. Each variant
 * checks its input, fills IW from IC, edits codes in IW, and then calls number_and_size, which
 * replaces the codes by equation numbers and sizes the skyline. Edits to IW must come between the
 * last two steps: before the fill they would be overwritten, and after numbering a 0 no longer
 * means free. NUMEX6 goes on to update the node marks, the coordinates and the nodal velocities.
 */
#include "outside/tools/explicit_numbering.h"

#include <string>

#include "common/node_rows.h"
#include "outside/tools/tool_outputs.h"
#include "solvers/skyline_heights.h"
#include "tools/tool_checks.h"

namespace zirf {

namespace {

constexpr int kFullExplicit = 3;
constexpr int kFixedSet = 116;

// Copies words 1..COPIED of the codes and fixes the rest.
void fill_table(const NumexArgs& a, int copied) {
  // In the table 0 means free and 1 fixed, so words past the copied ones get no equation.
  for (int n = 1; n <= a.NP; ++n)
    for (int w = 1; w <= kIdWords; ++w) IDROW(a.IW, w, n) = w <= copied ? IDROW(a.IC, w, n) : 1;
}

bool held_by_phase(double x, double phase) {
  // Neither side is held when x is 0 or the phase is exactly 0.51. At phase 0.3 a node with x = 2
  // is held; at 0.6 it is released and x = -2 is held.
  return (x > 0.0 && phase < 0.51) || (x < 0.0 && phase > 0.51);
}

void number_and_size(const NumexArgs& a, int ndof) {
  a.NEQ = 0;
  for (int n = 1; n <= a.NP; ++n)
    for (int w = 1; w <= kIdWords; ++w) {
      int32_t& c = IDROW(a.IW, w, n);
      // Codes 0, 1, 0 become 1, 0, 2. Afterwards 0 means no equation, so a second pass over the
      // same table would give wrong numbers.
      c = c == 0 ? ++a.NEQ : 0;
    }
  MAXATE(a.MAXA, a.MHT, a.IW, a.NEL, a.NE, a.NDIM, a.NEQ, a.NWK, ndof, a.NDIM + 1);
}

void check_pairs(const char* routine, const NumexArgs& a, int NPAIR, const int32_t* PAIRS) {
  // Only pairs of kind 2 are tested, since free_pair_velocities uses no others as an index into
  // IW.
  for (int p = 0; p < NPAIR; ++p)
    if (PAIRS[2 * p + 1] == 2 && (PAIRS[2 * p] < 1 || PAIRS[2 * p] > a.NP))
      tool_refuse(routine, "pair " + std::to_string(p + 1) + " names node " +
                               std::to_string(PAIRS[2 * p]) + " of " + std::to_string(a.NP));
}

void free_pair_velocities(const NumexArgs& a, int NPAIR, const int32_t* PAIRS) {
  for (int p = 0; p < NPAIR; ++p)
    if (PAIRS[2 * p + 1] == 2) {
      // Word 3 keeps the code copied from the input.
      IDROW(a.IW, 1, PAIRS[2 * p]) = 0;
      IDROW(a.IW, 2, PAIRS[2 * p]) = 0;
    }
}

double stage_factor(int select) {
  switch (select) {
    case 1:
      return 1.005;
    case 2:
      return 1.01;
    case 3:
    case 4:
    case 5:
      return 1.015;
    default:
      return 0.982;
  }
}

}  // namespace

void NUMEX1(const NumexArgs& a, double& R) {
  if (a.METOD != kFullExplicit) return;
  tool_needs("NUMEX1", "nodes", 20816, a.NP);
  // R is changed in place, so each further call with this method divides it again.
  R /= 1000.0;
  fill_table(a, 4);
  // Nonzero codes were copied as they are, so the whole range ends up without a word 4 equation.
  for (int n = 20717; n <= 20816; ++n)
    if (IDROW(a.IC, 4, n) == 0) IDROW(a.IW, 4, n) = 1;
  number_and_size(a, 6);
}

void NUMEX2(const NumexArgs& a, const double* CORD, double PHASE) {
  if (a.METOD != kFullExplicit) return;
  tool_needs("NUMEX2", "nodes", kFixedSet, a.NP);
  fill_table(a, 3);
  for (int n = 1; n <= kFixedSet; ++n) {
    const int64_t product = int64_t{IDROW(a.IC, 1, n)} * IDROW(a.IC, 2, n) * IDROW(a.IC, 3, n);
    // A product of 0 means at least one of the three codes is free. Nodes with none free are
    // already fixed by the copy, so skipping them changes nothing.
    if (product == 0 && held_by_phase(XYZ(CORD, 1, n), PHASE))
      for (int w = 1; w <= 3; ++w) IDROW(a.IW, w, n) = 1;
  }
  number_and_size(a, 3);
}

void NUMEX3(const NumexArgs& a, int NPAIR, const int32_t* PAIRS) {
  if (a.METOD != kFullExplicit) return;
  tool_needs("NUMEX3", "nodes", kFixedSet, a.NP);
  check_pairs("NUMEX3", a, NPAIR, PAIRS);
  fill_table(a, 4);
  free_pair_velocities(a, NPAIR, PAIRS);
  number_and_size(a, 3);
}

void NUMEX4(const NumexArgs& a, double PHASE, int NPAIR, const int32_t* PAIRS) {
  // Below the threshold the pairs are not checked either, so a bad pair stops the run only in the
  // later phase.
  if (a.METOD != kFullExplicit || PHASE < 0.51) return;
  tool_needs("NUMEX4", "nodes", kFixedSet, a.NP);
  check_pairs("NUMEX4", a, NPAIR, PAIRS);
  fill_table(a, 4);
  free_pair_velocities(a, NPAIR, PAIRS);
  number_and_size(a, 3);
}

void NUMEX5(const NumexArgs& a) {
  if (a.METOD != kFullExplicit) return;
  tool_needs("NUMEX5", "nodes", kFixedSet, a.NP);
  fill_table(a, 4);
  number_and_size(a, 3);
}

void NUMEX6(const NumexArgs& a, const double* CORD0, double* CORD, double* GNODE, double& FACTOR,
            double PHASE, int SELECT, double DT) {
  if (a.METOD != kFullExplicit) return;
  tool_needs("NUMEX6", "nodes", kFixedSet, a.NP);
  // Written as a negated test so that a NaN step is refused too; DT divides the displacement
  // below.
  if (!(DT > 0.0)) tool_refuse("NUMEX6", "time step " + tool_value(DT) + " is not positive");
  fill_table(a, 4);
  for (int n = 1; n <= kFixedSet; ++n) {
    if (!held_by_phase(XYZ(CORD0, 1, n), PHASE)) continue;
    for (int w = 1; w <= 3; ++w) {
      IDROW(a.IW, w, n) = 1;
      PREVVAL(GNODE, w, n) = 0.0;
      CURVAL(GNODE, w, n) = 0.0;
    }
  }
  number_and_size(a, 3);

  const int64_t row = a.NDIM + 1;
  // Fluid elements must come first: they set their nodes to 0, and the solid pass then turns each
  // 0 it meets into 2. A shared node ends as 2, while a solid-only node marked 1 stays 1. In the
  // reverse order the interface marks would be wiped.
  for (int domain : {1, 2})
    for (int e = 0; e < a.NE; ++e) {
      const int32_t* nodes = a.NEL + e * row;
      if (nodes[a.NDIM] != domain) continue;
      for (int k = 0; k < a.NDIM; ++k) {
        if (nodes[k] <= 0) continue;
        int32_t& mark = IDROW(a.IC, 11, nodes[k]);
        if (domain == 1) mark = 0;
        else if (mark == 0) mark = 2;
      }
    }

  FACTOR = stage_factor(SELECT);
  // Restarting from CORD0 has to precede the scaling; other selections scale the coordinates left
  // by the previous call, so 1.01 applied twice gives 1.0201.
  if (SELECT == 1)
    for (int64_t i = 0; i < 3 * int64_t{a.NP}; ++i) CORD[i] = CORD0[i];
  for (int n = 1; n <= a.NP; ++n) {
    const int64_t product = int64_t{IDROW(a.IC, 1, n)} * IDROW(a.IC, 2, n) * IDROW(a.IC, 3, n);
    const bool moved_wall = product == 1 && n > kFixedSet && IDROW(a.IC, 11, n) == 2;
    for (int j = 1; j <= 3; ++j) {
      // The new value is held back until the velocity has been taken from the old one. For a
      // coordinate of 10, factor 1.01 and DT 0.1, next is 10.1 and the velocity is 1.
      const double next = FACTOR * XYZ(CORD, j, n);
      if (moved_wall) CURVAL(GNODE, j, n) = (next - XYZ(CORD, j, n)) / DT;
      XYZ(CORD, j, n) = next;
    }
  }
}

}  // namespace zirf
