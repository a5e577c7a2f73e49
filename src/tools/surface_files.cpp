/*
 * Turns a hexahedral mesh held in memory into text files, each written on a channel opened by
 * name. FACE3D and SHELLOUT check row width and node ranges before they open their file, so a mesh
 * refused there leaves no output begun, and their loops then index by node number without further
 * tests. Element rows lie NDIM + 1 words apart and nodes count from 1, hence the shifts by one.
 * FLUXCRD ends the run, while the other two close their channel and return.
 */
#include "tools/surface_files.h"

#include <array>
#include <cmath>
#include <vector>

#include "common/channels.h"
#include "elements/hex_face.h"
#include "tools/mesh_checks.h"
#include "tools/tool_checks.h"
#include "tools/tool_files.h"

namespace zirf {
namespace {

// The mesh FACE3D was made for has 2380 hexahedra; a smaller one is scanned whole.
constexpr int kFaceRows = 2380;

}  // namespace

void FLUXCRD(const double* CORD, int NP) {
  constexpr int ch = 100;
  open_tool_file(ch, "FLUX.DAT");
  for (int I = 0; I < NP; ++I)
    put(ch, "(3(E13.5,1X))",
        {300.0 * CORD[3 * I], 300.0 * CORD[3 * I + 1], 600.0 * CORD[3 * I + 2]});
  end_tool_run();
}

// In a regular block an inner node lies in 8 hexahedra and a node on the outside in at most 4, so
// a count below 8 tells the outside.
void FACE3D(const int32_t* NEL, int NDIM, int NP, int NET, int32_t* IWORK) {
  tool_needs("FACE3D", "node words per element row", 8, NDIM);
  require_nodes_in_range("FACE3D", NEL, NDIM, NET, NDIM, NP, true);
  require_nodes_in_range("FACE3D", NEL, NDIM, NET, 8, NP);
  constexpr int ch = 100;
  open_tool_file(ch, "3D.DAT");
  auto word = [&](int e, int k) { return NEL[int64_t{NDIM + 1} * (e - 1) + (k - 1)]; };
  for (int i = 0; i < NP; ++i) IWORK[i] = 0;
  // Zero words are skipped, since they would index IWORK[-1]. The counts cover all NET rows even
  // when fewer are listed below.
  for (int e = 1; e <= NET; ++e)
    for (int w = 1; w <= NDIM; ++w)
      if (word(e, w) != 0) ++IWORK[word(e, w) - 1];
  // The faces s = +1, r = +1, s = -1 and r = -1, as the file has always listed
  // them.
  static constexpr std::array<int, 4> kSides[4] = {hex_face(2), hex_face(0), hex_face(3, 0, true),
                                                   hex_face(1, 3, true)};
  const int rows = NET < kFaceRows ? NET : kFaceRows;
  for (int e = 1; e <= rows; ++e)
    for (const auto& s : kSides) {
      bool boundary = true;
      for (int k : s) boundary = boundary && IWORK[word(e, k) - 1] < 8;
      if (boundary)
        put(ch, "(6I5)", {e, word(e, s[0]), word(e, s[1]), word(e, s[2]), word(e, s[3])});
    }
  close_chan(ch);
}

void SHELLOUT(const double* CORD, const int32_t* NEL, int NDIM, int NP, int NET, const int32_t* ID,
              const int32_t* NZAD, int NUMZAD) {
  tool_needs("SHELLOUT", "node words per element row", 8, NDIM);
  require_nodes_in_range("SHELLOUT", NEL, NDIM, NET, 8, NP);
  require_listed_nodes_in_range("SHELLOUT", NZAD, NUMZAD, NP);
  constexpr int ch = 49;
  std::vector<char> wall(size_t(NP) + 1, 0);
  for (int I = 1; I <= NP; ++I) {
    const int32_t* id = ID + 11 * int64_t{I - 1};
    wall[size_t(I)] = id[0] == 0 && id[1] == 0 && id[2] == 0;
  }
  // Must follow the ID pass: it takes back nodes whose three words are 0 but which NZAD lists,
  // three integers an entry, the node first.
  for (int J = 0; J < NUMZAD; ++J) wall[size_t(NZAD[3 * J])] = 0;

  open_tool_file(ch, "SHELL.DAT");
  put_line(ch, {"C NODES"});
  int nodes = 0;
  // Wall nodes keep their mesh numbers, so the list can have gaps and the shell cards can name
  // nodes straight from NEL.
  for (int I = 1; I <= NP; ++I) {
    if (!wall[size_t(I)]) continue;
    const double* x = CORD + 3 * int64_t{I - 1};
    const int f = std::fabs(x[2]) < 9.999999747378752e-05 ? 1 : 0;
    put(ch, "(I5,1X,6I2,2X,3F10.7,I10)", {I, 0, 0, f, f, f, 0, x[0], x[1], x[2], f});
    ++nodes;
  }
  put_line(ch, {"C TOTAL NODES ", nodes});
  put_line(ch, {"C ELEMENTS"});
  int shells = 0;
  for (int e = 1; e <= NET; ++e) {
    auto word = [&](int k) { return NEL[int64_t{NDIM + 1} * (e - 1) + (k - 1)]; };
    for (int f = 0; f < 6; ++f) {
      bool all = true;
      for (int k : HEX_FACES[f]) all = all && wall[size_t(word(k))];
      if (!all) continue;
      ++shells;
      put(ch, "(5I5,F10.4,I5,2F10.4)", {shells, 1, 0, 0, 0, 0.05, 0, 0.0, 0.0});
      const std::array<int, 4> c = hex_face_from_low(f);
      put(ch, "(4I5)", {word(c[0]), word(c[1]), word(c[2]), word(c[3])});
    }
  }
  put_line(ch, {"C TOTAL ELEMENTS ", shells});
  close_chan(ch);
}

}  // namespace zirf
