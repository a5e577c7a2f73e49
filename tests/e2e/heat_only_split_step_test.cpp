// A heat-only model (INDFL 2) under the split-step scheme (METOD 2), which
// never advances temperatures: it would compute nothing, and the input says
// so. With a penalty factor it was refused for the continuity, which a model
// without a flow does not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fluid_hex/hex_deck.h"
#include "fluid_planar/planar_deck.h"
#include "support/run_program.h"

using namespace zirf::testsupport;

namespace {

TEST(HeatOnlySplitStep, IsRefusedForTheTemperaturesItNeverAdvances) {
  zirf::planar_test::PlanarDeck planar;
  planar.N = 4, planar.NX = planar.NY = 2, planar.INDFL = 2, planar.CONDUC = 1, planar.SPECH = 1;
  planar.METOD = 2, planar.IALE = 1, planar.NSTAC = 0, planar.IPENAL = 1, planar.PENALT = 1.0e5;
  planar.build();
  planar.fix(
      5, [](double x, double) { return x < 1e-9; }, [](double, double) { return 1.0; });
  zirf::hextest::HexDeck hex;
  hex.INDFL = 2, hex.CONDUC = 1, hex.SPECH = 1, hex.METOD = 2, hex.IALE = 1, hex.NSTAC = 0;
  for (const std::string& deck : {planar.text(), hex.text()}) {
    const ProgramRun run = run_program("heat_only_split", deck);
    EXPECT_EQ(run.status, 2) << run.console();
    for (const std::string& text : {run.console(), run.read("zirf.lst")}) {
      EXPECT_NE(text.find("(element group card) and line"), std::string::npos) << text;
      EXPECT_NE(text.find("the split-step scheme (METOD 2) advances velocities and pressures, "
                          "never temperatures: a heat-only model (INDFL 2) would compute "
                          "nothing; use the coupled scheme (METOD 1)"),
                std::string::npos)
          << text;
      EXPECT_EQ(text.find("continuity"), std::string::npos) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(run.dir / "ZIRF0001.vtk"));
  }
}

}  // namespace
