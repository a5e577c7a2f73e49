#pragma once
// The main input file of a fluid-solid model on hexahedra: a fluid box
// [0, 1]^2 x [0, 1] under an elastic block [0, 1]^2 x [1, 1 + T] that shares
// its face z = 1 (the interface, a no-slip wall). The other faces of the box
// are slip walls (their normal velocity fixed) but x = 0, which is open and
// carries the pressure P (time function 1): the fluid rests at the pressure
// P everywhere, and its mesh stretches along the slip walls as the interface
// moves. The block slides on its sides (x and y displacements fixed) and is
// clamped at its top, so the fluid's pressure compresses it as a confined
// layer: the interface rises by u = 2.1E-5 P T / M,
// M = E (1 - nu) / ((1 + nu)(1 - 2 nu)).
//
// Grid nodes are numbered z fastest, then y, then x; with 9-node rows every
// element's centre node follows the grid nodes in element order. Codes (8
// per node): velocities, pressure, temperature, solid x, y, z.
#include <array>
#include <string>
#include <vector>

#include "elements/hex_shape.h"
#include "support/deck_3d.h"

namespace zirf::hextest {

struct HexFsiDeck : testsupport::Deck3D {
  int N = 2;             // elements along x and y
  int NZF = 2, NZS = 2;  // element layers of the fluid and of the block
  double T = 0.5;        // thickness of the block
  double P = 1000.0;     // fluid pressure
  int NDIM = 8;
  bool closed = false;  // x = 0 a slip wall too, without the load: no velocity leaves the fluid
  int held_centre = 0;  // 9-node rows: the element whose centre pressure its node card fixes

  HexFsiDeck() {
    heading = "fluid box under an elastic block";
    INDFL = 3;
    MATMODEL = 1;
    SOLYM = 1.0;
    ISPARS = 1;
    MAXIT = 20;
    EPSTR = 1.0e-9;
  }

  int NZ() const { return NZF + NZS; }
  int grid_nodes() const { return (N + 1) * (N + 1) * (NZ() + 1); }
  int node(int i, int j, int k) const { return 1 + k + (NZ() + 1) * (j + (N + 1) * i); }
  int element(int i, int j, int k) const { return 1 + k + NZ() * (j + N * i); }
  double z(int k) const { return k <= NZF ? double(k) / NZF : 1.0 + T * (k - NZF) / NZS; }
  int corner_node(int i, int j, int k, int c) const {
    return node(i + (1 + HEX_CORNER[0][c - 1]) / 2, j + (1 + HEX_CORNER[1][c - 1]) / 2,
                k + (1 + HEX_CORNER[2][c - 1]) / 2);
  }
  // Confined-layer displacement of the interface.
  double interface_rise(double nu = 0.49) const {
    const double M = SOLYM * (1 - nu) / ((1 + nu) * (1 - 2 * nu));
    return 2.1e-5 * P * T / M;
  }

  struct Node {
    std::array<double, 3> x;
    std::array<int, 8> codes;
  };

  std::string text() {
    if (functions.empty()) constant_function(P);
    if (NDIM == 8) {
      IPENAL = 1;
      if (PENALT < 1.0) PENALT = 1.0e8;
    }
    std::vector<Node> nodes;
    for (int i = 0; i <= N; ++i)
      for (int j = 0; j <= N; ++j)
        for (int k = 0; k <= NZ(); ++k) {
          Node nd{{double(i) / N, double(j) / N, z(k)}, {1, 1, 1, 1, 1, 1, 1, 1}};
          if (k < NZF) {
            nd.codes[0] = i == N || (closed && i == 0) ? 1 : 0;
            nd.codes[1] = j == 0 || j == N ? 1 : 0;
            nd.codes[2] = k == 0 ? 1 : 0;
          }
          if (k >= NZF && k < NZ()) nd.codes[7] = 0;  // the block's z, but its clamped top
          nodes.push_back(nd);
        }
    faces.clear();
    domains.clear();
    std::vector<std::vector<int>> elements;
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j)
        for (int k = 0; k < NZ(); ++k) {
          const bool fluid = k < NZF;
          std::vector<int>& row = elements.emplace_back();
          for (int c = 1; c <= 8; ++c) row.push_back(corner_node(i, j, k, c));
          if (NDIM == 9) {
            row.push_back(static_cast<int>(nodes.size()) + 1);
            Node centre{{(i + 0.5) / N, (j + 0.5) / N, 0.5 * (z(k) + z(k + 1))},
                        {1, 1, 1, fluid && element(i, j, k) != held_centre ? 0 : 1, 1, 1, 1, 1}};
            nodes.push_back(centre);
          }
          domains.push_back(fluid ? 1 : 2);
          if (fluid && i == 0 && !closed)
            faces.push_back({element(i, j, k), corner_node(i, j, k, 2), corner_node(i, j, k, 3),
                             corner_node(i, j, k, 7), corner_node(i, j, k, 6), 1});
        }
    return deck_text(nodes, NDIM, elements);
  }
};

}  // namespace zirf::hextest
