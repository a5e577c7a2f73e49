// A fluid-solid check deck whose solid is the heart material: fibre and
// normal cards at every node, a model-16 material, MATMODEL 16. The input
// reads it through, and refuses the group without its material card and the
// solid nodes whose fibre and normal span no plane.
#include <sstream>
#include <vector>

#include "input_fixture.h"

namespace zirf::testing {
namespace {

class HeartDeck : public InputDir {
 protected:
  // check3d made a heart deck; FIBRES(node) gives the node's fibre card, and
  // WITH_MATERIAL false keeps the linear elastic material card.
  std::string heart_deck(const std::vector<std::string>& fibres, bool with_material = true) {
    std::istringstream in(example("check3d"));
    std::string out, l;
    for (int n = 1; std::getline(in, l); ++n) {
      if (n == 5)
        l = "        12    1    1    0    2    1    3    0    0    1    0    0    1    0    0    0";
      if (n == 25) l = "    1   16    8       0.0";
      if (with_material && n == 22) {
        out += "   16    0    0    0    0    0    0        0.\n";
        l = kHeartMaterialCards;
        l.pop_back();
      }
      if (with_material && n == 23) continue;
      out += l + "\n";
      if (n >= 10 && n <= 21) out += fibres[n - 10] + "\n";
    }
    return out;
  }
  static std::vector<std::string> fibres_x() {
    return std::vector<std::string>(12, "1 1.0 0.0 0.0 0.0 0.0 1.0");
  }
};

TEST_F(HeartDeck, ReadsThrough) {
  // Node 1 belongs to the fluid element only: its frame is never used.
  std::vector<std::string> f = fibres_x();
  f[0] = "1 0.0 0.0 0.0 0.0 0.0 0.0";
  EXPECT_EQ(run_input(heart_deck(f)), kStopNormal) << console_text();
  const std::string lst = listing();
  EXPECT_NE(lst.find(" MATERIAL DATA FOR H E A R T  HOLZAPFEL MODEL\n"), std::string::npos);
  EXPECT_NE(lst.find("The control for input data is finished"), std::string::npos);
  EXPECT_EQ(SOLMTAB.LMATP[16] % 2, 1);
  EXPECT_EQ(HEARTC.NCOMPONSH, 3);
}

// A job run no longer stops on the heart material: the analysis has its elements.
TEST_F(HeartDeck, JobRunAcceptsTheHeartMaterial) {
  run_input(with_line(heart_deck(fibres_x()), 7, "    1    0"));
  EXPECT_EQ(console_text().find("the heart material (MATMODEL 16) is not available"),
            std::string::npos)
      << console_text();
}

TEST_F(HeartDeck, RefusesTheGroupWithoutItsMaterialAndSolidNodesWithoutAFrame) {
  const auto zero = [] {
    auto f = fibres_x();
    f[1] = "1 0.0 0.0 0.0 0.0 0.0 1.0";  // node 2, corner of the solid element
    return f;
  }();
  const auto parallel = [] {
    auto f = fibres_x();
    f[2] = "1 0.0 0.0 2.0 0.0 0.0 -1.0";  // node 3
    return f;
  }();
  // A component whose square overflows is out of range, not parallel; so is
  // every component from 1.0E+154 on, however the others add up.
  const auto huge = [] {
    auto f = fibres_x();
    f[2] = "1 1.0D+308 0.0 0.0 0.0 0.0 1.0";
    return f;
  }();
  const auto bound = [] {
    auto f = fibres_x();
    f[2] = "1 0.0 -1.0D+154 0.0 0.0 0.0 1.0";
    return f;
  }();
  const struct {
    std::string deck;
    const char* message;
  } cases[] = {
      {heart_deck(fibres_x(), false),
       "line 37: material model MATMODEL = 16 has no solid material card of model 16"},
      // The fibre card of node n stands on line 9 + 2 n.
      {heart_deck(zero),
       "line 13: node 2 of solid element 2: fibre (0, 0, 0) and normal "
       "(0, 0, 1) include a zero vector"},
      {heart_deck(parallel),
       "line 15: node 3 of solid element 2: fibre (0, 0, 2) and normal "
       "(0, 0, -1) are parallel"},
      {heart_deck(huge), "line 15: component F1 of the fibre card = 1e+308 is out of range"},
      {heart_deck(bound), "line 15: component F2 of the fibre card = -1e+154 is out of range"},
  };
  for (const auto& c : cases) {
    console_.str("");
    EXPECT_EQ(run_input(c.deck), kStopInput) << c.message;
    EXPECT_NE(console_text().find(c.message), std::string::npos) << console_text();
    EXPECT_NE(listing().find(c.message), std::string::npos);
    EXPECT_EQ(read_file("zirf.unv"), "") << "the mesh was written before the stop";
  }
}

}  // namespace
}  // namespace zirf::testing
