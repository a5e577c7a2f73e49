#pragma once
// Meshes of 8-node hexahedra for the section-table tools: each element an
// axis-parallel box on nodes of its own, node numbers chosen by the test
// where the tool reads its layout from them; and the tables the tools write,
// read back from their fixed fields.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "outside/tools/tube_walls.h"

namespace zirf::testing {

struct HexBoxMesh {
  std::vector<double> cord, gnode, wshear, nforce, elpres;
  std::vector<int32_t> id, nel;
  std::vector<char> used;
  int np = 0, net = 0;

  // Node N at (x, y, z): equations on its velocities (not a wall node),
  // velocity (1, 1, 1), unit force (0, 0, 1).
  int node(int n, double x, double y, double z) {
    if (n > np) {
      np = n;
      cord.resize(3 * np);
      gnode.resize(22 * np, 0.0);
      wshear.resize(3 * np);
      nforce.resize(3 * np);
      id.resize(11 * np);
      used.resize(np + 1);
    }
    cord[3 * (n - 1)] = x;
    cord[3 * (n - 1) + 1] = y;
    cord[3 * (n - 1) + 2] = z;
    for (int k = 0; k < 3; ++k) {
      id[11 * (n - 1) + k] = 1;
      gnode[22 * (n - 1) + 2 * k + 1] = 1.0;
    }
    nforce[3 * (n - 1) + 2] = 1.0;
    used[n] = 1;
    return n;
  }
  int fresh() const {
    int n = 1;
    while (n <= np && used[n]) ++n;
    return n;
  }

  // A box of side `side` from (x, y, z) with pressure p; node numbers from
  // `words` where given (non-zero), fresh ones otherwise. Words 1-4 the face
  // z = z0 counter-clockwise from (x, y), words 5-8 above them.
  int box(double x, double y, double z, double side, double p, std::array<int, 8> words = {}) {
    const double dx[4] = {0, 1, 1, 0}, dy[4] = {0, 0, 1, 1};
    for (int k = 0; k < 8; ++k) {
      const int n = words[k] ? words[k] : fresh();
      words[k] = node(n, x + side * dx[k % 4], y + side * dy[k % 4], z + (k >= 4 ? side : 0.0));
    }
    nel.insert(nel.end(), words.begin(), words.end());
    nel.push_back(1);
    elpres.push_back(p);
    return ++net;
  }

  // Makes the corners at positions POS (1..8) of element E wall nodes: no
  // velocity equations, velocity VX along X, wall shear of length TAU.
  void wall(int e, std::initializer_list<int> pos, double tau, double vx = 0.0, int axis = 1) {
    for (int k : pos) {
      const int n = nel[9 * (e - 1) + k - 1];
      for (int j = 0; j < 3; ++j) id[11 * (n - 1) + j] = 0;
      gnode[22 * (n - 1) + 2 * (axis - 1) + 1] = vx;
      wshear[3 * (n - 1)] = 0.6 * tau;
      wshear[3 * (n - 1) + 1] = 0.8 * tau;
    }
  }

  TubeState state() const {
    return TubeState{gnode.data(),  cord.data(),   id.data(),     np, nel.data(), 8, net, 1,
                     elpres.data(), wshear.data(), nforce.data(), 3};
  }
};

// The records of a table written with fields of WIDTH characters (D exponents).
inline std::vector<std::vector<double>> read_table(const std::string& file, int width = 13) {
  std::vector<std::vector<double>> rows;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::vector<double> row;
    for (size_t at = 0; at + width <= line.size(); at += width) {
      std::string field = line.substr(at, width);
      std::replace(field.begin(), field.end(), 'D', 'E');
      row.push_back(std::stod(field));
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace zirf::testing
