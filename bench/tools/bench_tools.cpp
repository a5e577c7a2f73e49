// Wall time of the zirf-tools commands on a hexahedral mesh of about 10^5
// nodes (the layered half tube of the tool tests, 862 node layers of 116:
// 99,992 nodes, 86,100 hexahedra), each run as a user runs it, in a folder of
// its own, the deck read included. The command's own work should stay near
// the read of the deck: a search that compares all pairs of nodes or faces
// shows here as minutes. Node numbers above 99,999 do not fit the 5-column
// fields of some layouts: such a command ends with status 1 and its files
// whole, and is timed all the same.
//
//   bench_tools [COMMAND...]   (default: every command the mesh serves)
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/hex_mesh.h"
#include "tools/tool_deck.h"

namespace fs = std::filesystem;
using namespace zirf::tooltest;

namespace {

constexpr int kNodeLayers = 862;

// The commands that take the layered half tube as it is: the tube tools
// (tubelay8, tubelay9, cvorlist) need exactly 101 layers, and ogrquad4 and
// tetbubble other rows.
const char* const kCommands[] = {"hex5brick", "hex5tet4",  "hex6tetp",  "hex6tet41", "hex5tet41",
                                 "hex5tet10", "hex21gen",  "hex6tet10", "hex6tet5",  "hex5tet5",
                                 "hex6tet8",  "hex6tet11", "nodmerge",  "ogrhex8z",  "ogrface",
                                 "ogrhex8t",  "ogrtemp",   "ogrhex8s",  "halfmesh",  "fluxcrd",
                                 "face3d",    "shellout",  "secttemp",  "sectfib4",  "circedge",
                                 "mirrory",   "sectcent",  "sectcentf", "hextet5"};

// The half tube with heat (INDFL 0), its layers 0.1 apart (every coordinate
// fits the F10.7 fields of "OGRANIC.DAT"): the ring's hexahedra solid (domain
// word 2) and the core's fluid, the bottom layer's temperatures held.
std::string deck_text() {
  Mesh m = layered_mesh(kNodeLayers);
  for (int n = 0; n < m.NP; ++n) m.CORD[3 * size_t(n) + 2] *= 0.2;
  for (int e = 1; e <= m.NET; ++e)
    if ((e - 1) % 100 < 75) m.NEL[size_t(m.NDIM + 1) * size_t(e - 1) + 8] = 2;
  ToolDeck d;
  d.heading = "half tube of 10^5 nodes for the tools";
  d.INDFL = 0;
  d.materials = {{1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}};
  d.set_nodes(m, std::vector<std::vector<int>>(size_t(m.NP), {0, 0, 0, 0, 0}));
  d.set_elements(m);
  for (int n = 1; n <= 116; ++n) m.add_value(n, 5, 1, 1.0);
  d.set_values(m);
  return d.text();
}

bool says(const fs::path& file, const std::string& what) {
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);)
    if (l.find(what) != std::string::npos) return true;
  return false;
}

double run_in(const fs::path& dir, const std::string& command, int& status) {
  fs::create_directories(dir);
  const std::string line = "cd '" + dir.string() + "' && exec '" ZIRF_TOOLS_BINARY "' " + command +
                           " ../zirf.dat </dev/null >console.txt 2>&1";
  const auto t0 = std::chrono::steady_clock::now();
  const int w = std::system(line.c_str());
  const auto t1 = std::chrono::steady_clock::now();
  status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> commands(argv + 1, argv + argc);
  if (commands.empty()) commands.assign(std::begin(kCommands), std::end(kCommands));
  const fs::path root =
      fs::temp_directory_path() / ("zirf_bench_tools_" + std::to_string(getpid()));
  fs::create_directories(root);
  std::ofstream(root / "zirf.dat") << deck_text();
  std::printf("half tube: %d nodes, %d hexahedra (%s)\n", 116 * kNodeLayers,
              100 * (kNodeLayers - 1), root.c_str());
  bool all_ended = true;
  for (const std::string& c : commands) {
    int status = -1;
    const double t = run_in(root / c, c, status);
    const bool narrow = status == 1 && says(root / c / "console.txt", "TOO NARROW");
    std::printf("%-10s status %2d  %8.2f s%s\n", c.c_str(), status, t,
                narrow ? "  (fields too narrow for the numbers)" : "");
    std::fflush(stdout);
    all_ended = all_ended && (status == 0 || narrow);
  }
  if (all_ended) fs::remove_all(root);
  return all_ended ? 0 : 1;
}
