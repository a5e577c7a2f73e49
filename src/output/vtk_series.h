#pragma once
// The series file "ZIRF.vtk.series": the VTK step files of the run with their
// times, in the JSON form ParaView reads, so that a viewer plays the steps by
// their time rather than by the numbers in their names.
#include <string>

namespace zirf {

// The name of the series file in the working folder.
inline constexpr const char* kVtkSeriesName = "ZIRF.vtk.series";

// Adds the step file NAME, written whole, at time TIME to the run's series
// and rewrites the series file: the new text goes to a file beside it that
// then takes its name, so the series on disk is always a whole one that lists
// only step files already written. A series that cannot be written stops the
// run naming it.
void add_vtk_series_step(const std::string& NAME, double TIME);

// The series text of the step files NAMES at TIMES (one time per name).
std::string vtk_series_text(const std::string* NAMES, const double* TIMES, int N);

}  // namespace zirf
