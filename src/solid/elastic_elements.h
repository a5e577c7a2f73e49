#pragma once
// Linear elastic solid elements, integrated on the input coordinates: the
// solid loops of the linear fluid-solid steps (SOLHEX8 on hexahedra, SOLTET on
// tetrahedra) and the pseudo-solid passes of the mesh motion share one
// element pass, which differs only in the element rows it takes, the Young
// modulus and the shape of the rows. The matrices are never scaled by time or
// density: the linear step is quasi-static, and no element load is added.
#include <cstdint>

#include "solid/solid_loops.h"

namespace zirf {

// The fixed Poisson ratio of every linear elastic and pseudo-solid element.
inline constexpr double kElasticNu = 0.49;

enum class ElasticShape {
  HEXAHEDRON,   // 8 nodes, 2 x 2 x 2 Gauss points (9 nodes: the corners, 3 x 3 x 3)
  TETRAHEDRON,  // the 4 corners of a 4- or 5-node row, the 4-point rule
};

struct ElasticPass {
  ElasticShape shape;
  int DOMAIN;  // element rows taken: domain word 2 solid, 1 fluid
  double E;    // Young modulus
};

// Clears RHS (NEQ reals) and, on the skyline path (ISPARS 0), SK (NWK reals);
// on the sparse path it starts the assembler with sparse_init(0). Then it adds
// the stiffness of every element row of the pass's domain, with the location
// vector LM(3(n-1)+k) = LEQ(k, node n) of its first NDIMS node words, into SK
// (ADDSKY) or the sparse assembler (sparse_add). A hexahedron point whose
// Jacobian determinant is below 1.0E-15 is reported by the shape routine and
// adds nothing; so does a tetrahedron with a singular Jacobian.
void elastic_pass(const ElasticPass& P, const int32_t* LEQ, const double* CORD, const int32_t* NEL,
                  const int32_t* MAXA, double* SK, double* RHS, int NET, int NDIMS, int NEQ,
                  int NWK, int NDIM, int IUNIT, int ISPARS);

// The linear elastic solid loops: hexahedra with E = SOLYM (SOLPTR.ESOLID),
// tetrahedra with E = 1.0E6.
void SOLHEX8(SOLIDLOOPARGS& a);
void SOLTET(SOLIDLOOPARGS& a);

}  // namespace zirf
