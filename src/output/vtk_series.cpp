/*
 * Keeps the names and times of the step files in memory and rewrites the whole index from them at
 * each added step. The two lists grow together, so entry i of one belongs to entry i of the other.
 * The new text reaches the disk under a hidden name holding the process id and is then renamed
 * over the index.
 */
#include "output/vtk_series.h"

#include <unistd.h>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <vector>

#include "common/channels.h"
#include "common/records.h"

namespace zirf {
namespace {

// The step files the run has written so far, in the order written.
struct VtkSeries {
  std::vector<std::string> names;
  std::vector<double> times;
};
VtkSeries SERIES;

[[maybe_unused]] const bool kReset = register_reset([] { SERIES = {}; });

// The shortest text that reads back as T exactly.
std::string json_number(double T) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, T);
  return std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace

std::string vtk_series_text(const std::string* NAMES, const double* TIMES, int N) {
  std::string text = "{\n  \"file-series-version\" : \"1.0\",\n  \"files\" : [\n";
  // JSON allows no comma after the last entry, so that one ends in a bare newline.
  for (int i = 0; i < N; ++i)
    text += "    { \"name\" : \"" + NAMES[i] + "\", \"time\" : " + json_number(TIMES[i]) + " }" +
            (i + 1 < N ? ",\n" : "\n");
  return text + "  ]\n}\n";
}

void add_vtk_series_step(const std::string& NAME, double TIME) {
  SERIES.names.push_back(NAME);
  SERIES.times.push_back(TIME);
  const std::string text = vtk_series_text(SERIES.names.data(), SERIES.times.data(),
                                           static_cast<int>(SERIES.names.size()));
  const std::string beside = std::string(".") + kVtkSeriesName + "." + std::to_string(getpid());
  // The inner block closes the stream before the rename, and the flush brings out errors of
  // buffered text before good() is asked.
  bool whole;
  {
    std::ofstream out(beside, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    whole = out.good();
  }
  if (!whole || std::rename(beside.c_str(), kVtkSeriesName) != 0) {
    std::remove(beside.c_str());
    stop_write_error(kVtkSeriesName);
  }
}

}  // namespace zirf
