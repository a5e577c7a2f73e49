// The series file is whole on disk after every step: rewritten through a file
// beside it, each version lists exactly the steps written so far, and a run
// that starts again (the records reset) starts a new series.
#include "output/vtk_series.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(VtkSeries, EachStepLeavesAWholeSeriesOfTheStepsSoFar) {
  const fs::path dir = fs::temp_directory_path() / ("zirf_series_" + std::to_string(::getpid()));
  const fs::path home = fs::current_path();
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
  reset_records();

  add_vtk_series_step("ZIRF0002.vtk", 0.1);
  EXPECT_EQ(slurp(kVtkSeriesName),
            "{\n  \"file-series-version\" : \"1.0\",\n  \"files\" : [\n"
            "    { \"name\" : \"ZIRF0002.vtk\", \"time\" : 0.1 }\n  ]\n}\n");
  add_vtk_series_step("ZIRF0004.vtk", 0.2000001);
  EXPECT_EQ(slurp(kVtkSeriesName),
            "{\n  \"file-series-version\" : \"1.0\",\n  \"files\" : [\n"
            "    { \"name\" : \"ZIRF0002.vtk\", \"time\" : 0.1 },\n"
            "    { \"name\" : \"ZIRF0004.vtk\", \"time\" : 0.2000001 }\n  ]\n}\n");
  // The file the new text went to took the series' name: nothing is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1);

  reset_records();
  add_vtk_series_step("ZIRF0001.vtk", 1.0e-5);
  EXPECT_EQ(slurp(kVtkSeriesName),
            "{\n  \"file-series-version\" : \"1.0\",\n  \"files\" : [\n"
            "    { \"name\" : \"ZIRF0001.vtk\", \"time\" : 1e-05 }\n  ]\n}\n");

  // A folder in the series' place cannot take the file: the run stops naming it.
  fs::remove(kVtkSeriesName);
  fs::create_directory(kVtkSeriesName);
  fs::create_directory(fs::path(kVtkSeriesName) / "inside");
  std::ostringstream screen;
  set_console(&screen);
  EXPECT_THROW(add_vtk_series_step("ZIRF0002.vtk", 2.0e-5), RunStop);
  set_console(nullptr);
  EXPECT_NE(screen.str().find("\"ZIRF.vtk.series\""), std::string::npos) << screen.str();
  files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1) << "the text meant for the series was left beside it";

  reset_records();
  fs::current_path(home);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zirf
