// The pressure-volume table of fluid-solid runs against the step files, read
// back as a post-processor reads them: under a load that grows every step,
// the row of each step holds the volume of the fluid elements at the step
// file's points, the mean of the step file's pressures over them and the
// change of the points' X extent; the row before the first step repeats the
// first, the row past the last repeats the last and adds no work. Bubble
// tetrahedra (mixed form), 4-node tetrahedra and 8-node hexahedra (penalty
// form) and 9-node hexahedra (mixed form).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "elements/hex_shape.h"
#include "fsi_deck.h"
#include "ring_deck.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "support/text_search.h"

using namespace zirf;
using namespace zirf::testsupport;

namespace {

constexpr int kSteps = 4;

// The fluid rows of a deck (node numbers from 1, the step files' points in
// order): what a post-processor takes from the deck beside the step files.
struct FluidRows {
  int NDIM = 0;
  std::vector<std::vector<int>> rows;
};

struct Measured {
  double volume = 0.0, pressure = 0.0, change = 0.0;
};

double det3(const double J[3][3]) {
  return J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
         J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
         J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
}

// The fluid volume at the points X of a step file and the mean of its
// pressures P over it (tetrahedra: the linear field of the four vertices;
// 8-node hexahedra: the trilinear field of the corners; 9-node hexahedra:
// the pressure of the centre node), and the change of the X extent between
// the first nodes of smallest and largest X from the input points X0, in %.
Measured measure(const FluidRows& f, const std::vector<double>& X0, const std::vector<double>& X,
                 const std::vector<double>& P) {
  auto x = [&](int n, int c) { return X[3 * (n - 1) + c]; };
  double vol = 0.0, pvol = 0.0;
  for (const std::vector<int>& row : f.rows) {
    if (f.NDIM == 4 || f.NDIM == 5) {
      double J[3][3];
      for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) J[k][c] = x(row[k + 1], c) - x(row[0], c);
      const double v = std::abs(det3(J)) / 6.0;
      vol += v;
      for (int k = 0; k < 4; ++k) pvol += 0.25 * v * P[row[k] - 1];
      continue;
    }
    const double g = 1.0 / std::sqrt(3.0);
    for (int a = 0; a < 8; ++a) {
      const double r[3] = {g * HEX_CORNER[0][a], g * HEX_CORNER[1][a], g * HEX_CORNER[2][a]};
      double J[3][3] = {}, p = 0.0;
      for (int i = 0; i < 8; ++i) {
        double h[3], d[3];
        for (int k = 0; k < 3; ++k) {
          h[k] = 1.0 + r[k] * HEX_CORNER[k][i];
          d[k] = HEX_CORNER[k][i];
        }
        const double dh[3] = {d[0] * h[1] * h[2] / 8, h[0] * d[1] * h[2] / 8,
                              h[0] * h[1] * d[2] / 8};
        for (int k = 0; k < 3; ++k)
          for (int c = 0; c < 3; ++c) J[k][c] += dh[k] * x(row[i], c);
        p += h[0] * h[1] * h[2] / 8 * P[row[i] - 1];
      }
      if (f.NDIM == 9) p = P[row[8] - 1];
      const double det = det3(J);
      vol += det;
      pvol += det * p;
    }
  }
  size_t lo = 0, hi = 0;
  for (size_t n = 0; n < X.size() / 3; ++n) {
    if (X[3 * n] < X[3 * lo]) lo = n;
    if (X[3 * n] > X[3 * hi]) hi = n;
  }
  const double L0 = X0[3 * hi] - X0[3 * lo], L = X[3 * hi] - X[3 * lo];
  return {vol, pvol / vol, (L - L0) * 100.0 / L0};
}

struct Case {
  std::string name;
  std::string deck;
  FluidRows fluid;
  std::vector<double> X0;  // the input points
};

// The ring of ring_deck.h under a face pressure that grows every step.
Case ring(int ndim) {
  ringtest::RingDeck d;
  d.NDIM = ndim;
  d.periods = {{kSteps, 1.0}};
  d.functions = {{{0.0, 0.0}, {1000.0, 1000.0 * d.P / kSteps}}};
  Case c{"ring of " + std::to_string(ndim) + "-node rows", d.text(), {ndim, {}}, {}};
  for (const ringtest::RingDeck::Row& r : d.rows())
    if (r.domain == 1) c.fluid.rows.push_back(r.nodes);
  for (const ringtest::RingDeck::Point& x : d.points()) c.X0.insert(c.X0.end(), x.begin(), x.end());
  return c;
}

// A slice of a thick cylinder round a fluid core of bubble tetrahedra whose
// held pressure grows every step.
Case cylinder() {
  fsitest::FsiDeck d = fsitest::cylinder_slice(12, 2, 3, 1.0, 2.0, 2.0e7);
  d.periods = {{kSteps, 1.0}};
  d.ISPARS = 1;
  d.functions = {{{0.0, 0.0}, {1000.0, 1000.0 / kSteps}}};
  Case c{"cylinder of bubble tetrahedra", d.text(), {5, {}}, {}};
  for (size_t e = 0; e < d.elements.size(); ++e)
    if (d.domains[e] == 1) c.fluid.rows.push_back(d.elements[e]);
  for (int n = 1; n <= d.NP(); ++n) c.X0.insert(c.X0.end(), d.node(n).x.begin(), d.node(n).x.end());
  return c;
}

TEST(PvDiagramFile, EveryRowHoldsItsStepAsTheStepFilesShowIt) {
  for (const Case& c : {cylinder(), ring(4), ring(8), ring(9)}) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = run_program("pv_diagram", c.deck);
    ASSERT_EQ(run.status, 0) << run.console();
    EXPECT_EQ(run.console().find("NOT WRITTEN"), std::string::npos) << run.console();
    const std::vector<std::vector<double>> rows = csv_rows(run.read("pvDiagram.csv"));
    ASSERT_EQ(rows.size(), kSteps + 3u);
    const double volume0 =
        measure(c.fluid, c.X0, c.X0, std::vector<double>(c.X0.size() / 3, 0.0)).volume;
    double last_volume = volume0;
    for (int k = 1; k <= kSteps; ++k) {
      SCOPED_TRACE(k);
      const std::string file = run.read("ZIRF000" + std::to_string(k) + ".vtk");
      const std::vector<double> X = read_vtk_points(file);
      const VtkPointData data = read_vtk(file);
      const std::vector<double>& P = data.pressure();
      ASSERT_EQ(X.size(), c.X0.size());
      ASSERT_EQ(3 * P.size(), c.X0.size());
      const Measured m = measure(c.fluid, c.X0, X, P);
      const std::vector<double>& row = rows[k];
      ASSERT_EQ(row.size(), 6u);
      EXPECT_NEAR(row[0], k * 1.0, 1e-12);
      EXPECT_NEAR(row[1], m.volume, 6e-9 * m.volume);  // 9 printed digits
      EXPECT_NEAR(row[2], m.pressure, 1e-8 * std::abs(m.pressure));
      // The points' 12 printed digits give the change to about 1e-10 %.
      EXPECT_NEAR(row[3], m.change, 1e-6 * std::abs(m.change) + 1e-9);
      EXPECT_NEAR(row[4], row[2] / 133.33200073242188, 1e-8 * std::abs(row[4]));
      // The load grows: every step has a fluid volume of its own.
      EXPECT_GT(std::abs(m.volume - last_volume), 1e-7 * m.volume);
      last_volume = m.volume;
    }
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(rows[0][col], rows[1][col]) << col;
    for (int col = 1; col <= 5; ++col) EXPECT_EQ(rows[kSteps + 1][col], rows[kSteps][col]) << col;
    EXPECT_EQ(rows[kSteps + 1][5], rows[kSteps][5]);
    EXPECT_EQ(rows[kSteps + 2].size(), 1u);
  }
}

}  // namespace
