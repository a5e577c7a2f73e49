// Planar models on moving meshes and the split-step scheme, run through the
// program: a squeeze film against lubrication theory, wall forces of Couette
// flow under the moving-mesh loop, and the decks the input refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "common/run_stop.h"
#include "fluid_planar/planar_deck.h"
#include "support/meshio_file.h"
#include "support/result_files.h"

using namespace zirf::testsupport;
using zirf::planar_test::DeckNode;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;
using zirf::planar_test::PlanarRunTest;

namespace {

// Motion cards A and B of code 1: the period, the amplitude parameter V and
// the scaling mode; card B empty.
std::string scaling_cards(double T, double V, int MODSCL) {
  return real10(T) + real10(V) + std::string(50, ' ') + int_field(MODSCL, 5) + "\n" + "    0\n";
}

// The blocks of the motion listing in a graphics file: per step the values of
// every node line (displacement x, y, velocity x, y, pressure, kind 6).
std::map<int, std::vector<std::vector<double>>> motion_blocks(const std::string& text) {
  std::map<int, std::vector<std::vector<double>>> blocks;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() != 12 || line.substr(0, 6) != "    -1") continue;
    std::vector<std::vector<double>>& rows = blocks[std::stoi(line.substr(6))];
    while (std::getline(in, line) && line != "    -1") {
      std::vector<double> v;
      for (size_t at = 0; at + 13 <= line.size(); at += 13)
        v.push_back(std::stod(line.substr(at, 13)));
      rows.push_back(v);
    }
  }
  return blocks;
}

// A squeeze film: the plates y = 0 and y = h(t) = 1 + a sin(2 pi (t - T/4) / T)
// (motion code 1, mode 2: the mesh scales in y with the top wall; the input
// mesh is the law's reference h = 1, and the run starts at rest on the law,
// h(0) = 1 - a), closed at x = 0 (u = 0), open at x = L = 10, on 10 x 2
// nine-node elements. The top wall moves with the mesh: its velocity over
// step k is (h_k - h_(k-1)) / DT, given by time function 2. In the Stokes
// regime (Reynolds number u h / nu and Womersley number h^2 omega / nu below
// 0.01) the flow is the lubrication profile u = -6 hdot x eta (1 - eta) / h,
// v = hdot eta^2 (3 - 2 eta), and the volume leaving through x = L is
// -hdot L. The example's units (T = 1e5, rho = 100, mu 1) make the
// velocities 1e-5; T = 1 with rho = 1e-3 keeps both numbers and makes them of
// order 1.
struct SqueezeFilm {
  int IALE = 1, PER = 16;  // PER steps a period
  double T = 1.0E5, rho = 100.0;
  static constexpr double L = 10.0, mu = 1.0, V = 0.331;
  double a() const {
    const double c = std::cbrt(1.0 + V);
    return (c - 1.0) / (c + 1.0);
  }
  double DT() const { return T / PER; }
  double h(double t) const { return 1.0 + a() * std::sin(2 * std::numbers::pi * (t - T / 4) / T); }
  // The wall velocity of step k as the time function's card holds it.
  double hdot(int k) const {
    return k < 1 ? 0.0 : std::stod(real10((h(k * DT()) - h((k - 1) * DT())) / DT()));
  }
  static double u(double hdot, double h, double x, double y) {
    const double eta = y / h;
    return -6 * hdot * x * eta * (1 - eta) / h;
  }
  static double v(double hdot, double h, double y) {
    const double eta = y / h;
    return hdot * eta * eta * (3 - 2 * eta);
  }

  // Half a period (the motion listing in place of the step files with
  // LISTING), or a whole one.
  PlanarDeck deck(bool listing) const {
    const int steps = listing ? PER / 2 : PER;
    PlanarDeck d;
    d.heading = "SQUEEZE FILM";
    d.N = 9, d.NX = 10, d.NY = 2, d.LX = L, d.LY = 1.0, d.AMI = mu, d.DENS = rho;
    d.NSTAC = 0, d.IALE = IALE, d.MOTCODE = 1, d.motion_cards = scaling_cards(T, V, 2);
    d.periods = {{steps, DT()}};
    if (listing) d.INDSC = 1, d.schedule = {1, 1, steps};
    d.EPSTR = 1.0E-9, d.MAXIT = 15;
    d.functions.push_back({});
    for (int k = 0; k <= steps + 1; ++k) d.functions[1].push_back({k * DT(), hdot(k)});
    d.build();
    d.fix(1, [&](double x, double y) { return on_line(x, 0) || on_line(y, 0) || on_line(y, 1); });
    d.fix(2, [&](double, double y) { return on_line(y, 0); });
    for (int n = 1; n <= d.NP(); ++n)
      if (on_line(d.y(n), 1.0)) {
        d.nodes[n - 1].codes[1] = 1;
        d.prescribed.push_back({n, 2, 2, 1.0});
      }
    return d;
  }
};

// The squeeze film in the example's units through the motion listing (INDSC
// 1), whose six digits hold these small values: the largest relative error
// of the mid-channel profile of every step of half a period (index the step).
class MovingMesh : public PlanarRunTest {
 protected:
  std::vector<double> squeeze_film(int IALE, int PER);
};

std::vector<double> MovingMesh::squeeze_film(int IALE, int PER) {
  const SqueezeFilm film{IALE, PER};
  const PlanarDeck d = film.deck(true);
  const int steps = PER / 2;
  ProgramRun r = run(d);
  const auto blocks = motion_blocks(r.read("zirf.unv"));
  std::vector<double> error(steps + 1, 1.0);
  for (int k = 1; k <= steps; ++k) {
    SCOPED_TRACE("IALE " + std::to_string(IALE) + " step " + std::to_string(k));
    if (blocks.count(k) != 1) {
      ADD_FAILURE() << "no block of step " << k;
      continue;
    }
    const auto& rows = blocks.at(k);
    if (rows.size() != static_cast<size_t>(d.NP())) {
      ADD_FAILURE() << "block of step " << k << " has " << rows.size() << " nodes";
      continue;
    }
    const double hk = film.h(k * film.DT()), vk = film.hdot(k);
    auto ux = [&](int i, int j) { return rows[d.node(i, j) - 1][2]; };
    EXPECT_NEAR(rows[d.node(0, d.PY() - 1) - 1][1], hk - 1.0, 1.0E-5 * std::abs(hk - 1.0));
    // Simpson along the two element sides of the outlet.
    double q = 0.0;
    for (int e = 0; e < 2; ++e)
      q += hk / 2 / 6 *
           (ux(d.PX() - 1, 2 * e) + 4 * ux(d.PX() - 1, 2 * e + 1) + ux(d.PX() - 1, 2 * e + 2));
    EXPECT_NEAR(q, -vk * film.L, 2.0E-5 * std::abs(vk * film.L));
    error[k] = 0.0;
    for (int j = 1; j <= 3; ++j) {
      const double exact = SqueezeFilm::u(vk, hk, 5.0, j * hk / 4);
      error[k] = std::max(error[k], std::abs(ux(d.PX() / 2, j) / exact - 1.0));
    }
  }
  return error;
}

// Convection relative to the mesh (IALE 1) holds the profile to the printed
// digits. The moving-mesh loop (IALE 2) adds terms of first order in the
// mesh's strain over a step, DT |grad w|: within 1 % at every step, the first
// one included (the run starts on the law, so its mesh velocity is the law's
// over the step: 0.16 % with 16 steps a period), that error halving with the
// step (at t = T/4, the fastest motion, 0.68 % with 16 steps, then 0.35 %,
// 0.18 % and 0.090 % with 32, 64 and 128).
TEST_F(MovingMesh, SqueezeFilmFollowsLubricationTheoryUnderBothMovingMeshForms) {
  const std::vector<double> convected = squeeze_film(1, 16);
  for (size_t k = 1; k < convected.size(); ++k)
    EXPECT_LT(convected[k], 1.0E-3) << "IALE 1 step " << k;
  const std::vector<double> moving = squeeze_film(2, 16), halved = squeeze_film(2, 32);
  for (size_t k = 1; k < moving.size(); ++k) EXPECT_LT(moving[k], 0.01) << "IALE 2 step " << k;
  EXPECT_NEAR(moving[1], 1.6e-3, 0.1e-3);
  EXPECT_NEAR(moving[4], 6.8e-3, 0.2e-3);
  const std::vector<double> m64 = squeeze_film(2, 64), m128 = squeeze_film(2, 128);
  for (const double ratio : {halved[8] / moving[4], m64[16] / halved[8], m128[32] / m64[16]})
    EXPECT_NEAR(ratio, 0.5, 0.03);
}

// The squeeze film's step files (INDSC 0; velocities of order 1, which their
// eight decimals hold) read back at every step of a period. Away from the
// open end (x <= L - 2, two gap heights) the flow is the lubrication profile,
// under IALE 1 to 1e-3 of the step's peak velocity (the fluid's inertia,
// rho du/dt, which lubrication theory leaves out: 5e-4 of the peak where
// hdot changes sign with 64 steps a period, where it is 5 % of its largest),
// under IALE 2 to the first-order error of its terms, 0.16 DT / T. The open
// end holds zero traction, which the profile does not meet: there the flow
// is that of the same Stokes problem on a fixed mesh (at t = T/4, where
// h = 1, the input channel with the fluid entering through its top wall at
// hdot, steady), at every node; it leaves the profile by 0.6 % of the peak at
// the outlet's centre (less on finer meshes). The error does not grow as
// DT falls: the run starts at rest on the law, so no step takes the input
// mesh's placement on the law as a squeeze.
TEST_F(MovingMesh, SqueezeFilmStepFilesFollowLubricationTheoryAwayFromTheOpenEnd) {
  SqueezeFilm twin_film{0, 16, 1.0, 1.0E-3};
  PlanarDeck twin = twin_film.deck(false);
  twin.heading = "SQUEEZE FILM, FIXED TWIN";
  twin.NSTAC = 1, twin.IALE = 0, twin.MOTCODE = 0, twin.motion_cards = "";
  twin.periods = {{1, 1.0}};
  twin.functions[1] = {{0.0, 1.0}, {100.0, 1.0}};
  const ProgramRun rt = run(twin);
  const MeshioFile stokes = meshio_read(rt.dir, "ZIRF0001.vtk");
  ASSERT_EQ(stokes["Velocities"].size(), 3u * twin.NP()) << stokes.error;
  for (const int IALE : {1, 2})
    for (const int PER : {16, 64}) {
      SCOPED_TRACE(testing::Message() << "IALE " << IALE << ", " << PER << " steps");
      const SqueezeFilm film{IALE, PER, 1.0, 1.0E-3};
      const PlanarDeck d = film.deck(false);
      const ProgramRun r = run(d);
      std::vector<std::string> files;
      for (int k = 1; k <= PER; ++k) files.push_back(printf_text("ZIRF%04d.vtk", k));
      const std::vector<MeshioFile> steps = meshio_read_files(r.dir, files);
      const double tolerance = IALE == 1 ? 1.0E-3 : 0.16 / PER;
      double worst = 0.0;    // away from the open end, of the step's peak
      double outlet = -1.0;  // at the outlet's centre at t = T/4
      for (int k = 1; k <= PER; ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        const MeshioFile& m = steps[k - 1];
        const std::vector<double>&X = m.points, &U = m["Velocities"];
        ASSERT_TRUE(X.size() == 3u * d.NP() && U.size() == 3u * d.NP()) << m.error;
        const double h = film.h(k * film.DT()), hdot = film.hdot(k);
        const double peak = std::abs(SqueezeFilm::u(hdot, h, film.L, h / 2));
        for (int n = 1; n <= d.NP(); ++n) {
          const double x = X[3 * (n - 1)], y = X[3 * (n - 1) + 1];
          EXPECT_NEAR(y, d.y(n) * h, 2.0E-7) << "node " << n;
          const double* un = &U[3 * (n - 1)];
          if (x <= film.L - 2.0 + 1.0E-9) {
            worst = std::max({worst, std::abs(un[0] - SqueezeFilm::u(hdot, h, x, y)) / peak,
                              std::abs(un[1] - SqueezeFilm::v(hdot, h, y)) / peak});
            EXPECT_NEAR(un[0], SqueezeFilm::u(hdot, h, x, y), tolerance * peak) << "node " << n;
            EXPECT_NEAR(un[1], SqueezeFilm::v(hdot, h, y), tolerance * peak) << "node " << n;
          }
          if (4 * k != PER) continue;
          if (std::abs(x - film.L) < 1.0E-9 && std::abs(y - h / 2) < 1.0E-6)
            outlet = std::abs(un[0] - SqueezeFilm::u(hdot, h, x, y)) / peak;
          const double* us = &stokes["Velocities"][3 * (n - 1)];
          EXPECT_NEAR(un[0], hdot * us[0], tolerance * peak) << "node " << n;
          EXPECT_NEAR(un[1], hdot * us[1], tolerance * peak) << "node " << n;
        }
      }
      // IALE 1: 2e-4 with 16 steps a period, 5.5e-4 with 64 (the inertia);
      // 0.6 % at the outlet's centre.
      if (IALE != 1) continue;
      EXPECT_LT(worst, PER == 16 ? 2.5E-4 : 6.0E-4);
      EXPECT_NEAR(outlet, 6.0E-3, 0.3E-3);
    }
}

// The example deck of the squeeze film: the wall is at h(t) and moves at the
// law's displacement over each step (the first from t = 0: the run starts
// on the law), and at every step the outflow and the mid-channel profile
// follow lubrication theory with the wall velocity that the listing itself
// shows, to its printed digits.
TEST_F(MovingMesh, SqueezeFilmExampleFollowsLubricationTheory) {
  const std::filesystem::path deck =
      std::filesystem::path(ZIRF_SOURCE_DIR) / "examples" / "squeeze2d" / "zirf.dat";
  const ProgramRun r = run_program("squeeze2d", read_file(deck));
  ASSERT_EQ(r.status, 0) << r.console();
  const SqueezeFilm film;  // the example's units and 16 steps a period
  const double L = film.L, DT = film.DT();
  // 10 x 2 nine-node elements: 21 x 5 nodes, numbered row by row.
  auto node = [](int i, int j) { return i + 21 * j; };
  const auto blocks = motion_blocks(r.read("zirf.unv"));
  ASSERT_EQ(blocks.size(), 16u);
  for (const auto& [k, rows] : blocks) {
    SCOPED_TRACE("step " + std::to_string(k));
    ASSERT_EQ(rows.size(), 105u);
    const double h = film.h(k * DT);
    EXPECT_NEAR(rows[node(20, 4)][1], h - 1.0, 1.0E-5 * std::abs(h - 1.0));
    const double hdot = rows[node(20, 4)][3], law = (h - film.h((k - 1) * DT)) / DT;
    EXPECT_NEAR(hdot, law, 1.0E-3 * std::abs(law));
    double q = 0.0;
    for (int e = 0; e < 2; ++e)
      q += h / 2 / 6 *
           (rows[node(20, 2 * e)][2] + 4 * rows[node(20, 2 * e + 1)][2] +
            rows[node(20, 2 * e + 2)][2]);
    EXPECT_NEAR(q, -hdot * L, 2.0E-5 * std::abs(hdot * L));
    for (int j = 1; j <= 3; ++j) {
      const double exact = SqueezeFilm::u(hdot, h, 5.0, j * h / 4);
      EXPECT_NEAR(rows[node(10, j)][2], exact, 5.0E-4 * std::abs(exact));
    }
  }
}

// A channel 1 wide and 3 long (6 x 4 nine-node elements) whose whole mesh is
// carried across the flow: motion code 5 without arc features scales every
// position by g = 1 + a sin(w t), and with the channel at D0 = 1e6 from the
// axis that is a translation by D0 (g - 1) (the channel widens by 1e-6 of
// it). The walls move with the mesh (the motion gives them its velocity),
// the parabolic profile (peak 1) enters, its cross component free, and the
// outlet is open. Seen from the moving frame the flow is plane Poiseuille
// flow: in steady steps (DT 0.01, the mesh speed D0 a w = 1 as large as the
// flow) every step has the profile along the flow, the mesh velocity across
// it and the pressure falling by 8 mu per unit length, with convection
// relative to the mesh (IALE 1) and in the moving-mesh loop (IALE 2); along
// either axis and for two viscosities.
TEST_F(MovingMesh, TranslatedChannelIsPoiseuilleFlowInTheMovingFrame) {
  struct Case {
    const char* name;
    bool along_y;
    int IALE;
    double mu;
  };
  const Case cases[] = {
      {"along x, IALE 1", false, 1, 0.5},
      {"along x, IALE 2", false, 2, 0.5},
      {"along y, IALE 1, mu 0.05", true, 1, 0.05},
      {"along y, IALE 2, mu 0.05", true, 2, 0.05},
  };
  const double W = 1.0, L = 3.0, D0 = 1.0E6, T = 20.0 * std::numbers::pi, DT = 0.01;
  const double omega = 2.0 * std::numbers::pi / T;
  const int steps = 4;
  // V of the motion card for a = 1e-5, and a as the program reads it back.
  const double c = (1.0 + 1.0E-5) / (1.0 - 1.0E-5);
  const std::string V = real10(c * c * c - 1.0);
  const double cv = std::cbrt(1.0 + std::stod(V)), a = (cv - 1.0) / (cv + 1.0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // s along the flow, q across it, both from the input position.
    auto s_of = [&](double x, double y) { return k.along_y ? y : x; };
    auto q_of = [&](double x, double y) { return k.along_y ? x : y; };
    PlanarDeck d;
    d.heading = std::string("TRANSLATED CHANNEL ") + k.name;
    d.N = 9, d.NX = k.along_y ? 4 : 6, d.NY = k.along_y ? 6 : 4;
    d.LX = k.along_y ? W : L, d.LY = k.along_y ? L : W;
    (k.along_y ? d.X0 : d.Y0) = D0;
    d.AMI = k.mu, d.IALE = k.IALE, d.NSTAC = 1, d.periods = {{steps, DT}};
    d.MOTCODE = 5, d.motion_cards = real10(T) + V + "\n" + "    0    0\n";
    d.MAXIT = 20, d.EPSTR = 1.0E-9;
    d.build();
    auto profile = [&](double x, double y) {
      const double q = q_of(x, y) - D0;
      return 4.0 * q * (W - q) / (W * W);
    };
    auto wall = [&](double x, double y) {
      return on_line(q_of(x, y), D0) || on_line(q_of(x, y), D0 + W);
    };
    auto inlet = [&](double x, double y) { return on_line(s_of(x, y), 0.0); };
    d.fix(
        k.along_y ? 2 : 1, [&](double x, double y) { return wall(x, y) || inlet(x, y); },
        [&](double x, double y) { return wall(x, y) ? 0.0 : profile(x, y); });
    d.fix(k.along_y ? 1 : 2, wall);
    const ProgramRun r = run_program("translated", d.text(), {{"CONST.TXT", "0.\n0.\n0.\n0.\n"}});
    ASSERT_EQ(r.status, 0) << r.console() << "in " << r.dir;
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const std::string file = r.read(printf_text("ZIRF%04d.vtk", step));
      const VtkPointData vtk = read_vtk(file);
      const std::vector<double> X = read_vtk_points(file);
      ASSERT_EQ(vtk.velocity().size(), 3u * d.NP());
      ASSERT_EQ(X.size(), 3u * d.NP());
      const double t = step * DT, g = 1.0 + a * std::sin(omega * t);
      for (int n = 1; n <= d.NP(); ++n) {
        const double* v = &vtk.velocity()[3 * (n - 1)];
        const double across = q_of(d.x(n), d.y(n)) * a * omega * std::cos(omega * t);
        EXPECT_NEAR(X[3 * (n - 1) + (k.along_y ? 0 : 1)], q_of(d.x(n), d.y(n)) * g, 1.0E-4);
        EXPECT_NEAR(v[k.along_y ? 1 : 0], profile(d.x(n), d.y(n)), 3.0E-5) << "node " << n;
        EXPECT_NEAR(v[k.along_y ? 0 : 1], across, 3.0E-5) << "node " << n;
        if (d.nodes[n - 1].codes[3] == 0) {
          EXPECT_NEAR(vtk.pressure()[n - 1], 8.0 * k.mu * (L - s_of(d.x(n), d.y(n))) / (W * W),
                      1.0E-4 * 8.0 * k.mu * L)
              << "node " << n;
        }
      }
    }
  }
}

// Simple shear v = G x, u = 0 between the wall x = 0 at rest and the plane
// x = -1, where v is held at G x as that plane moves: it holds whatever the
// mesh does. Motion code 11 contracts every x linearly over 20 steps to 0.6 of
// its input value (rows of nodes run from x = -1 to the wall, whose nodes are
// the first with both velocities given, so that each row is one group); the
// nodes' values then change by G times their motion, which the mesh velocity
// of the motion takes back out of the time derivative. Once the start from
// rest has died away every node has v = G x again, under both forms: without
// the mesh velocity a steady forcing rho G w keeps it 0.5 % off.
TEST_F(MovingMesh, ShearFlowHoldsInACyclicallyContractingMesh) {
  struct Case {
    int IALE;
    double mu;
  };
  const double G = 1.0, DT = 0.1;
  const int steps = 20;
  for (const Case c : {Case{1, 1.0}, Case{2, 0.5}}) {
    SCOPED_TRACE(testing::Message() << "IALE " << c.IALE << ", mu " << c.mu);
    PlanarDeck d;
    d.heading = "SHEAR FLOW IN A CONTRACTING MESH";
    d.N = 9, d.NX = 2, d.NY = 2, d.X0 = -1.0, d.LX = 1.0, d.LY = 1.0, d.AMI = c.mu;
    d.NSTAC = 0, d.IALE = c.IALE, d.MOTCODE = 11, d.periods = {{steps, DT}};
    d.MAXIT = 20, d.EPSTR = 1.0E-9;
    // The moving plane's v: G x0 times the contraction 1 - 0.02 k of step k.
    d.functions.push_back({});
    for (int k = 0; k <= steps + 1; ++k) d.functions[1].push_back({k * DT, 1.0 - 0.02 * k});
    d.build();
    for (int n = 1; n <= d.NP(); ++n) {
      DeckNode& node = d.nodes[n - 1];
      if (on_line(node.x, 0.0)) node.codes[0] = node.codes[1] = 1;
      if (on_line(node.x, -1.0)) {
        node.codes[1] = 1;
        d.prescribed.push_back({n, 2, 2, -G});
      }
    }
    const ProgramRun r = run(d);
    for (int step = steps - 2; step <= steps; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const std::string file = r.read(printf_text("ZIRF%04d.vtk", step));
      const std::vector<double> v = read_vtk(file).velocity(), X = read_vtk_points(file);
      ASSERT_EQ(v.size(), 3u * d.NP());
      ASSERT_EQ(X.size(), 3u * d.NP());
      for (int n = 1; n <= d.NP(); ++n) {
        EXPECT_NEAR(X[3 * (n - 1)], d.x(n) * (1.0 - 0.02 * step), 1.0E-9) << "node " << n;
        EXPECT_NEAR(v[3 * (n - 1)], 0.0, 1.0E-6) << "node " << n;
        EXPECT_NEAR(v[3 * (n - 1) + 1], G * X[3 * (n - 1)], 1.0E-4) << "node " << n;
      }
    }
  }
}

// Motion code 11 over a whole cycle of 100 steps: the fluid between the
// symmetry line x = 0 and the wall x = 1 (rows of nodes from the line to the
// wall, whose nodes are the first with both velocities given, so that each
// row is one group), open at y = 0 and y = H. The wall contracts to x = 0.6
// over phases 1-20 and returns over 21-40 at the speed 0.02 / DT, the mesh
// with it, and the fluid it pushes leaves through the open ends. From phase
// 41 to 99 no node moves, but the wall keeps 0.1 of that speed inward, and
// at phase 0 all of it: the fluid passes through the resting wall at that
// speed and leaves through the open ends, H times it.
TEST_F(MovingMesh, CyclicWallLetsFluidThroughWhileItRests) {
  const double DT = 0.1, H = 2.0, rate = 0.02 / DT;
  PlanarDeck d;
  d.heading = "CYCLIC WALL, A WHOLE CYCLE";
  d.N = 9, d.NX = 2, d.NY = 4, d.LX = 1.0, d.LY = H, d.AMI = 1.0;
  d.NSTAC = 0, d.IALE = 1, d.MOTCODE = 11, d.periods = {{100, DT}}, d.NPRINT = 10;
  d.MAXIT = 20, d.EPSTR = 1.0E-9;
  d.build();
  d.fix(1, [](double x, double) { return on_line(x, 0.0) || on_line(x, 1.0); });
  d.fix(2, [](double x, double) { return on_line(x, 1.0); });
  const ProgramRun r = run(d);
  std::vector<std::string> files;
  for (int k = 10; k <= 100; k += 10) files.push_back(printf_text("ZIRF%04d.vtk", k));
  const std::vector<MeshioFile> steps = meshio_read_files(r.dir, files);
  for (int k = 10; k <= 100; k += 10) {
    SCOPED_TRACE("step " + std::to_string(k));
    const MeshioFile& m = steps[k / 10 - 1];
    const std::vector<double>&X = m.points, &U = m["Velocities"];
    ASSERT_TRUE(X.size() == 3u * d.NP() && U.size() == 3u * d.NP()) << m.error;
    const int p = k % 100;
    const double wall = p <= 20 ? 1.0 - 0.02 * p : p <= 40 ? 0.6 + 0.02 * (p - 20) : 1.0;
    const double speed = p <= 20 ? -rate : p <= 40 ? rate : -0.1 * rate;
    // The volume leaving through y = 0 and y = H (Simpson along the element
    // sides of the two ends).
    double out = 0.0;
    for (int j : {0, d.PY() - 1})
      for (int e = 0; e < d.NX; ++e) {
        auto v = [&](int i) { return U[3 * (d.node(i, j) - 1) + 1]; };
        out +=
            (j == 0 ? -1.0 : 1.0) * wall / d.NX / 6 * (v(2 * e) + 4 * v(2 * e + 1) + v(2 * e + 2));
      }
    EXPECT_NEAR(out, -speed * H, 1.0E-6);
    for (int n = 1; n <= d.NP(); ++n) {
      EXPECT_NEAR(X[3 * (n - 1)], d.x(n) * wall, 1.0E-6) << "node " << n;
      if (on_line(d.x(n), 1.0)) {
        EXPECT_NEAR(U[3 * (n - 1)], speed, 1.0E-6) << "node " << n;
      }
    }
  }
}

// The motion listing of an INDSC 1 run: the blocks of the steps of its own
// schedule in the graphics file, each node's displacement from its input
// position and its velocities; the top wall of the scaled mesh at
// y = f(t) = 1 + a sin(2 pi (t - T/4) / T).
TEST_F(MovingMesh, MotionListingHoldsTheScheduledSteps) {
  const double T = 8.0, V = 0.331, DT = 1.0;
  const double c = std::cbrt(1.0 + V), a = (c - 1.0) / (c + 1.0);
  PlanarDeck d;
  d.heading = "MOTION LISTING";
  d.N = 4, d.NX = 2, d.NY = 2, d.AMI = 1.0, d.NSTAC = 0, d.IALE = 1;
  d.PENALT = 1.0E4, d.IPENAL = 1;
  d.MOTCODE = 1, d.motion_cards = scaling_cards(T, V, 2);
  d.periods = {{6, DT}};
  d.INDSC = 1, d.schedule = {2, 1, 5};  // steps 1, 3, 5
  d.build();
  d.fix(1, [](double, double) { return true; });
  d.fix(2, [](double, double) { return true; });
  ProgramRun r = run(d);
  EXPECT_EQ(r.read("ZIRF0001.vtk"), "") << "INDSC 1 writes the motion listing instead";
  std::vector<int> steps;
  for (const auto& [k, rows] : motion_blocks(r.read("zirf.unv"))) {
    steps.push_back(k);
    const double f = 1.0 + a * std::sin(2 * std::numbers::pi * (k * DT - T / 4) / T);
    ASSERT_EQ(rows.size(), static_cast<size_t>(d.NP()));
    for (int n = 1; n <= d.NP(); ++n) {
      SCOPED_TRACE("step " + std::to_string(k) + " node " + std::to_string(n));
      const std::vector<double>& v = rows[n - 1];
      ASSERT_EQ(v.size(), 6u);
      const double dy = d.y(n) * (f - 1.0);
      EXPECT_EQ(v[0], 0.0);
      EXPECT_NEAR(v[1], dy, 1.0E-5 * std::abs(dy));
      EXPECT_EQ(v[2], 0.0);
      EXPECT_EQ(v[3], 0.0);
    }
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 3, 5}));
}

// Decks the input refuses, each one value wrong, with the value named.
struct Refusal {
  const char* name;
  std::function<void(PlanarDeck&)> change;
  const char* message;
};

// Motion card A of code 3 with its period, card B with NBIN, card C.
std::string inflow_cards(double T, int NBIN) {
  return real10(T) + "\n" + std::string(30, ' ') + int_field(NBIN, 5) + "\n" + real10(1.0) +
         real10(1.0) + "\n";
}

// Card A of the scaling and card B with NCOLN, DSURF and ITABV.
std::string column_cards(int NCOLN, int ITABV) {
  return real10(1.0) + real10(0.1) + "\n" + int_field(NCOLN, 5) + std::string(5, ' ') +
         std::string(20, ' ') + real10(1.0) + std::string(30, ' ') + int_field(ITABV, 5) + "\n";
}

const Refusal kRefusals[] = {
    {"UnknownMotionCode", [](PlanarDeck& d) { d.MOTCODE = 7, d.motion_cards = ""; },
     "motion code MOTCODE = 7 is none of 0 to 5 and 11 in 2D"},
    {"PeriodNotPositive", [](PlanarDeck& d) { d.motion_cards = scaling_cards(0.0, 0.1, 0); },
     "period TPERIO of the motion"},
    {"NegativeInflowNodeCount",
     [](PlanarDeck& d) { d.MOTCODE = 3, d.motion_cards = inflow_cards(1.0, -1); },
     "node count NBIN of an inflow line = -1 is negative"},
    {"InflowLinesLongerThanTheNodeList",
     [](PlanarDeck& d) { d.MOTCODE = 3, d.motion_cards = inflow_cards(1.0, 5); },
     "NBIN = 5 needs NP >= 2 NBIN + 2 = 12 nodes"},
    {"MoreTabulatedVelocitiesThanPrescribedValues",
     [](PlanarDeck& d) { d.motion_cards = column_cards(3, 1); },
     "NCOLN = 3 tabulated inflow velocities (ITABV 1) need NCOLN <= NUMZAD = 0"},
    {"ColumnsWithoutNodes",
     [](PlanarDeck& d) { d.MOTCODE = 2, d.motion_cards = column_cards(0, 0); },
     "nodes per column NCOLN of motion code 2 = 0 is below 1"},
    {"ColumnsOfAFluidWithoutDensity",
     [](PlanarDeck& d) { d.MOTCODE = 2, d.motion_cards = column_cards(1, 0), d.DENS = 0.0; },
     "line 26: item 1, the density DENS = 0 of fluid material 1 gives no kinematic viscosity "
     "AMI / DENS, with which motion code 2"},
    {"CyclicWallWithoutAWallNode",
     [](PlanarDeck& d) {
       d.MOTCODE = 11, d.motion_cards = "";
       for (DeckNode& n : d.nodes) n.codes[1] = 0;
     },
     "motion code 11 = MOTCODE needs a node whose two velocities are prescribed"},
    {"MovingMeshWithoutAMovingMeshLoop", [](PlanarDeck& d) { d.IALE = 0; },
     "the basic-data card has IALE = 0"},
    {"MotionListingWithoutInterval",
     [](PlanarDeck& d) {
       d.INDSC = 1, d.schedule = {0, 1, 5};
     },
     "output interval NOUTIV of the motion listing = 0 is below 1"},
    {"MovingMeshLoopUnderTheSplitStepScheme", [](PlanarDeck& d) { d.IALE = 2, d.METOD = 2; },
     "the split-step scheme (METOD 2) needs the split-step numbering of IALE 1"},
    {"MovingMeshLoopUnderTheSegregatedScheme", [](PlanarDeck& d) { d.IALE = 2, d.METOD = 4; },
     "updated by increments of the coupled scheme (METOD 1) only"},
    {"SplitStepOnNineNodeRows",
     [](PlanarDeck& d) {
       d.MOTCODE = 0, d.motion_cards = "", d.METOD = 2, d.N = 9;
       d.build();
       d.fix(1, [](double, double) { return true; });
       d.fix(2, [](double, double) { return true; });
       d.fix(4, [](double x, double y) { return on_line(x, 0) && on_line(y, 0); });
       d.fix(5, [](double, double) { return true; });
     },
     "SPLIT2D does not take rows of this NDIM"},
    {"SplitStepOnAxisymmetricRows",
     [](PlanarDeck& d) { d.MOTCODE = 0, d.motion_cards = "", d.METOD = 2, d.INDAX = 1; },
     "the split-step scheme (METOD 2) has no axisymmetric terms"},
    {"SplitStepWithPenalty",
     [](PlanarDeck& d) { d.MOTCODE = 0, d.motion_cards = "", d.METOD = 2, d.PENALT = 1.0E4; },
     "the split-step scheme (METOD 2) needs the mixed form"},
    {"SplitStepWithoutAPrescribedPressure",
     [](PlanarDeck& d) {
       d.MOTCODE = 0, d.motion_cards = "", d.METOD = 2, d.PENALT = 0.0, d.IPENAL = 0;
       for (DeckNode& n : d.nodes) n.codes[3] = 0;
     },
     "every pressure is free"},
};

class Refusals : public PlanarRunTest, public ::testing::WithParamInterface<Refusal> {};

// A transient 2 x 2 model of 4-node elements in the penalty form (the input
// refuses their mixed form outside the split-step scheme) on the moving-mesh
// form with the scaling motion, walls held, every temperature fixed.
TEST_P(Refusals, StopAtInputNamingTheValue) {
  PlanarDeck d;
  d.N = 4, d.NX = 2, d.NY = 2, d.NSTAC = 0, d.periods = {{2, 0.1}}, d.IALE = 1;
  d.PENALT = 1.0E4, d.IPENAL = 1;
  d.MOTCODE = 1, d.motion_cards = scaling_cards(1.0, 0.1, 0);
  d.build();
  d.fix(1, [](double, double) { return true; });
  d.fix(2, [](double, double) { return true; });
  d.fix(5, [](double, double) { return true; });
  GetParam().change(d);
  const ProgramRun r = run_program("refused", d.text());
  EXPECT_EQ(r.status, zirf::kStopInput) << r.console();
  EXPECT_NE(r.console().find(GetParam().message), std::string::npos) << r.console();
  EXPECT_NE(r.read("zirf.lst").find(GetParam().message), std::string::npos);
  EXPECT_EQ(r.read("ZIRF0001.vtk"), "");
}

INSTANTIATE_TEST_SUITE_P(Decks, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
