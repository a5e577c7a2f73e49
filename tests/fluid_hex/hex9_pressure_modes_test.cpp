// The pressure modes of 9-node hexahedra that no free velocity sees, on box
// meshes whose modes are known: the checkerboard of every element layer of a
// channel, divided by the element volume on a graded mesh, and the level and
// checkerboards of a closed box.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/records.h"
#include "fluid_hex/hex9_pressure_modes.h"
#include "fluid_hex/hex_mesh_fixture.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

// A 9-node box mesh, its y coordinates graded by the ratio R of neighbouring
// element heights, numbered with the velocity codes FIXED(i, j, k, a) of grid
// node (i, j, k) and only the centre pressures free.
struct Box {
  mutable HexMesh m;
  Box(int nx, int ny, int nz, double r,
      const std::function<bool(int, int, int, int)>& fixed)
      : m(nx, ny, nz, 2.0, 1.0, 0.75, 0, 0, 9) {
    reset_records();
    ELCTL.INDFL = 1;
    testsupport::set_fluid_material(1, 1.0, 1.0, 0.0, 0.0);
    for (int n = 1; n <= grid(); ++n) {
      const int j = (n - 1) / (nx + 1) % (ny + 1);
      if (r != 1.0) XYZ(m.CCORD, 2, n) = (std::pow(r, j) - 1.0) / (std::pow(r, ny) - 1.0);
    }
    for (int e = 1; e <= m.NET; ++e)
      for (int c = 1; c <= 3; ++c) {
        double s = 0.0;
        for (int q = 0; q < 8; ++q) s += XYZ(m.CCORD, c, m.row(e)[q]);
        XYZ(m.CCORD, c, m.centre(e)) = s / 8;
      }
    m.number([&](int n, int kind) {
      if (m.is_centre(n)) return kind != 4;
      if (kind == 4 || kind == 5) return true;
      const int i = (n - 1) % (nx + 1), j = (n - 1) / (nx + 1) % (ny + 1),
                k = (n - 1) / ((nx + 1) * (ny + 1));
      return fixed(i, j, k, kind);
    });
  }
  int grid() const { return (m.NX + 1) * (m.NY + 1) * (m.NZ + 1); }
  // Element (i, j, k) and its volume, an axis-aligned box.
  double side(int e, int c) const {
    const int32_t* r = m.row(e);
    double lo = 1e300, hi = -1e300;
    for (int q = 0; q < 8; ++q) {
      lo = std::min(lo, m.x(r[q], c));
      hi = std::max(hi, m.x(r[q], c));
    }
    return hi - lo;
  }
  double volume(int e) const { return side(e, 1) * side(e, 2) * side(e, 3); }

  // The largest coupling force of the element pressures Z (one per element)
  // on a free velocity: on a box the integral of dN_i/dx_a is s_a(i) times a
  // quarter of the area of the faces normal to a.
  double largest_force(const std::vector<double>& z) const {
    std::vector<double> f(3 * static_cast<size_t>(m.NP), 0.0);
    for (int e = 1; e <= m.NET; ++e)
      for (int q = 0; q < 8; ++q)
        for (int a = 1; a <= 3; ++a) {
          const double area = side(e, 1) * side(e, 2) * side(e, 3) / side(e, a);
          f[3 * (m.row(e)[q] - 1) + (a - 1)] += z[e - 1] * HEX_CORNER[a - 1][q] * area / 4;
        }
    double top = 0.0;
    for (int n = 1; n <= m.NP; ++n)
      for (int a = 1; a <= 3; ++a)
        if (IDROW(m.ID, a, n) != 0) top = std::max(top, std::fabs(f[3 * (n - 1) + (a - 1)]));
    return top;
  }
  int layer_index(int e, int c) const {
    const int i = (e - 1) % m.NX, j = (e - 1) / m.NX % m.NY, k = (e - 1) / (m.NX * m.NY);
    return c == 1 ? i : c == 2 ? j : k;
  }
};

std::vector<double> column(const Hex9PressureModes& M, int k) {
  const size_t P = M.element.size();
  return std::vector<double>(M.Z.begin() + k * P, M.Z.begin() + (k + 1) * P);
}

// The distance of V from the span of the (orthonormal) modes, relative to V.
double distance_from_modes(const Hex9PressureModes& M, std::vector<double> v) {
  double norm = 0.0;
  for (double x : v) norm += x * x;
  for (int k = 0; k < M.K; ++k) {
    const std::vector<double> z = column(M, k);
    double d = 0.0;
    for (size_t q = 0; q < v.size(); ++q) d += z[q] * v[q];
    for (size_t q = 0; q < v.size(); ++q) v[q] -= d * z[q];
  }
  double rest = 0.0;
  for (double x : v) rest += x * x;
  return std::sqrt(rest / norm);
}

bool plate(int, int j, int, int ny) { return j == 0 || j == ny; }

TEST(Hex9PressureModes, FoundModesAreTheKnownNullVectorsOfTheCoupling) {
  struct Case {
    std::string name;
    int nx, ny, nz;
    double grading;
    std::function<bool(int, int, int, int)> fixed;  // (i, j, k, kind)
    int expected;                                   // number of modes
    // The known modes, one vector per element (e from 1).
    std::function<std::vector<std::vector<double>>(const Box&)> known;
  };
  // The checkerboard of every z layer, divided by the element volume.
  auto layers = [](const Box& b) {
    std::vector<std::vector<double>> v(b.m.NZ, std::vector<double>(b.m.NET, 0.0));
    for (int e = 1; e <= b.m.NET; ++e) {
      const int sign = (b.layer_index(e, 1) + b.layer_index(e, 2)) % 2 ? -1 : 1;
      v[b.layer_index(e, 3)][e - 1] = sign / b.volume(e);
    }
    return v;
  };
  const int nx = 4, ny = 3, nz = 2;
  auto channel = [=](int i, int j, int k, int a) {
    const bool end = i == 0 || i == nx, span = k == 0 || k == nz;
    return plate(i, j, k, ny) || (a != 1 && end) || (a == 3 && span);
  };
  auto open_ends = [=](int i, int j, int k, int a) {
    return plate(i, j, k, ny) || (a == 3 && (k == 0 || k == nz));
  };
  const Case cases[] = {
      {"channel, ends parallel", nx, ny, nz, 1.0, channel, nz, layers},
      {"graded channel, ends parallel", nx, ny, nz, 1.4, channel, nz, layers},
      {"channel, ends free", nx, ny, nz, 1.0, open_ends, 0, nullptr},
      {"closed box", 3, 3, 3, 1.0,
       [](int i, int j, int k, int) {
         return i == 0 || i == 3 || j == 0 || j == 3 || k == 0 || k == 3;
       },
       -1,
       [](const Box& b) {
         std::vector<std::vector<double>> v(2, std::vector<double>(b.m.NET, 1.0));
         for (int e = 1; e <= b.m.NET; ++e)
           if ((b.layer_index(e, 1) + b.layer_index(e, 2) + b.layer_index(e, 3)) % 2) v[1][e - 1] = -1;
         return v;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box b(c.nx, c.ny, c.nz, c.grading, c.fixed);
    Hex9PressureModes M;
    hex9_find_modes(b.m.args(0.0), M);
    if (c.expected >= 0) {
      EXPECT_EQ(M.K, c.expected);
    }
    EXPECT_LT(M.null_ratio, 1e-12);
    EXPECT_GT(M.kept_ratio, 1e-3);
    // Every mode found is a null vector of the coupling ...
    for (int k = 0; k < M.K; ++k) EXPECT_LT(b.largest_force(column(M, k)), 1e-12) << k;
    // ... and every known one is among them.
    if (c.known)
      for (const std::vector<double>& v : c.known(b)) {
        EXPECT_LT(b.largest_force(v), 1e-12);
        EXPECT_LT(distance_from_modes(M, v), 1e-10);
      }
  }
}

TEST(Hex9PressureModes, FilterRestoresALinearPressureAndResidualsLoseTheModes) {
  // A linear pressure spoilt by the modes comes back exactly (in the closed
  // box up to its level, which no velocity fixes); continuity residuals keep
  // no component along a mode.
  struct Case {
    const char* name;
    int n;
    std::function<bool(int, int, int, int)> fixed;
    bool level_free;
  };
  const Case cases[] = {
      {"channel, ends parallel", 4,
       [](int i, int j, int k, int a) {
         return j == 0 || j == 4 || (a != 1 && (i == 0 || i == 4)) || (a == 3 && (k == 0 || k == 4));
       },
       false},
      {"closed box", 4,
       [](int i, int j, int k, int) { return i == 0 || i == 4 || j == 0 || j == 4 || k == 0 || k == 4; },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box b(c.n, c.n, c.n, 1.0, c.fixed);
    Hex9PressureModes M;
    hex9_find_modes(b.m.args(0.0), M);
    ASSERT_GT(M.K, 0);
    const int P = static_cast<int>(M.element.size());
    std::vector<double> linear(P), p(P), R(P);
    for (int q = 0; q < P; ++q) {
      const int centre = b.m.centre(M.element[q]);
      linear[q] = 3.0 - 2.0 * b.m.x(centre, 1) + 0.5 * b.m.x(centre, 2) + 1.5 * b.m.x(centre, 3);
      p[q] = linear[q];
      R[q] = std::sin(1.7 * q + 0.3);
    }
    for (int k = 0; k < M.K; ++k) {
      const std::vector<double> z = column(M, k);
      for (int q = 0; q < P; ++q) p[q] += (0.7 + 0.3 * k) * z[q];
    }
    const std::vector<double> dp = hex9_filter_change(M, p);
    const double level = c.level_free ? p[0] + dp[0] - linear[0] : 0.0;
    for (int q = 0; q < P; ++q) EXPECT_NEAR(p[q] + dp[q], linear[q] + level, 1e-10) << q;

    const std::vector<double> d = hex9_residual_corrections(M, R);
    for (int k = 0; k < M.K; ++k) {
      const std::vector<double> z = column(M, k);
      double s = 0.0;
      for (int q = 0; q < P; ++q) s += z[q] * (R[q] + d[q]);
      EXPECT_NEAR(s, 0.0, 1e-12) << k;
    }
  }
}

}  // namespace
