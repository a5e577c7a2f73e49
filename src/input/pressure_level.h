#pragma once
// Whether the pressure level of a model is left free. The element equations
// hold the pressure through its gradient only: a level is set by a held
// pressure or by a boundary across which the velocity is free (its zero
// traction, or its load). A model that has neither has a singular system
// whose pressures the iterations cannot settle.
#include <cstdint>

#include "mesh_checks/mesh_faces.h"

namespace zirf {

struct PressureLevelModel {
  const int32_t* NEL;  // NET rows of NDIM node words and the domain word
  int NET, NETIP, NDIM;
  bool SPLIT;          // rows cut into tetrahedra
  const double* CORD;  // x, y, z per node (the current positions of a moving mesh)
  const int32_t* ID;   // 11 words per node, 0 where the DOF kind is fixed
  int NP;
};

enum class PressureLevel {
  HELD,        // a held pressure or an open boundary sets it, or there are no pressures
  FREE,        // nothing sets it
  NOT_JUDGED,  // rows without faces (mesh_faces.h)
};

// FREE when the model has pressure equations, holds none of the pressures
// its rows carry (a row word carries one where some row has a free pressure
// there: the corners of 9-node quadrilaterals, the centres of 9-node
// hexahedra, ...), and the velocity across every boundary face is given at
// each node of the face.
PressureLevel pressure_level(const PressureLevelModel& M);

// Whether a boundary face of MESH (the faces of M's rows) has a node whose
// velocity across it is free.
bool open_boundary(const MeshFaces& mesh, const PressureLevelModel& M);

}  // namespace zirf
