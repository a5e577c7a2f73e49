/*
 * Turns a stored layered tube mesh into the node and element sections of a main input. Each entry
 * point hands write_tube a Pattern holding what differs between the two outputs; write_tube checks
 * the mesh, then writes node cards layer by layer, centre nodes if asked for, and element rows.
 * Whether a node or element is fluid follows from its number alone, so the check has to come
 * before the first card.
 */
#include "tools/tube_layers.h"

#include <algorithm>

#include "common/channels.h"
#include "tools/mesh_checks.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

constexpr int kChannel = 45;
constexpr int kLayerNodes = NodeLayers::kNodes;
constexpr int kLayerElements = NodeLayers::kRows;
constexpr int kNodeLayers = 101;
constexpr int kElementLayers = 100;
constexpr int kFluidLayers = 91;  // layers 91 and up are wall only

struct Pattern {
  const char* routine;
  double scale;    // of X and Y
  double dz;       // Z per layer
  int low_layers;  // bottom wall layers held
  bool centres;    // one centre node per element
};

// Fluid positions: the last two nodes of each line of six and positions 97-116;
// the last two elements of each group of five and positions 76-100.
bool fluid_node(int i) { return i > 96 || i % 6 == 5 || i % 6 == 0; }
// Elements 1-75 run in groups of five: 3 is solid, 4 and 5 are fluid. From 76 on all are fluid.
bool fluid_element(int e) { return e > 75 || e % 5 == 4 || e % 5 == 0; }

[[noreturn]] void write_tube(const Pattern& p, const double* CORD, int NP, const int32_t* ID,
                             const int32_t* NEL, int M, int NET) {
  require_node_layers(p.routine, NEL, M, NP, NET, {.layers = kElementLayers});
  auto X = [&](int j, int n) { return CORD[3 * int64_t{n - 1} + (j - 1)]; };
  // ID holds 11 words per node. An equation number of 0 becomes code 1, any other becomes 0.
  auto code = [&](int k, int n) { return ID[11 * int64_t{n - 1} + (k - 1)] == 0 ? 1 : 0; };
  // Rows lie M + 1 words apart because the domain word follows the M node words.
  auto word = [&](int e, int k) { return NEL[int64_t{M + 1} * (e - 1) + (k - 1)]; };
  constexpr const char* card = "(I10,8I5,3(1X,E13.5))";

  open_tool_file(kChannel, "INPUT.DAT");
  put_line(kChannel, {"NODES"});
  for (int L = 0; L < kNodeLayers; ++L) {
    const int low = L < p.low_layers ? 1 : 0;
    for (int i = 1; i <= kLayerNodes; ++i) {
      const int n = kLayerNodes * L + i;
      int c[8];
      if (L >= kFluidLayers) {
        // In the wall-only layers h is 1 at positions 1, 7, 13 and so on, and over the whole end
        // layer, L = 100.
        const int h = ((i - 1) % 6 == 0 || L == kNodeLayers - 1) ? 1 : 0;
        const int w[8] = {1, 1, 1, 1, 1, h, h, 1};
        std::copy(w, w + 8, c);
      } else if (fluid_node(i)) {
        const int w[8] = {code(1, n), code(2, n), code(3, n), 1, 1, 1, 1, 1};
        std::copy(w, w + 8, c);
      } else {
        const int c7 = (i <= 6 || (i >= 91 && i <= 96)) ? 1 : low;
        const int w[8] = {1, 1, 1, 1, 1, low, c7, 1};
        std::copy(w, w + 8, c);
      }
      put(kChannel, card,
          {n, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], p.scale * X(1, n), p.scale * X(2, n),
           p.dz * L});
    }
  }
  auto fluid = [](int E, int e) { return E < kFluidLayers && fluid_element(e); };
  if (p.centres)
    for (int E = 0; E < kElementLayers; ++E)
      for (int e = 1; e <= kLayerElements; ++e) {
        const int J = kLayerElements * E + e;
        double s[3] = {0.0, 0.0, 0.0};
        for (int k = 1; k <= 8; ++k)
          for (int j = 0; j < 3; ++j) s[j] += X(j + 1, word(J, k));
        // The centre node's fourth code is 0 in fluid elements, which end with element layer 90.
        const int pc = fluid(E, e) ? 0 : 1;
        put(kChannel, card,
            {NP + J, 1, 1, 1, pc, 1, 1, 1, 1, 0.125 * s[0], 0.125 * s[1], 0.125 * s[2]});
      }
  put_line(kChannel, {"ELEMENTS"});
  for (int E = 0; E < kElementLayers; ++E)
    for (int e = 1; e <= kLayerElements; ++e) {
      const int J = kLayerElements * E + e;
      const int d = fluid(E, e) ? 1 : 2;
      auto w = [&](int k) { return word(J, k); };
      if (p.centres)
        put(kChannel, "(11I10)", {J, w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8), NP + J, d});
      else put(kChannel, "(10I10)", {J, w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8), d});
    }
  close_chan(kChannel);
  end_tool_run();
}

}  // namespace

// NP stands after M here but second in TUBELAY9. M, NP and NET are all int, so a call that swaps
// them still compiles.
void TUBELAY8(const double* CORD, const int32_t* ID, const int32_t* NEL, int M, int NP, int NET) {
  write_tube({"TUBELAY8", 20.0, 0.0004, 3, false}, CORD, NP, ID, NEL, M, NET);
}

void TUBELAY9(const double* CORD, int NP, const int32_t* ID, const int32_t* NEL, int M, int NET) {
  write_tube({"TUBELAY9", 20000.0, 0.4, 4, true}, CORD, NP, ID, NEL, M, NET);
}

}  // namespace zirf
