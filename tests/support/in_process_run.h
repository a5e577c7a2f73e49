#pragma once
// Runs a deck through the input phase and the period loop inside the test
// process, in a fresh folder, so that a test can plug in its own step driver
// or step routine and read the work array afterwards. The input is read
// without the dialogue into "zirf.lst" and "zirf.unv"; the checks of the
// analysis are left to the driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/parameter_slots.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "control/loop_dispatch.h"
#include "control/period_loop.h"
#include "control/step_driver.h"
#include "control/step_setup.h"
#include "input/input_driver.h"

namespace zirf::testsupport {

struct InProcessRun {
  int status = -1;
  std::string console, listing;
  int np = 0;
  std::vector<double> gnode;       // node values after the run, 22 per node
  std::vector<std::string> files;  // names of the files the run left in its folder
};

struct InProcessOptions {
  StepDriver driver = nullptr;                  // nullptr: STEPDRV
  StepRoutine step = STEPSET;                   // the period loop's step routine
  std::function<void()> after_input = nullptr;  // changes to the records before the steps
};

inline InProcessRun run_in_process(const std::string& name, const std::string& deck,
                                   const InProcessOptions& o = {}) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("zirf_" + name + "_" + std::to_string(::getpid()));
  const fs::path home = fs::current_path();
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
  std::ofstream("zirf.dat") << deck;

  InProcessRun r;
  std::ostringstream screen;
  set_console(&screen);
  reset_records();
  A.allocate(MTOT);
  register_step_driver(o.driver);
  int LIPAR = 0;
  try {
    InputOptions in;
    in.dialogue = false;
    in.deck = "zirf.dat";
    in.listing = "zirf.lst";
    in.graphics = "zirf.unv";
    in.analysis = false;
    int LMAX = 1;
    const ReadModel m = read_model(in, MTOT, LMAX);
    if (LMAX % 2 == 0) ++LMAX;
    LIPAR = m.LIPAR;
    const int32_t* IPAR = A.ints(LIPAR);
    r.np = IPAR[NPT - 1];
    if (o.after_input) o.after_input();
    PERLOOP(A.ints(IPAR[LNTABF - 1]), A.reals(IPAR[LVREME - 1]), IPAR[NPER - 1], m.LAHEAD, LMAX,
            o.step);
  } catch (const RunStop& s) {
    r.status = s.status;
  }
  register_step_driver(nullptr);
  clear_registered_loops();
  close_all_channels();
  set_console(nullptr);
  r.console = screen.str();
  {
    std::ifstream l("zirf.lst");
    std::stringstream s;
    s << l.rdbuf();
    r.listing = s.str();
  }
  if (LIPAR > 0 && r.np > 0 && A.ints(LIPAR)[LGNODE - 1] > 0) {
    const double* g = A.reals(A.ints(LIPAR)[LGNODE - 1]);
    r.gnode.assign(g, g + static_cast<size_t>(r.np) * 22);
  }
  A.release();
  reset_records();
  for (const auto& e : fs::directory_iterator(dir)) r.files.push_back(e.path().filename().string());
  fs::current_path(home);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
  return r;
}

}  // namespace zirf::testsupport
