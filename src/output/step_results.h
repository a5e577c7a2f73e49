#pragma once
// Results of one output step: a VTK or universal step file "ZIRF" + step + ext,
// or, with NPRINT 0, universal datasets appended to the graphics file.
#include <cstdint>
#include <string>
#include <string_view>

namespace zirf {

// The step number as text for result file names: four digits with leading
// zeros up to 9999, all its digits from 10000 on.
std::string NUMTXT4(int K);

// Steps 1 to 4 of an output step with NPRINT positive, which STAGP1 begins
// with: the step file "ZIRF" + step + ".vtk" (VTK true) or ".UNV" is opened on
// a channel of its own, the file of the previous output step (KKORAK - NPRINT)
// closed and the mesh written (CCORD points and cells, or the CORD nodes, ID
// constraints and elements). Returns the channel the file sits on.
int open_step_file(int KKORAK, bool VTK, const double* CORD, const int32_t* ID, int NP,
                   const int32_t* NEL, int NDIM, int NET, int NETIP, const double* CCORD);

// Writes the results of step KKORAK. IUNIT comes in as the graphics channel
// (59); with NPRINT positive it leaves with KKORAK + 100, the number callers
// know the step file by (the file itself sits on a channel of its own, clear
// of the fixed channels such as 142 and 987). HEAD is the problem heading (its first 80 characters
// head every universal dataset). Arrays: GNODE 22 reals per node, NEL NDIM + 1 words per element,
// PRESEL IDPRIT reals per element, CCORD and CORD 3 reals per node, NDVEC NETIP reals per node,
// WSHEAR 3 reals per node, ID 11 words per node. IANAL and KIND choose the layout of the velocity
// dataset (the analysis passes 1 and 1); INDVTK non-zero asks for VTK step files, each added with
// TIME to the series file "ZIRF.vtk.series" once it is written.
void STAGP1(const double* GNODE, std::string_view HEAD, double TIME, int KKORAK, int IANAL, int NP,
            int& IUNIT, int KIND, int NET, const int32_t* NEL, const double* PRESEL,
            const double* CCORD, const double* CORD, int NDIM, int NETIP, double PENALT, int IDPRIT,
            const double* NDVEC, const double* WSHEAR, const int32_t* ID, int INDVTK);

}  // namespace zirf
