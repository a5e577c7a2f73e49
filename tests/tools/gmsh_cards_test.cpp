// zirf-tools gmsh: Gmsh's meshes of every element kind the program runs, made
// by the gmsh program from small geometries, written as cards, put into a
// deck and run by zirf, whose input checks every row, face and code; the
// flow through the channel must come out with the walls held and the inflow
// given. Then the rows of a mesh given in Gmsh's other orientation and with
// unused, sparsely numbered nodes, the four file formats alike, and the
// meshes refused with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gmsh_deck.h"
#include "support/memory_limit.h"
#include "support/meshio_file.h"
#include "support/run_program.h"

using namespace zirf::tooltest;
using namespace zirf::testsupport;
namespace fs = std::filesystem;

namespace {

// Runs gmsh on GEO (file "m.geo") in DIR with ARGS, leaving "m.msh".
bool mesh_with_gmsh(const fs::path& dir, const std::string& geo, const std::string& args) {
  std::ofstream(dir / "m.geo") << geo;
  const std::string cmd =
      "cd '" + dir.string() + "' && gmsh m.geo " + args + " -o m.msh -v 0 > gmsh.txt 2>&1";
  return std::system(cmd.c_str()) == 0 && fs::exists(dir / "m.msh");
}

ProgramRun convert(const fs::path& dir, const std::string& mesh = "m.msh") {
  return run_binary_in_folder(dir, ZIRF_TOOLS_BINARY, {"gmsh", mesh}, "");
}

// A plane channel 4 long and 1 wide, 16 x 8 quadrilaterals.
const char* kChannel2D = R"(
Point(1) = {0, 0, 0}; Point(2) = {0, 1, 0};
Line(1) = {1, 2};
Transfinite Curve{1} = 9;
out[] = Extrude{4, 0, 0}{ Curve{1}; Layers{16}; Recombine; };
Physical Surface("fluid") = {out[1]};
Physical Curve("inlet") = {1};
Physical Curve("outlet") = {out[0]};
Physical Curve("wall") = {out[2], out[3]};
)";

// A square duct 4 long, 1 x 1 across.
const char* kDuctTets = R"(
SetFactory("OpenCASCADE");
Box(1) = {0, 0, 0, 4, 1, 1};
MeshSize{:} = 0.3;
Physical Volume("fluid") = {1};
Physical Surface("inlet") = Surface In BoundingBox{-0.1, -0.1, -0.1, 0.1, 1.1, 1.1};
Physical Surface("outlet") = Surface In BoundingBox{3.9, -0.1, -0.1, 4.1, 1.1, 1.1};
walls[] = Surface{:};
walls[] -= Surface In BoundingBox{-0.1, -0.1, -0.1, 0.1, 1.1, 1.1};
walls[] -= Surface In BoundingBox{3.9, -0.1, -0.1, 4.1, 1.1, 1.1};
Physical Surface("wall") = walls[];
)";

const std::string kDuctHexes = std::string(kDuctTets) + R"(
all[] = Curve{:};
ends[] = Curve In BoundingBox{-0.1, -0.1, -0.1, 0.1, 1.1, 1.1};
ends[] += Curve In BoundingBox{3.9, -0.1, -0.1, 4.1, 1.1, 1.1};
along[] = all[];
along[] -= ends[];
Transfinite Curve{ends[]} = 5;
Transfinite Curve{along[]} = 13;
Transfinite Surface{:};
Recombine Surface{:};
Transfinite Volume{:};
)";

struct KindCase {
  const char* label;
  std::string geo;
  const char* gmsh_args;
  int NETIP, NDIM;
  int IPENAL;
  double PENALT;
  int ISPARS;  // the planar loops assemble into the skyline only, pressures last (MBAND 1)
  // Bounds of the velocity along the channel at its middle, (3, 0.5[, 0.5]),
  // where the flow of unit mean speed has developed from the plug held at the
  // inlet towards its peak, 1.5 in the plane channel and 2.096 in the square
  // duct: on these coarse meshes 1.33 (4-node penalty rows), 1.50, 1.69
  // (bubble tetrahedra), 2.0 (10-node) and 1.37 (9-node hexahedra, 4 x 4
  // across). Free walls or a lost inflow leave it near 1 or at 0.
  double low, high;
};

TEST(GmshCards, EveryKindRunsAsTheChannelsFlow) {
  const std::vector<KindCase> cases = {
      {"quad4", kChannel2D, "-2", 2, 4, 1, 1.0e6, 0, 1.25, 1.6},
      {"quad9", kChannel2D, "-2 -order 2 -setnumber Mesh.SecondOrderIncomplete 0", 2, 9, 0, 0.0, 0,
       1.4, 1.6},
      {"tet4", kDuctTets, "-3", 3, 5, 0, 0.0, 1, 1.3, 2.3},
      {"tet10", kDuctTets, "-3 -order 2", 3, 10, 1, 1.0e4, 1, 1.3, 2.3},
      {"hex8", kDuctHexes, "-3", 3, 9, 0, 0.0, 1, 1.3, 2.3},
  };
  for (const KindCase& k : cases) {
    SCOPED_TRACE(k.label);
    const fs::path dir = run_folder(std::string("gmsh_") + k.label);
    ASSERT_TRUE(mesh_with_gmsh(dir, k.geo, k.gmsh_args)) << read_file(dir / "gmsh.txt");
    const ProgramRun tool = convert(dir);
    ASSERT_EQ(tool.status, 0) << tool.console();
    EXPECT_NE(tool.console().find("wrote \"GMSH.DAT\""), std::string::npos) << tool.console();
    const GmshCards cards = gmsh_cards(tool.read("GMSH.DAT"));
    EXPECT_EQ(cards.NETIP, k.NETIP);
    EXPECT_EQ(cards.NDIM, k.NDIM);
    EXPECT_GT(cards.NUMZAD, 0);
    EXPECT_EQ(cards.NUMST, 0);
    ToolDeck d = gmsh_deck(cards);
    d.IPENAL = k.IPENAL;
    d.PENALT = k.PENALT;
    d.ISPARS = k.ISPARS;
    d.MBAND = 1 - k.ISPARS;
    const ProgramRun run = run_program(std::string("gmsh_run_") + k.label, d.text());
    ASSERT_EQ(run.status, 0) << run.console();
    const std::vector<MeshioFile> vtk = meshio_read_files(run.dir, {"ZIRF0001.vtk"});
    ASSERT_EQ(vtk.size(), 1u);
    ASSERT_EQ(vtk[0].error, "");
    const auto u = vtk[0].rows("Velocities");
    ASSERT_EQ(u.size(), size_t(cards.NP));
    // The node nearest the middle of the section at x = 3.
    const std::array<double, 3> at = {3.0, 0.5, k.NETIP == 3 ? 0.5 : 0.0};
    size_t nearest = 0;
    double best = 1e30;
    for (size_t i = 0; i < vtk[0].np(); ++i) {
      double d2 = 0.0;
      for (int c = 0; c < 3; ++c) d2 += std::pow(vtk[0].points[3 * i + c] - at[size_t(c)], 2);
      if (d2 < best) best = d2, nearest = i;
    }
    EXPECT_LT(best, 0.05);
    EXPECT_GT(u[nearest][0], k.low);
    EXPECT_LT(u[nearest][0], k.high);
  }
}

// Two 4-node quadrilaterals in MSH 2.2, the second listed clockwise (Gmsh's
// other orientation), nodes numbered 10, 20, ... with node 70 used by
// nothing; the bottom side a wall, the left side an inlet, the top side a
// group named "lid" that becomes side cards.
const char* kTwoQuads =
    "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n"
    "$PhysicalNames\n4\n2 1 \"fluid\"\n1 2 \"wall\"\n1 3 \"inlet\"\n1 4 "
    "\"lid\"\n$EndPhysicalNames\n"
    "$Nodes\n7\n10 0 0 0\n20 1 0 0\n30 2 0 0\n40 0 1 0\n50 1 1 0\n60 2 1 0\n70 9 9 0\n$EndNodes\n"
    "$Elements\n7\n"
    "1 3 2 1 1 10 20 50 40\n"
    "2 3 2 1 1 20 50 60 30\n"
    "3 1 2 2 2 10 20\n"
    "4 1 2 2 2 20 30\n"
    "5 1 2 3 3 40 10\n"
    "6 1 2 4 4 40 50\n"
    "7 1 2 4 4 50 60\n"
    "$EndElements\n";

TEST(GmshCards, RowsTurnedToOneOrientationAndNodesRenumbered) {
  const fs::path dir = run_folder("gmsh_two_quads");
  std::ofstream(dir / "two.msh") << kTwoQuads;
  const ProgramRun tool = convert(dir, "two.msh");
  ASSERT_EQ(tool.status, 0) << tool.console();
  const std::string text = tool.read("GMSH.DAT");
  const GmshCards c = gmsh_cards(text);
  EXPECT_EQ(c.NP, 6);
  EXPECT_EQ(c.NET, 2);
  // Node 2 is Gmsh's 20 at (1, 0); 6 is Gmsh's 60; Gmsh's 70 is dropped.
  EXPECT_NE(c.nodes.find("         2    1    1    1    0    1   1.000000000000000E+00   "
                         "0.000000000000000E+00"),
            std::string::npos)
      << c.nodes;
  EXPECT_EQ(c.nodes.find("9.000000000000000E+00"), std::string::npos) << c.nodes;
  // Both rows counter-clockwise from the corner at (+1, +1) of their reference.
  std::istringstream rows(c.elements);
  std::vector<std::array<int, 6>> r(2);
  for (auto& row : r)
    for (int& w : row) rows >> w;
  const std::array<std::array<double, 2>, 7> xy = {
      {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}};
  for (const auto& row : r) {
    double area2 = 0.0;
    for (int k = 0; k < 4; ++k) {
      const auto& a = xy[size_t(row[size_t(1 + k)])];
      const auto& b = xy[size_t(row[size_t(1 + (k + 1) % 4)])];
      area2 += a[0] * b[1] - a[1] * b[0];
    }
    EXPECT_DOUBLE_EQ(area2, 2.0) << "row " << row[0];
    EXPECT_EQ(row[5], 1);
  }
  // The inlet's one free node is none (both its ends lie on the wall or the
  // lid's corner 4, which is no wall): node 4 gets the inward velocity +X.
  EXPECT_EQ(c.NUMZAD, 1);
  EXPECT_EQ(c.values, "         4    1    1   1.000000000000000E+00\n");
  // The lid: element 1 side 4-5, element 2 side 5-6, as side cards.
  EXPECT_EQ(c.NUMST, 2);
  std::istringstream sides(c.faces);
  std::vector<std::array<int, 5>> s(2);
  for (auto& side : s)
    for (int& w : side) sides >> w;
  EXPECT_EQ(s[0][0], 1);
  EXPECT_EQ(std::min(s[0][1], s[0][2]), 4);
  EXPECT_EQ(std::max(s[0][1], s[0][2]), 5);
  EXPECT_EQ(s[1][0], 2);
  EXPECT_EQ(std::min(s[1][1], s[1][2]), 5);
  EXPECT_EQ(std::max(s[1][1], s[1][2]), 6);
}

// The same mesh in each format Gmsh writes gives the same cards.
TEST(GmshCards, EveryFormatGivesTheSameCards) {
  const fs::path dir = run_folder("gmsh_formats");
  std::ofstream(dir / "m.msh") << kTwoQuads;
  const ProgramRun first = convert(dir);
  ASSERT_EQ(first.status, 0) << first.console();
  const std::string cards = first.read("GMSH.DAT");
  for (const char* format : {"-format msh22 -bin", "-format msh41", "-format msh41 -bin"}) {
    SCOPED_TRACE(format);
    const fs::path other = run_folder("gmsh_format");
    const std::string cmd = "cd '" + other.string() + "' && gmsh '" + (dir / "m.msh").string() +
                            "' -0 " + format + " -o m.msh -v 0 > gmsh.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file(other / "gmsh.txt");
    const ProgramRun again = convert(other);
    ASSERT_EQ(again.status, 0) << again.console();
    EXPECT_EQ(again.read("GMSH.DAT"), cards);
  }
}

struct Refusal {
  const char* label;
  std::string file;
  const char* says;
};

TEST(GmshCards, RefusedMeshesWriteNothing) {
  const std::string head = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n";
  const std::string nodes = "$Nodes\n4\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n$EndNodes\n";
  const std::vector<Refusal> cases = {
      {"deck", "C  a deck\nHEADING\n", "IS NO GMSH MESH FILE"},
      {"broken", head + "$Nodes\n2\n1 0 0\n$EndNodes\n", "IS NO MESH GMSH READS"},
      {"no groups", head + nodes + "$Elements\n1\n1 3 2 0 1 1 2 3 4\n$EndElements\n",
       "HAS NO PHYSICAL GROUPS"},
      {"lines only", head + nodes + "$Elements\n1\n1 1 2 5 1 1 2\n$EndElements\n",
       "NO PHYSICAL GROUP OF SURFACES OR VOLUMES"},
      {"triangles", head + nodes + "$Elements\n2\n1 2 2 1 1 1 2 3\n2 2 2 1 1 1 3 4\n$EndElements\n",
       "Triangle 3"},
      {"mixed", head + nodes + "$Elements\n2\n1 3 2 1 1 1 2 3 4\n2 2 2 1 2 1 2 3\n$EndElements\n",
       "THE MESH MIXES"},
      {"off the plane",
       head + "$Nodes\n4\n1 0 0 0\n2 1 0 0\n3 1 1 0.5\n4 0 1 0\n$EndNodes\n" +
           "$Elements\n1\n1 3 2 1 1 1 2 3 4\n$EndElements\n",
       "PLANE Z = 0"},
      {"stray face",
       head + nodes + "$Elements\n2\n1 3 2 1 1 1 2 3 4\n2 1 2 2 2 1 3\n$EndElements\n",
       "IS NO FACE OF THE MESH'S ELEMENTS"},
  };
  for (const Refusal& r : cases) {
    SCOPED_TRACE(r.label);
    const fs::path dir = run_folder("gmsh_refused");
    std::ofstream(dir / "m.msh") << r.file;
    std::ofstream(dir / "GMSH.DAT") << "an earlier file\n";
    const ProgramRun tool = convert(dir);
    EXPECT_EQ(tool.status, 2) << tool.console();
    EXPECT_NE(tool.console().find(r.says), std::string::npos) << tool.console();
    EXPECT_EQ(tool.read("GMSH.DAT"), "an earlier file\n");
    int files = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 3) << "a file of the refused job was left";  // mesh, earlier file, console
  }
}

// Runs zirf-tools gmsh on "m.msh" in DIR under an address-space limit of
// LIMIT_KB (0: none), ended by the guard against a hang.
ProgramRun convert_limited(const fs::path& dir, long limit_kb) {
  std::string command = limit_kb > 0 ? "ulimit -v " + std::to_string(limit_kb) + " && " : "";
  command += "exec " + std::string(ZIRF_TOOLS_BINARY) + " gmsh m.msh";
  return run_binary_in_folder(dir, "timeout",
                              {std::to_string(kHangGuardSeconds), "/bin/sh", "-c", command}, "");
}

// Gmsh's library maps some 116 MB as the command opens it, which the
// command's limit, made from its input, left out: a stop named the limit and
// the megabyte refused, and the run under it stopped at the next megabyte;
// refused its own mappings, the library stopped the command with no limit
// named; refused memory while it read the mesh, Gmsh called the file no
// mesh. Under a limit too small for the library, and under ones that hold
// the library but not the mesh, the stop names a limit under which the
// command writes the cards it writes without one.
TEST(GmshCards, TheLimitAMemoryStopNamesServesTheCommand) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "no address-space limit under a sanitizer";
  std::string geo = kDuctTets;
  geo.replace(geo.find("MeshSize{:} = 0.3;"), 18, "MeshSize{:} = 0.08;");
  const fs::path whole_dir = run_folder("gmsh_unlimited");
  ASSERT_TRUE(mesh_with_gmsh(whole_dir, geo, "-3")) << read_file(whole_dir / "gmsh.txt");
  const ProgramRun whole = convert_limited(whole_dir, 0);
  ASSERT_EQ(whole.status, 0) << whole.console();
  for (long limit_kb : {100000L, 120000L, 130000L}) {
    SCOPED_TRACE(std::to_string(limit_kb) + " kB");
    const fs::path stopped_dir = run_folder("gmsh_stopped");
    fs::copy_file(whole_dir / "m.msh", stopped_dir / "m.msh");
    const ProgramRun stopped = convert_limited(stopped_dir, limit_kb);
    ASSERT_TRUE(stopped.exited);
    ASSERT_TRUE(stopped.status == 1 || stopped.status == 2) << stopped.console();
    EXPECT_FALSE(fs::exists(stopped_dir / "GMSH.DAT"));
    const long named = named_limit_kb(stopped.console());
    ASSERT_GT(named, limit_kb) << stopped.console();
    const fs::path served_dir = run_folder("gmsh_served");
    fs::copy_file(whole_dir / "m.msh", served_dir / "m.msh");
    const ProgramRun served = convert_limited(served_dir, named);
    ASSERT_TRUE(served.exited);
    ASSERT_EQ(served.status, 0) << served.console();
    EXPECT_EQ(read_file(served_dir / "GMSH.DAT"), read_file(whole_dir / "GMSH.DAT"));
  }
}

}  // namespace
