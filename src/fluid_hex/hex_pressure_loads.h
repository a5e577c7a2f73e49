#pragma once
// Loads on the boundary faces of hexahedra, as the surface list NGPSIL names
// them: 8 integers per record, word 1 the element, words 2-5 the four face
// nodes. The coupled loops read word 6 as the time function of a normal
// pressure; the moving-mesh and split-step loops read words 6-8 as direction
// indicators (0 or 1) of a unit load along the face output of the shape
// routine.
#include <cstdint>
#include <vector>

#include "elements/hex_shape.h"
#include "elements/surface_index.h"

namespace zirf {

// Value of the pressure load of one record at time TIME: the outlet pressure
// of the lumped outlet model when it is on, else the record's time function.
// A time outside the function's table takes the value of its nearer end
// (TIMFUN); a record naming no function 1..NTABFT loads 0.0.
double face_pressure_value(const int32_t* REC, const double* TABF, const int32_t* ITFMAX,
                           int NTABFT, double TIME, int IUNIT);

enum class HexFaceLoad {
  PRESSURE,    // -p n, p of the record's time function (or the outlet pressure)
  DIRECTIONS,  // word 6 + c of the record times component c of the face output
};

// Everything the face loads of one element read besides the records.
struct HexFaceLoadInput {
  const int32_t* NEL;  // rows of NDIM + 1 words
  int NDIM;
  const int32_t* NGPSIL;
  const double* TABF;
  const int32_t* ITFMAX;
  int NTABFT;
  double TIME;
  int IUNIT;  // listing channel
  int IUPW;
  HexFaceLoad KIND = HexFaceLoad::PRESSURE;
};

// Boundary pass of element J: for every record of J whose nodes form a face of
// the element, integrates the load times N_i over the face with the NG x NG
// rule (none for NG 0) and adds it to FX, FY, FZ (8 values each). A record
// whose nodes are no face of J is skipped. The loads are the same whatever
// the analysis kind: a model with heat (INDFL 0) has the flow rows of the
// same model without it, and a heat-only model (INDFL 2) has no face records
// (the input refuses them).
// X is the 21 x 3 element geometry, V the current element values, AMI the
// viscosity handed to the shape routine, PT the caller's work point.
void hex_face_loads(const HexFaceLoadInput& in, const SurfaceIndex& index, int J, int NG,
                    double AMI, const double* X, const double* V, HexPoint& PT, double* FX,
                    double* FY, double* FZ);

}  // namespace zirf
