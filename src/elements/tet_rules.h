#pragma once
// Integration rules of the tetrahedron (4, 5 and 11 points, in volume
// coordinates r, s, t; the fourth is 1 - r - s - t) and of the triangle
// (3 points). Each call returns one point K. A K outside the rule leaves R, S, T
// unchanged; GAUSTET4 and GAUSTRI3 still set their constant weight.
//
// The weights of GAUSTET4, GAUSTET5 and GAUSTRI3 sum to 1 (callers multiply by
// the volume factor or the face area); those of GAUSTET11 sum to 1/6, the
// volume of the unit tetrahedron.

namespace zirf {

void GAUSTET4(double& R, double& S, double& T, double& W, int K);
void GAUSTET5(double& R, double& S, double& T, double& W, int K);
void GAUSTET11(double& R, double& S, double& T, double& W, int K);
void GAUSTRI3(double& R, double& S, double& W, int K);

}  // namespace zirf
