#pragma once
// The older step driver's choice of element loop: its own rows, in the form
// of the analysis's dispatch table, and its planar pressure-correction loop,
// which no row of that table names.
#include "catalogue/loop_catalogue.h"

namespace zirf {

struct OlderRow {
  DispatchRow row;                   // loop NONE on the row of the pressure-correction loop
  bool pressure_correction = false;  // PCORR2D, which the driver calls sub-step by sub-step
};

inline constexpr LoopTraits kPcorr2dTraits{.name = "PCORR2D", .step = kPlanarStep};

// The traits of the loop of row R.
constexpr const LoopTraits& older_traits(const OlderRow& r) {
  return r.pressure_correction ? kPcorr2dTraits : loop_traits(r.row.loop);
}

// The rows in the order the older driver tests them; the first that matches
// decides. It runs the planar pressure-correction loop under METOD 4, takes the
// split-step scheme on 9-node rows too, and otherwise 8-node (and 21-word)
// rows to FLUHEX8 under any scheme and every other row to TETCOUP.
inline constexpr OlderRow kOlderDispatchTable[] = {
    {{2, kAnyNdim, 2, PenaltyRange::ANY, 0, ElementLoop::SPLIT2D, ndims({4, 9}), false}},
    {{2, kAnyNdim, 0, PenaltyRange::ANY, 2, ElementLoop::ALE2D, ndims({4, 9}), false}},
    {{2, kAnyNdim, 4, PenaltyRange::ANY, 0, ElementLoop::NONE, ndims({4}), false}, true},
    {{2, kAnyNdim, 0, PenaltyRange::ANY, 0, ElementLoop::COUP2D, ndims({4, 9}), false}},
    {{3, kAnyNdim, 2, PenaltyRange::ANY, 0, ElementLoop::FLUSPLIT3D, ndims({8, 9}), false}},
    {{3, kAnyNdim, 0, PenaltyRange::ANY, 2, ElementLoop::FLUHEXALE, ndims({8, 9}), false}},
    {{3, ndims({8, 21}), 0, PenaltyRange::ANY, 0, ElementLoop::FLUHEX8, ndims({8}), false}},
    {{3, kAnyNdim, 0, PenaltyRange::ANY, 0, ElementLoop::TETCOUP, ndims({4, 5, 10, 11}), false}},
};

// The older driver's row for a group, or nullptr when none matches.
constexpr const OlderRow* older_dispatch_row(int NETIP, int NDIM, int METOD, double PENALT,
                                             int IALE) {
  for (const auto& r : kOlderDispatchTable)
    if (row_matches(r.row, NETIP, NDIM, METOD, PENALT, IALE)) return &r;
  return nullptr;
}

}  // namespace zirf
