// The fluid-solid coupling of a step on hexahedra, run in this process from a
// deck through the input phase and the period loop, with test stand-ins for
// the solid step and the mesh motion: what the wall-force pass leaves the
// solid, and what it leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "control/loop_dispatch.h"
#include "control/period_loop.h"
#include "control/step_setup.h"
#include "fluid_hex/hex_fsi_deck.h"
#include "input/input_driver.h"
#include "support/text_search.h"

using namespace zirf;
using testsupport::occurrences;
using namespace zirf::hextest;

namespace {

// What the stand-ins saw, step by step.
struct Seen {
  std::vector<double> interface_fz;  // NDVEC z summed over the interface nodes
  int vmesh_kept = 0;                // steps whose VMESH was the last mesh motion's
  int vmesh_changed = 0;
  std::vector<double> last_ndvec;
};
Seen g_seen;
const HexFsiDeck* g_deck = nullptr;

double marker(int node, int c, int step) { return 0.01 * node + 0.1 * c + step; }

void solid_stand_in(LoopCall& c) {
  const LOOPARGSTET& a = *c.A3;
  const HexFsiDeck& d = *g_deck;
  double fz = 0.0;
  for (int i = 0; i <= d.N; ++i)
    for (int j = 0; j <= d.N; ++j) fz += XYZ(a.NDVEC, 3, d.node(i, j, d.NZF));
  g_seen.interface_fz.push_back(fz);
  g_seen.last_ndvec.assign(a.NDVEC, a.NDVEC + 3 * a.NP);
  if (c.KKORAK == 1) return;
  bool kept = true;
  for (int n = 1; n <= a.NP; ++n)
    for (int k = 1; k <= 3; ++k) kept = kept && XYZ(c.S->VMESH, k, n) == marker(n, k, c.KKORAK - 1);
  ++(kept ? g_seen.vmesh_kept : g_seen.vmesh_changed);
}

void mesh_stand_in(LoopCall& c) {
  for (int n = 1; n <= c.A3->NP; ++n)
    for (int k = 1; k <= 3; ++k) XYZ(c.S->VMESH, k, n) = marker(n, k, c.KKORAK);
}

class FluidSolidStep : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("zirf_fsi_step_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    close_all_channels();
    reset_records();
    clear_registered_loops();
    register_step_service(StepService::SOLIDSTEP, solid_stand_in);
    register_step_service(StepService::MESHMOVE, mesh_stand_in);
    set_console(&console_);
    g_seen = Seen{};
  }
  void TearDown() override {
    clear_registered_loops();
    close_all_channels();
    set_console(nullptr);
    set_console_in(nullptr);
    A.release();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  // Reads the deck and runs all its steps; returns the listing.
  std::string run(const HexFsiDeck& d, const std::string& text) {
    g_deck = &d;
    std::ofstream("zirf.dat") << text;
    answers_.str("\n\n\n");
    set_console_in(&answers_);
    A.allocate(20'000'000);
    int32_t NTABF[104] = {};
    double VREME[100] = {};
    int NPER = 0, LMAX = 1;
    int status = -1;
    try {
      INPDRV(static_cast<int>(A.size()), LMAX, NTABF, VREME, NPER);
      if (LMAX % 2 == 0) ++LMAX;
      PERLOOP(NTABF, VREME, NPER, 1, LMAX, STEPSET);
    } catch (const RunStop& s) {
      status = s.status;
    }
    EXPECT_EQ(status, kStopNormal) << console_.str();
    flush_all_channels();
    std::ifstream in("zirf.lst");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path old_, dir_;
  std::ostringstream console_;
  std::istringstream answers_;
};

// The six total lines of every step, the interface force FZ (the fluid's
// pressure over the unit area) once, to REL of it, the mesh velocities of the
// mesh motion kept, and the fluid's volume 1 in the pressure-volume table at
// step 150. STATE_REL: how far the last step's pressure integral may lie from
// the first's (0: the same state every step).
void expect_forces_once_a_step(const std::string& listing, double FZ, double REL,
                               double STATE_REL) {
  for (const char* label :
       {"total force Fx= ", "total force Fy= ", "total force Fz= ", "total SHEAR force Fx= ",
        "total SHEAR force Fy= ", "total SHEAR force Fz= "})
    EXPECT_EQ(occurrences(listing, label), 150) << label;
  ASSERT_EQ(g_seen.interface_fz.size(), 150u);
  for (double fz : g_seen.interface_fz) EXPECT_NEAR(fz, FZ, REL * std::fabs(FZ));
  // The pass has its own shear array: the mesh velocities stay.
  EXPECT_EQ(g_seen.vmesh_kept, 149);
  EXPECT_EQ(g_seen.vmesh_changed, 0);
  // The pressure-volume table holds every step, the fluid's volume 1.
  ASSERT_GE(PVTAB.VOLA.size(), 151u);
  EXPECT_NEAR(PVTAB.VOLA[150], 1.0, 1e-13);
  EXPECT_NE(PVTAB.VOLB[150], 0.0);
  if (STATE_REL == 0.0) EXPECT_DOUBLE_EQ(PVTAB.VOLB[150], PVTAB.VOLB[1]);
  else EXPECT_NEAR(PVTAB.VOLB[150], PVTAB.VOLB[1], STATE_REL * std::fabs(PVTAB.VOLB[1]));
  EXPECT_TRUE(std::filesystem::exists("pvDiagram.csv"));
}

TEST_F(FluidSolidStep, WallForcesReachTheSolidOnceAStepAndTheTableGrows) {
  HexFsiDeck d;
  d.N = 1, d.NZF = 1, d.NZS = 1;
  d.periods = {{150, 0.01}};
  d.NPRINT = 50;
  expect_forces_once_a_step(run(d, d.text()), d.P, 1e-6, 0.0);
}

TEST_F(FluidSolidStep, WallForcesReplaceTheMovingMeshLoopsOwn) {
  // The moving-mesh loop leaves its element residuals in NDVEC; the pass
  // after it must give the solid the same force, not twice it. Its face
  // record words 6-8 (1, 0, 0) pull the open face x = 0 outward by a unit
  // traction: the fluid rests at the pressure -1. The penalty form leaves
  // velocities of order 1/PENALT, which the stand-in's mesh velocities (up to
  // 150) convect: the state drifts by that much from step to step.
  HexFsiDeck d;
  d.N = 1, d.NZF = 1, d.NZS = 1;
  d.IALE = 2;
  d.ISPARS = 0;
  d.PENALT = 1.0e10;
  d.periods = {{150, 0.01}};
  d.NPRINT = 50;
  expect_forces_once_a_step(run(d, d.text()), -1.0, 1e-6, 1e-6);
}

}  // namespace
