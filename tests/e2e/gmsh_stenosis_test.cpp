// examples/stenosis_gmsh end to end: its committed Gmsh meshes of a stenosed
// pipe (3D tetrahedra and the axisymmetric twin in 9-node quadrilaterals)
// converted by zirf-tools gmsh into decks by the example's own script, run,
// and read back. In the straight part upstream of the stenosis the flow is
// Hagen-Poiseuille: the axial velocity a (1 - r^2 / R^2) across the section
// and the pressure falling at 4 mu a / R^2 along it; the stenosis's share of
// the pressure drop, in lengths of straight pipe, is the twin's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/meshio_file.h"
#include "support/run_program.h"
#include "tools/gmsh_deck.h"

using namespace zirf::testsupport;
using namespace zirf::tooltest;
namespace fs = std::filesystem;

namespace {

constexpr double kR = 0.5, kMu = 1.0;

struct Straight {
  double a = 0;       // the fitted peak of the profile across y = 1.5 .. 2.5
  double misfit = 0;  // the largest departure from a (1 - r^2 / R^2) there, over a
  double G = 0;       // minus the slope of the pressure's fit along y = 1 .. 2.5
  double p1 = 0;      // the fitted pressure at y = 1
};

// The straight part of the run in DIR: NODES mesh nodes (those after them are
// the bubble nodes of the rows), r from X (and Z in 3D).
Straight straight_part(const fs::path& dir, size_t nodes, bool three_d) {
  const std::vector<MeshioFile> f = meshio_read_files(dir, {"ZIRF0001.vtk"});
  Straight s;
  EXPECT_EQ(f.size(), 1u);
  if (f.size() != 1 || !f[0].error.empty()) return s;
  const auto u = f[0].rows("Velocities");
  const std::vector<double>& p = f[0]["Pressures"];
  EXPECT_EQ(u.size(), f[0].np());
  double uf = 0, ff = 0, sy = 0, sp = 0, syy = 0, syp = 0;
  int n = 0;
  std::vector<std::pair<double, double>> section;  // (f, u)
  for (size_t i = 0; i < nodes && i < u.size(); ++i) {
    const double x = f[0].points[3 * i], y = f[0].points[3 * i + 1], z = f[0].points[3 * i + 2];
    const double r = three_d ? std::hypot(x, z) : x;
    if (y >= 1.5 && y <= 2.5) {
      const double shape = 1.0 - r * r / (kR * kR);
      uf += u[i][1] * shape, ff += shape * shape;
      section.emplace_back(shape, u[i][1]);
    }
    if (y >= 1.0 && y <= 2.5) {
      sy += y, sp += p[i], syy += y * y, syp += y * p[i];
      ++n;
    }
  }
  s.a = uf / ff;
  for (const auto& [shape, v] : section)
    s.misfit = std::max(s.misfit, std::fabs(v - s.a * shape) / s.a);
  const double slope = (n * syp - sy * sp) / (n * syy - sy * sy);
  s.G = -slope;
  s.p1 = (sp - slope * sy) / n + slope * 1.0;
  return s;
}

TEST(GmshStenosis, StraightPartIsHagenPoiseuilleAndTheStenosisCostsWhatItsTwinDoes) {
  const fs::path dir = run_folder("gmsh_stenosis");
  ASSERT_FALSE(dir.empty());
  fs::copy(fs::path(ZIRF_SOURCE_DIR) / "examples/stenosis_gmsh", dir,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const std::string make = "cd '" + dir.string() + "' && bash make_decks.sh '" +
                           std::string(ZIRF_TOOLS_BINARY) + "' > make.txt 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << read_file(dir / "make.txt");

  struct Twin {
    const char* folder;
    bool three_d;
    Straight s;
  } twins[] = {{"pipe", true, {}}, {"axisym", false, {}}};
  for (Twin& t : twins) {
    SCOPED_TRACE(t.folder);
    const GmshCards cards = gmsh_cards(read_file(dir / t.folder / "CARDS.DAT"));
    ASSERT_GT(cards.NP, 0);
    const ProgramRun run = run_in_folder(dir / t.folder);
    ASSERT_EQ(run.status, 0) << run.console();
    // The bubble nodes of the tetrahedra are numbered after the mesh's own.
    const size_t nodes = size_t(t.three_d ? cards.NP - cards.NET : cards.NP);
    t.s = straight_part(dir / t.folder, nodes, t.three_d);
    // The plug held at the inlet develops into the profile of its flux less
    // what the rim of held wall nodes takes from it: a peak below 2.
    EXPECT_GT(t.s.a, 1.3);
    EXPECT_LT(t.s.a, 2.0);
    EXPECT_LT(t.s.misfit, t.three_d ? 0.06 : 0.01);  // 0.034 and 0.001
    EXPECT_NEAR(t.s.G / (4.0 * kMu * t.s.a / (kR * kR)), 1.0, t.three_d ? 0.03 : 0.01);
  }
  // The drop from y = 1 to the open outlet at y = 5 beyond the three lengths
  // of straight pipe in it, in lengths of straight pipe: the stenosis's.
  auto stenosis_length = [](const Straight& s) { return s.p1 / s.G - 3.0; };
  const double pipe = stenosis_length(twins[0].s), axisym = stenosis_length(twins[1].s);
  EXPECT_GT(axisym, 0.5);
  // 5.3 against 4.0: the throat, 0.6 wide, is four tetrahedra across, and its
  // polygonal section and the stiffness of so few elements narrow it (with
  // the throat meshed at 0.09 the tetrahedra gave 4.23, measured once: the
  // file was 580 KB).
  EXPECT_GT(pipe, axisym);
  EXPECT_LT(pipe / axisym, 1.45) << "3D " << pipe << ", axisymmetric " << axisym;
}

}  // namespace
