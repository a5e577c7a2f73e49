#pragma once
// Exact integrals of the trilinear functions of one box element [0, L1] x
// [0, L2] x [0, L3], formed as products of the 1D integrals of the two linear
// functions of each edge (phi_0 = 1 - x/L, phi_1 = x/L), so that the tests
// check the loops' Gauss sums against closed forms.
#include <array>

namespace zirf::hextest {

class BoxIntegrals {
 public:
  BoxIntegrals(double L1, double L2, double L3) : L_{L1, L2, L3} {}

  // A node by its 1D index (0 at the lower face, 1 at the upper) per direction.
  using Node = std::array<int, 3>;

  // Integral of any one N_i.
  double mean() const { return L_[0] * L_[1] * L_[2] / 8.0; }
  // Integral of N_i N_j.
  double mass(const Node& i, const Node& j) const { return m(0, i, j) * m(1, i, j) * m(2, i, j); }
  // Integral of N_i dN_j/dx_k (k = 0, 1, 2).
  double convect(const Node& i, const Node& j, int k) const {
    double r = (j[k] == 1 ? 0.5 : -0.5);
    for (int d = 0; d < 3; ++d)
      if (d != k) r *= m(d, i, j);
    return r;
  }
  // Integral of grad N_i . grad N_j.
  double stiff(const Node& i, const Node& j) const {
    double s = 0.0;
    for (int k = 0; k < 3; ++k) {
      double r = (i[k] == j[k] ? 1.0 : -1.0) / L_[k];
      for (int d = 0; d < 3; ++d)
        if (d != k) r *= m(d, i, j);
      s += r;
    }
    return s;
  }
  // Integral of dN_i/dx_k.
  double slope(const Node& i, int k) const {
    double r = i[k] == 1 ? 1.0 : -1.0;
    for (int d = 0; d < 3; ++d)
      if (d != k) r *= L_[d] / 2.0;
    return r;
  }

 private:
  std::array<double, 3> L_;
  double m(int d, const Node& i, const Node& j) const {
    return L_[d] / 6.0 * (i[d] == j[d] ? 2.0 : 1.0);
  }
};

}  // namespace zirf::hextest
