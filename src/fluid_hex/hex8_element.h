#pragma once
// One 8-node hexahedron of the coupled implicit scheme: the volume, penalty
// and boundary integration passes and the element matrix and residual, from
// data gathered by the element loop.
#include <cstdint>

#include "elements/flow_constants.h"
#include "elements/hex_shape.h"
#include "fluid_hex/hex_flow_terms.h"
#include "fluid_hex/hex_pressure_loads.h"

namespace zirf {

// Switches and values shared by every element of one loop call: the flow
// constants and the hexahedral group's own.
struct Hex8Settings : FlowConstants {
  const int32_t* NEL = nullptr;  // rows of NDIM + 1 words (messages, face search)
  int NDIM = 8;
  int IALE = 0;  // 1: convection relative to the mesh velocity
  // Balancing diffusion along the flow when IUPW is 1 (IUPW also gives the
  // shape routine's weighting functions their streamline term).
  bool BALANCE = true;
  bool SHAPE_PRESSURE = false;  // pressure of node k interpolated by W_k (hex_flow_terms.h)
};

// Data of one element in the order of its unknowns (hex_flow_terms.h).
struct Hex8Data {
  double X[21 * 3];          // coordinates, X(i, c) = X[(c - 1) * 21 + (i - 1)]
  double U[kHexUnknowns];    // current values
  double U0[kHexUnknowns];   // previous-step values
  double VM[3 * kHexNodes];  // mesh velocities in x, y, z blocks (IALE 1)
  double RHO, CP, COND;      // material of the element
  double AMI;                // material viscosity in; after the law, the last point's
};

// Work areas of one loop call; nothing in them outlives an element.
struct Hex8Work {
  HexPoint PT;
  HexFlowBlocks B;
  double FX[kHexNodes], FY[kHexNodes], FZ[kHexNodes];  // face loads of the element
};

// Integrates element J and writes its matrix SKE (NDES x NDES, column-major)
// and its residual without face loads FE (NDES); the face loads that LOADS
// (may be null) gives the element's faces are left in W.FX, W.FY, W.FZ for
// add_face_loads. Points where the shape routine reports a Jacobian
// determinant below 1.0E-15 add nothing.
void hex8_element(const Hex8Settings& S, int J, Hex8Data& D, const HexFaceLoadInput* LOADS,
                  const SurfaceIndex* INDEX, Hex8Work& W, double* SKE, int NDES, double* FE);

// Adds the face loads of the element to the velocity rows of FE.
void add_face_loads(const Hex8Work& W, double* FE);

}  // namespace zirf
