// Meshes written by zirf-tools run through zirf and compared with analytical
// flows: the generated plane channel (fully developed Poiseuille flow), the
// generated layered slab (conduction through three materials in series),
// tetrahedra in the corner order of the five-tetrahedron split, whose triple
// products are negative, against their positively oriented twin, and the
// tetrahedra hex5tet4 writes, pasted into a deck as they stand (plane
// Couette flow), and a channel split by hex5tet4 and given its bubble nodes
// by tetbubble (plane Poiseuille flow; the rows hex5tet41 writes are refused
// as 5-node rows), and a half tube joined to the copy
// mirrory reflects and merged by nodmerge (linear shear flows across the
// plane of reflection), and a ring of an odd number of hexahedra split by
// hex5tet4 (a shear flow).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fluid_tet/tet_deck.h"
#include "support/card_fields.h"
#include "support/result_files.h"
#include "support/run_program.h"
#include "tools/hex_mesh.h"
#include "tools/hex_splits.h"
#include "tools/tool_deck.h"

using namespace zirf;
using namespace zirf::testsupport;
using zirf::tooltest::channel_deck;
using zirf::tooltest::section_text;
using zirf::tooltest::ToolDeck;

namespace {

// Runs zirf-tools with ARGS in a fresh folder holding FILES and returns the
// file FILE it wrote.
std::string generate_from(const std::string& label, const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& files,
                          const std::string& file) {
  const ProgramRun r = run_binary(label, ZIRF_TOOLS_BINARY, args, files, "");
  EXPECT_EQ(r.status, 0) << r.console();
  return r.read(file);
}

std::string generate(const std::string& label, const std::vector<std::string>& args,
                     const std::string& file) {
  return generate_from(label, args, {}, file);
}

// The last three fields of each card: X, Y, Z.
std::vector<std::array<double, 3>> coordinates(const std::string& cards) {
  std::vector<std::array<double, 3>> out;
  std::istringstream in(cards);
  for (std::string l; std::getline(in, l);) {
    std::istringstream f(l);
    std::vector<std::string> w;
    for (std::string t; f >> t;) w.push_back(t);
    out.push_back(
        {std::stod(w[w.size() - 3]), std::stod(w[w.size() - 2]), std::stod(w[w.size() - 1])});
  }
  return out;
}

// The generated channel (walls X = 0 and 2, parabolic inflow at Y = 0, open
// outlet at Y = 40) on 4-node penalty elements, rho = mu = 1: beyond Y = 10
// the flow is fully developed, v = 1 - (X - 1)^2, u = 0, dp/dY = -2 mu.
TEST(ToolMeshes, GeneratedChannelCarriesPoiseuilleFlow) {
  const std::string text = generate("genchan2d", {"genchan2d"}, "GENCHAN2D.DAT");
  // The pressure of 80 at the inlet compresses the fluid by p / PENALT.
  ToolDeck d = channel_deck(text, 1.0e9);
  d.MAXIT = 30;
  d.EPSTR = 1.0e-7;
  const ProgramRun r = run_program("tool_channel", d.text());
  ASSERT_EQ(r.status, 0) << r.console();
  const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
  ASSERT_EQ(v.np, 1687);
  const auto x = coordinates(d.nodes);
  int checked = 0;
  for (int n = 1; n <= 1687; ++n) {
    const double X = x[size_t(n - 1)][0], Y = x[size_t(n - 1)][1];
    if (Y <= 10.0) continue;
    EXPECT_NEAR(v.velocity()[3 * size_t(n - 1) + 1], 1.0 - (X - 1.0) * (X - 1.0), 1e-4) << n;
    EXPECT_NEAR(v.velocity()[3 * size_t(n - 1)], 0.0, 1e-4) << n;
    ++checked;
  }
  EXPECT_GT(checked, 1100);
  // The element pressures beyond Y = 10 lie on a line of slope -2.
  const auto P = element_pressure_table(r.read("zirf.lst"), 1440);
  ASSERT_EQ(P.size(), 1440u);
  double sy = 0, sp = 0, syy = 0, syp = 0;
  int m = 0;
  for (int b = 0; b < 240; ++b)
    for (int row = 0; row < 6; ++row) {
      const double yc = (b + 0.5) / 6.0;
      if (yc <= 10.0) continue;
      const double p = P[size_t(6 * b + row)][0];
      sy += yc, sp += p, syy += yc * yc, syp += yc * p, ++m;
    }
  const double slope = (m * syp - sy * sp) / (m * syy - sy * sy);
  EXPECT_NEAR(slope, -2.0, 0.02);
}

// The generated slab of 30 element layers, conductivities 1, 2, 5, 2, 1 by
// layer band (50, 50, 100, 50, 50 thick), T = 1 on top (Z = 1000), 0 at the
// bottom (Z = 700): the series-resistance profile, exact in trilinear
// elements.
TEST(ToolMeshes, GeneratedSlabConductsInSeries) {
  const std::string text = generate("genslab3d", {"genslab3d", "slab.txt"}, "slab.txt");
  ToolDeck d;
  d.heading = "generated layered slab";
  d.INDFL = 2;
  d.ISPARS = 1;
  d.NP = 18786;
  d.NET = 15000;
  d.nodes = section_text(text, "C NODES");
  d.elements = section_text(text, "C ELEMENTS");
  d.materials = {{1.0, 1.0, 1.0, 1.0}, {1.0, 2.0, 1.0, 1.0}, {1.0, 5.0, 1.0, 1.0}};
  for (int n = 1; n <= 606; ++n) d.values += std::to_string(n) + " 5 1 1.0\n";
  d.NUMZAD = 606;
  const ProgramRun r = run_program("tool_slab", d.text());
  ASSERT_EQ(r.status, 0) << r.console();
  const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
  ASSERT_EQ(v.np, 18786);
  // Depth below the top against temperature: drops of q t / k per band.
  const double q = 1.0 / (50.0 / 1 + 50.0 / 2 + 100.0 / 5 + 50.0 / 2 + 50.0 / 1);
  auto exact = [&](double depth) {
    const double band[5][2] = {{50, 1}, {50, 2}, {100, 5}, {50, 2}, {50, 1}};
    double T = 1.0, top = 0.0;
    for (const auto& b : band) {
      const double t = std::min(std::max(depth - top, 0.0), b[0]);
      T -= q * t / b[1];
      top += b[0];
    }
    return T;
  };
  for (int n = 1; n <= 18786; ++n) {
    const double depth = 10.0 * ((n - 1) / 606);
    EXPECT_NEAR(v.temperature()[size_t(n - 1)], exact(depth), 1e-8) << n;
  }
}

// Plane Couette flow on tetrahedra of 5 functions in the corner order of the
// five-tetrahedron split (negative triple products), and on the same
// tetrahedra with their second and third corners exchanged (positive). Every
// other cell's hexahedron is numbered from its next corner, which keeps the
// mesh conforming and the orientation: both give u = U y at every node.
tettest::TetDeck five_split_couette(bool twin) {
  const int nx = 3, ny = 2, nz = 2;
  tettest::TetDeck d;
  d.N = 5;
  d.heading = twin ? "Couette flow, five-split tetrahedra, positive"
                   : "Couette flow, five-split tetrahedra";
  d.AMI = 0.5;
  auto vertex = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) d.nodes.push_back({{1.0 * i, 0.5 * j, 0.5 * k}});
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        int w[8] = {vertex(i, j, k),
                    vertex(i + 1, j, k),
                    vertex(i + 1, j + 1, k),
                    vertex(i, j + 1, k),
                    vertex(i, j, k + 1),
                    vertex(i + 1, j, k + 1),
                    vertex(i + 1, j + 1, k + 1),
                    vertex(i, j + 1, k + 1)};
        if ((i + j + k) % 2 == 1) {
          std::rotate(w, w + 1, w + 4);
          std::rotate(w + 4, w + 5, w + 8);
        }
        for (const TetCorners& t : five_split()) {
          std::vector<int> row = {w[t[0] - 1], w[t[1] - 1], w[t[2] - 1], w[t[3] - 1]};
          if (twin) std::swap(row[1], row[2]);
          std::array<double, 3> c{0, 0, 0};
          for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 3; ++b) c[size_t(b)] += 0.25 * d.node(row[size_t(a)]).x[size_t(b)];
          tettest::DeckNode centre{c};
          centre.vertex = false;
          centre.codes[3] = 1;
          d.nodes.push_back(centre);
          row.push_back(d.NP());
          d.elements.push_back(row);
        }
      }
  d.constant_function(1.0);
  for (int n = 1; n <= d.NP(); ++n) {
    const double y = d.node(n).x[1];
    if (d.node(n).vertex && (y < 1e-12 || y > 1.0 - 1e-12)) {
      d.prescribe(n, 1, y > 0.5 ? 2.0 : 0.0);
      d.prescribe(n, 2, 0.0);
      d.prescribe(n, 3, 0.0);
    }
  }
  return d;
}

TEST(ToolMeshes, NegativelyOrientedFiveSplitRunsLikeItsTwin) {
  std::vector<double> u[2];
  for (const bool twin : {false, true}) {
    SCOPED_TRACE(twin ? "positive twin" : "five-split order");
    const tettest::TetDeck d = five_split_couette(twin);
    for (const auto& e : d.elements) {
      auto X = [&](int a) {
        const auto& p = d.node(e[size_t(a)]).x;
        return p;
      };
      const auto a = X(0), b = X(1), c = X(2), p = X(3);
      const double t =
          ((b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1])) * (p[0] - a[0]) +
          ((b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2])) * (p[1] - a[1]) +
          ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) * (p[2] - a[2]);
      EXPECT_LT(twin ? -t : t, 0.0);
    }
    const ProgramRun r = run_program(twin ? "tool_twin" : "tool_five_split", d.text());
    ASSERT_EQ(r.status, 0) << r.console();
    const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
    ASSERT_EQ(v.np, d.NP());
    for (int n = 1; n <= d.NP(); ++n) {
      EXPECT_NEAR(v.velocity()[3 * size_t(n - 1)], 2.0 * d.node(n).x[1], 2e-8) << n;
      EXPECT_NEAR(v.velocity()[3 * size_t(n - 1) + 1], 0.0, 2e-8) << n;
    }
    u[twin] = v.velocity();
  }
  ASSERT_EQ(u[0].size(), u[1].size());
  for (size_t i = 0; i < u[0].size(); ++i) EXPECT_NEAR(u[0][i], u[1][i], 2e-8) << i;
}

// The five-split tetrahedra of a hexahedral deck, written by hex5tet4 as
// connectivity cards and pasted as they stand into the deck of 4-node
// tetrahedra (penalty form), carry plane Couette flow u_a = U x_(a+1): every
// boundary node holds the flow, and the linear tetrahedra give it exactly at
// the inner nodes, for the flow along each axis and on both solver paths.
// The step file is read back by meshio.
TEST(ToolMeshes, FiveSplitRowsOfHex5tet4RunAsTheirDeck) {
  using tooltest::Mesh;
  const double third = 1.0 / 3.0;
  const Mesh m = tooltest::block(3, 3, 3, {{third, 0, 0}, {0, third, 0}, {0, 0, third}});
  ToolDeck hex;
  hex.set_nodes(m, std::vector<std::vector<int>>(size_t(m.NP), {0, 0, 0, 1, 1}));
  hex.set_elements(m);
  const std::string merge =
      generate_from("hex5tet4", {"hex5tet4", "zirf.dat"}, {{"zirf.dat", hex.text()}}, "MERGE.DAT");
  const double U = 2.0;
  // The step file of each run, read back by meshio in one go.
  std::vector<std::pair<std::string, std::string>> files{
      {"read.py",
       "import meshio, sys\n"
       "for name in sys.argv[1:]:\n"
       "    m = meshio.read(name)\n"
       "    print('file', name)\n"
       "    for b in m.cells:\n"
       "        print('cells', b.type, len(b.data))\n"
       "    for p, v in zip(m.points, m.point_data['Velocities']):\n"
       "        print('node', *('%.12g' % x for x in list(p) + list(v)))\n"}};
  std::vector<std::string> args{"read.py"};
  for (int axis = 0; axis < 3; ++axis)
    for (int ISPARS : {0, 1}) {
      const int across = (axis + 1) % 3;
      ToolDeck d;
      d.NDIM = 4;
      d.IPENAL = 1;
      d.PENALT = 1.0e6;
      d.ISPARS = ISPARS;
      std::vector<std::vector<int>> codes;
      for (int n = 1; n <= m.NP; ++n) {
        const auto p = m.node(n);
        bool boundary = false;
        for (double x : p) boundary = boundary || x < 1e-12 || x > 1.0 - 1e-12;
        const int c = boundary ? 1 : 0;
        codes.push_back({c, c, c, 1, 1});
        if (boundary) {
          d.values += std::to_string(n) + " " + std::to_string(axis + 1) + " 1 " +
                      printf_text("%.17g", U * p[size_t(across)]) + "\n";
          ++d.NUMZAD;
        }
      }
      d.set_nodes(m, codes);
      d.NET = 5 * m.NET;
      d.elements = section_text(merge, "c tethra4 elements");
      const ProgramRun r = run_program("tool_hex5tet4", d.text());
      ASSERT_EQ(r.status, 0) << r.console();
      const std::string name = std::to_string(axis) + "_" + std::to_string(ISPARS) + ".vtk";
      files.push_back({name, r.read("ZIRF0001.vtk")});
      args.push_back(name);
    }
  const ProgramRun py = run_binary("tool_hex5tet4_meshio", "/usr/bin/python3", args, files, "");
  ASSERT_EQ(py.status, 0) << py.console();
  std::istringstream in(py.console());
  std::map<std::string, std::pair<int, int>> counts;  // nodes and tetrahedra per file
  std::string file;
  for (std::string word; in >> word;) {
    if (word == "file") {
      in >> file;
    } else if (word == "cells") {
      std::string type;
      int count = 0;
      in >> type >> count;
      EXPECT_EQ(type, "tetra") << file;
      counts[file].second += count;
    } else if (word == "node") {
      const int axis = file[0] - '0', across = (axis + 1) % 3;
      double x[3], v[3];
      in >> x[0] >> x[1] >> x[2] >> v[0] >> v[1] >> v[2];
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(v[c], c == axis ? U * x[across] : 0.0, 1e-8)
            << file << ", node " << counts[file].first + 1;
      ++counts[file].first;
    }
  }
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [name, c] : counts) {
    EXPECT_EQ(c.first, m.NP) << name;
    EXPECT_EQ(c.second, 5 * m.NET) << name;
  }
}

// A ring of 5, 7 or 9 hexahedra around a hole (radius 1 to 2, Z 0 to 1, 2 x 2
// hexahedra across), which no choice of turned rows cuts alike: hex5tet4
// cuts it from the smallest corners, six tetrahedra a hexahedron, and they
// stand as the connectivity cards of a deck of 4-node tetrahedra (penalty
// form) whose input accepts every face as matched. Every boundary node holds
// the shear flow w = U x along Z; the linear tetrahedra carry it exactly at
// the inner nodes (radius 1.5, Z 0.5), read back from the step file.
TEST(ToolMeshes, OddRingSplitByHex5tet4CarriesShearFlow) {
  const double U = 2.0;
  for (const int n : {5, 7, 9}) {
    SCOPED_TRACE("a ring of " + std::to_string(n));
    const tooltest::Mesh m = tooltest::ring(n, 2, 2);
    ToolDeck hex;
    hex.set_nodes(m, std::vector<std::vector<int>>(size_t(m.NP), {0, 0, 0, 1, 1}));
    hex.set_elements(m);
    const ProgramRun split = run_binary("odd_ring_hex5tet4", ZIRF_TOOLS_BINARY,
                                        {"hex5tet4", "zirf.dat"}, {{"zirf.dat", hex.text()}}, "");
    ASSERT_EQ(split.status, 0) << split.console();
    EXPECT_NE(split.console().find("six tetrahedra from its smallest corner, " +
                                   std::to_string(6 * m.NET) + " in all\n"),
              std::string::npos)
        << split.console();
    ToolDeck d;
    d.NDIM = 4;
    d.IPENAL = 1;
    d.PENALT = 1.0e6;
    std::vector<std::vector<int>> codes;
    int inner = 0;
    for (int node = 1; node <= m.NP; ++node) {
      const auto p = m.node(node);
      const double r = std::hypot(p[0], p[1]);
      const bool boundary = std::fabs(r - 1.5) > 0.25 || std::fabs(p[2] - 0.5) > 0.25;
      const int c = boundary ? 1 : 0;
      inner += !boundary;
      codes.push_back({c, c, c, 1, 1});
      if (boundary) {
        d.values += printf_text("%d 3 1 %.17g\n", node, U * p[0]);
        ++d.NUMZAD;
      }
    }
    ASSERT_EQ(inner, n);
    d.set_nodes(m, codes);
    d.NET = 6 * m.NET;
    d.elements = section_text(split.read("MERGE.DAT"), "c tethra4 elements");
    const ProgramRun r = run_program("odd_ring_flow", d.text());
    ASSERT_EQ(r.status, 0) << r.console();
    const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
    ASSERT_EQ(v.np, m.NP);
    for (int node = 1; node <= m.NP; ++node) {
      const auto p = m.node(node);
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(v.velocity()[3 * size_t(node - 1) + size_t(c)], c == 2 ? U * p[0] : 0.0, 1e-8)
            << "node " << node;
    }
  }
}

// Plane Poiseuille flow through a box of 8 x 2 x 6 hexahedra (X 0..4 along
// the flow, Y 0..0.5 across with the Y velocity held on its sides, Z 0..1
// between the walls), split by hex5tet4 and given a bubble node per
// tetrahedron by tetbubble, as a user makes a mesh of 5-function elements:
// the inflow profile u = 4 z (1 - z) held at X = 0, the outlet open, mu = 1.
// The flow stays the parabola, with no Z velocity, and the pressure falls by
// 8 per unit length to 0 at the outlet; the bubble element on 6 cells
// across the channel comes within 4 % of the centre velocity and 1 % of the
// inlet pressure (read from the step file). Two hexahedra that cut their
// shared face along crossing diagonals leave both halves of the face without
// a partner: on such a split the flow leaks across the slits, the centre
// velocity falls to 0.92 at the outlet and the Z velocity reaches 0.17.
// The channel's box of hexahedra: X 0..4 along the flow, Y 0..0.5, Z 0..1.
tooltest::Mesh channel_box() {
  return tooltest::block(8, 2, 6, {{0.5, 0, 0}, {0, 0.25, 0}, {0, 0, 1.0 / 6.0}});
}

// The deck of the channel of the box M on NET 5-node rows: their connectivity
// cards ROWS (10-column fields, without the domain word) and the node cards
// EXTRA of their fifth nodes after the box's nodes.
ToolDeck channel_rows(const tooltest::Mesh& m, const std::string& extra, const std::string& rows,
                      int NET) {
  ToolDeck d;
  d.heading = "plane Poiseuille flow on 5-node rows";
  d.NDIM = 5;
  d.MBAND = 1;
  d.MAXIT = 20;
  d.EPSTR = 1.0e-9;
  std::vector<std::vector<int>> codes;
  for (int n = 1; n <= m.NP; ++n) {
    const auto p = m.node(n);
    const bool wall = p[2] < 1e-12 || p[2] > 1.0 - 1e-12, inlet = p[0] < 1e-12;
    const bool side = p[1] < 1e-12 || p[1] > 0.5 - 1e-12;
    const int held = wall || inlet ? 1 : 0;
    codes.push_back({held, held || side ? 1 : 0, held, 0, 1});
    if (inlet && !wall) {
      d.values += printf_text("%d 1 1 %.17g\n", n, 4.0 * p[2] * (1.0 - p[2]));
      ++d.NUMZAD;
    }
  }
  d.set_nodes(m, codes);
  d.nodes += extra;
  d.NP = m.NP + NET;
  std::istringstream cards(rows);
  for (std::string l; std::getline(cards, l);) d.elements += l + int_field(1, 10) + "\n";
  d.NET = NET;
  return d;
}

// The deck of the channel on the tetrahedra of the connectivity cards
// TETRAHEDRA (13I10, with the domain word) of the box M, given their bubble
// nodes by tetbubble.
ToolDeck channel_of(const tooltest::Mesh& m, const std::string& tetrahedra, int NET) {
  ToolDeck linear;
  linear.NDIM = 4;
  linear.IPENAL = 1;
  linear.PENALT = 1.0e6;
  linear.set_nodes(m, std::vector<std::vector<int>>(size_t(m.NP), {0, 0, 0, 1, 1}));
  linear.NET = NET;
  linear.elements = tetrahedra;
  const std::string bubbles = generate_from("channel_tetbubble", {"tetbubble", "tet4.dat"},
                                            {{"tet4.dat", linear.text()}}, "INPUT.DAT");
  return channel_rows(m, section_text(bubbles, "nodes"), section_text(bubbles, "elements"), NET);
}

// The "MERGE.DAT" that the split COMMAND writes of a deck of the hexahedra M.
std::string split_of(const tooltest::Mesh& m, const std::string& command) {
  ToolDeck hex;
  hex.set_nodes(m, std::vector<std::vector<int>>(size_t(m.NP), {0, 0, 0, 0, 1}));
  hex.set_elements(m);
  return generate_from("channel_" + command, {command, "zirf.dat"}, {{"zirf.dat", hex.text()}},
                       "MERGE.DAT");
}

TEST(ToolMeshes, ChannelSplitByHex5tet4CarriesPoiseuilleFlow) {
  const tooltest::Mesh m = channel_box();
  const std::string merge = split_of(m, "hex5tet4");
  const ToolDeck d = channel_of(m, section_text(merge, "c tethra4 elements"), 5 * m.NET);
  const ProgramRun r = run_program("channel_split", d.text());
  ASSERT_EQ(r.status, 0) << r.console();
  const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
  ASSERT_EQ(v.np, d.NP);
  int planes = 0;
  for (int n = 1; n <= m.NP; ++n) {
    const auto p = m.node(n);
    EXPECT_NEAR(v.velocity()[3 * size_t(n - 1)], 4.0 * p[2] * (1.0 - p[2]), 0.05) << "node " << n;
    EXPECT_NEAR(v.velocity()[3 * size_t(n - 1) + 2], 0.0, 0.01) << "node " << n;
    if (p[0] > 0.75 && p[0] < 3.25 && std::fabs(p[0] - std::round(p[0])) < 1e-12) {
      EXPECT_NEAR(v.pressure()[size_t(n - 1)], 8.0 * (4.0 - p[0]), 0.3) << "node " << n;
      ++planes;
    }
  }
  EXPECT_EQ(planes, 3 * 21);
}

// The same channel cut by one list in every hexahedron, as the splits wrote
// it before they turned hexahedra: the analysis refuses it at the card of
// the first element that holds half of a face cut across (status 2), and
// writes no step file.
TEST(ToolMeshes, ChannelOfTheCrossingSplitIsRefused) {
  const tooltest::Mesh m = channel_box();
  std::string cards;
  int n = 0;
  for (int e = 1; e <= m.NET; ++e)
    for (const TetCorners& t : five_split()) {
      cards += int_field(++n, 10);
      for (int c : t) cards += int_field(m.word(e, c), 10);
      cards += int_field(1, 10) + "\n";
    }
  const ProgramRun r = run_program("channel_crossing", channel_of(m, cards, n).text());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.console().find("in file zirf.dat, line 679: element 1 (nodes 1 11 37 10 190): its "
                             "face 10 11 37 is met by no other element, and neither are the "
                             "other faces of the nodes 10 11 37 38"),
            std::string::npos)
      << r.console();
  EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
}

// The same channel on the rows hex5tet41 writes, pasted as 5-node rows as
// they stand: the fifth node of each tetrahedron is an extra node at the
// origin (velocities held, pressure free), no bubble node. Such a run ended
// with status 0 and velocities thousands of times the flow's; the analysis
// refuses it at the card of element 1 (status 2), naming its fifth node, and
// points to tetbubble, whose rows of the same tetrahedra carry the flow above.
TEST(ToolMeshes, ChannelOfHex5tet41RowsIsRefusedPointingToTetbubble) {
  const tooltest::Mesh m = channel_box();
  const std::string merge = split_of(m, "hex5tet41");
  std::string rows;
  std::istringstream cards(section_text(merge, "c tethra41 elements"));
  for (std::string l; std::getline(cards, l); rows += "\n")
    for (int v : tooltest::int_fields(l, 5)) rows += int_field(v, 10);
  const std::vector<int> first = tooltest::int_fields(rows.substr(0, rows.find('\n')), 10);
  ASSERT_EQ(first.size(), 6u);
  ASSERT_EQ(first[5], m.NP + 1);
  const ProgramRun r = run_program(
      "channel_hex5tet41", channel_rows(m, section_text(merge, "c nodes"), rows, 5 * m.NET).text());
  EXPECT_EQ(r.status, 2);
  std::string nodes;
  for (size_t k = 1; k < 6; ++k) nodes += " " + std::to_string(first[k]);
  for (const std::string& part : {"element 1 (nodes" + nodes + "): its fifth node " +
                                      std::to_string(m.NP + 1) + " lies at (0, 0, 0), ",
                                  std::string("`zirf-tools tetbubble`")}) {
    EXPECT_NE(r.console().find(part), std::string::npos) << r.console();
    EXPECT_NE(r.read("zirf.lst").find(part), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(r.dir / "ZIRF0001.vtk"));
}

}  // namespace

// The half tube of the layered tools (Y >= 0, radius 3, Z 0..1, 200
// hexahedra), its copy reflected in Y by mirrory pasted after it and the
// nodes of the plane Y = 0 merged by nodmerge: the whole tube, as a user
// builds it. Every boundary node (the wall r = 3 and both ends) holds a
// shear flow along Z or along X that grows with Y across the plane of
// reflection; the trilinear penalty hexahedra carry it exactly at the inner
// nodes, on both halves, on both solver paths. A copy whose hexahedra keep
// their corner order while Y changes sign is inside out, and the input
// refuses it.
TEST(ToolMeshes, MirroredHalfTubeCarriesShearFlowAcrossThePlane) {
  using tooltest::Mesh;
  const Mesh half = tooltest::layered_mesh(3);
  ToolDeck h;
  h.set_nodes(half, std::vector<std::vector<int>>(size_t(half.NP), {0, 0, 0, 1, 1}));
  h.set_elements(half);
  const std::string copy = generate_from("mirrory_half_tube", {"mirrory", "zirf.dat"},
                                         {{"zirf.dat", h.text()}}, "fort.777");
  ToolDeck both = h;
  std::istringstream cards(copy);
  int lines = 0;
  for (std::string l; std::getline(cards, l); ++lines)
    (lines < half.NP ? both.nodes : both.elements) += l + "\n";
  ASSERT_EQ(lines, half.NP + half.NET);
  both.NP = 2 * half.NP;
  both.NET = 2 * half.NET;
  const std::string merge = generate_from("nodmerge_whole_tube", {"nodmerge", "zirf.dat"},
                                          {{"zirf.dat", both.text()}}, "MERGE.DAT");
  // The merged nodes (I5, five codes, F10.7 X, Y, Z) and rows (10I5).
  Mesh tube;
  std::istringstream nodes(section_text(merge, "C NODES"));
  for (std::string l; std::getline(nodes, l);)
    tube.add_node(
        {std::stod(l.substr(30, 10)), std::stod(l.substr(40, 10)), std::stod(l.substr(50, 10))});
  std::istringstream rows(section_text(merge, "C ELEMENTS"));
  for (std::string l; std::getline(rows, l);) {
    const std::vector<int> f = tooltest::int_fields(l, 5);
    tube.add_row(std::vector<int32_t>(f.begin() + 1, f.begin() + 9));
  }
  // 16 nodes a layer lie on the plane and are merged.
  ASSERT_EQ(tube.NP, 3 * (2 * 116 - 16));
  ASSERT_EQ(tube.NET, 400);
  // Every hexahedron of both halves positive at every integration point, the
  // copy's volumes those of the half's.
  for (int e = 1; e <= tube.NET; ++e) {
    for (double det : tooltest::hex_jacobians(tube, e)) EXPECT_GT(det, 0.0) << "hexahedron " << e;
    EXPECT_NEAR(tooltest::hex_volume(tube, e), tooltest::hex_volume(half, (e - 1) % 200 + 1), 1e-4)
        << "hexahedron " << e;
  }

  struct Flow {
    int axis;  // the velocity along X (0) or Z (2), 1 + 0.2 Y
    int ISPARS;
  };
  for (const Flow f : {Flow{2, 0}, Flow{0, 1}}) {
    SCOPED_TRACE("flow along " + std::string(f.axis == 0 ? "X" : "Z") + ", ISPARS " +
                 std::to_string(f.ISPARS));
    auto flow = [](const tooltest::Point& p) { return 1.0 + 0.2 * p[1]; };
    ToolDeck d;
    d.heading = "mirrored half tube, shear flow";
    d.IPENAL = 1;
    d.PENALT = 1.0e6;
    d.ISPARS = f.ISPARS;
    std::vector<std::vector<int>> codes;
    int inner = 0;
    for (int n = 1; n <= tube.NP; ++n) {
      const auto p = tube.node(n);
      const bool boundary = std::hypot(p[0], p[1]) > 3.0 - 1e-4 || p[2] < 1e-9 || p[2] > 1.0 - 1e-9;
      const int c = boundary ? 1 : 0;
      codes.push_back({c, c, c, 1, 1});
      inner += 1 - c;
      if (boundary) {
        d.values += printf_text("%d %d 1 %.17g\n", n, f.axis + 1, flow(p));
        ++d.NUMZAD;
      }
    }
    ASSERT_EQ(inner, 216 - 30);
    d.set_nodes(tube, codes);
    d.set_elements(tube);
    const ProgramRun r = run_program("mirrored_tube", d.text());
    ASSERT_EQ(r.status, 0) << r.console();
    const VtkPointData v = read_vtk(r.read("ZIRF0001.vtk"));
    ASSERT_EQ(v.np, tube.NP);
    int below = 0;
    for (int n = 1; n <= tube.NP; ++n) {
      const auto p = tube.node(n);
      below += p[1] < -0.1;
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(v.velocity()[3 * size_t(n - 1) + size_t(c)], c == f.axis ? flow(p) : 0.0, 1e-6)
            << "node " << n << " at Y " << p[1];
    }
    EXPECT_GT(below, 250);
  }
}
