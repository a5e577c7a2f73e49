#pragma once
// Decks of plane Couette flow by the split-step scheme (METOD 2) with ends
// across the flow, on 8-node hexahedra and 4-node quadrilaterals: the far wall
// slides at U = 1 along the flow, the ends hold the velocities along the
// walls, and besides the outlet pressure either nothing more (an open inlet),
// the inlet velocity or the inlet pressure is held. The closed form is
// u = U y / H (y across the gap H = 1), every other component 0, p = 0.
#include <array>
#include <vector>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"

namespace zirf::testsupport {

// How the ends across the flow are held besides their tangential velocities.
enum class Ends {
  OPEN,            // the outlet pressure only
  INLET_VELOCITY,  // the inlet velocity prescribed as well
  BOTH_PRESSURES,  // the pressure of both ends
};

// Hexahedra: the flow along axis a, the walls normal to axis b, 4 x 3 x 4
// elements along a, b and the third axis c, lengths 2, 1, 1. The faces normal
// to c hold the velocity along c.
struct HexCouette {
  int a, b;
  double mu, dt;
  int steps;

  int c() const { return 3 - a - b; }
  char flow_axis() const { return "XYZ"[a]; }

  hextest::HexDeck deck(Ends ends) const {
    hextest::HexDeck d;
    d.heading = "SPLIT-STEP COUETTE FLOW";
    d.METOD = 2, d.IALE = 1, d.IPENAL = 0, d.PENALT = 0.0, d.NSTAC = 0, d.AMI = mu;
    d.periods = {{steps, dt}};
    d.NPRINT = steps;
    std::array<int, 3> n{};
    std::array<double, 3> length{};
    n[a] = 4, n[b] = 3, n[c()] = 4;
    length[a] = 2.0, length[b] = 1.0, length[c()] = 1.0;
    d.NX = n[0], d.NY = n[1], d.NZ = n[2];
    d.LX = length[0], d.LY = length[1], d.LZ = length[2];
    const int one = d.constant_function(1.0);
    d.codes = [n, ends, a = a, b = b, c = c()](int i, int j, int k) {
      const std::array<int, 3> at{i, j, k};
      const bool wall = at[b] == 0 || at[b] == n[b];
      const bool inlet = at[a] == 0, outlet = at[a] == n[a];
      const bool side = at[c] == 0 || at[c] == n[c];
      std::array<int, 5> codes{};
      codes[a] = wall || (inlet && ends == Ends::INLET_VELOCITY);
      codes[b] = wall || inlet || outlet;
      codes[c] = wall || inlet || outlet || side;
      codes[3] = outlet || (inlet && ends == Ends::BOTH_PRESSURES);
      codes[4] = 1;
      return codes;
    };
    d.for_each_node([&](int i, int j, int k, int node) {
      const std::array<int, 3> at{i, j, k};
      const bool inlet_value = ends == Ends::INLET_VELOCITY && at[a] == 0;
      if (at[b] == n[b] || (inlet_value && at[b] > 0))
        d.prescribed.push_back({node, a + 1, one, static_cast<double>(at[b]) / n[b]});
    });
    return d;
  }

  // The inlet nodes off the walls: neither their velocity along a nor their
  // pressure is held when the ends are open.
  std::vector<int> open_nodes(const hextest::HexDeck& d) const {
    std::vector<int> nodes;
    const std::array<int, 3> n{d.NX, d.NY, d.NZ};
    d.for_each_node([&](int i, int j, int k, int node) {
      const std::array<int, 3> at{i, j, k};
      if (at[a] == 0 && at[b] > 0 && at[b] < n[b]) nodes.push_back(node);
    });
    return nodes;
  }

  // The closed-form velocity of every node, node n at [n - 1].
  std::vector<std::array<double, 3>> exact(const hextest::HexDeck& d) const {
    std::vector<std::array<double, 3>> v(static_cast<size_t>(d.NP()));
    const std::array<int, 3> n{d.NX, d.NY, d.NZ};
    d.for_each_node([&](int i, int j, int k, int node) {
      const std::array<int, 3> at{i, j, k};
      v[node - 1] = {0.0, 0.0, 0.0};
      v[node - 1][a] = static_cast<double>(at[b]) / n[b];
    });
    return v;
  }
};

// Quadrilaterals, 4 x 4 elements: the flow along x between the walls y = 0
// and 1 of a channel 2 long, or along y between x = 0 and 1 of one 2 high.
struct PlanarCouette {
  bool along_x;
  double mu, dt;
  int steps;

  char flow_axis() const { return along_x ? 'X' : 'Y'; }
  double across(double x, double y) const { return along_x ? y : x; }
  double along(double x, double y) const { return along_x ? x : y; }

  planar_test::PlanarDeck deck(Ends ends) const {
    using planar_test::on_line;
    planar_test::PlanarDeck d;
    d.heading = "SPLIT-STEP PLANAR COUETTE FLOW";
    d.N = 4, d.NX = 4, d.NY = 4, d.LX = along_x ? 2.0 : 1.0, d.LY = along_x ? 1.0 : 2.0;
    d.AMI = mu, d.IALE = 1, d.METOD = 2, d.NSTAC = 0;
    d.periods = {{steps, dt}}, d.NPRINT = steps;
    d.build();
    auto wall = [this](double x, double y) {
      return on_line(across(x, y), 0.0) || on_line(across(x, y), 1.0);
    };
    auto inlet = [this](double x, double y) { return on_line(along(x, y), 0.0); };
    auto outlet = [this](double x, double y) { return on_line(along(x, y), 2.0); };
    d.fix(
        along_x ? 1 : 2,
        [&](double x, double y) {
          return wall(x, y) || (ends == Ends::INLET_VELOCITY && inlet(x, y));
        },
        [this](double x, double y) { return across(x, y); });
    d.fix(along_x ? 2 : 1,
          [&](double x, double y) { return wall(x, y) || inlet(x, y) || outlet(x, y); });
    d.fix(4, [&](double x, double y) {
      return outlet(x, y) || (ends == Ends::BOTH_PRESSURES && inlet(x, y));
    });
    d.fix(5, [](double, double) { return true; });
    return d;
  }

  std::vector<int> open_nodes(const planar_test::PlanarDeck& d) const {
    using planar_test::on_line;
    std::vector<int> nodes;
    for (int n = 1; n <= d.NP(); ++n) {
      const double x = d.x(n), y = d.y(n);
      if (on_line(along(x, y), 0.0) && !on_line(across(x, y), 0.0) && !on_line(across(x, y), 1.0))
        nodes.push_back(n);
    }
    return nodes;
  }

  std::vector<std::array<double, 3>> exact(const planar_test::PlanarDeck& d) const {
    std::vector<std::array<double, 3>> v;
    for (int n = 1; n <= d.NP(); ++n) {
      std::array<double, 3> u{0.0, 0.0, 0.0};
      u[along_x ? 0 : 1] = across(d.x(n), d.y(n));
      v.push_back(u);
    }
    return v;
  }
};

}  // namespace zirf::testsupport
