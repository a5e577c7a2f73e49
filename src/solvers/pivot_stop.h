#pragma once
// Zero pivots of the skyline factorisations. The skyline solvers do not pivot:
// a pivot of magnitude 1.0E-20 or less while a term of its row or column must
// be divided by it means the numbering reaches an equation before anything
// that fixes it (a pressure before the velocities it couples to), and the
// solution of that factorisation means nothing for that equation. Some runs
// still converge (the equation's residual stays 0); one that does not says at
// its iteration limit which equation was met so, and what to change.
#include <cstdint>
#include <ostream>
#include <string_view>

#include "common/node_rows.h"

namespace zirf {

// A pivot of magnitude at or below this is zero.
inline constexpr double kZeroPivot = 1.0E-20;

// The equation words of the numbering (ID rows of kIdWords words, NP nodes),
// so that the report can name the node and DOF kind of an equation. Only the
// first KINDS words of a row hold equation numbers; the words past them keep
// the input codes (a 1 there is no equation 1).
struct EquationOwners {
  const int32_t* ID = nullptr;
  int NP = 0;
  int KINDS = kIdWords;
};

// The first zero pivot with terms of the last factorisation (equation 0: none),
// with the node and DOF kind of its equation when the caller named the owners.
struct ZeroPivot {
  int equation = 0;
  int node = 0;
  int kind = 0;
};
inline ZeroPivot LASTPIVOT;

// The node and DOF kind of EQUATION among OWNERS (node 0 when no row holds it).
ZeroPivot equation_owner(int equation, const EquationOwners& owners);

// Called by the factorisations: clears LASTPIVOT at their start, and keeps
// the first zero pivot they meet.
void clear_zero_pivot();
void note_zero_pivot(int equation, const EquationOwners* owners);

// What a model can change against a zero pivot: when its numbering puts a
// pressure equation before a velocity equation (PRESSURE_FIRST), MBAND 1 or
// the numbering of the nodes that only some element rows have (EXTRA_NODES,
// "CENTRE NODES"; empty: none); and the sparse solver when its loop feeds it
// (SPARSE). A model without pressure equations, or with every one after the
// velocities, has no pressure numbering to change.
struct PivotAdvice {
  std::string_view EXTRA_NODES;
  bool SPARSE = false;
  bool PRESSURE_FIRST = false;
};

// Whether the equation numbers of ID (NP rows of kIdWords words) put a
// pressure equation (DOF kind 4) before a velocity equation (kinds 1 to 3).
bool pressure_before_velocity(const int32_t* ID, int NP);

// The lines that name LASTPIVOT and what to change; nothing when the last
// factorisation met none.
void report_zero_pivot(std::ostream& os, const PivotAdvice& advice);

}  // namespace zirf
