// A pressure held at a value other than 0 on an open boundary (a boundary
// face that meets one element and across which a velocity is free) drives
// no flow: the element equations integrate the pressure term by parts, so an
// open boundary carries zero traction unless a load is given there, and the
// penalty form has no pressure unknowns to hold at all. Plane Poiseuille flow
// driven so ended with status 0 and the flow reversed at the inlet (9-node
// rows), at rest (penalty forms) or 1.7 to 3.1 times the peak off (split steps,
// 5-function tetrahedra, 9-node hexahedra). The input refuses such a hold at
// the prescribed-value card that gives it; the holds that are sound run to the
// closed form: 0 at an outlet, any level in a closed box (slip walls
// included), a held inflow across which no velocity is free, and faces whose
// traction a face card sets (pressure loads of hexahedra, listed faces of
// tetrahedra).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "fluid_tet/tet_deck.h"
#include "support/card_fields.h"
#include "support/meshio_file.h"
#include "support/run_program.h"

using namespace zirf::testsupport;
using zirf::hextest::HexDeck;
using zirf::planar_test::on_line;
using zirf::planar_test::PlanarDeck;
using zirf::tettest::TetDeck;

namespace {

// Every channel: 3 long, 1 across, viscosity 0.1 (1 under the split steps);
// plane Poiseuille flow u = 4 q (1 - q) with the pressure G (3 - s), G = 8 mu
// (Hagen-Poiseuille v = 1 - r^2 with G = 4 mu in the pipe).
constexpr double kL = 3.0;

// How a channel is driven and held.
enum class Drive {
  INLET_PRESSURE,   // the pressure G L held at the inlet, 0 at the outlet, the inflow free
  WALL_CORNERS,     // G L held only at the inlet's corners on the walls (their velocity held)
  OUTLET_PRESSURE,  // the inflow profile given, the outlet held at 1
  PROFILE,          // the inflow profile given, the outlet held at 0
  HELD_INFLOW,      // the inflow along the channel given, the velocity along the inlet free,
                    // the inlet pressure held at G L
  BODY,             // a body force rho g = G, the ends open (held at 0 under the split steps)
};

struct Planar {
  int N = 9;
  double PENALT = 0.0;
  int IALE = 0, METOD = 1, INDAX = 0, INDFL = 1, NSTAC = 1;
  bool along_y = false;
};

// The channel of C on 6 x 2 nine-node (12 x 4 four-node) rows, s along it and
// q across it; an axisymmetric pipe has its axis at r = q = 0 (z = s).
PlanarDeck planar_channel(const Planar& c, Drive drive) {
  PlanarDeck d;
  d.heading = "HELD PRESSURES ON A PLANAR CHANNEL";
  d.N = c.N, d.INDAX = c.INDAX, d.INDFL = c.INDFL, d.NSTAC = c.NSTAC;
  d.NX = c.N == 9 ? 6 : 12, d.NY = c.N == 9 ? 2 : 4, d.LX = kL, d.LY = 1.0;
  d.AMI = 0.1, d.IALE = c.IALE, d.METOD = c.METOD, d.MAXIT = 20, d.EPSTR = 1.0e-9;
  d.CONDUC = 1.0, d.SPECH = 1.0;
  if (c.NSTAC == 0) d.periods = {{2, 1.0}}, d.NPRINT = 2;
  if (c.PENALT >= 1.0) d.IPENAL = 1, d.PENALT = c.PENALT, d.MBAND = 0;
  if (c.METOD == 2) d.AMI = 1.0, d.NSTAC = 0, d.periods = {{1500, 0.002}}, d.NPRINT = 1500;
  if (c.METOD == 4) d.periods = {{15000, 1.0}}, d.NPRINT = 500;
  const bool along_y = c.along_y || c.INDAX == 1;
  if (along_y) std::swap(d.NX, d.NY), std::swap(d.LX, d.LY);
  d.build();
  const double G = (c.INDAX == 1 ? 4.0 : 8.0) * d.AMI;
  auto s_of = [=](double x, double y) { return along_y ? y : x; };
  auto q_of = [=](double x, double y) { return along_y ? x : y; };
  const int ks = along_y ? 2 : 1, kq = along_y ? 1 : 2;
  auto wall = [=](double x, double y) {
    return (c.INDAX == 0 && on_line(q_of(x, y), 0)) || on_line(q_of(x, y), 1);
  };
  auto axis = [=](double x, double y) { return c.INDAX == 1 && on_line(q_of(x, y), 0); };
  auto inlet = [=](double x, double y) { return on_line(s_of(x, y), 0); };
  auto outlet = [=](double x, double y) { return on_line(s_of(x, y), kL); };
  auto profile = [=](double x, double y) {
    const double q = q_of(x, y);
    return c.INDAX == 1 ? 1.0 - q * q : 4.0 * q * (1.0 - q);
  };
  auto inlet_pressure = [=](double, double) { return G * kL; };
  d.fix(ks, wall);
  d.fix(kq, [=](double x, double y) {
    return wall(x, y) || axis(x, y) || outlet(x, y) || (inlet(x, y) && drive != Drive::HELD_INFLOW);
  });
  if (c.METOD == 2) d.fix(5, [](double, double) { return true; });
  else if (c.INDFL == 0) d.fix(5, wall);
  switch (drive) {
    case Drive::INLET_PRESSURE:
      d.fix(4, inlet, inlet_pressure);
      d.fix(4, outlet);
      break;
    case Drive::WALL_CORNERS:
      d.fix(
          4, [=](double x, double y) { return inlet(x, y) && (wall(x, y) || axis(x, y)); },
          inlet_pressure);
      d.fix(4, outlet);
      break;
    case Drive::OUTLET_PRESSURE:
      d.fix(ks, inlet, profile);
      d.fix(4, outlet, [](double, double) { return 1.0; });
      break;
    case Drive::PROFILE:
      d.fix(ks, inlet, profile);
      d.fix(4, outlet);
      break;
    case Drive::HELD_INFLOW:
      d.fix(ks, inlet, profile);
      d.fix(4, inlet, inlet_pressure);
      break;
    case Drive::BODY:
      (along_y ? d.GY : d.GX) = G;  // density 1
      if (c.METOD == 2) d.fix(4, [=](double x, double y) { return inlet(x, y) || outlet(x, y); });
      break;
  }
  return d;
}

// A channel of hexahedra 3 x 1 x 0.5 (6 x 4 x 1 elements) along AXIS, plates
// at y = 0 and 1, the span planes holding w; NDIM 9 holds the pressures of
// the elements at the ends, NDIM 8 those of the end nodes.
struct Hex {
  int NDIM = 8;
  int METOD = 1;
  int AXIS = 0;
  int ISPARS = 0;
};

enum class HexDrive {
  HELD,             // G L at the inlet, 0 at the outlet (the element pressures there under NDIM 9)
  HELD_FACE_CARDS,  // the same, the ends listed on face cards (direction indicators 1 1 1)
  HELD_OUTLET_CODES,  // NDIM 9: the inflow given, the outlet elements' pressures held by their
                      // codes
  LOADED,             // G L held at the inlet and loaded there by a face pressure G L
};

HexDeck hex_channel(const Hex& c, HexDrive drive) {
  HexDeck d;
  d.heading = "held pressures on a channel of hexahedra";
  d.NDIM = c.NDIM, d.AXIS = c.AXIS, d.ISPARS = c.ISPARS;
  d.NX = 6, d.NY = 4, d.NZ = 1, d.LX = kL, d.LY = 1.0, d.LZ = 0.5;
  d.AMI = 0.1, d.MAXIT = 30, d.EPSTR = 1.0e-9;
  if (c.NDIM == 9 || c.METOD == 2) d.IPENAL = 0, d.PENALT = 0.0;
  if (c.METOD == 2) {
    d.METOD = 2, d.IALE = 1, d.NSTAC = 0, d.AMI = 1.0, d.periods = {{20, 0.002}}, d.NPRINT = 20;
  }
  const double G = 8.0 * d.AMI, h = kL / d.NX;
  const int one = d.constant_function(1.0);
  const bool profile = drive == HexDrive::HELD_OUTLET_CODES;
  // The deck is returned: its codes keep the sizes, not the deck.
  d.codes = [n = std::array<int, 3>{d.NX, d.NY, d.NZ}, c, profile](int i, int j, int k) {
    const int wall = j == 0 || j == n[1], end = i == 0 || i == n[0], span = k == 0 || k == n[2];
    const int p = c.NDIM == 9 || c.METOD != 2 || end;
    return std::array<int, 5>{wall || (profile && i == 0), wall || end, wall || end || span, p, 1};
  };
  if (profile)
    for (int j = 1; j < d.NY; ++j)
      for (int k = 0; k <= d.NZ; ++k)
        d.prescribed.push_back({d.node(0, j, k), 1, one, 4.0 * d.y(j) * (1.0 - d.y(j))});
  if (c.NDIM == 8 && !profile)
    for (int j = 0; j <= d.NY; ++j)
      for (int k = 0; k <= d.NZ; ++k) d.prescribed.push_back({d.node(0, j, k), 4, one, G * kL});
  for (int j = 0; c.NDIM == 9 && j < d.NY; ++j) {
    if (!profile) {
      d.held_centres.push_back(d.element(0, j, 0));
      d.prescribed.push_back({d.centre_node(d.element(0, j, 0)), 4, one, G * (kL - h / 2)});
    }
    if (drive != HexDrive::LOADED) d.held_centres.push_back(d.element(d.NX - 1, j, 0));
    if (drive == HexDrive::HELD)
      d.prescribed.push_back({d.centre_node(d.element(d.NX - 1, j, 0)), 4, one, G * h / 2});
  }
  if (drive == HexDrive::LOADED) d.pressure_on_x_face(false, G * kL);
  if (drive == HexDrive::HELD_FACE_CARDS)
    for (const bool at_end : {false, true}) {
      const size_t from = d.faces.size();
      d.load_x_face(at_end, 0);
      for (size_t f = from; f < d.faces.size(); ++f)
        d.faces[f][5] = d.faces[f][6] = d.faces[f][7] = 1;
    }
  return d;
}

enum class TetDrive {
  HELD,           // G L at the inlet vertices, 0 at the outlet ones
  OUTLET_LISTED,  // the same, the outlet listed on face cards
  LISTED,         // the same, both ends listed
  PROFILE,        // the inflow profile given, the outlet held at 0
};

// The same channel in tetrahedra of N functions (6 x 4 x 1 cells).
TetDeck tet_channel(int N, TetDrive drive) {
  TetDeck d = zirf::tettest::grid_deck(N, 6, 4, 1, [](int i, int j, int k) {
    return std::array<double, 3>{kL * i / 6.0, j / 4.0, 0.5 * k};
  });
  d.heading = "held pressures on a channel of tetrahedra";
  d.AMI = 0.1, d.MAXIT = 30, d.EPSTR = 1.0e-9;
  if (N != 5) d.IPENAL = 1, d.PENALT = 1.0e4 * d.AMI;
  const double G = 8.0 * d.AMI;
  auto on = [](double a, double b) { return std::fabs(a - b) < 1e-12; };
  for (int n = 1; n <= d.NP(); ++n) {
    const auto& x = d.node(n).x;
    const bool in = on(x[0], 0.0), out = on(x[0], kL);
    if (on(x[1], 0.0) || on(x[1], 1.0)) {
      for (int a = 1; a <= 3; ++a) d.prescribe(n, a, 0.0);
    } else {
      if (in && drive == TetDrive::PROFILE) d.prescribe(n, 1, 4.0 * x[1] * (1.0 - x[1]));
      if (in || out) d.prescribe(n, 2, 0.0);
      if (in || out || on(x[2], 0.0) || on(x[2], 0.5)) d.prescribe(n, 3, 0.0);
    }
    if (!d.node(n).vertex) continue;
    if (in && drive != TetDrive::PROFILE) d.prescribe(n, 4, G * kL);
    if (out) d.prescribe(n, 4, 0.0);
  }
  auto plane = [&d, on](double at) {
    return [&d, on, at](const std::array<int, 3>& f) {
      return std::all_of(f.begin(), f.end(), [&](int n) { return on(d.node(n).x[0], at); });
    };
  };
  if (drive == TetDrive::LISTED) d.list_faces(plane(0.0));
  if (drive == TetDrive::LISTED || drive == TetDrive::OUTLET_LISTED) d.list_faces(plane(kL));
  return d;
}

// The number of the line of TEXT that starts with HEAD (1-based; 0: none).
int line_starting(const std::string& text, const std::string& head) {
  std::istringstream in(text);
  int n = 0;
  for (std::string l; std::getline(in, l);) {
    ++n;
    if (l.rfind(head, 0) == 0) return n;
  }
  return 0;
}

std::string number_text(double v) {
  std::ostringstream s;
  s.precision(10);
  s << v;
  return s.str();
}

struct Refused {
  const char* name;
  std::function<std::string()> deck;
  std::string held;    // the start of the refusal: what holds which pressure at what
  std::string card;    // the start of the line of the card that holds it
  std::string advice;  // a word of what serves instead
};

// The first prescribed-value card of DECK that holds a pressure other than 0:
// what the refusal says of it and where the card stands.
template <class Cards>
std::pair<std::string, std::string> first_held(const Cards& cards) {
  for (size_t k = 0; k < cards.size(); ++k) {
    const auto& p = cards[k];
    const int kind = p.kind;
    if (kind != 4) continue;
    double value;
    int node;
    if constexpr (requires { p.factor; }) value = p.factor, node = p.node;
    else value = p.value, node = p.node;
    if (value == 0.0) continue;
    return {"prescribed value " + std::to_string(k + 1) +
                " holds the pressure (DOF kind 4) of node " + std::to_string(node) + " at " +
                number_text(value) + ", ",
            std::to_string(node) + " 4 "};
  }
  return {};
}

template <class Deck>
Refused refused(const char* name, const Deck& d, const std::string& advice) {
  const auto [held, card] = first_held(d.prescribed);
  return {name, [d] { return d.text(); }, held, card, advice};
}

TEST(HeldOpenPressure, RefusedAtItsCardOnEveryFamily) {
  Planar nine, along_y_heat, pipe, penalty9, penalty4, moving, split, segregated;
  along_y_heat.along_y = true, along_y_heat.INDFL = 0;
  pipe.INDAX = 1;
  penalty9.PENALT = 1.0e6;
  penalty4.N = 4, penalty4.PENALT = 1.0e6, penalty4.NSTAC = 0;
  moving.IALE = 2;
  split.N = 4, split.IALE = 1, split.METOD = 2;
  segregated.PENALT = 1.0, segregated.METOD = 4;
  Hex hex8, hex8_z, hex8_split, hex9;
  hex8_z.AXIS = 2, hex8_z.ISPARS = 1;
  hex8_split.METOD = 2;
  hex9.NDIM = 9;
  const std::string body = "body force", face_card = "boundary-face card";

  std::vector<Refused> cases = {
      refused("9-node rows, mixed form", planar_channel(nine, Drive::INLET_PRESSURE), body),
      refused("9-node rows along y with heat", planar_channel(along_y_heat, Drive::INLET_PRESSURE),
              body),
      refused("axisymmetric pipe of 9-node rows", planar_channel(pipe, Drive::INLET_PRESSURE),
              body),
      refused("held at the inlet's wall corners only", planar_channel(nine, Drive::WALL_CORNERS),
              body),
      refused("inflow given, outlet held at 1", planar_channel(nine, Drive::OUTLET_PRESSURE), body),
      refused("9-node penalty rows", planar_channel(penalty9, Drive::INLET_PRESSURE), body),
      refused("4-node penalty rows in time", planar_channel(penalty4, Drive::INLET_PRESSURE), body),
      refused("moving-mesh loop", planar_channel(moving, Drive::OUTLET_PRESSURE), body),
      refused("planar split steps", planar_channel(split, Drive::INLET_PRESSURE), body),
      refused("planar segregated scheme", planar_channel(segregated, Drive::INLET_PRESSURE), body),
      refused("8-node hexahedra, penalty form", hex_channel(hex8, HexDrive::HELD), face_card),
      refused("8-node hexahedra along z, sparse", hex_channel(hex8_z, HexDrive::HELD), face_card),
      refused("hexahedral split steps with face cards",
              hex_channel(hex8_split, HexDrive::HELD_FACE_CARDS), body),
      refused("9-node hexahedra", hex_channel(hex9, HexDrive::HELD), face_card),
      refused("5-function tetrahedra", tet_channel(5, TetDrive::HELD), face_card),
      refused("5-function tetrahedra, outlet listed", tet_channel(5, TetDrive::OUTLET_LISTED),
              face_card),
      refused("4-function tetrahedra, penalty form", tet_channel(4, TetDrive::HELD), face_card),
  };
  // The outlet elements of 9-node hexahedra held at 0 by their node cards,
  // the inflow given: no prescribed-value card holds them, so their node
  // card is named (the first centre node, after the grid nodes).
  const HexDeck codes = hex_channel(hex9, HexDrive::HELD_OUTLET_CODES);
  const int centre = codes.centre_node(codes.element(codes.NX - 1, 0, 0));
  cases.push_back({"9-node hexahedra, outlet held by codes", [codes] { return codes.text(); },
                   "node " + std::to_string(centre) +
                       " holds its pressure (DOF kind 4) at 0 by its code, and node " +
                       std::to_string(centre) + " is the centre of element " +
                       std::to_string(codes.element(codes.NX - 1, 0, 0)),
                   std::to_string(centre) + " 1 1 1 1 ", face_card});

  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string deck = c.deck();
    ASSERT_FALSE(c.held.empty());
    const int line = line_starting(deck, c.card);
    ASSERT_GT(line, 0) << c.card;
    const ProgramRun r = run_program("held_open_pressure", deck);
    EXPECT_EQ(r.status, 2) << r.console().substr(0, 2000);
    const std::string where =
        " *** INPUT ERROR in file zirf.dat, line " + std::to_string(line) + ": " + c.held;
    for (const std::string& text : {r.console(), r.read("zirf.lst")}) {
      EXPECT_NE(text.find(where), std::string::npos) << where << "\n" << text.substr(0, 3000);
      EXPECT_NE(text.find("zero traction"), std::string::npos);
      EXPECT_NE(text.find(c.advice), std::string::npos);
    }
    EXPECT_EQ(r.console().find("ITERATION"), std::string::npos) << "the run started";
    EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
  }
}

// The largest difference of the velocity along the channel from PROFILE(q),
// of the velocities across it from 0, and of the pressure (where PRESSURE
// takes the node) from P(s), over the points of FILE as meshio reads it.
struct Errors {
  double velocity = 1e300, pressure = 1e300;
};

template <class Along, class Profile, class Pressure>
Errors errors(const ProgramRun& r, const std::string& file, int axis, Along along, Profile profile,
              Pressure pressure) {
  const std::vector<MeshioFile> m = meshio_read_files(r.dir, {file});
  Errors e;
  if (m.size() != 1 || !m[0].error.empty() || m[0].np() == 0) {
    ADD_FAILURE() << "no results in " << file << ": " << (m.empty() ? "" : m[0].error);
    return e;
  }
  const MeshioFile& f = m[0];
  const std::vector<double>& v = f["Velocities"];
  const std::vector<double>& p = f["Pressures"];
  e.velocity = e.pressure = 0.0;
  for (size_t n = 0; n < f.np(); ++n) {
    const double* x = &f.points[3 * n];
    if (!along(x)) continue;
    for (int a = 0; a < 3; ++a)
      e.velocity = std::max(e.velocity, std::fabs(v[3 * n + a] - (a == axis ? profile(x) : 0.0)));
    double exact;
    if (pressure(x, exact)) e.pressure = std::max(e.pressure, std::fabs(p[n] - exact));
  }
  return e;
}

TEST(HeldOpenPressure, SoundHoldsRunToTheClosedForm) {
  struct Case {
    const char* name;
    std::function<std::string()> deck;
    std::string file;
    int axis;                                // along the channel
    std::function<double(const double*)> q;  // across it
    bool pipe;
    std::function<bool(const double*)> take;  // the points compared
    std::function<bool(const double*, double&)> pressure;
    double velocity, pressure_bound;  // bounds of the errors
  };
  auto all = [](const double*) { return true; };
  auto y = [](const double* x) { return x[1]; };
  auto x_across = [](const double* x) { return x[0]; };
  auto linear = [](double G, int axis) {
    return [G, axis](const double* x, double& p) {
      p = G * (kL - x[axis]);
      return true;
    };
  };
  auto none = [](const double*, double&) { return false; };
  auto zero = [](const double*, double& p) {
    p = 0.0;
    return true;
  };
  Planar nine, along_y, pipe, split;
  along_y.along_y = true;
  pipe.INDAX = 1;
  split.N = 4, split.IALE = 1, split.METOD = 2;
  Hex hex8, hex9;
  hex9.NDIM = 9;
  // Corner nodes of 9-node rows carry the pressure; x or y on the grid of 0.5.
  auto corner = [](const double* x) {
    return std::fabs(std::remainder(x[0], 0.5)) < 1e-9 &&
           std::fabs(std::remainder(x[1], 0.5)) < 1e-9;
  };
  auto at_corners = [corner](double G, int axis) {
    return [corner, G, axis](const double* x, double& p) {
      p = G * (kL - x[axis]);
      return corner(x);
    };
  };
  // Vertices of the tetrahedral channel lie on its grid of 0.5 x 0.25 x 0.5.
  auto vertex = [](const double* x) {
    return std::fabs(std::remainder(x[0], 0.5)) < 1e-9 &&
           std::fabs(std::remainder(x[1], 0.25)) < 1e-9 &&
           std::fabs(std::remainder(x[2], 0.5)) < 1e-9;
  };
  // Hexahedral grid nodes lie on x = 0.5 k; their pressure is the mean of
  // the elements' centre pressures, off the linear field by G h / 2 at the ends.
  auto grid = [](const double* x) { return std::fabs(std::remainder(x[0], 0.5)) < 1e-9; };
  auto inside = [grid](double G) {
    return [grid, G](const double* x, double& p) {
      p = G * (kL - x[0]);
      return grid(x) && x[0] > 1e-9 && x[0] < kL - 1e-9;
    };
  };
  const Case cases[] = {
      {"9-node rows: the inflow given, the outlet held at 0",
       [&] { return planar_channel(nine, Drive::PROFILE).text(); }, "ZIRF0001.vtk", 0, y, false,
       all, at_corners(0.8, 0), 1e-6, 1e-5},
      {"9-node rows along y: the inflow given, the inlet pressure held",
       [&] { return planar_channel(along_y, Drive::HELD_INFLOW).text(); }, "ZIRF0001.vtk", 1,
       x_across, false, all, at_corners(0.8, 1), 1e-6, 1e-5},
      {"9-node rows: a body force, the ends open",
       [&] { return planar_channel(nine, Drive::BODY).text(); }, "ZIRF0001.vtk", 0, y, false, all,
       zero, 1e-6, 1e-6},
      {"axisymmetric pipe: a body force, the ends open",
       [&] { return planar_channel(pipe, Drive::BODY).text(); }, "ZIRF0001.vtk", 1, x_across, true,
       all, zero, 1e-6, 1e-6},
      {"split steps: a body force, the ends held at 0",
       [&] { return planar_channel(split, Drive::BODY).text(); }, "ZIRF1500.vtk", 0, y, false, all,
       zero, 1e-6, 1e-6},
      {"8-node penalty hexahedra: the inlet loaded and held",
       [&] { return hex_channel(hex8, HexDrive::LOADED).text(); }, "ZIRF0001.vtk", 0, y, false, all,
       inside(0.8), 2e-4, 1e-3},
      {"9-node hexahedra: the inlet loaded, its elements held",
       [&] { return hex_channel(hex9, HexDrive::LOADED).text(); }, "ZIRF0001.vtk", 0, y, false,
       grid, inside(0.8), 2e-4, 1e-3},
      {"5-function tetrahedra: the inflow given, the outlet held at 0",
       [&] { return tet_channel(5, TetDrive::PROFILE).text(); }, "ZIRF0001.vtk", 0, y, false,
       vertex, linear(0.8, 0), 0.02, 0.2},
      {"5-function tetrahedra: both ends listed",
       [&] { return tet_channel(5, TetDrive::LISTED).text(); }, "ZIRF0001.vtk", 0, y, false, vertex,
       linear(0.8, 0), 0.04, 0.1},
      {"4-function penalty tetrahedra: both ends listed",
       [&] { return tet_channel(4, TetDrive::LISTED).text(); }, "ZIRF0001.vtk", 0, y, false, vertex,
       none, 0.008, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun r = run_program("held_open_pressure_sound", c.deck());
    ASSERT_EQ(r.status, 0) << r.console().substr(0, 3000);
    const Errors e = errors(
        r, c.file, c.axis, c.take,
        [&](const double* x) {
          const double q = c.q(x);
          return c.pipe ? 1.0 - q * q : 4.0 * q * (1.0 - q);
        },
        c.pressure);
    EXPECT_LT(e.velocity, c.velocity);
    if (c.pressure_bound > 0) {
      EXPECT_LT(e.pressure, c.pressure_bound);
    }
  }
}

// A closed box needs no open boundary to set its pressure level: a hold at
// any level anywhere on it is sound, on a slip wall (only the velocity across
// it held, the one along it free) as well. The lid-driven square of 4 x 4
// nine-node rows with slip walls at x = 0 and x = 1 has the same flow held at
// 0 on its floor and at 5 or -3 on a slip wall, and pressures that differ by
// a constant.
TEST(HeldOpenPressure, ClosedBoxWithSlipWallsTakesAnyLevelOnThem) {
  auto box = [](double x0, double y0, double level) {
    PlanarDeck d;
    d.heading = "LID-DRIVEN SQUARE, SLIP SIDES";
    d.N = 9, d.NX = 4, d.NY = 4, d.AMI = 1.0, d.EPSTR = 1e-10, d.MAXIT = 20;
    d.build();
    auto side = [](double x, double) { return on_line(x, 0) || on_line(x, 1); };
    auto ends = [](double, double y) { return on_line(y, 0) || on_line(y, 1); };
    d.fix(
        1, [=](double x, double y) { return side(x, y) || ends(x, y); },
        [](double x, double y) {
          return on_line(y, 1) && !on_line(x, 0) && !on_line(x, 1) ? 1.0 : 0.0;
        });
    d.fix(2, ends);
    d.fix(
        4, [=](double x, double y) { return on_line(x, x0) && on_line(y, y0); },
        [=](double, double) { return level; });
    const ProgramRun r = run_program("held_slip_box", d.text());
    EXPECT_EQ(r.status, 0) << r.console().substr(0, 2000);
    std::vector<MeshioFile> m = meshio_read_files(r.dir, {"ZIRF0001.vtk"});
    return m.empty() ? MeshioFile{} : m[0];
  };
  const MeshioFile floor = box(0.5, 0.0, 0.0);
  ASSERT_GT(floor.np(), 0u);
  for (const auto& [x0, y0, level] : {std::array<double, 3>{0.0, 0.5, 5.0}, {1.0, 0.25, -3.0}}) {
    SCOPED_TRACE(level);
    const MeshioFile held = box(x0, y0, level);
    ASSERT_EQ(held.np(), floor.np());
    double speed = 0.0, difference = 0.0, low = 1e300, high = -1e300, swing = 0.0;
    for (size_t k = 0; k < floor["Velocities"].size(); ++k) {
      speed = std::max(speed, std::fabs(floor["Velocities"][k]));
      difference = std::max(difference, std::fabs(held["Velocities"][k] - floor["Velocities"][k]));
    }
    for (size_t n = 0; n < floor.np(); ++n) {
      const double* x = &floor.points[3 * n];
      if (std::fabs(std::remainder(x[0], 0.5)) > 1e-9 ||
          std::fabs(std::remainder(x[1], 0.5)) > 1e-9)
        continue;  // no pressure at the mid-side and centre nodes
      const double d = held["Pressures"][n] - floor["Pressures"][n];
      low = std::min(low, d), high = std::max(high, d);
      swing = std::max(swing, std::fabs(floor["Pressures"][n]));
    }
    EXPECT_NEAR(speed, 1.0, 1e-12);
    EXPECT_LT(difference, 1e-9);
    EXPECT_GT(swing, 0.5);
    EXPECT_LT(high - low, 1e-6 * swing);
  }
}

}  // namespace
