/*
 * Cuts a mesh of eight-node hexahedra at the plane Z = 0 and writes the part on or above it as
 * cards. One pass marks the nodes to keep, a second flattens slightly cut rows, and the last three
 * write nodes, elements and prescribed values. The node pass leaves the new numbers in W, from
 * which the element and value cards take theirs, so it must run before them.
 */
#include "tools/half_mesh.h"

#include <cmath>
#include <string>

#include "common/channels.h"
#include "tools/mesh_checks.h"
#include "tools/tool_checks.h"
#include "tools/tool_files.h"

namespace zirf {

void HALFMESH(double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, int32_t* ID, int32_t* W,
              const int32_t* NZAD, const double* ZADVR, int NUMZAD, HalfMeshCodes& codes) {
  if (NDIM != 8)
    tool_refuse("HALFMESH",
                "needs element rows of 8 node words, " + std::to_string(NDIM) + " given");
  require_nodes_in_range("HALFMESH", NEL, NDIM, NET, 8, NP);
  require_listed_nodes_in_range("HALFMESH", NZAD, NUMZAD, NP);
  constexpr int ch = 100;
  auto X = [&](int j, int n) -> double& { return CORD[3 * int64_t{n - 1} + (j - 1)]; };
  auto KEEP = [&](int n) -> int32_t& { return W[2 * int64_t{n - 1}]; };
  auto NUM = [&](int n) -> int32_t& { return W[2 * int64_t{n - 1} + 1]; };
  auto word = [&](int e, int k) { return NEL[9 * int64_t{e - 1} + (k - 1)]; };

  for (int i = 0; i < 2 * NP; ++i) W[i] = 0;
  open_tool_file(ch, "OGRANIC.DAT");
  for (int I = 1; I <= NP; ++I) KEEP(I) = (std::fabs(X(3, I)) < 1.0e-5 || X(3, I) > 0.0) ? 1 : 0;

  // A row cut with one to three nodes below the plane: its lower nodes move
  // onto the plane, to the mean of their neighbours in the row's cycle of
  // eight node words (as they stand, so a node moved just before counts
  // where it now lies), free in the plane and held across it.
  for (int e = 1; e <= NET; ++e) {
    // Only state 1 counts: four upper nodes and one flattened by an earlier row give 4, and this
    // row moves nothing.
    int above = 0;
    for (int w = 1; w <= 8; ++w) above += KEEP(word(e, w)) == 1;
    if (above < 5 || above > 7) continue;
    for (int w = 1; w <= 8; ++w) {
      const int n = word(e, w);
      if (KEEP(n) != 0) continue;
      const int before = word(e, w == 1 ? 8 : w - 1), after = word(e, w == 8 ? 1 : w + 1);
      X(3, n) = 0.0;
      // Marked at once, so that a later row sharing the node does not move it again.
      KEEP(n) = 2;
      X(1, n) = (X(1, before) + X(1, after)) / 2.0;
      X(2, n) = (X(2, before) + X(2, after)) / 2.0;
      ID[11 * int64_t{n - 1}] = 1;
      ID[11 * int64_t{n - 1} + 1] = 1;
    }
  }

  int kept = 0;
  for (int I = 1; I <= NP; ++I) {
    if (KEEP(I) == 0) continue;
    NUM(I) = ++kept;
    for (int k = 0; k < 5; ++k) {
      const int32_t id = ID[11 * int64_t{I - 1} + k];
      // A node with word 5 gets code 0; if the next node has -1 in the same place, it gets 0 too.
      if (id == 0) codes.OUT[k] = 1;
      else if (id > 0) codes.OUT[k] = 0;
    }
    // Wider than the 1.0e-5 of the keep test: a node at Z = 0.00005 is held as well. The 1 stays
    // in codes, where a negative third word of the next node repeats it.
    if (std::fabs(X(3, I)) < 1.0e-4) codes.OUT[2] = 1;
    const int* o = codes.OUT;
    put(ch, "(6I5,3F10.7)", {kept, o[0], o[1], o[2], o[3], o[4], X(1, I), X(2, I), X(3, I)});
  }
  put_line(ch, {"C NODES", kept});

  int elements = 0;
  for (int e = 1; e <= NET; ++e) {
    // States 1 and 2 both pass, so a row may also be completed by nodes its neighbours flattened.
    bool whole = true;
    for (int w = 1; w <= 8; ++w) whole = whole && KEEP(word(e, w)) != 0;
    if (!whole) continue;
    ++elements;
    put(ch, "(10I5)",
        {elements, NUM(word(e, 1)), NUM(word(e, 2)), NUM(word(e, 3)), NUM(word(e, 4)),
         NUM(word(e, 5)), NUM(word(e, 6)), NUM(word(e, 7)), NUM(word(e, 8)), 1});
  }
  put_line(ch, {"C ELEMENTS", elements});

  int values = 0;
  for (int J = 1; J <= NUMZAD; ++J) {
    const int32_t* z = NZAD + 3 * int64_t{J - 1};
    // A dropped node has Z at or below -1.0e-5, so its number 0 never reaches a card; a flattened
    // node lies at exactly 0 and keeps its values.
    if (X(3, z[0]) < 0.0) continue;
    put(ch, "(3I5,F10.7)", {NUM(z[0]), z[1], z[2], ZADVR[J - 1]});
    ++values;
  }
  put_line(ch, {"C PRESCRIBED VELOCITY ", values});
  close_chan(ch);
}

}  // namespace zirf
