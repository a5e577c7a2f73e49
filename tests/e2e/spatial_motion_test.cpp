// The prescribed motion of 3D models run through the program: every motion
// code scales the mesh about the origin by f = 1 + a sin(2 pi (t - T/4) / T)
// and gives the held walls the law's velocity f' x. A channel of hexahedra
// 1e6 from the origin along y is carried across its flow, under both
// moving-mesh forms, in steady steps and in time: the step files' points
// against the law, the flow against plane Poiseuille flow plus the walls'
// velocity, the temperature against the same channel on a mesh at rest.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_hex/hex_fsi_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/meshio_file.h"
#include "support/refused_run.h"
#include "support/run_program.h"

using namespace zirf::testsupport;
using zirf::hextest::HexDeck;

namespace {

// The channel, L long along x, W high along y (its plates) and S wide along
// z, has its corner at (0, q0, 0): there the scaling is a translation across
// the flow by q0 (f - 1), as fast as the flow (V up to 1.05), while the
// channel stretches by 1e-6 of that.
constexpr double L = 3.0, W = 1.0, S = 0.5, q0 = 1.0E6, T = 100.0, V = 1.0E-4, DT = 4.0;
constexpr int kSteps = 6;

struct Law {
  double a = [] {
    const double c = std::cbrt(1.0 + V);
    return (c - 1.0) / (c + 1.0);
  }();
  double phase(double t) const { return 2.0 * std::numbers::pi * (t - T / 4) / T; }
  double f(double t) const { return 1.0 + a * std::sin(phase(t)); }
  // f', the factor of the input position in the velocity of a point.
  double rate(double t) const { return 2.0 * std::numbers::pi / T * a * std::cos(phase(t)); }
};

double poiseuille(double y) { return 4.0 * (y - q0) * (q0 + W - y) / (W * W); }
double at_rest(double) { return 0.0; }

struct Case {
  const char* name;
  int NDIM;   // 8 penalty form, 9 mixed form
  int IALE;   // 1 relative convection in the coupled loops, 2 the moving-mesh loop
  int NSTAC;  // 1 steady steps, 0 in time
  double (*profile)(double);
};

// The channel of kSteps steps of DT, 6 x 4 x 2 elements, rho 1, mu 1, heat
// (conductivity 0.01, rho c 1) with T 0 on the lower plate and 1 on the upper,
// at the inlet eta (the height across) under a fluid carried as a whole or 0
// under the Poiseuille flow (a thermal entrance); the outlet's temperature
// free. The plates and the inlet are held, and in time the outlet too (an
// open end holds the pressure at 0 and cannot bear the gradient across that
// the walls' acceleration needs); the spanwise velocity is held on the span
// planes. The inlet (and outlet) velocity along x is PROFILE, plus the
// mesh's at the outlet; the motion (MOVING) gives the plates and ends their
// velocity across, the span planes theirs by a time function of f'.
HexDeck carried_channel(const Case& c, bool moving) {
  const Law law;
  HexDeck d;
  d.heading = std::string("CHANNEL CARRIED BY THE SCALING ") + c.name + (moving ? "" : " TWIN");
  d.NDIM = c.NDIM;
  d.NX = 6, d.NY = 4, d.NZ = 2, d.LX = L, d.LY = W, d.LZ = S;
  d.origin = {0.0, q0, 0.0};
  d.AMI = 1.0, d.NSTAC = c.NSTAC, d.IALE = c.IALE, d.periods = {{kSteps, DT}};
  d.MAXIT = 20, d.EPSTR = 1.0E-9;
  d.INDFL = 0, d.CONDUC = 0.01, d.SPECH = 1.0;
  // The penalty form's velocities miss the divergence-free field by about
  // 30 mu / PENALT of the peak.
  d.PENALT = 1.0E7;
  if (c.NDIM == 9) d.IPENAL = 0, d.PENALT = 0.0;
  if (moving) {
    d.MOTCODE = 1;
    d.motion_cards = real10(T) + real10(V) + "\n    0\n";
  }
  const bool outlet_given = c.NSTAC == 0;
  // With every boundary velocity given, one centre pressure sets the level.
  if (c.NDIM == 9 && outlet_given) d.held_centres = {1};
  d.codes = [&d, outlet_given](int i, int j, int k) {
    const int plate = j == 0 || j == d.NY;
    const int end = i == 0 || (i == d.NX && outlet_given);
    const int held = plate || end;
    const int span = k == 0 || k == d.NZ;
    return std::array<int, 5>{held, held, held || span, 0, plate || i == 0};
  };
  // One function of time per given velocity that changes with it.
  auto along_time = [&](auto value) {
    std::vector<std::pair<double, double>> fn;
    for (int k = 0; k <= kSteps + 1; ++k) fn.push_back({k * DT, value(k * DT)});
    d.functions.push_back(fn);
    return static_cast<int>(d.functions.size());
  };
  const int one = d.constant_function(1.0);
  const double r = moving ? 1.0 : 0.0;
  const int rate = along_time([&](double t) { return r * law.rate(t); });
  d.for_each_node([&](int i, int j, int k, int n) {
    const double x = d.x(i), y = q0 + d.y(j), z = d.z(k);
    const bool plate = j == 0 || j == d.NY;
    if (!plate && i == 0) d.prescribed.push_back({n, 1, one, c.profile(y)});
    if (!plate && i == d.NX && outlet_given) {
      const double u = c.profile(y);
      d.prescribed.push_back(
          {n, 1, along_time([&](double t) { return r * law.rate(t) * x + u; }), 1.0});
    }
    const bool held = plate || i == 0 || (i == d.NX && outlet_given);
    if (!held && (k == 0 || k == d.NZ) && z != 0.0) d.prescribed.push_back({n, 3, rate, z});
    if (j == d.NY) d.prescribed.push_back({n, 5, one, 1.0});
    if (i == 0 && !plate && c.profile == at_rest) d.prescribed.push_back({n, 5, one, (y - q0) / W});
  });
  return d;
}

class CarriedChannel : public ::testing::TestWithParam<Case> {};

TEST_P(CarriedChannel, KeepsTheFlowAndTemperaturesOfItsTwinAtRest) {
  const Case& c = GetParam();
  const Law law;
  const HexDeck moving = carried_channel(c, true), twin = carried_channel(c, false);
  const ProgramRun rm = run_program("carried_channel", moving.text());
  ASSERT_EQ(rm.status, 0) << rm.console().substr(0, 3000);
  const ProgramRun rt = run_program("carried_twin", twin.text());
  ASSERT_EQ(rt.status, 0) << rt.console().substr(0, 3000);
  const std::vector<MeshioFile> m = meshio_read_steps(rm.dir, kSteps),
                                t = meshio_read_steps(rt.dir, kSteps);
  const size_t np = moving.NP() + (c.NDIM == 9 ? moving.NET() : 0);
  const bool conduction = c.profile == at_rest && c.NSTAC == 1;
  for (int k = 1; k <= kSteps; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const MeshioFile &a = m[k - 1], &b = t[k - 1];
    const std::vector<double>&X = a.points, &U = a["Velocities"], &Ut = b["Velocities"];
    const std::vector<double>&Tm = a["Temperatures"], &Tt = b["Temperatures"];
    ASSERT_TRUE(X.size() == 3 * np && U.size() == 3 * np && Ut.size() == 3 * np &&
                Tm.size() == np && Tt.size() == np)
        << a.error << b.error;
    const double t_k = k * DT;
    Worst points, flow, exact, heat, eta;
    moving.for_each_node([&](int i, int j, int kk, int n) {
      const std::array<double, 3> input{moving.x(i), q0 + moving.y(j), moving.z(kk)};
      for (int comp = 0; comp < 3; ++comp) {
        const size_t at = 3 * (n - 1) + comp;
        // The points are single precision: 0.06 at 1e6.
        points.see((X[at] - law.f(t_k) * input[comp]) / std::max(1.0, input[comp]), n);
        const double w = law.rate(t_k) * input[comp];
        flow.see(U[at] - Ut[at] - w, n);
        exact.see(U[at] - w - (comp == 0 ? c.profile(input[1]) : 0.0), n);
      }
      heat.see(Tm[n - 1] - Tt[n - 1], n);
      eta.see(Tm[n - 1] - moving.y(j) / W, n);
    });
    EXPECT_LT(points.value, 1.2E-7) << "node " << points.at;
    // In steady steps the open outlet lets out what the channel's growth of
    // 1e-6 a step (the scaling's) squeezes: 1.5e-5 of the flow.
    EXPECT_LT(flow.value, c.NSTAC == 1 ? 3.0E-5 : 1.0E-6) << "node " << flow.at;
    // In time the start from rest has died away by step 2.
    if (c.NSTAC == 1 || k >= 2) {
      EXPECT_LT(exact.value, c.NSTAC == 1 ? 4.0E-5 : 1.0E-5) << "node " << exact.at;
    }
    EXPECT_LT(heat.value, 2.0E-5) << "node " << heat.at;
    if (conduction) {
      EXPECT_LT(eta.value, 1.0E-5) << "node " << eta.at;
    }
  }
}

const Case kCases[] = {
    {"CarriedSteadyIale1", 8, 1, 1, at_rest},
    {"CarriedSteadyIale2", 8, 2, 1, at_rest},
    {"CarriedSteadyNineNodes", 9, 1, 1, at_rest},
    {"CarriedInTimeIale1", 8, 1, 0, at_rest},
    {"CarriedInTimeIale2", 8, 2, 0, at_rest},
    {"CarriedInTimeNineNodes", 9, 1, 0, at_rest},
    {"PoiseuilleSteadyIale1", 8, 1, 1, poiseuille},
    {"PoiseuilleSteadyIale2", 8, 2, 1, poiseuille},
    {"PoiseuilleSteadyNineNodes", 9, 1, 1, poiseuille},
    {"PoiseuilleInTimeIale1", 8, 1, 0, poiseuille},
    {"PoiseuilleInTimeIale2", 8, 2, 0, poiseuille},
    {"PoiseuilleInTimeNineNodes", 9, 1, 0, poiseuille},
};

INSTANTIATE_TEST_SUITE_P(Forms, CarriedChannel, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The channel on 9-node rows under the moving-mesh loop is refused at input in
// the mixed form and in the penalty form alike, and told the forms that serve
// (which CarriedChannel runs): it was told to use a penalty factor, and then
// refused again for it.
TEST(NineNodeRowsUnderTheMovingMeshLoop, AreToldOnlyWhatServes) {
  for (const bool penalty : {false, true}) {
    SCOPED_TRACE(penalty ? "penalty form" : "mixed form");
    HexDeck d = carried_channel({"NineNodesIale2", 9, 2, 1, at_rest}, true);
    if (penalty) d.IPENAL = 1, d.PENALT = 1.0E7;
    const std::string deck = d.text();
    const ProgramRun r = run_program("nine_node_ale", deck);
    const std::string said =
        "the moving-mesh loop (IALE 2) takes 8-node hexahedra in the penalty form (PENALT >= 1 "
        "with IPENAL 1) only; 9-node rows follow a moving mesh under IALE 1";
    // Named at the element group card (and the element data card after it).
    EXPECT_EQ(refused_card(r, deck, said).substr(0, 5), "    3");
    EXPECT_NE(r.console().find("(element group card)"), std::string::npos);
    EXPECT_EQ(r.console().find("use PENALT"), std::string::npos) << r.console();
  }
}

// Models the 3D motion cannot run are refused at input, naming the value and
// the card that gave it; nothing is solved and no step file written.
std::string scaling_cards(double period, double volume) {
  return real10(period) + real10(volume) + "\n    0\n";
}

// A closed box of 2 x 1 x 1 hexahedra at rest, its walls held, under the
// scaling of period 1 and volume parameter 0.1, IALE 1.
HexDeck moving_box() {
  HexDeck d;
  d.heading = "BOX ON A MOVING MESH";
  d.NX = 2, d.LX = 2.0, d.IALE = 1, d.NSTAC = 0, d.periods = {{2, 0.1}};
  d.MOTCODE = 1, d.motion_cards = scaling_cards(1.0, 0.1);
  d.codes = [&d](int i, int j, int k) {
    const int wall = i == 0 || i == d.NX || j == 0 || j == d.NY || k == 0 || k == d.NZ;
    return std::array<int, 5>{wall, wall, wall, 0, 1};
  };
  return d;
}

// What a code other than 0, 1, 2, 4 and 5 on a 3D group is told.
constexpr const char* kNotASpatialCode =
    "is none of 0, 1, 2, 4 and 5, the codes of a 3D group (NETIP 3): each of 1, 2, 4 and 5 scales "
    "the whole mesh by the law of motion cards A and B (period and volume parameter)";

struct Refusal {
  const char* name;
  std::string (*deck)();
  const char* card;  // what the named line holds: "group" or "A"
  const char* message;
};

const Refusal kRefusals[] = {
    {"MovingMeshWithoutAMovingMeshLoop",
     [] {
       HexDeck d = moving_box();
       d.IALE = 0;
       return d.text();
     },
     "group",
     "motion code MOTCODE = 1 moves the mesh, which only the moving-mesh loops (IALE 1 or 2) "
     "follow; the basic-data card has IALE = 0"},
    {"CodeWithoutMotionCards",
     [] {
       HexDeck d = moving_box();
       d.MOTCODE = 11, d.motion_cards = "";
       return d.text();
     },
     "group", kNotASpatialCode},
    // Code 3 is refused at its group card whatever follows it: its three
    // planar cards, the cards A and B of the 3D codes (once read as card 3B's
    // fields), or none (the element data card once read as card 3C).
    {"InflowLinesOfThePlane",
     [] {
       HexDeck d = moving_box();
       d.MOTCODE = 3, d.motion_cards = real10(1.0) + "\n\n\n";
       return d.text();
     },
     "group", kNotASpatialCode},
    {"InflowLinesCodeBeforeCardsAAndB",
     [] {
       HexDeck d = moving_box();
       d.MOTCODE = 3;
       return d.text();
     },
     "group", kNotASpatialCode},
    {"InflowLinesCodeWithoutMotionCards",
     [] {
       HexDeck d = moving_box();
       d.MOTCODE = 3, d.motion_cards = "";
       return d.text();
     },
     "group", kNotASpatialCode},
    {"PeriodNotPositive",
     [] {
       HexDeck d = moving_box();
       d.motion_cards = scaling_cards(0.0, 0.1);
       return d.text();
     },
     "A",
     "motion card A: period TPERIO =  0.0000E+00 is not positive; the 3D motion scales the mesh "
     "periodically with it"},
    {"Tetrahedra",
     [] {
       zirf::tettest::TetDeck d = zirf::tettest::box_deck(5, 1, 1, 1, 1.0, 1.0, 1.0);
       zirf::tettest::hold_lid_driven_walls(d);
       d.IALE = 1, d.MOTCODE = 1, d.motion_cards = scaling_cards(1.0, 0.1);
       return d.text();
     },
     "group",
     "motion code MOTCODE = 1 moves the mesh, but TETCOUP convects by the fluid's own velocity: "
     "in 3D only hexahedral rows of 8 or 9 nodes under the coupled scheme (METOD 1) follow a "
     "moving mesh"},
    {"RowsCutIntoTetrahedra",
     [] {
       HexDeck d = moving_box();
       d.METOD = 4, d.NSTAC = 1;
       return d.text();
     },
     "group", "but TETSPLIT8 convects by the fluid's own velocity"},
    {"SplitStepScheme",
     [] {
       HexDeck d = moving_box();
       d.METOD = 2, d.IPENAL = 0, d.PENALT = 0.0;
       const auto walls = d.codes;
       d.codes = [walls](int i, int j, int k) {
         std::array<int, 5> c = walls(i, j, k);
         c[3] = i == 0 && j == 0 && k == 0;
         return c;
       };
       return d.text();
     },
     "group",
     "motion code MOTCODE = 1 gives the walls the motion's velocity in every iteration, which the "
     "split-step scheme (METOD 2) drops"},
    {"FluidSolidRun",
     [] {
       zirf::hextest::HexFsiDeck d;
       d.IALE = 1, d.MOTCODE = 1, d.motion_cards = scaling_cards(1.0, 0.1);
       return d.text();
     },
     "group", "moves the mesh of a fluid-solid run (INDFL 3), whose mesh follows the solid"},
};

class SpatialMotionRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(SpatialMotionRefusals, StopAtInputNamingTheValueAndItsCard) {
  const Refusal& c = GetParam();
  const std::string deck = c.deck();
  const ProgramRun r = run_program("refused_motion", deck);
  // The line the message names holds the card that gave the value.
  const std::string text = refused_card(r, deck, c.message);
  const std::string con = r.console();
  if (std::string(c.card) == "group") {
    ASSERT_EQ(text.substr(0, 5), "    3") << text;
    const std::string code =
        "motion code MOTCODE = " + std::to_string(std::stoi(text.substr(20, 5)));
    EXPECT_NE(con.find(code), std::string::npos) << text;
  } else {
    EXPECT_EQ(text, real10(0.0) + real10(0.1)) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Decks, SpatialMotionRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
