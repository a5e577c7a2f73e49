#pragma once
// Main input files of box-shaped models of 8-node hexahedra for the end-to-end
// runs of the program.
//
// Nodes and elements are numbered with z fastest, then y, then x, so that a
// long channel along x keeps a narrow skyline.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "elements/hex_shape.h"
#include "support/deck_3d.h"

namespace zirf::hextest {

// A box of NX x NY x NZ elements on [0, LX] x [0, LY] x [0, LZ], in the
// penalty form unless a test says otherwise. With NDIM 9 every element gets a
// ninth node at its centre, numbered after the grid nodes in element order,
// that carries the element pressure: the corners' pressure codes are set to 1
// and the centre nodes have only their pressure free.
struct HexDeck : testsupport::Deck3D {
  int NX = 1, NY = 1, NZ = 1;  // elements per direction
  double LX = 1, LY = 1, LZ = 1;
  int NDIM = 8;
  // The box turned so that its x direction runs along this axis (0 x, 1 y,
  // 2 z), y and z following in cyclic order; the codes of kinds 1-3 turn
  // with it.
  int AXIS = 0;
  // Where the box's corner (0, 0, 0) lies, once turned.
  std::array<double, 3> origin{0.0, 0.0, 0.0};
  // Where each node then goes (rotations of the whole box); none by default.
  std::function<std::array<double, 3>(const std::array<double, 3>&)> moved;
  // 9-node decks: the centre nodes take the numbers 1..NET, before the grid
  // nodes, so that node-by-node numbering puts each pressure equation before
  // the velocities it couples to.
  bool centres_first = false;
  // Input codes (kinds 1-5, 0 free) of node (i, j, k); all free by default.
  std::function<std::array<int, 5>(int, int, int)> codes = [](int, int, int) {
    return std::array<int, 5>{0, 0, 0, 0, 0};
  };
  // 9-node decks: the elements whose centre pressure is held (at 0 unless a
  // prescribed value says otherwise).
  std::vector<int> held_centres;

  HexDeck() {
    heading = "box of hexahedra";
    IPENAL = 1;
    PENALT = 1.0e6;
    MAXIT = 20;
    EPSTR = 1.0e-7;
  }

  int NP() const { return (NX + 1) * (NY + 1) * (NZ + 1); }
  int NET() const { return NX * NY * NZ; }
  int node(int i, int j, int k) const {
    return 1 + k + (NZ + 1) * (j + (NY + 1) * i) + (centres_first && NDIM == 9 ? NET() : 0);
  }
  int element(int i, int j, int k) const { return 1 + k + NZ * (j + NY * i); }
  // Calls f(i, j, k, n) for every node n = node(i, j, k).
  template <class F>
  void for_each_node(F f) const {
    for (int i = 0; i <= NX; ++i)
      for (int j = 0; j <= NY; ++j)
        for (int k = 0; k <= NZ; ++k) f(i, j, k, node(i, j, k));
  }
  // Ratio of the sizes of neighbouring elements along x, y and z (1: even).
  std::array<double, 3> grading{1.0, 1.0, 1.0};
  double x(int i) const { return graded(LX, i, NX, grading[0]); }
  double y(int j) const { return graded(LY, j, NY, grading[1]); }
  double z(int k) const { return graded(LZ, k, NZ, grading[2]); }
  // Node number of corner c (1-8) of element (i, j, k).
  int corner_node(int i, int j, int k, int c) const {
    return node(i + (1 + HEX_CORNER[0][c - 1]) / 2, j + (1 + HEX_CORNER[1][c - 1]) / 2,
                k + (1 + HEX_CORNER[2][c - 1]) / 2);
  }
  // Pressure p, by a time function of its own, on the faces of the elements
  // along x = 0 (at_end false) or x = LX (at_end true). Corners with r = -1
  // (2, 3, 6, 7) lie at the smaller x of an element, those with r = +1 at the larger.
  void pressure_on_x_face(bool at_end, double p) { load_x_face(at_end, constant_function(p)); }

  // The same faces loaded by the pressure of time function FN.
  void load_x_face(bool at_end, int fn) {
    const int i = at_end ? NX - 1 : 0;
    const int* cs = at_end ? kRPlus : kRMinus;
    for (int j = 0; j < NY; ++j)
      for (int k = 0; k < NZ; ++k)
        faces.push_back({element(i, j, k), corner_node(i, j, k, cs[0]), corner_node(i, j, k, cs[1]),
                         corner_node(i, j, k, cs[2]), corner_node(i, j, k, cs[3]), fn});
  }

  std::string text() const {
    struct Node {
      std::array<double, 3> x;
      std::array<int, 5> codes;
    };
    std::vector<Node> nodes, centres;
    auto turned = [this](std::array<double, 3> p) {
      std::array<double, 3> q;
      for (int c = 0; c < 3; ++c) q[(c + AXIS) % 3] = p[c];
      for (int c = 0; c < 3; ++c) q[c] += origin[c];
      return moved ? moved(q) : q;
    };
    for_each_node([&](int i, int j, int k, int) {
      const std::array<int, 5> b = codes(i, j, k);
      std::array<int, 5> c = b;
      for (int a = 0; a < 3; ++a) c[(a + AXIS) % 3] = b[a];
      if (NDIM == 9) c[3] = 1;
      nodes.push_back({turned({x(i), y(j), z(k)}), c});
    });
    std::vector<std::vector<int>> elements;
    for (int i = 0; i < NX; ++i)
      for (int j = 0; j < NY; ++j)
        for (int k = 0; k < NZ; ++k) {
          std::vector<int>& row = elements.emplace_back();
          for (int c = 1; c <= 8; ++c) row.push_back(corner_node(i, j, k, c));
          if (NDIM == 9) {
            row.push_back(centre_node(element(i, j, k)));
            const bool held = std::find(held_centres.begin(), held_centres.end(),
                                        element(i, j, k)) != held_centres.end();
            centres.push_back({turned({0.5 * (x(i) + x(i + 1)), 0.5 * (y(j) + y(j + 1)),
                                       0.5 * (z(k) + z(k + 1))}),
                               {1, 1, 1, held ? 1 : 0, 1}});
          }
        }
    nodes.insert(centres_first ? nodes.begin() : nodes.end(), centres.begin(), centres.end());
    return deck_text(nodes, NDIM, elements);
  }

  // Centre node of element e of a 9-node deck.
  int centre_node(int e) const { return centres_first ? e : NP() + e; }

 private:
  static double graded(double length, int i, int n, double r) {
    if (r == 1.0) return length * i / n;
    return length * (std::pow(r, i) - 1.0) / (std::pow(r, n) - 1.0);
  }
  static constexpr int kRMinus[4] = {2, 3, 7, 6};
  static constexpr int kRPlus[4] = {1, 4, 8, 5};
};

}  // namespace zirf::hextest
