// The VTK step file of a hexahedral run, read by a real reader (meshio, with
// the system's Python): its points, cells and a velocity must come through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fluid_hex/hex_deck.h"
#include "support/python_reader.h"
#include "support/run_program.h"

using namespace zirf::hextest;
using namespace zirf::testsupport;
namespace fs = std::filesystem;

namespace {

TEST(HexVtkReader, MeshioReadsPointsCellsAndVelocities) {
  // Couette flow u = 2 y between plates y = 0 and y = 1 on 3 x 2 x 2 elements.
  HexDeck d;
  d.heading = "Couette flow for the VTK reader";
  d.NX = 3, d.NY = 2, d.NZ = 2;
  d.LX = 1.5, d.LY = 1.0, d.LZ = 1.0;
  // The balancing diffusion lifts mid-channel by about 2.5E-5 h U^2 / (8 mu). With h = 0.866 and U
  // = 2 that is 1.1E-8 at mu 1000, below the 1e-7 checked at the end; at mu 1 it would be 1.1E-5
  // and fail.
  d.AMI = 1000.0;
  // Code 1 holds a component: x and y on both plates, z at every node. The literal 2 is the top
  // row and must follow NY.
  d.codes = [](int, int j, int) {
    const int plate = (j == 0 || j == 2) ? 1 : 0;
    return std::array<int, 5>{plate, plate, 1, 0, 0};
  };
  const int one = d.constant_function(1.0);
  // Only the top plate is given a speed; the bottom one is held without a value and stays at rest.
  for (int i = 0; i <= d.NX; ++i)
    for (int k = 0; k <= d.NZ; ++k) d.prescribed.push_back({d.node(i, d.NY, k), 1, one, 2.0});
  const ProgramRun run = run_program("hex_vtk_reader", d.text());
  ASSERT_EQ(run.status, 0) << run.console();
  ASSERT_TRUE(fs::exists(run.dir / "ZIRF0001.vtk"));

  // Node numbers start at 1 and Python's indices at 0, hence probe - 1 in the script.
  const int probe = d.node(1, 1, 1);  // at y = 0.5
  std::ostringstream script;
  script << "import meshio\n"
            "m = meshio.read('ZIRF0001.vtk')\n"
            "print('points', len(m.points))\n"
            "for b in m.cells:\n"
            "    print('cells', b.type, len(b.data))\n"
            "v = m.point_data['Velocities']["
         << probe - 1
         << "]\n"
            "print('velocity %.8f %.8f %.8f' % (v[0], v[1], v[2]))\n"
            "print('y %.8f' % m.points["
         << probe - 1 << "][1])\n";
  const std::string out = run_python(run.dir, script.str());
  std::istringstream in(out);
  std::string word;
  // A label that never arrives leaves a start value that fails its check below.
  int points = -1, hexahedra = 0, other_blocks = 0;
  double vx = -1, vy = -1, vz = -1, y = -1;
  // Words that are no label are skipped, so extra output between the labelled lines does no harm.
  while (in >> word) {
    if (word == "points") {
      in >> points;
    } else if (word == "cells") {
      std::string type;
      int n = 0;
      in >> type >> n;
      // Hexahedra split over several blocks are summed; a block of another type counts once,
      // whatever its size.
      if (type == "hexahedron") hexahedra += n;
      else ++other_blocks;
    } else if (word == "velocity") {
      in >> vx >> vy >> vz;
    } else if (word == "y") {
      in >> y;
    }
  }
  EXPECT_EQ(points, d.NP()) << out;
  EXPECT_EQ(hexahedra, d.NET()) << out;
  EXPECT_EQ(other_blocks, 0) << out;
  EXPECT_NEAR(y, 0.5, 1e-9) << out;
  // The script prints eight decimals, so rounding adds at most 5e-9.
  EXPECT_NEAR(vx, 1.0, 1e-7) << out;
  EXPECT_NEAR(vy, 0.0, 1e-7) << out;
  EXPECT_NEAR(vz, 0.0, 1e-7) << out;
}

}  // namespace
