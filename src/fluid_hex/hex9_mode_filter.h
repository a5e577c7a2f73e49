#pragma once
// Which member of its class of pressures (a pressure plus any combination
// of the pressure modes) the 9-node loop shows: the smoothest one.
//  - Along the modes that velocities see (modes of elements with a free
//    velocity): the member whose local linear fits (each element with its
//    face neighbours, by their centres) leave the least misfit (hex9_misfit.h),
//    so that a pressure linear in space is kept as it is; a combination of
//    modes with no misfit (the level of a closed box) keeps its coefficient.
//  - An element none of whose velocities is free is a mode of its own, a
//    "hole" in what the velocities see: it is left out of the fit and takes
//    the mean of its face neighbours nearer to the elements that are seen
//    (nearest first), so that the corners it shares with the flow show the
//    flow's pressure. A hole that no seen element reaches keeps its value.
#include <array>
#include <cstdint>
#include <vector>

#include "fluid_hex/block_vectors.h"
#include "fluid_hex/hex9_misfit.h"
#include "fluid_hex/semidefinite_null_space.h"

namespace zirf {

struct Hex9ModeFilter {
  // The misfit form of the seen positions, and Z^T Q Z of the seen modes
  // eliminated with its flat directions (orthonormal, by the modes).
  MisfitForm Q;
  SemidefiniteFactor misfit;
  BlockVectors flat;
  // The holes that a seen element reaches, nearest first, each with the
  // positions whose mean it takes: source[source_start[h] ..
  // source_start[h + 1]).
  std::vector<int> hole;
  std::vector<int> source_start{0};
  std::vector<int> source;
};

// Whether the filter was built within its memory limit, and the bytes it
// needs (or needed).
struct FilterBytes {
  bool fits = true;
  int64_t bytes = 0;
};

// Builds F for the positions at CENTRE whose face neighbours are
// face[face_start[p] .. face_start[p + 1]); HOLE is 0 for a position that
// velocities see, 1 for a hole whose pressure is free, 2 for one whose
// pressure is held (it keeps its value); Z holds the seen modes, PIN their
// pins. Building may use BYTE_LIMIT bytes.
FilterBytes build_mode_filter(const std::vector<std::array<double, 3>>& centre,
                              const std::vector<int>& face_start, const std::vector<int>& face,
                              const std::vector<char>& hole, const BlockVectors& Z,
                              const std::vector<int>& pin, int64_t byte_limit, Hex9ModeFilter& F);

// The change of the pressures P (one per position) that F makes: along Z
// (its columns) and at the holes.
std::vector<double> mode_filter_change(const Hex9ModeFilter& F, const BlockVectors& Z,
                                       const std::vector<double>& p);

}  // namespace zirf
