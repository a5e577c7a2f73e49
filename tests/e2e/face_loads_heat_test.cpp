// Face loads of models that carry heat (INDFL 0). The flow part of a
// heat-coupled model is that of the same model without heat, so every element
// loop that takes face loads must load its velocity rows alike. Each case runs
// a deck with INDFL 1 and its INDFL 0 twin (the conduction and specific-heat
// cards added, nothing else changed; the walls carry two temperatures in
// both), reads every step file of both runs back through meshio, and compares
// the twins with each other and with the closed form. Heat-only models
// (INDFL 2) have no velocity rows for such loads: their face cards are
// refused at input.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/run_stop.h"
#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/card_fields.h"
#include "support/case_name.h"
#include "support/meshio_file.h"
#include "support/result_files.h"
#include "support/run_program.h"

using namespace zirf::testsupport;

namespace {

// The walls' temperatures: the plate at the smaller cross coordinate and the
// one at the larger. Conduction across the channel makes the temperature
// linear between them whatever the flow along it does.
constexpr double kColdWall = 1.0, kWarmWall = 3.0;

// A run of the INDFL 1 deck or of its INDFL 0 twin: every step file as
// meshio reads it, and the nodal velocity tables of the listing per step.
struct TwinRun {
  std::vector<MeshioFile> files;
  std::vector<std::vector<double>> listed;
};
struct Twins {
  TwinRun flow, heat;  // INDFL 1, INDFL 0
};

// Runs TEXT(1) and TEXT(0) over STEPS steps of a model of NP nodes and reads
// what they wrote; a run that fails, a step file that meshio cannot read or
// a listing without every step's tables is a test failure.
Twins run_twins(const std::string& label, const std::function<std::string(int)>& text, int steps,
                int NP) {
  const ProgramRun flow = run_program(label + "_indfl1", text(1));
  const ProgramRun heat = run_program(label + "_indfl0", text(0));
  EXPECT_EQ(flow.status, 0) << flow.console();
  EXPECT_EQ(heat.status, 0) << heat.console();
  std::vector<std::string> files;
  for (const ProgramRun* r : {&flow, &heat})
    for (int k = 1; k <= steps; ++k) files.push_back(r->dir / printf_text("ZIRF%04d.vtk", k));
  const std::vector<MeshioFile> all = meshio_read_files(flow.dir, files);
  for (const MeshioFile& m : all) EXPECT_GT(m.np(), 0u) << m.error;
  Twins t;
  t.flow.files.assign(all.begin(), all.begin() + steps);
  t.heat.files.assign(all.begin() + steps, all.end());
  t.flow.listed = listing_velocities(flow.read("zirf.lst"), NP);
  t.heat.listed = listing_velocities(heat.read("zirf.lst"), NP);
  EXPECT_EQ(t.flow.listed.size(), static_cast<size_t>(steps));
  EXPECT_EQ(t.heat.listed.size(), static_cast<size_t>(steps));
  return t;
}

// The INDFL 0 twin's values HEAT equal the INDFL 1 run's FLOW within TOL;
// both hold VALUES values. The largest difference is reported.
void expect_same(const std::vector<double>& flow, const std::vector<double>& heat,
                 const std::string& what, size_t values, double tol) {
  ASSERT_EQ(flow.size(), values) << what;
  ASSERT_EQ(heat.size(), values) << what;
  size_t worst = 0;
  double most = 0.0;
  for (size_t i = 0; i < values; ++i) {
    const double d = std::fabs(heat[i] - flow[i]);
    if (d > most) most = d, worst = i;
  }
  EXPECT_LE(most, tol) << what << " value " << worst << ": INDFL 1 " << flow[worst] << ", INDFL 0 "
                       << heat[worst];
}

// The twins' velocities and pressures step by step, within rounding, in the
// step files (single-precision values) and in the listing's tables (five
// digits).
void expect_same_flow(const Twins& t, size_t points, double speed, double pressure) {
  // SPEED and PRESSURE are the scales of the flow's velocities and pressures.
  ASSERT_EQ(t.flow.listed.size(), t.heat.listed.size());
  for (size_t k = 0; k < t.flow.files.size() && k < t.flow.listed.size(); ++k) {
    SCOPED_TRACE("step " + std::to_string(k + 1));
    expect_same(t.flow.listed[k], t.heat.listed[k], "listed velocities", t.flow.listed[k].size(),
                1e-4 * speed);
    expect_same(t.flow.files[k]["Velocities"], t.heat.files[k]["Velocities"], "Velocities",
                3 * points, 3e-7 * speed);
    expect_same(t.flow.files[k]["Pressures"], t.heat.files[k]["Pressures"], "Pressures", points,
                3e-7 * pressure);
  }
}

// ---------------------------------------------------------------------------
// Hexahedra: plane Poiseuille flow between the plates y = 0 and y = H,
// driven by face loads only. The flow enters and leaves parallel to the
// channel (the cross velocities of both end planes held) and the spanwise
// velocity is held on the span planes. Exact: u = G y (H - y) / (2 mu).
struct HexCase {
  const char* name;
  int NDIM;    // 8: penalty form; 9: mixed form, the pressures on the centre nodes
  int IALE;    // 2: the moving-mesh loop, pulled by unit loads on the outlet faces
  int axis;    // the axis along the channel
  int ISPARS;  // 1: the sparse solver
  double mu;
  int NSTAC;  // 0: in time, three steps of DT 300 from rest (the flow has settled)
};

class HexFaceLoads : public ::testing::TestWithParam<HexCase> {};

constexpr double kHexL = 3.0, kHexH = 1.0;

// The pressure loads of the coupled loops: PIN on the inlet faces, 0 at the
// outlet. The moving-mesh loop's outlet faces carry a unit load along their
// outward normal in every direction: a pressure of -1 there, 0 at the inlet.
double hex_inlet_pressure(const HexCase& c) { return c.IALE == 2 ? 1.0 : 8.0 * c.mu; }

zirf::hextest::HexDeck hex_channel(const HexCase& c, int INDFL) {
  zirf::hextest::HexDeck d;
  d.heading = std::string("face-loaded channel, ") + c.name;
  d.NDIM = c.NDIM;
  d.NX = 6, d.NY = 4, d.NZ = 2;
  d.LX = kHexL, d.LY = kHexH, d.LZ = 0.5;
  d.AXIS = c.axis;
  d.INDFL = INDFL;
  d.IALE = c.IALE;
  d.ISPARS = c.ISPARS;
  d.AMI = c.mu;
  d.CONDUC = 1.0, d.SPECH = 1.0;
  d.NSTAC = c.NSTAC;
  if (c.NSTAC == 0) d.periods = {{3, 300.0}};
  d.MAXIT = 30;
  // The penalty form's velocities miss the divergence-free field by about
  // 30 mu / PENALT of the peak.
  d.PENALT = 1.0e7;
  if (c.NDIM == 9) d.IPENAL = 0, d.PENALT = 0.0;
  d.codes = [&d](int i, int j, int k) {
    const int plate = (j == 0 || j == d.NY) ? 1 : 0;
    const int end = (i == 0 || i == d.NX) ? 1 : 0;
    const int span = (k == 0 || k == d.NZ) ? 1 : 0;
    return std::array<int, 5>{plate, std::max(plate, end), std::max({plate, end, span}), 0, plate};
  };
  const int one = d.constant_function(1.0);
  d.for_each_node([&](int, int j, int, int n) {
    if (j == 0) d.prescribed.push_back({n, 5, one, kColdWall});
    if (j == d.NY) d.prescribed.push_back({n, 5, one, kWarmWall});
  });
  if (c.IALE == 2) {
    d.load_x_face(true, 1);
    for (auto& f : d.faces) f[6] = f[7] = 1;
  } else {
    d.pressure_on_x_face(false, hex_inlet_pressure(c));
  }
  return d;
}

TEST_P(HexFaceLoads, HeatCoupledTwinHasTheFlowOfTheFlowOnlyModel) {
  const HexCase& c = GetParam();
  const zirf::hextest::HexDeck d = hex_channel(c, 1);
  const int steps = c.NSTAC == 0 ? 3 : 1;
  const size_t points = d.NP() + (c.NDIM == 9 ? d.NET() : 0);
  const Twins t = run_twins(
      "hex_face_loads", [&](int INDFL) { return hex_channel(c, INDFL).text(); }, steps,
      static_cast<int>(points));
  const double pin = hex_inlet_pressure(c), G = pin / kHexL;
  const double umax = G * kHexH * kHexH / (8 * c.mu);
  expect_same_flow(t, points, umax, pin);
  const MeshioFile& flow = t.flow.files.back();
  const MeshioFile& heat = t.heat.files.back();
  ASSERT_EQ(flow["Velocities"].size(), 3 * points);
  ASSERT_EQ(heat["Temperatures"].size(), points);
  d.for_each_node([&](int, int j, int, int n) {
    const double y = d.y(j);
    for (int a = 0; a < 3; ++a) {
      const double exact = a == c.axis ? G * y * (kHexH - y) / (2 * c.mu) : 0.0;
      EXPECT_NEAR(flow["Velocities"][3 * (n - 1) + a], exact, 3e-5 * umax) << n << " " << a;
    }
    EXPECT_NEAR(heat["Temperatures"][n - 1], kColdWall + (kWarmWall - kColdWall) * y / kHexH, 1e-6)
        << n;
  });
  if (c.NDIM != 9) return;
  // The element pressures of the mixed form at the centre nodes: linear
  // along the channel, from the inlet load to 0.
  for (int i = 0; i < d.NX; ++i)
    for (int j = 0; j < d.NY; ++j)
      for (int k = 0; k < d.NZ; ++k) {
        const int n = d.centre_node(d.element(i, j, k));
        const double s = 0.5 * (d.x(i) + d.x(i + 1));
        EXPECT_NEAR(flow["Pressures"][n - 1], pin * (1 - s / kHexL), 1e-5 * pin) << n;
      }
}

const HexCase kHexCases[] = {
    {"8 nodes along x, skyline", 8, 0, 0, 0, 1.0, 1},
    {"8 nodes along y, sparse, mu 0.25", 8, 0, 1, 1, 0.25, 1},
    {"8 nodes along z, skyline, in time", 8, 0, 2, 0, 1.0, 0},
    {"9 nodes along x, sparse", 9, 0, 0, 1, 1.0, 1},
    {"9 nodes along y, skyline, in time, mu 0.25", 9, 0, 1, 0, 0.25, 0},
    {"9 nodes along z, skyline", 9, 0, 2, 0, 1.0, 1},
    {"moving-mesh loop along x", 8, 2, 0, 0, 0.25, 1},
    {"moving-mesh loop along z, in time", 8, 2, 2, 0, 1.0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, HexFaceLoads, ::testing::ValuesIn(kHexCases),
                         [](const auto& p) { return case_name(p.param.name); });

// ---------------------------------------------------------------------------
// Tetrahedra: the coupled loop takes the traction of the current values over
// every listed face. Plane Couette flow u = U q / H between the plates q = 0
// and q = H, with the faces of the open outlet listed: the exact flow is in
// the element space of both kinds of the penalty form, so the face terms must
// leave it as it is.
struct TetCase {
  const char* name;
  int N;       // 4 or 10, in the penalty form
  int axis;    // the axis of the flow
  int ISPARS;  // 1: the sparse solver
  double mu;
  int NSTAC;  // 0: in time, three steps of DT 300 from rest
};

class TetFaceTerms : public ::testing::TestWithParam<TetCase> {};

constexpr double kTetU = 2.0, kTetL = 2.0, kTetH = 1.0;

zirf::tettest::TetDeck tet_channel(const TetCase& c, int INDFL) {
  using zirf::tettest::TetDeck;
  const int axis = c.axis;
  // s along the flow, q across the plates, r along the span, turned so that
  // s runs along AXIS.
  TetDeck d = zirf::tettest::grid_deck(c.N, 3, 2, 2, [axis](int i, int j, int k) {
    std::array<double, 3> x;
    x[axis] = kTetL * i / 3.0;
    x[(axis + 1) % 3] = kTetH * j / 2.0;
    x[(axis + 2) % 3] = 1.0 * k / 2.0;
    return x;
  });
  d.heading = std::string("Couette flow with a listed outlet, ") + c.name;
  d.INDFL = INDFL;
  d.ISPARS = c.ISPARS;
  d.AMI = c.mu;
  d.CONDUC = 1.0, d.SPECH = 1.0;
  d.NSTAC = c.NSTAC;
  if (c.NSTAC == 0) d.periods = {{3, 300.0}};
  d.IPENAL = 1, d.PENALT = 1.0e4 * c.mu;
  auto s_of = [&](int n) { return d.node(n).x[axis]; };
  auto q_of = [&](int n) { return d.node(n).x[(axis + 1) % 3]; };
  auto on = [](double a, double b) { return std::fabs(a - b) < 1e-12; };
  const std::vector<bool> plate = d.surface_nodes([&](const std::array<int, 3>& f) {
    return std::all_of(f.begin(), f.end(), [&](int n) { return on(q_of(n), 0.0); }) ||
           std::all_of(f.begin(), f.end(), [&](int n) { return on(q_of(n), kTetH); });
  });
  for (int n = 1; n <= d.NP(); ++n) {
    if (!plate[n]) continue;
    const bool top = on(q_of(n), kTetH);
    for (int a = 0; a < 3; ++a) d.prescribe(n, a + 1, a == axis && top ? kTetU : 0.0);
    d.prescribe(n, 5, top ? kWarmWall : kColdWall);
  }
  d.list_faces([&](const std::array<int, 3>& f) {
    return std::all_of(f.begin(), f.end(), [&](int n) { return on(s_of(n), kTetL); });
  });
  return d;
}

TEST_P(TetFaceTerms, HeatCoupledTwinHasTheFlowOfTheFlowOnlyModel) {
  const TetCase& c = GetParam();
  const zirf::tettest::TetDeck d = tet_channel(c, 1);
  ASSERT_EQ(d.faces.size(), 2u * 2 * 2);  // two triangles per cell of the outlet
  const int steps = c.NSTAC == 0 ? 3 : 1;
  const size_t points = d.NP();
  const Twins t = run_twins(
      "tet_face_terms", [&](int INDFL) { return tet_channel(c, INDFL).text(); }, steps, d.NP());
  expect_same_flow(t, points, kTetU, c.mu * kTetU / kTetH);
  const MeshioFile& flow = t.flow.files.back();
  const MeshioFile& heat = t.heat.files.back();
  ASSERT_EQ(flow["Velocities"].size(), 3 * points);
  ASSERT_EQ(heat["Temperatures"].size(), points);
  for (int n = 1; n <= d.NP(); ++n) {
    const double q = d.node(n).x[(c.axis + 1) % 3] / kTetH;
    for (int a = 0; a < 3; ++a)
      EXPECT_NEAR(flow["Velocities"][3 * (n - 1) + a], a == c.axis ? kTetU * q : 0.0, 1e-6 * kTetU)
          << n << " " << a;
    EXPECT_NEAR(heat["Temperatures"][n - 1], kColdWall + (kWarmWall - kColdWall) * q, 1e-7) << n;
  }
}

const TetCase kTetCases[] = {
    {"4 functions along z, skyline", 4, 2, 0, 1.0, 1},
    {"4 functions along x, sparse, in time, mu 0.1", 4, 0, 1, 0.1, 0},
    {"10 functions along y, sparse", 10, 1, 1, 0.5, 1},
    {"10 functions along x, skyline", 10, 0, 0, 1.0, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, TetFaceTerms, ::testing::ValuesIn(kTetCases),
                         [](const auto& p) { return case_name(p.param.name); });

// ---------------------------------------------------------------------------
// Quadrilaterals: the planar moving-mesh loop (IALE 2) adds the viscous
// traction of the current values over the listed sides, weighted by their
// IND words. Plane Poiseuille flow in a channel 1 wide and 3 long (inlet
// profile of peak 1, walls held, outlet open and listed) and Poiseuille flow
// in a pipe of radius 1 (axisymmetric, the same profile at the inlet); plane
// Couette flow on 4-node elements, whose space holds linear flows only.
struct PlanarCase {
  const char* name;
  int N;
  int INDAX;
  bool along_y;
  double mu;
  int NSTAC;  // 0: in time, three steps of DT 300 from rest
  bool couette;
};

class PlanarFaceTerms : public ::testing::TestWithParam<PlanarCase> {};

constexpr double kPlanarW = 1.0, kPlanarL = 3.0;

// The velocity along the flow at the cross coordinate Q.
double planar_exact(const PlanarCase& c, double q) {
  if (c.couette) return q / kPlanarW;
  return c.INDAX == 1 ? 1.0 - q * q / (kPlanarW * kPlanarW) : 4.0 * q * (kPlanarW - q);
}

zirf::planar_test::PlanarDeck planar_channel(const PlanarCase& c, int INDFL) {
  using zirf::planar_test::on_line;
  zirf::planar_test::PlanarDeck d;
  d.heading = std::string("LISTED OUTLET ") + c.name;
  d.N = c.N, d.INDAX = c.INDAX;
  d.NX = c.along_y ? 2 : 6, d.NY = c.along_y ? 6 : 2;
  d.LX = c.along_y ? kPlanarW : kPlanarL, d.LY = c.along_y ? kPlanarL : kPlanarW;
  d.AMI = c.mu, d.INDFL = INDFL, d.CONDUC = 1.0, d.SPECH = 1.0;
  d.IALE = 2, d.NSTAC = c.NSTAC;
  if (c.NSTAC == 0) d.periods = {{3, 300.0}};
  d.functions[0] = {{0.0, 1.0}, {1000.0, 1.0}};
  d.MAXIT = 20, d.EPSTR = 1.0E-9;
  if (c.couette) d.IPENAL = 1, d.PENALT = 1.0E8, d.MBAND = 0;
  d.build();
  auto s_of = [&](double x, double y) { return c.along_y ? y : x; };
  auto q_of = [&](double x, double y) { return c.along_y ? x : y; };
  // The walls (the axis of a pipe is none: its radial velocity alone is
  // held), and the inlet unless the flow is Couette's.
  auto wall = [&](double x, double y) {
    return (c.INDAX == 0 && on_line(q_of(x, y), 0)) || on_line(q_of(x, y), kPlanarW);
  };
  auto held = [&](double x, double y) {
    return wall(x, y) || (!c.couette && on_line(s_of(x, y), 0));
  };
  auto along = [&](double x, double y) { return planar_exact(c, q_of(x, y)); };
  d.fix(c.along_y ? 1 : 2,
        [&](double x, double y) { return held(x, y) || on_line(q_of(x, y), 0); });
  d.fix(c.along_y ? 2 : 1, held, along);
  d.fix(5, wall,
        [&](double x, double y) { return on_line(q_of(x, y), kPlanarW) ? kWarmWall : kColdWall; });
  // The outlet sides, both traction components weighted 1.
  for (size_t e = 0; e < d.elements.size(); ++e) {
    const std::vector<int>& row = d.elements[e];
    std::vector<int> out;
    for (int a = 0; a < 4; ++a)
      if (on_line(s_of(d.x(row[a]), d.y(row[a])), kPlanarL)) out.push_back(row[a]);
    if (out.size() == 2) d.edges.push_back({static_cast<int>(e) + 1, out[0], out[1], 1, 1});
  }
  return d;
}

TEST_P(PlanarFaceTerms, HeatCoupledTwinHasTheFlowOfTheFlowOnlyModel) {
  const PlanarCase& c = GetParam();
  const zirf::planar_test::PlanarDeck d = planar_channel(c, 1);
  ASSERT_EQ(d.edges.size(), 2u);
  const int steps = c.NSTAC == 0 ? 3 : 1;
  const size_t points = d.NP();
  const Twins t = run_twins(
      "planar_face_terms", [&](int INDFL) { return planar_channel(c, INDFL).text(); }, steps,
      d.NP());
  expect_same_flow(t, points, 1.0, 8.0 * c.mu * kPlanarL);
  const MeshioFile& flow = t.flow.files.back();
  const MeshioFile& heat = t.heat.files.back();
  ASSERT_EQ(flow["Velocities"].size(), 3 * points);
  ASSERT_EQ(heat["Temperatures"].size(), points);
  for (int n = 1; n <= d.NP(); ++n) {
    const double q = c.along_y ? d.x(n) : d.y(n);
    EXPECT_NEAR(flow["Velocities"][3 * (n - 1) + (c.along_y ? 1 : 0)], planar_exact(c, q), 1e-6)
        << n;
    EXPECT_NEAR(flow["Velocities"][3 * (n - 1) + (c.along_y ? 0 : 1)], 0.0, 1e-6) << n;
    const double T = c.INDAX == 1 ? kWarmWall : kColdWall + (kWarmWall - kColdWall) * q / kPlanarW;
    EXPECT_NEAR(heat["Temperatures"][n - 1], T, 1e-6) << n;
  }
}

const PlanarCase kPlanarCases[] = {
    {"9 nodes along x", 9, 0, false, 1.0, 1, false},
    {"9 nodes along y, in time, mu 0.05", 9, 0, true, 0.05, 0, false},
    {"axisymmetric pipe, 9 nodes", 9, 1, true, 0.5, 1, false},
    {"4 nodes, Couette along x", 4, 0, false, 1.0, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlanarFaceTerms, ::testing::ValuesIn(kPlanarCases),
                         [](const auto& p) { return case_name(p.param.name); });

// ---------------------------------------------------------------------------
// A heat-only model (INDFL 2) has no velocities for the loads of 3D face
// cards. The decks above as heat-only models: the input refuses the first
// face card, naming it, the count and what to do, before any result file.
TEST(HeatOnlyModels, RefuseFaceCardsAtInput) {
  const std::pair<const char*, std::string> decks[] = {
      {"hexahedra, pressure loads", hex_channel(kHexCases[0], 2).text()},
      {"hexahedra, moving-mesh loads", hex_channel(kHexCases[6], 2).text()},
      {"tetrahedra", tet_channel(kTetCases[0], 2).text()},
  };
  for (const auto& [name, text] : decks) {
    SCOPED_TRACE(name);
    const ProgramRun r = run_program("heat_only_faces", text);
    EXPECT_EQ(r.status, zirf::kStopInput) << r.console();
    for (const std::string& out : {r.console(), r.read("zirf.lst")}) {
      EXPECT_NE(out.find("analysis kind INDFL = 2 (heat transfer only) has no velocities for the "
                         "loads of the NUMST = "),
                std::string::npos)
          << out;
      EXPECT_NE(out.find("give NUMST 0"), std::string::npos) << out;
      EXPECT_NE(out.find("was read as surface-traction card 1 of "), std::string::npos) << out;
    }
    EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
  }
}

}  // namespace
