// Generated test meshes: counts, first and last records, the section lines,
// and the strip's surface records.
#include "tools/test_meshes.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "tool_fixture.h"

namespace zirf::tooltest {
namespace {

// The generators write through an open channel, not to a file they name, so the fixture opens it
// first and then reads the file straight from the ToolDir folder, without the install step of
// run().
class TestMeshes : public ToolDir {
 protected:
  // Runs the generator on channel 47 open on a file; returns its lines.
  template <class F>
  std::vector<std::string> generate(F f) {
    EXPECT_TRUE(open_output(47, "mesh.txt"));
    // Stays -1 when f returns without throwing, so a generator has to end with a RunStop of normal
    // status to pass.
    int status = -1;
    try {
      f();
    } catch (const RunStop& s) {
      status = s.status;
    }
    EXPECT_EQ(status, kStopNormal);
    EXPECT_FALSE(chan_is_open(47));  // the generator closes its unit itself
    return lines("mesh.txt");
  }
  // Lines of the section that starts after the line " C NAME".
  static std::vector<std::string> section(const std::vector<std::string>& lines,
                                          const std::string& name) {
    std::vector<std::string> out;
    bool in = false;
    for (const auto& l : lines) {
      // Every section line switches collecting, on for the wanted name and off for another; in the
      // strip the MAXSIL line thus keeps the surface records out of ELEMENTS.
      if (l.rfind(" C ", 0) == 0) {
        in = l.rfind(" " + name, 0) == 0;
        continue;
      }
      if (in) out.push_back(l);
    }
    return out;
  }
  static std::vector<double> numbers(const std::string& line) {
    std::istringstream s(line);
    std::vector<double> v;
    // Reading stops at the first text that is no number. In an annulus or cylinder node card,
    // fields 1 to 5 are the codes and 6 to 8 the coordinates.
    for (double x; s >> x;) v.push_back(x);
    return v;
  }
};

TEST_F(TestMeshes, AnnulusOfQuadrilaterals) {
  const auto lines = generate([] { POTMESH2D(47); });
  // Three section lines, each beginning with a blank.
  int heads = 0;
  for (const auto& l : lines) {
    heads += l.rfind(" C ", 0) == 0;
    EXPECT_NE(l[0], 'C') << l;
  }
  EXPECT_EQ(heads, 3);
  const auto nodes = section(lines, "C NODES"), elems = section(lines, "C ELEMENTS"),
             pots = section(lines, "C POTENTIAL");
  // 11 rings of 10 nodes, with 10 cells between neighbouring rings: a closed ring has as many
  // cells as nodes around.
  ASSERT_EQ(nodes.size(), 110u);
  ASSERT_EQ(elems.size(), 100u);
  ASSERT_EQ(pots.size(), 11u);
  EXPECT_EQ(nodes[0],
            "         1    1    1    1    1    1   0.10000E+01   0.00000E+00   0.00000E+00    1");
  const auto last = numbers(nodes[109]);
  EXPECT_EQ(last[0], 110);
  EXPECT_EQ(last[5], 0);  // fifth code only on the inner ring
  EXPECT_NEAR(std::hypot(last[6], last[7]), 2.0, 1e-4);
  // atan2 gives no angle above pi, so the tenth node, at 9 * 36 = 324 degrees, is expected at -36:
  // hence the full turn subtracted.
  EXPECT_NEAR(std::atan2(last[7], last[6]), 9 * 0.6283185307179586 - 2 * 3.141592653589793, 1e-4);
  EXPECT_EQ(last[9], 1);
  EXPECT_EQ(numbers(nodes[50])[9], 0);
  // The last cell closes the ring: nodes 100 and 110 join 91 and 101, the first nodes of their own
  // rings.
  EXPECT_EQ(elems[99], "       100       100       110       101        91         1");
  EXPECT_EQ(elems[0], "         1         1        11        12         2         1");
  EXPECT_EQ(pots[10], "   11    5    1  0.11000E+02");
}

TEST_F(TestMeshes, QuarterCylinderOfHexahedra) {
  const auto lines = generate([] { POTMESH3D(47); });
  const auto nodes = section(lines, "C NODES"), elems = section(lines, "C ELEMENTS"),
             pots = section(lines, "C POTENTIAL");
  ASSERT_EQ(nodes.size(), 216u);
  ASSERT_EQ(elems.size(), 125u);
  ASSERT_EQ(pots.size(), 36u);
  EXPECT_EQ(nodes[0],
            "         1    1    1    1    1    1   0.10000E+01   0.00000E+00   0.00000E+00    1");
  const auto last = numbers(nodes[215]);
  EXPECT_EQ(last[0], 216);
  EXPECT_NEAR(last[6], 0.0, 1e-5);
  EXPECT_NEAR(last[7], 2.0, 1e-4);
  EXPECT_NEAR(last[8], 1.0, 1e-4);
  // A layer holds 36 nodes, so the second four corners are the first four plus 36, from 173 + 36 =
  // 209 on.
  EXPECT_EQ(elems[124],
            "       125       173       179       180       174       209       215       216"
            "       210         1");
  EXPECT_EQ(pots[35], "   36    5    1  0.36000E+02");
  for (const auto& l : lines) {
    if (l.find('C') != std::string::npos) {
      EXPECT_EQ(l.rfind(" C ", 0), 0u) << l;
    }
  }
}

TEST_F(TestMeshes, StripWithRandomlyLoadedEdges) {
  std::vector<int32_t> MARK(110011, -1);
  const auto lines = generate([&] { STRIPMESH(47, MARK.data()); });
  const auto nodes = section(lines, "C NODES"), elems = section(lines, "C ELEMENTS");
  ASSERT_EQ(nodes.size(), 110011u);
  ASSERT_EQ(elems.size(), 100000u);
  EXPECT_EQ(nodes.front(),
            "         1    1    1    1    1    0   0.00000E+00   0.00000E+00   0.00000E+00");
  EXPECT_EQ(nodes.back(),
            "    110011    1    1    1    1    0   0.10000E+00   0.10000E+03   0.00000E+00");
  EXPECT_EQ(elems.back(), "    100000    109999    110000    110011    110010");
  // The count line, then one record per marked element with its outer edge.
  size_t at = 0;
  while (at < lines.size() && lines[at].rfind(" C MAXSIL", 0) != 0) ++at;
  ASSERT_LT(at, lines.size());
  const int count = static_cast<int>(numbers(lines[at].substr(9))[0]);
  const std::vector<std::string> surfaces(lines.begin() + at + 1, lines.end());
  EXPECT_EQ(static_cast<int>(surfaces.size()), count);
  // The edges are loaded at random, so no exact count is demanded; the bound also keeps the loop
  // below from passing on an empty list.
  EXPECT_GT(count, 100);
  int previous = 0;
  for (const auto& s : surfaces) {
    const auto v = numbers(s);
    ASSERT_EQ(v.size(), 4u);
    // Elements run ten to a row, over rows of eleven nodes. Element 20 has row 1, col 9 and b =
    // 20, so its outer edge runs from node 22 to node 33.
    const int e = static_cast<int>(v[0]), row = (e - 1) / 10, col = (e - 1) % 10;
    const int b = 11 * row + col;
    EXPECT_GT(e, previous);
    previous = e;
    if (col == 0) {
      EXPECT_EQ(v[1], b + 1);
      EXPECT_EQ(v[2], b + 12);
    } else {
      EXPECT_EQ(col, 9) << s;
      EXPECT_EQ(v[1], b + 2);
      EXPECT_EQ(v[2], b + 13);
    }
    EXPECT_EQ(v[3], 1);
    // MARK is indexed by element number less one and tells the side, 1 or 2; an entry left at its
    // initial -1 would fail here.
    EXPECT_EQ(MARK[e - 1], col == 0 ? 1 : 2);
  }
}

}  // namespace
}  // namespace zirf::tooltest
