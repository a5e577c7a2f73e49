// The pressure modes of 9-node hexahedra that no free velocity sees, on box
// meshes whose modes are known: the checkerboard of every element layer of a
// channel, divided by the element volume on a graded mesh, and the level and
// checkerboards of a closed box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "fluid_hex/hex9_pressure_modes.h"
#include "fluid_hex/hex_mesh_fixture.h"
#include "support/fluid_material.h"

using namespace zirf;
using namespace zirf::hextest;

namespace {

// A 9-node box mesh, its y coordinates graded by the ratio R of neighbouring
// element heights (or, IRREGULAR, the planes of the grid moved by uneven
// amounts in every direction), numbered with the velocity codes
// FIXED(i, j, k, a) of grid node (i, j, k) and only the centre pressures free.
struct Box {
  mutable HexMesh m;
  Box(int nx, int ny, int nz, double r, const std::function<bool(int, int, int, int)>& fixed,
      bool irregular = false)
      : m(nx, ny, nz, 2.0, 1.0, 0.75, 0, 0, 9) {
    reset_records();
    ELCTL.INDFL = 1;
    testsupport::set_fluid_material(1, 1.0, 1.0, 0.0, 0.0);
    for (int n = 1; n <= grid(); ++n) {
      const int at[3] = {(n - 1) % (nx + 1), (n - 1) / (nx + 1) % (ny + 1),
                         (n - 1) / ((nx + 1) * (ny + 1))};
      const int last[3] = {nx, ny, nz};
      const double length[3] = {2.0, 1.0, 0.75};
      if (r != 1.0) XYZ(m.CCORD, 2, n) = (std::pow(r, at[1]) - 1.0) / (std::pow(r, ny) - 1.0);
      if (irregular)
        for (int c = 0; c < 3; ++c) {
          const int i = at[c];
          const double shift = (i > 0 && i < last[c]) ? 0.3 * std::sin(2.1 * i + 0.5 + c) : 0.0;
          XYZ(m.CCORD, c + 1, n) = length[c] * (i + shift) / last[c];
        }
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

// The distance of V from the span of the (orthonormal) modes, relative to V.
double distance_from_modes(const Hex9PressureModes& M, std::vector<double> v) {
  double norm = 0.0;
  for (double x : v) norm += x * x;
  for (int k = 0; k < M.K; ++k) {
    const std::vector<double> z = hex9_mode(M, k);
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
      // The 8 elements around the one free node have 8 pressures and 3 free
      // velocities: 5 modes; every other element is a mode of its own.
      {"every velocity held but at one node", 4, 4, 4, 1.0,
       [](int i, int j, int k, int) { return !(i == 2 && j == 1 && k == 3); }, 64 - 8 + 5, nullptr},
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
           if ((b.layer_index(e, 1) + b.layer_index(e, 2) + b.layer_index(e, 3)) % 2)
             v[1][e - 1] = -1;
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
    for (int k = 0; k < M.K; ++k) EXPECT_LT(b.largest_force(hex9_mode(M, k)), 1e-12) << k;
    // ... and every known one is among them.
    if (c.known)
      for (const std::vector<double>& v : c.known(b)) {
        EXPECT_LT(b.largest_force(v), 1e-12);
        EXPECT_LT(distance_from_modes(M, v), 1e-10);
      }
  }
}

TEST(Hex9PressureModes, ElementsNoVelocitySeesAreModesOfTheirOwnShownAsTheirNeighboursMean) {
  // A channel of 8 x 5 x 2 elements along x, its flow entering and leaving
  // parallel: an obstacle of grid nodes 2 <= i <= 5 held from plate to plate
  // makes holes of the elements i = 2, 3, 4 (every one of their velocities
  // held). Each is a mode pinned at itself; the filter gives the pressure of
  // the elements that velocities see back linear, the holes at i = 2 and 4
  // the pressure of their neighbour across x that the flow reaches, and the
  // holes at i = 3, one step further, the mean of those two.
  const int nx = 8, ny = 5, nz = 2;
  Box b(nx, ny, nz, 1.0, [=](int i, int j, int k, int a) {
    return j == 0 || j == ny || (i >= 2 && i <= 5) || (a != 1 && (i == 0 || i == nx)) ||
           (a == 3 && (k == 0 || k == nz));
  });
  Hex9PressureModes M;
  hex9_find_modes(b.m.args(0.0), M);
  const int P = static_cast<int>(M.element.size());
  auto hole = [&](int e) {
    const int i = b.layer_index(e, 1);
    return i >= 2 && i <= 4;
  };
  int holes = 0;
  for (int e = 1; e <= b.m.NET; ++e)
    if (hole(e)) {
      ++holes;
      const int k = M.pinned[e - 1];
      ASSERT_GE(k, 0) << e;
      const std::vector<double> z = hex9_mode(M, k);
      for (int q = 0; q < P; ++q) EXPECT_EQ(z[q], q == e - 1 ? 1.0 : 0.0);
    }
  EXPECT_EQ(holes, 3 * ny * nz);
  EXPECT_EQ(M.K - holes, 2 * nz);  // the checkerboard of each layer, on each side
  for (int k = 0; k < M.K; ++k) EXPECT_LT(b.largest_force(hex9_mode(M, k)), 1e-12) << k;

  std::vector<double> linear(P), p(P);
  for (int q = 0; q < P; ++q) {
    const int centre = b.m.centre(M.element[q]);
    linear[q] = 3.0 - 2.0 * b.m.x(centre, 1) + 0.5 * b.m.x(centre, 2) + 1.5 * b.m.x(centre, 3);
    p[q] = linear[q];
  }
  for (int k = 0; k < M.K; ++k) {
    const std::vector<double> z = hex9_mode(M, k);
    for (int q = 0; q < P; ++q) p[q] += (0.7 + 0.3 * k) * z[q];
  }
  const std::vector<double> dp = hex9_filter_change(M, p);
  auto shown = [&](int i, int j, int k) {
    const int q = b.m.element(i, j, k) - 1;
    return p[q] + dp[q];
  };
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      for (int k = 0; k < nz; ++k) {
        SCOPED_TRACE(testing::Message() << i << " " << j << " " << k);
        const double seen_left = linear[b.m.element(1, j, k) - 1];
        const double seen_right = linear[b.m.element(5, j, k) - 1];
        if (i == 2) EXPECT_NEAR(shown(i, j, k), seen_left, 1e-12);
        else if (i == 4) EXPECT_NEAR(shown(i, j, k), seen_right, 1e-12);
        else if (i == 3) EXPECT_NEAR(shown(i, j, k), 0.5 * (seen_left + seen_right), 1e-12);
        else EXPECT_NEAR(shown(i, j, k), linear[b.m.element(i, j, k) - 1], 1e-10);
      }
}

TEST(Hex9PressureModes, EveryVelocityHeldMakesEveryElementAModeThatKeepsItsPressure) {
  Box b(5, 4, 3, 1.0, [](int, int, int, int) { return true; });
  Hex9PressureModes M;
  hex9_find_modes(b.m.args(0.0), M);
  EXPECT_EQ(M.K, b.m.NET);
  std::vector<double> p(b.m.NET);
  for (int q = 0; q < b.m.NET; ++q) p[q] = std::sin(0.9 * q);
  for (double d : hex9_filter_change(M, p)) EXPECT_EQ(d, 0.0);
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
         return j == 0 || j == 4 || (a != 1 && (i == 0 || i == 4)) ||
                (a == 3 && (k == 0 || k == 4));
       },
       false},
      {"closed box", 4,
       [](int i, int j, int k, int) {
         return i == 0 || i == 4 || j == 0 || j == 4 || k == 0 || k == 4;
       },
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
      const std::vector<double> z = hex9_mode(M, k);
      for (int q = 0; q < P; ++q) p[q] += (0.7 + 0.3 * k) * z[q];
    }
    const std::vector<double> dp = hex9_filter_change(M, p);
    const double level = c.level_free ? p[0] + dp[0] - linear[0] : 0.0;
    for (int q = 0; q < P; ++q) EXPECT_NEAR(p[q] + dp[q], linear[q] + level, 1e-10) << q;

    const std::vector<double> d = hex9_residual_corrections(M, R);
    for (int k = 0; k < M.K; ++k) {
      const std::vector<double> z = hex9_mode(M, k);
      double s = 0.0;
      for (int q = 0; q < P; ++q) s += z[q] * (R[q] + d[q]);
      EXPECT_NEAR(s, 0.0, 1e-12) << k;
    }
  }
}

// The modes as an elimination of B^T B over the free pressures in row order
// finds them, done densely: a pivot at or below kNullPivotRatio of its
// diagonal term is a pin, and its mode is the null vector that is 1 there and
// 0 at the other pins; the modes are then made orthonormal in the order of
// their pins. Positions are the rows (every row of a Box is fluid).
struct RowOrderModes {
  std::vector<int> pin;
  std::vector<std::vector<double>> Z;
};

RowOrderModes row_order_modes(const Box& b) {
  HexMesh& m = b.m;
  std::vector<int> free;
  for (int e = 1; e <= m.NET; ++e)
    if (IDROW(m.ID, 4, m.centre(e)) != 0) free.push_back(e);
  const int F = static_cast<int>(free.size());
  // On a box, -integral of dN_q/dx_a is -s_a(q) times a quarter of the area
  // of the faces normal to a.
  auto G = [&](int e, int a, int q) {
    return -HEX_CORNER[a - 1][q] * b.volume(e) / b.side(e, a) / 4;
  };
  std::vector<std::vector<std::pair<int, int>>> at(m.NP + 1);  // (free index, corner)
  for (int f = 0; f < F; ++f)
    for (int q = 0; q < 8; ++q) at[m.row(free[f])[q]].push_back({f, q});
  std::vector<std::vector<double>> A(F, std::vector<double>(F, 0.0));
  for (int n = 1; n <= m.NP; ++n)
    for (int a = 1; a <= 3; ++a) {
      if (IDROW(m.ID, a, n) == 0) continue;
      for (auto [f, q] : at[n])
        for (auto [g, r] : at[n]) A[f][g] += G(free[f], a, q) * G(free[g], a, r);
    }
  std::vector<std::vector<double>> L(F, std::vector<double>(F, 0.0));
  std::vector<double> D(F, 0.0), t(F);
  std::vector<bool> null(F, false);
  for (int j = 0; j < F; ++j) {
    for (int c = 0; c < j; ++c) {
      double s = A[j][c];
      for (int k = 0; k < c; ++k) s -= t[k] * L[c][k];
      t[c] = null[c] ? 0.0 : s;
      L[j][c] = null[c] ? 0.0 : s / D[c];
    }
    double d = A[j][j];
    for (int c = 0; c < j; ++c) d -= t[c] * L[j][c];
    if (A[j][j] > 0.0 && d / A[j][j] > kNullPivotRatio) D[j] = d;
    else null[j] = true;
  }
  RowOrderModes R;
  for (int s = 0; s < F; ++s) {
    if (!null[s]) continue;
    std::vector<double> z(F, 0.0);
    z[s] = 1.0;
    for (int i = s; i >= 0; --i)
      for (int c = 0; c < i; ++c) z[c] -= L[i][c] * z[i];
    std::vector<double> v(m.NET, 0.0);
    for (int f = 0; f < F; ++f) v[free[f] - 1] = z[f];
    for (int pass = 0; pass < 2; ++pass)
      for (const std::vector<double>& y : R.Z) {
        double d = 0.0;
        for (int q = 0; q < m.NET; ++q) d += y[q] * v[q];
        for (int q = 0; q < m.NET; ++q) v[q] -= d * y[q];
      }
    double norm = 0.0;
    for (double x : v) norm += x * x;
    for (double& x : v) x /= std::sqrt(norm);
    R.pin.push_back(free[s] - 1);
    R.Z.push_back(v);
  }
  return R;
}

TEST(Hex9PressureModes, MeshesCutManyTimesGiveThePinsAndModesOfAnEliminationInRowOrder) {
  // Meshes of more elements than one piece of the elimination takes, on grids
  // with unevenly spaced planes (so that the modes are not plain +1/-1), with
  // several velocity conditions: the loop must pin the same pressures and
  // keep the same modes as an elimination over the rows in their order.
  struct Case {
    const char* name;
    int nx, ny, nz;
    std::function<bool(int, int, int, int)> fixed;
    std::vector<int> held;  // rows whose centre pressure is prescribed
    int expected;           // modes, -1 for as many as the elimination finds
  };
  auto channel_x = [](int nx, int ny, int nz) {
    return [=](int i, int j, int k, int a) {
      return j == 0 || j == ny || (a != 1 && (i == 0 || i == nx)) ||
             (a == 3 && (k == 0 || k == nz));
    };
  };
  auto channel_z = [](int nx, int ny, int nz) {
    return [=](int i, int j, int k, int a) {
      return j == 0 || j == ny || (a != 3 && (k == 0 || k == nz)) ||
             (a == 1 && (i == 0 || i == nx));
    };
  };
  auto closed = [](int nx, int ny, int nz) {
    return [=](int i, int j, int k, int) {
      return i == 0 || i == nx || j == 0 || j == ny || k == 0 || k == nz;
    };
  };
  const Case cases[] = {
      {"channel along x, 9x5x4", 9, 5, 4, channel_x(9, 5, 4), {}, 4},
      {"channel along z, 5x4x9", 5, 4, 9, channel_z(5, 4, 9), {}, 5},
      {"closed box, 6x5x6", 6, 5, 6, closed(6, 5, 6), {}, -1},
      {"closed box, 6x5x6, two pressures held", 6, 5, 6, closed(6, 5, 6), {1, 97}, -1},
      {"channel along x with free ends, 9x5x4",
       9,
       5,
       4,
       [](int, int j, int k, int a) { return j == 0 || j == 5 || (a == 3 && (k == 0 || k == 4)); },
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box b(c.nx, c.ny, c.nz, 1.0, c.fixed, true);
    for (int e : c.held) IDROW(b.m.ID, 4, b.m.centre(e)) = 0;
    const RowOrderModes R = row_order_modes(b);
    if (c.expected >= 0) {
      EXPECT_EQ(static_cast<int>(R.pin.size()), c.expected);
    }
    Hex9PressureModes M;
    hex9_find_modes(b.m.args(0.0), M);
    ASSERT_EQ(M.K, static_cast<int>(R.pin.size()));
    ASSERT_EQ(M.element.size(), static_cast<size_t>(b.m.NET));
    EXPECT_EQ(M.pin, R.pin);
    for (int k = 0; k < M.K; ++k) {
      EXPECT_LT(b.largest_force(hex9_mode(M, k)), 1e-12) << k;
      const std::vector<double> z = hex9_mode(M, k);
      for (int q = 0; q < b.m.NET; ++q) ASSERT_NEAR(z[q], R.Z[k][q], 1e-10) << k << " " << q;
    }
  }
}

TEST(Hex9PressureModes, TooLittleMemoryForTheEliminationStopsNamingWhatItNeeds) {
  // The limit a machine sets, here a small one: the run stops (status 1) with
  // a line on the console and in the listing naming the megabytes needed, and
  // that much lets the same mesh through.
  Box b(9, 5, 4, 1.0, [](int i, int j, int k, int a) {
    return j == 0 || j == 5 || (a != 1 && (i == 0 || i == 9)) || (a == 3 && (k == 0 || k == 4));
  });
  const LOOPARGS3D la = b.m.args(0.0);
  std::ostringstream con, listing;
  set_console(&con);
  attach_output(56, listing);
  Hex9PressureModes M;
  int status = -1;
  try {
    hex9_find_modes(la, M, 1000);
  } catch (const RunStop& s) {
    status = s.status;
  }
  set_console(nullptr);
  close_chan(56);
  EXPECT_EQ(status, kStopFailure);
  const std::string head = "FLUHEX9: FINDING THE PRESSURE MODES OF THE MESH NEEDS";
  double megabytes = 0.0;
  for (const std::string& text : {con.str(), listing.str()}) {
    const size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos) << text;
    megabytes = std::stod(text.substr(at + head.size()));
    EXPECT_NE(text.find("MB, MORE THAN THE         0.0 MB OF THIS MACHINE"), std::string::npos)
        << text;
  }
  EXPECT_GT(megabytes, 0.0);
  hex9_find_modes(la, M, static_cast<int64_t>((megabytes + 0.1) * 1.0e6));
  EXPECT_EQ(M.K, 4);
}

}  // namespace
