// Four-node planar and axisymmetric rows in the mixed form (PENALT below 1.0)
// interpolate velocities and pressures alike, and each element sees its corner
// pressures only at its centre, where the checkerboard pressure is zero and
// has no gradient: it is a null vector of the system. Plane Poiseuille flow
// on such rows ended with status 0, exact velocities and a pressure that
// jumped node by node far around the linear one, in the listing, the VTK
// files and fort.98 alike. The input refuses the form before any result is
// written, naming its values, the reason and what serves instead; the same
// flows on 9-node rows or in the penalty form, and heat-only models on 4-node
// rows, run to their closed forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/fortran_format.h"
#include "fluid_planar/planar_deck.h"
#include "support/card_fields.h"
#include "support/result_files.h"

using namespace zirf::planar_test;
using namespace zirf::testsupport;

namespace {

// Plane Poiseuille flow along y between the walls x = 0 and x = H, the
// parabola given at the inlet y = 0, the outlet y = L open, mu 1: the pressure
// falls linearly from G L = 24 to 0, G = 8 mu umax / H^2. With INDAX 1 the
// same rows are a pipe of radius H about the axis x = 0: v = umax (1 - r^2 /
// H^2), G = 4 mu umax / H^2.
constexpr double kH = 1.0, kL = 3.0, kMu = 1.0, kUmax = 1.0;

PlanarDeck channel_along_y(int N, double PENALT, int INDAX = 0) {
  PlanarDeck d;
  d.heading = "POISEUILLE FLOW ALONG Y";
  d.N = N, d.NX = N == 9 ? 4 : 8, d.NY = N == 9 ? 8 : 16, d.LX = kH, d.LY = kL, d.AMI = kMu;
  d.PENALT = PENALT, d.INDAX = INDAX;
  if (PENALT >= 1.0) d.IPENAL = 1;
  d.build();
  auto inflow = [INDAX](double x, double) {
    return INDAX == 1 ? kUmax * (1.0 - x * x / (kH * kH)) : 4.0 * kUmax * x * (kH - x) / (kH * kH);
  };
  auto walls = [INDAX](double x, double) {
    return (INDAX == 0 && on_line(x, 0)) || on_line(x, kH);
  };
  d.fix(1, [&](double x, double y) { return on_line(x, 0) || on_line(x, kH) || on_line(y, 0); });
  d.fix(
      2, [&](double x, double y) { return walls(x, y) || on_line(y, 0); }, inflow);
  return d;
}

// The line of the deck that starts with TEXT (1-based), 0 when none does.
int line_starting(const std::string& deck, const std::string& text) {
  int line = 1;
  for (size_t at = 0; at < deck.size(); ++line) {
    if (deck.compare(at, text.size(), text) == 0) return line;
    const size_t end = deck.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return 0;
}

TEST(PlanarMixedForm, FourNodeRowsAreRefusedAtInput) {
  struct Case {
    const char* name;
    std::function<void(PlanarDeck&)> change;
  };
  const Case cases[] = {
      {"plane channel", [](PlanarDeck&) {}},
      {"plane channel, PENALT 0.5", [](PlanarDeck& d) { d.PENALT = 0.5; }},
      {"plane channel in time",
       [](PlanarDeck& d) {
         d.NSTAC = 0, d.periods = {{2, 0.1}};
       }},
      {"convection relative to the mesh (IALE 1)", [](PlanarDeck& d) { d.IALE = 1; }},
      {"moving-mesh loop (IALE 2)", [](PlanarDeck& d) { d.IALE = 2; }},
      {"axisymmetric pipe", [](PlanarDeck& d) { d = channel_along_y(4, d.PENALT, 1); }},
      {"Graetz pipe: flow with heat (INDFL 0)",
       [](PlanarDeck& d) {
         d = channel_along_y(4, d.PENALT, 1);
         d.INDFL = 0, d.CONDUC = 0.01, d.SPECH = 1.0;
         d.fix(
             5, [](double x, double y) { return on_line(x, kH) || on_line(y, 0); },
             [](double, double y) { return on_line(y, 0) ? 1.0 : 0.0; });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanarDeck d = channel_along_y(4, 0.0);
    c.change(d);
    const std::string deck = d.text();
    const int group =
        line_starting(deck, "    2" + int_field(static_cast<long>(d.elements.size()), 10));
    ASSERT_GT(group, 0);
    const ProgramRun r = run_program("planar_mixed_refused", deck);
    EXPECT_EQ(r.status, 2) << r.console();
    const std::string where =
        " *** INPUT ERROR in file zirf.dat, line " + std::to_string(group) +
        " (element group card) and line " + std::to_string(group + 1) +
        " (element data card):\n THE ANALYSIS CANNOT RUN THIS MODEL: NETIP=  2 "
        "NDIM=  4";
    for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
      EXPECT_NE(text.find(where), std::string::npos) << text;
      EXPECT_NE(text.find("PENALT=" + zirf::fformat("(1PE12.4)", {d.PENALT}).substr(0, 12)),
                std::string::npos)
          << text;
      EXPECT_NE(text.find("4-node quadrilaterals in the mixed form (PENALT < 1)"),
                std::string::npos)
          << text;
      EXPECT_NE(text.find("checkerboard"), std::string::npos) << text;
      EXPECT_NE(text.find("use 9-node rows"), std::string::npos) << text;
      EXPECT_NE(text.find("the penalty form (PENALT >= 1 with IPENAL 1)"), std::string::npos)
          << text;
    }
    EXPECT_TRUE(r.read("zirf.unv").empty()) << "the mesh was written before the stop";
    for (const char* file : {"ZIRF0001.vtk", "fort.98"})
      EXPECT_FALSE(std::filesystem::exists(r.dir / file)) << file;
  }
}

// The twins of the refused decks: the channel on 9-node rows in the mixed
// form and on 4-node rows in the penalty form, and heat-only models on 4-node
// rows with PENALT 0, each against its closed form.
TEST(PlanarMixedForm, TwinsOfTheRefusedDecksRunToTheClosedForm) {
  const double G = 8.0 * kMu * kUmax / (kH * kH);
  auto u_exact = [](double x) { return 4.0 * kUmax * x * (kH - x) / (kH * kH); };
  {
    SCOPED_TRACE("9-node rows, mixed form");
    const PlanarDeck d = channel_along_y(9, 0.0);
    const ProgramRun r = run_program("planar_mixed_twin9", d.text());
    ASSERT_EQ(r.status, 0) << r.console();
    const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
    ASSERT_EQ(v.pressure().size(), static_cast<size_t>(d.NP()));
    for (int n = 1; n <= d.NP(); ++n) {
      EXPECT_NEAR(v.velocity()[3 * (n - 1)], 0.0, 1.0E-6) << n;
      EXPECT_NEAR(v.velocity()[3 * (n - 1) + 1], u_exact(d.x(n)), 1.0E-6) << n;
      if (d.nodes[n - 1].codes[3] == 0) {
        EXPECT_NEAR(v.pressure()[n - 1], G * (kL - d.y(n)), 1.0E-5 * G * kL) << n;
      }
    }
  }
  {
    SCOPED_TRACE("4-node rows, penalty form");
    const PlanarDeck d = channel_along_y(4, 1.0E6);
    const ProgramRun r = run_program("planar_mixed_twin4", d.text());
    ASSERT_EQ(r.status, 0) << r.console();
    const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
    ASSERT_EQ(v.velocity().size(), 3u * d.NP());
    for (int n = 1; n <= d.NP(); ++n)
      EXPECT_NEAR(v.velocity()[3 * (n - 1) + 1], u_exact(d.x(n)), 1.0E-4) << n;
    // One penalty pressure per element, at its centre.
    const auto P = element_pressure_table(r.read("zirf.lst"), static_cast<int>(d.elements.size()));
    ASSERT_EQ(P.size(), d.elements.size());
    for (size_t e = 0; e < P.size(); ++e) {
      ASSERT_EQ(P[e].size(), 1u);
      double yc = 0.0;
      for (int a = 0; a < 4; ++a) yc += d.y(d.elements[e][a]) / 4.0;
      EXPECT_NEAR(P[e][0], G * (kL - yc), 1.0E-3 * G * kL) << "element " << e + 1;
    }
  }
  for (const int INDAX : {0, 1}) {
    SCOPED_TRACE("4-node rows, heat only, INDAX " + std::to_string(INDAX));
    // Conduction between the walls x = 1 (T = 1) and x = 2 (T = 0): linear
    // across a slab, 1 - ln x / ln 2 across an annulus.
    PlanarDeck d;
    d.INDFL = 2, d.INDAX = INDAX, d.N = 4, d.NX = 16, d.NY = 1;
    d.X0 = 1.0, d.LX = 1.0, d.LY = 0.25, d.CONDUC = 2.0, d.SPECH = 1.0;
    d.build();
    d.fix(
        5, [](double x, double) { return on_line(x, 1.0) || on_line(x, 2.0); },
        [](double x, double) { return on_line(x, 1.0) ? 1.0 : 0.0; });
    const ProgramRun r = run_program("planar_mixed_twin_heat", d.text());
    ASSERT_EQ(r.status, 0) << r.console();
    const std::vector<double> T = read_vtk(r.read("ZIRF0001.vtk")).temperature();
    ASSERT_EQ(T.size(), static_cast<size_t>(d.NP()));
    for (int n = 1; n <= d.NP(); ++n) {
      const double exact = INDAX == 1 ? 1.0 - std::log(d.x(n)) / std::log(2.0) : 2.0 - d.x(n);
      EXPECT_NEAR(T[n - 1], exact, INDAX == 1 ? 2.0E-4 : 1.0E-6) << n;
    }
  }
}

}  // namespace
