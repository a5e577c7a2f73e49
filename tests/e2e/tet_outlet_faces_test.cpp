// Listed faces of tetrahedra are open outlets: the coupled loop keeps the
// traction of the current velocities, AMI (grad v) n, over them in the
// momentum equations, with its derivative in the Newton matrix, and loads
// them with the pressure held at their nodes. Plane Poiseuille flow between
// the plates q = 0 and q = H, driven by its inflow profile, leaves through
// the listed outlet s = L: each case runs that deck and its twin without face
// cards (the outlet then open with zero traction), reads every file they
// write back, and compares both with the closed form and with each other.
// Both outlets hold the fully developed flow, so the twins agree within the
// element's accuracy. A pressure other than 0 held at the outlet the listed
// face takes as its load, where the twin's open outlet (zero traction) would
// contradict it (the input refuses it there): the listed outlet at that
// pressure has the flow of the open outlet at 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/run_stop.h"
#include "fluid_tet/tet_deck.h"
#include "support/card_fields.h"
#include "support/case_name.h"
#include "support/meshio_file.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::tettest;
using namespace zirf::testsupport;

namespace {

constexpr double kL = 3.0, kH = 1.0, kSpan = 0.5, kU = 1.0;
constexpr double kColdWall = 1.0, kWarmWall = 3.0;

struct Case {
  const char* name;
  int N;       // 5: the mixed form; 4 and 10: the penalty form
  int axis;    // the axis along the channel
  int ISPARS;  // 1: the sparse solver
  double mu;
  int NSTAC;    // 0: in time, three steps of DT 300 from rest (the flow has settled)
  int INDFL;    // 0: with heat, the plates at two temperatures
  double POUT;  // the pressure held at the outlet
  // Bounds of the listed deck's largest errors against the closed form, of
  // its velocities (/ U) and, in the mixed form, of its vertex pressures
  // (/ G L); and of the largest velocity difference from the twin (/ U).
  double velocity, pressure, twin;
};

// The channel deck: 6 x 4 x 1 cells, s along AXIS, q across the plates, r
// along the span (whose planes hold the spanwise velocity only). The inlet
// holds the profile u = 4 U q (H - q) / H^2, the plates hold the fluid at
// rest. The mixed form holds the outlet's vertex pressures at POUT (the
// listed faces need them); the penalty form holds every pressure (IPENAL 1),
// and the outlet's at POUT by cards.
TetDeck channel(const Case& c, int INDFL, bool listed, bool hold_outlet = true) {
  const int axis = c.axis;
  TetDeck d = grid_deck(c.N, 6, 4, 1, [axis](int i, int j, int k) {
    std::array<double, 3> x;
    x[axis] = kL * i / 6.0;
    x[(axis + 1) % 3] = kH * j / 4.0;
    x[(axis + 2) % 3] = kSpan * k;
    return x;
  });
  d.heading = std::string("Poiseuille flow through a listed outlet, ") + c.name;
  d.INDFL = INDFL;
  d.ISPARS = c.ISPARS;
  d.AMI = c.mu;
  d.CONDUC = 1.0, d.SPECH = 1.0;
  d.NSTAC = c.NSTAC;
  if (c.NSTAC == 0) d.periods = {{3, 300.0}};
  d.MAXIT = 20;
  if (c.N != 5) d.IPENAL = 1, d.PENALT = 1.0e4 * c.mu;
  auto coordinate = [&](int n, int k) { return d.node(n).x[(axis + k) % 3]; };
  auto on = [](double a, double b) { return std::fabs(a - b) < 1e-12; };
  auto plane = [&](int k, double value) {
    return [&, k, value](const std::array<int, 3>& f) {
      return std::all_of(f.begin(), f.end(), [&](int n) { return on(coordinate(n, k), value); });
    };
  };
  const std::vector<bool> bottom = d.surface_nodes(plane(1, 0.0));
  const std::vector<bool> top = d.surface_nodes(plane(1, kH));
  const std::vector<bool> inlet = d.surface_nodes(plane(0, 0.0));
  const std::vector<bool> span0 = d.surface_nodes(plane(2, 0.0));
  const std::vector<bool> span1 = d.surface_nodes(plane(2, kSpan));
  for (int n = 1; n <= d.NP(); ++n) {
    const double q = coordinate(n, 1);
    if (bottom[n] || top[n]) {
      for (int a = 1; a <= 3; ++a) d.prescribe(n, a, 0.0);
      d.prescribe(n, 5, top[n] ? kWarmWall : kColdWall);
    } else if (inlet[n]) {
      for (int a = 0; a < 3; ++a)
        d.prescribe(n, a + 1, a == axis ? 4.0 * kU * q * (kH - q) / (kH * kH) : 0.0);
    } else if (span0[n] || span1[n]) {
      d.prescribe(n, (axis + 2) % 3 + 1, 0.0);
    }
    if (hold_outlet && d.node(n).vertex && on(coordinate(n, 0), kL)) d.prescribe(n, 4, c.POUT);
  }
  if (listed) d.list_faces(plane(0, kL));
  return d;
}

// What one run left: every step file as meshio reads it, the listing's
// nodal velocities of the last step and the iterations of each step.
struct RunFiles {
  std::vector<MeshioFile> files;
  std::vector<double> velocities;
  std::vector<int> iterations;
};

// The last iteration of each step, from the console's iteration reports
// (each iteration's report follows the line with its step number).
std::vector<int> iterations_per_step(const std::string& console) {
  std::vector<int> steps;
  std::istringstream in(console);
  std::string line;
  while (std::getline(in, line)) {
    if (const size_t mark = line.find(" STEP="); mark != std::string::npos) {
      const size_t step = std::atoi(line.c_str() + mark + 6);
      if (step > steps.size()) steps.resize(step, 0);
    } else if (const size_t at = line.find("ITERATION ="); at != std::string::npos) {
      if (!steps.empty()) steps.back() = std::max(steps.back(), std::atoi(line.c_str() + at + 11));
    }
  }
  return steps;
}

// Runs the listed deck and its twin (decks of NP nodes) over STEPS steps and
// reads what they wrote; every step file of both in one Python run.
std::array<RunFiles, 2> run_twins(const TetDeck& listed, const TetDeck& twin, int steps) {
  const ProgramRun runs[2] = {run_program("tet_outlet_listed", listed.text()),
                              run_program("tet_outlet_open", twin.text())};
  std::vector<std::string> files;
  for (const ProgramRun& r : runs) {
    EXPECT_EQ(r.status, 0) << r.console();
    for (int k = 1; k <= steps; ++k) files.push_back(r.dir / printf_text("ZIRF%04d.vtk", k));
  }
  const std::vector<MeshioFile> all = meshio_read_files(runs[0].dir, files);
  std::array<RunFiles, 2> out;
  for (int t = 0; t < 2; ++t) {
    RunFiles& f = out[t];
    for (size_t k = t * steps; k < all.size() && k < (t + 1u) * steps; ++k) {
      EXPECT_EQ(all[k].np(), static_cast<size_t>(listed.NP())) << all[k].error;
      f.files.push_back(all[k]);
    }
    const auto tables = listing_velocities(runs[t].read("zirf.lst"), listed.NP());
    EXPECT_EQ(tables.size(), static_cast<size_t>(steps));
    if (!tables.empty()) f.velocities = tables.back();
    f.iterations = iterations_per_step(runs[t].console());
  }
  return out;
}

class TetOutletFaces : public ::testing::TestWithParam<Case> {};

TEST_P(TetOutletFaces, ConvergeToTheFlowOfTheOpenOutlet) {
  const Case& c = GetParam();
  Case open = c;
  open.POUT = 0.0;
  const TetDeck listed = channel(c, c.INDFL, true), twin = channel(open, c.INDFL, false);
  if (c.POUT != 0.0) {
    const ProgramRun r = run_program("tet_outlet_open_held", channel(c, c.INDFL, false).text());
    EXPECT_EQ(r.status, zirf::kStopInput) << r.console();
    EXPECT_NE(r.console().find("on an open boundary"), std::string::npos) << r.console();
  }
  ASSERT_EQ(listed.faces.size(), 2u * 4 * 1);  // two triangles per cell of the outlet
  const int steps = c.NSTAC == 0 ? 3 : 1;
  const auto [with, without] = run_twins(listed, twin, steps);
  ASSERT_EQ(with.files.size(), static_cast<size_t>(steps));
  ASSERT_EQ(without.files.size(), static_cast<size_t>(steps));
  ASSERT_EQ(with.velocities.size(), 3u * listed.NP());
  ASSERT_EQ(without.velocities.size(), 3u * listed.NP());

  // Newton's iterations: a few per step, as many as the twin needs.
  ASSERT_EQ(with.iterations.size(), static_cast<size_t>(steps));
  for (size_t k = 0; k < with.iterations.size(); ++k) {
    EXPECT_LE(with.iterations[k], 4) << "step " << k + 1;
    EXPECT_LE(with.iterations[k], without.iterations[k]) << "step " << k + 1;
  }

  const double G = 8.0 * c.mu * kU / (kH * kH);
  const MeshioFile& file = with.files.back();
  const std::vector<double>& p = file["Pressures"];
  ASSERT_EQ(p.size(), static_cast<size_t>(listed.NP()));
  double velocity = 0.0, pressure = 0.0, twin_gap = 0.0;
  for (int n = 1; n <= listed.NP(); ++n) {
    const double s = listed.node(n).x[c.axis], q = listed.node(n).x[(c.axis + 1) % 3];
    // A bubble node holds its element's centroid value, which the bubble
    // element gets to first order only (5 % here): the twins are compared
    // there, the closed form is not.
    const bool bubble = c.N == 5 && !listed.node(n).vertex;
    for (int a = 0; a < 3; ++a) {
      const double u = with.velocities[3 * (n - 1) + a];
      const double exact = a == c.axis ? 4.0 * kU * q * (kH - q) / (kH * kH) : 0.0;
      if (!bubble) velocity = std::max(velocity, std::fabs(u - exact) / kU);
      twin_gap = std::max(twin_gap, std::fabs(u - without.velocities[3 * (n - 1) + a]) / kU);
    }
    if (c.N == 5 && listed.node(n).vertex)
      pressure = std::max(pressure, std::fabs(p[n - 1] - c.POUT - G * (kL - s)) / (G * kL));
    // Conduction across the channel; the velocities' small cross components
    // convect it a little.
    if (c.INDFL == 0) {
      EXPECT_NEAR(file["Temperatures"][n - 1], kColdWall + (kWarmWall - kColdWall) * q / kH, 2e-4)
          << n;
    }
  }
  EXPECT_LE(velocity, c.velocity);
  EXPECT_LE(twin_gap, c.twin);
  // The penalty form's recovered pressures do not settle on these elements
  // (docs/tetrahedral-meshes.md): only the mixed form's are checked.
  if (c.N == 5) {
    EXPECT_LE(pressure, c.pressure);
  }
}

// Measured: bubble elements (5 functions) 1.4 % off the profile at the
// vertices, pressures 6.5 % of G L, 0.5 % from the twin; the penalty form
// 0.5 % (4 functions) and 0.6 % (10) off, within 1e-4 of the twin. Held at
// 0.5 on the open outlet, the pressure moved its flow by 15 % (now refused).
const Case kCases[] = {
    // name, N, axis, ISPARS, mu, NSTAC, INDFL, POUT; velocity, pressure, twin
    {"5 functions along x, skyline", 5, 0, 0, 0.1, 1, 1, 0.0, 0.02, 0.08, 0.01},
    {"5 functions along y, sparse, in time, heat", 5, 1, 1, 0.05, 0, 0, 0.0, 0.02, 0.08, 0.01},
    {"5 functions along z, sparse, outlet at 0.5", 5, 2, 1, 0.1, 1, 1, 0.5, 0.02, 0.08, 0.01},
    {"10 functions along x, sparse", 10, 0, 1, 0.1, 1, 1, 0.0, 0.007, 0.0, 2e-4},
    {"10 functions along z, skyline, in time, heat", 10, 2, 0, 0.25, 0, 0, 0.0, 0.007, 0.0, 2e-4},
    {"4 functions along y, skyline, heat", 4, 1, 0, 0.1, 1, 0, 0.0, 0.006, 0.0, 2e-4},
    {"4 functions along x, sparse, in time", 4, 0, 1, 0.1, 0, 1, 0.0, 0.006, 0.0, 2e-4},
};

INSTANTIATE_TEST_SUITE_P(Cases, TetOutletFaces, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return case_name(p.param.name); });

// A free pressure on a listed face of the mixed form would be set by nothing
// but the face's own traction: the input refuses the first such card, naming
// it, the node and what to do, before any result file.
TEST(TetOutletFaces, FreePressureOnAListedFaceIsRefused) {
  const TetDeck d = channel(kCases[0], 1, true, false);
  const ProgramRun r = run_program("tet_outlet_free_pressure", d.text());
  EXPECT_EQ(r.status, zirf::kStopInput) << r.console();
  for (const std::string& out : {r.console(), r.read("zirf.lst")}) {
    EXPECT_NE(out.find("has a free pressure, but a listed face of tetrahedra is an open outlet"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("fix the pressure of every node of the face"), std::string::npos) << out;
    EXPECT_NE(out.find("was read as surface-traction card 1 of "), std::string::npos) << out;
  }
  EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
}

}  // namespace
