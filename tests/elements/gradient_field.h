#pragma once
// The derivatives and nodal velocities of a point where the velocity has a
// given gradient, as the viscosity laws read them.
namespace zirf::testsupport {

// Three nodes giving the velocity gradient G (G[c][d] = d v_c / d x_d): node
// d + 1 has dN/dx_d = 1, its other derivatives 0, and velocity component c
// equal to G[c][d].
struct GradientField {
  double PJ[9] = {};
  double V[9] = {};
  explicit GradientField(const double G[3][3]) {
    for (int d = 0; d < 3; ++d) {
      PJ[3 * d + d] = 1.0;
      for (int c = 0; c < 3; ++c) V[c * 3 + d] = G[c][d];
    }
  }
};

}  // namespace zirf::testsupport
