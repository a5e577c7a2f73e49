/*
 * Finds the nodes of boundary faces whose pressure and a velocity across the face are both free,
 * and stops the run with one message for all of them. A pass over the mesh faces gathers a bit
 * mask per node, the masked nodes are collected in ascending order, and the message is built from
 * that list, with the places of their node cards where those were noted. Rows of other shapes, and
 * meshes with no such node, return without output.
 */
#include "input/split_open_ends.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "common/card_places.h"
#include "common/channels.h"
#include "common/node_rows.h"
#include "common/run_stop.h"
#include "mesh_checks/mesh_faces.h"

namespace zirf {

namespace {

// Nodes named in the message; a whole open end is recognised by its first few.
constexpr size_t kNamed = 60;

// Where the cards of the first kNamed of NODES stand, in their order:
// "file f, lines a, b, ..."; empty when their cards were not noted.
std::string card_lines(const std::vector<int>& nodes) {
  std::string file, lines;
  const size_t named = std::min(nodes.size(), kNamed);
  for (size_t i = 0; i < named; ++i) {
    const CardPlace p = node_card(nodes[i]);
    // One card without a noted place drops the whole text, and the message then leaves out its
    // line on the cards.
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
  const int axes = hex ? 3 : 2;
  const MeshFaces mesh(NEL, NET, NETIP, NDIM, false);

  // Per node, bit c: velocity component c is free across some boundary face.
  std::vector<unsigned> open(static_cast<size_t>(NP) + 1, 0);
  mesh.for_each_shared([&](auto first, auto last) {
    if (last - first != 1) return;
    const MeshFace& face = *first;
    const std::array<double, 3> n = mesh.normal(face, CORD);
    for (int k = 0; k < mesh.corner_count(); ++k) {
      const int node = face.corners[size_t(k)];
      // Bits add up over the faces: a node with all codes free, on one face with its normal along
      // X and another along Y, gets 2 | 4 = 6 and is listed with (X Y).
      if (IDROW(ID, 4, node) != 0)
        for (int c = 1; c <= axes; ++c)
          if (crosses(n, c) && IDROW(ID, c, node) != 0) open[node] |= 1u << c;
    }
  });

  std::vector<int> nodes;
  for (int n = 1; n <= NP; ++n)
    if (open[n] != 0) nodes.push_back(n);
  if (nodes.empty()) return;

  std::string list;
  for (size_t i = 0; i < nodes.size() && i < kNamed; ++i) {
    std::string axis;
    // Bit 3 stays clear for quadrilaterals, whose faces were tested for two axes only.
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
