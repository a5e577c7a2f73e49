/*
 * Judges whether anything fixes the pressure level, from the cheaper evidence to the dearer: first
 * the pressure codes in the rows, then the velocities across the boundary faces. open_boundary
 * takes a mesh built by the caller, so it also serves a caller with its own selection of rows.
 */
#include "input/pressure_level.h"

#include <cstddef>
#include <vector>

#include "common/node_rows.h"
#include "mesh_checks/mesh_faces.h"

namespace zirf {

namespace {

const int32_t* row_of(const PressureLevelModel& M, int E) {
  return M.NEL + int64_t{M.NDIM + 1} * (E - 1);
}

// Whether a pressure is held at a row word that carries one elsewhere; false
// too when no pressure is free anywhere (no pressure equations).
bool holds_a_pressure(const PressureLevelModel& M, bool& any_free) {
  std::vector<char> carries(size_t(M.NDIM), 0);
  any_free = false;
  for (int E = 1; E <= M.NET; ++E)
    for (int k = 0; k < M.NDIM; ++k) {
      const int32_t n = row_of(M, E)[k];
      if (n > 0 && IDROW(M.ID, 4, n) > 0) carries[size_t(k)] = 1, any_free = true;
    }
  // A second pass is needed because a later row may be the first to show that a word carries
  // pressures.
  for (int E = 1; any_free && E <= M.NET; ++E)
    for (int k = 0; k < M.NDIM; ++k) {
      const int32_t n = row_of(M, E)[k];
      if (n > 0 && carries[size_t(k)] && IDROW(M.ID, 4, n) == 0) return true;
    }
  return false;
}

}  // namespace

PressureLevel pressure_level(const PressureLevelModel& M) {
  const MeshFaces mesh(M.NEL, M.NET, M.NETIP, M.NDIM, M.SPLIT);
  if (mesh.faces().empty()) return PressureLevel::NOT_JUDGED;
  bool any_free = false;
  // The call must stand first: it sets any_free, which the right-hand side reads.
  if (holds_a_pressure(M, any_free) || !any_free) return PressureLevel::HELD;
  return open_boundary(mesh, M) ? PressureLevel::HELD : PressureLevel::FREE;
}

bool open_boundary(const MeshFaces& mesh, const PressureLevelModel& M) {
  const int axes = M.NETIP == 2 ? 2 : 3;
  bool open = false;
  mesh.for_each_shared([&](auto first, auto last) {
    // A face found in one row only is a boundary face; one shared by two rows is interior and is
    // skipped.
    if (!open && last - first == 1)
      open = mesh.free_crossing(*first, M.CORD, M.ID, axes).first != 0;
  });
  return open;
}

}  // namespace zirf
