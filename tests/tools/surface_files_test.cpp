#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hex_mesh.h"
#include "tool_fixture.h"
#include "tools/surface_files.h"

using namespace zirf;
using namespace zirf::tooltest;

namespace {

class SurfaceFiles : public ToolDir {};

// Free-form count cards: compared with their spacing collapsed.
std::string collapsed(const std::string& s) {
  std::istringstream in(s);
  std::string w, out;
  while (in >> w) out += (out.empty() ? "" : " ") + w;
  return out;
}

TEST_F(SurfaceFiles, FluxCardsEndTheRun) {
  const std::vector<double> cord = {0.01, -0.02, 0.5, 1.0, 2.0, 3.0};
  EXPECT_EQ(run([&] { FLUXCRD(cord.data(), 2); }), 0);
  EXPECT_EQ(read("FLUX.DAT"),
            "  0.30000E+01  -0.60000E+01   0.30000E+03\n"
            "  0.30000E+03   0.60000E+03   0.18000E+04\n");
}

TEST_F(SurfaceFiles, SideFacesOfBoundaryElements) {
  // One element thick: every side face of every element.
  Mesh m = block(3, 1, 1);
  std::vector<int32_t> work(size_t(m.NP));
  EXPECT_EQ(run([&] { FACE3D(m.NEL.data(), 8, m.NP, m.NET, work.data()); }), -1);
  const auto l = lines("3D.DAT");
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[0], "    1    1    9   10    2");
  EXPECT_EQ(l[1], "    1    1    5   13    9");
  EXPECT_EQ(l[2], "    1    5   13   14    6");
  EXPECT_EQ(l[3], "    1    6   14   10    2");
  // The centre of a 2 x 2 x 2 block lies in eight elements: no face of it.
  m = block(2, 2, 2);
  work.assign(size_t(m.NP), 0);
  EXPECT_EQ(run([&] { FACE3D(m.NEL.data(), 8, m.NP, m.NET, work.data()); }), -1);
  const auto b = lines("3D.DAT");
  EXPECT_EQ(b.size(), 16u);
  for (const std::string& f : b) EXPECT_EQ(f.find("   14"), std::string::npos) << f;
  EXPECT_EQ(work[13], 8);
  // Rows beyond 2380 are not scanned.
  m = block(2381, 1, 1);
  work.assign(size_t(m.NP), 0);
  EXPECT_EQ(run([&] { FACE3D(m.NEL.data(), 8, m.NP, m.NET, work.data()); }), -1);
  const auto many = lines("3D.DAT");
  ASSERT_EQ(many.size(), 4u * 2380);
  EXPECT_EQ(many.back().substr(0, 5), " 2380");
}

// A hexahedron of wall nodes: eight node cards (the plane Z = 0 flagged) and
// six shells; a prescribed value (an inlet node) takes a node and its faces away.
TEST_F(SurfaceFiles, ShellsOnTheWall) {
  Mesh m = block(1, 1, 1);
  for (int n = 1; n <= 8; ++n)
    for (int k = 1; k <= 3; ++k) m.id(k, n) = 0;
  EXPECT_EQ(run([&] {
              SHELLOUT(m.CORD.data(), m.NEL.data(), 8, m.NP, m.NET, m.ID.data(), m.NZAD.data(), 0);
            }),
            -1);
  const auto l = lines("SHELL.DAT");
  ASSERT_EQ(l.size(), 1u + 8 + 1 + 1 + 12 + 1);
  EXPECT_EQ(l[0], " C NODES");
  EXPECT_EQ(l[1], "    1  0 0 1 1 1 0   0.0000000 0.0000000 0.0000000         1");
  EXPECT_EQ(l[5], "    5  0 0 0 0 0 0   0.0000000 0.0000000 1.0000000         0");
  EXPECT_EQ(collapsed(l[9]), "C TOTAL NODES 8");
  EXPECT_EQ(l[10], " C ELEMENTS");
  // Element 1 holds the nodes 1, 2, 4, 3, 5, 6, 8, 7.
  const char* corners[6] = {"    7    3    1    5", "    8    4    2    6", "    6    2    1    5",
                            "    8    4    3    7", "    4    2    1    3", "    8    6    5    7"};
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(l[size_t(11 + 2 * s)], (s < 9 ? "    " : "   ") + std::to_string(s + 1) +
                                         "    1    0    0    0    0.0500    0    0.0000    0.0000");
    EXPECT_EQ(l[size_t(12 + 2 * s)], corners[s]);
  }
  EXPECT_EQ(collapsed(l[23]), "C TOTAL ELEMENTS 6");

  m.add_value(1, 1, 1, 2.0);
  EXPECT_EQ(run([&] {
              SHELLOUT(m.CORD.data(), m.NEL.data(), 8, m.NP, m.NET, m.ID.data(), m.NZAD.data(), 1);
            }),
            -1);
  const auto inlet = lines("SHELL.DAT");
  EXPECT_EQ(collapsed(inlet[8]), "C TOTAL NODES 7");
  EXPECT_EQ(inlet[10], "    1    1    0    0    0    0.0500    0    0.0000    0.0000");
  EXPECT_EQ(inlet[11], corners[1]);
  EXPECT_EQ(collapsed(inlet.back()), "C TOTAL ELEMENTS 3");

  // A face of wall nodes shared by two elements gives a shell of each.
  Mesh two = block(2, 1, 1);
  for (int n = 1; n <= two.NP; ++n)
    for (int k = 1; k <= 3; ++k) two.id(k, n) = 0;
  EXPECT_EQ(run([&] {
              SHELLOUT(two.CORD.data(), two.NEL.data(), 8, two.NP, two.NET, two.ID.data(),
                       two.NZAD.data(), 0);
            }),
            -1);
  EXPECT_EQ(collapsed(lines("SHELL.DAT").back()), "C TOTAL ELEMENTS 12");

  // No wall node: the comment and count cards only.
  const Mesh free_mesh = block(1, 1, 1);
  EXPECT_EQ(run([&] {
              SHELLOUT(free_mesh.CORD.data(), free_mesh.NEL.data(), 8, 8, 1, free_mesh.ID.data(),
                       nullptr, 0);
            }),
            -1);
  const auto none = lines("SHELL.DAT");
  ASSERT_EQ(none.size(), 4u);
  EXPECT_EQ(collapsed(none[1]), "C TOTAL NODES 0");
  EXPECT_EQ(collapsed(none[3]), "C TOTAL ELEMENTS 0");
}

}  // namespace
