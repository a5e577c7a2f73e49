#include "input/split_open_ends.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "common/card_places.h"
#include "common/channels.h"
#include "common/node_rows.h"
#include "common/run_stop.h"

namespace zirf {

namespace {

// Corners of the faces of an 8-node row and the sides of a 4-node row, each
// in the order round its edge, so that the diagonals give its normal.
constexpr int kHexFaces[6][4] = {{1, 4, 8, 5}, {2, 6, 7, 3}, {1, 5, 6, 2},
                                 {4, 3, 7, 8}, {1, 2, 3, 4}, {5, 8, 7, 6}};
constexpr int kQuadSides[4][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};

// A normal whose share along an axis is below this is taken as normal to it:
// mesh coordinates written to a few digits leave shares of that order on
// faces meant to lie in a coordinate plane.
constexpr double kShare = 1.0e-3;

// Nodes named in the message; a whole open end is recognised by its first few.
constexpr size_t kNamed = 60;

struct Face {
  std::array<int32_t, 4> key;  // node numbers in ascending order (0 pads a side)
  int32_t element;
  int local;  // face or side of the row
};

std::array<double, 3> face_normal(const double* CORD, const int32_t* row, int NETIP, int local) {
  auto x = [&](int corner, int c) { return XYZ(CORD, c, row[corner - 1]); };
  if (NETIP == 2) {
    const int a = kQuadSides[local][0], b = kQuadSides[local][1];
    return {x(b, 2) - x(a, 2), x(a, 1) - x(b, 1), 0.0};
  }
  const int* f = kHexFaces[local];
  double d1[3], d2[3];
  for (int c = 1; c <= 3; ++c) {
    d1[c - 1] = x(f[2], c) - x(f[0], c);
    d2[c - 1] = x(f[3], c) - x(f[1], c);
  }
  return {d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2],
          d1[0] * d2[1] - d1[1] * d2[0]};
}

// Where the cards of the first kNamed of NODES stand, in their order:
// "file f, lines a, b, ..."; empty when their cards were not noted.
std::string card_lines(const std::vector<int>& nodes) {
  std::string file, lines;
  const size_t named = std::min(nodes.size(), kNamed);
  for (size_t i = 0; i < named; ++i) {
    const CardPlace p = node_card(nodes[i]);
    if (p.line == 0) return {};
    if (i == 0) file = p.file;
    lines += (i == 0 ? "" : ", ") + (p.file == file ? "" : p.file + " ") + std::to_string(p.line);
  }
  if (named == 0) return {};
  if (nodes.size() > named) lines += ", ... and " + std::to_string(nodes.size() - named) + " more";
  return "file " + file + (nodes.size() == 1 ? ", line " : ", lines ") + lines;
}

}  // namespace

void check_split_open_ends(const int32_t* NEL, int NET, int NDIM, int NETIP, const double* CORD,
                           const int32_t* ID, int NP, int IIZLAZ) {
  const bool hex = NETIP == 3 && NDIM == 8, quad = NETIP == 2 && NDIM == 4;
  if (!hex && !quad) return;
  const int faces = hex ? 6 : 4, corners = hex ? 4 : 2, axes = hex ? 3 : 2;
  auto row_of = [&](int e) { return NEL + static_cast<int64_t>(e - 1) * (NDIM + 1); };
  auto valid = [NP](int32_t n) { return n >= 1 && n <= NP; };

  std::vector<Face> all;
  all.reserve(static_cast<size_t>(NET) * faces);
  for (int e = 1; e <= NET; ++e) {
    const int32_t* row = row_of(e);
    if (!std::all_of(row, row + NDIM, valid)) continue;
    for (int f = 0; f < faces; ++f) {
      Face face{{0, 0, 0, 0}, e, f};
      for (int k = 0; k < corners; ++k)
        face.key[k] = row[(hex ? kHexFaces[f][k] : kQuadSides[f][k]) - 1];
      std::sort(face.key.begin(), face.key.begin() + corners);
      all.push_back(face);
    }
  }
  std::sort(all.begin(), all.end(), [](const Face& p, const Face& q) { return p.key < q.key; });

  // Per node, bit c: velocity component c is free across some boundary face.
  std::vector<unsigned> open(static_cast<size_t>(NP) + 1, 0);
  for (size_t i = 0; i < all.size();) {
    size_t j = i + 1;
    while (j < all.size() && all[j].key == all[i].key) ++j;
    if (j == i + 1) {
      const Face& face = all[i];
      const std::array<double, 3> n = face_normal(CORD, row_of(face.element), NETIP, face.local);
      const double size = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      for (int k = 0; k < corners; ++k) {
        const int node = face.key[k];
        if (size == 0.0 || IDROW(ID, 4, node) == 0) continue;
        for (int c = 1; c <= axes; ++c)
          if (std::fabs(n[c - 1]) > kShare * size && IDROW(ID, c, node) != 0) open[node] |= 1u << c;
      }
    }
    i = j;
  }

  std::vector<int> nodes;
  for (int n = 1; n <= NP; ++n)
    if (open[n] != 0) nodes.push_back(n);
  if (nodes.empty()) return;

  std::string list;
  for (size_t i = 0; i < nodes.size() && i < kNamed; ++i) {
    std::string axis;
    for (int c = 1; c <= 3; ++c)
      if (open[nodes[i]] & (1u << c)) axis += std::string(axis.empty() ? "" : " ") + "XYZ"[c - 1];
    list += (i == 0 ? "" : ", ") + std::to_string(nodes[i]) + " (" + axis + ")";
  }
  if (nodes.size() > kNamed) list += ", ... and " + std::to_string(nodes.size() - kNamed) + " more";
  const std::string cards = card_lines(nodes);
  const std::string msg =
      " *** INPUT ERROR: the split-step scheme (METOD 2) has no pressure condition on a boundary "
      "where the velocity across it and the pressure are both free: its pressure would grow at "
      "every step, whatever the time step, until the run stops\n"
      " *** nodes with both free (the free velocity across the boundary in brackets), " +
      std::to_string(nodes.size()) + " in all: " + list + "\n" +
      (cards.empty() ? "" : " *** their node cards: " + cards + "\n") +
      " *** fix on their node cards the velocity across the boundary (prescribing the inflow "
      "or outflow) or the pressure";
  console() << msg << std::endl;
  if (chan_is_open(IIZLAZ)) chan(IIZLAZ) << msg << '\n';
  stop_run(kStopInput);
}

}  // namespace zirf
