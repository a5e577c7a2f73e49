#include "output/step_results.h"

#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "output/graphics_mesh.h"
#include "output/result_io.h"
#include "output/unv_results.h"
#include "output/vtk_legacy.h"
#include "output/vtk_series.h"

namespace zirf {
namespace {

// Step files live in a channel range of their own: step + 100 would otherwise
// meet channels the run keeps for other files (142 the monitor file at step 42,
// 987 the triplet file at step 887), and one of the two files would be cut off.
constexpr int kStepFileChannels = 1 << 30;

int step_file_channel(int step) { return kStepFileChannels + step + 100; }

}  // namespace

std::string NUMTXT4(int K) {
  std::string text = std::to_string(K);
  if (K >= 0 && text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return text;
}

int open_step_file(int KKORAK, bool VTK, const double* CORD, const int32_t* ID, int NP,
                   const int32_t* NEL, int NDIM, int NET, int NETIP, const double* CCORD) {
  const int channel = step_file_channel(KKORAK);
  open_result_file(channel, "ZIRF" + NUMTXT4(KKORAK) + (VTK ? ".vtk" : ".UNV"));
  if (KKORAK > 1) close_chan(step_file_channel(KKORAK - CTLOUT.NPRINT));
  if (VTK) {
    TGRAFC_VTK(CCORD, NP, channel);
    VTKCELLS(NEL, NDIM, NET, 1, channel, NETIP, NDIM, CCORD);
  } else {
    TGRAFC(CORD, NP, channel);
    TGRBFC(CORD, NP, channel, ID);
    UNVELEM(NEL, NDIM, NET, 1, channel, NETIP, NDIM);
  }
  return channel;
}

void STAGP1(const double* GNODE, std::string_view HEAD, double TIME, int KKORAK, int IANAL, int NP,
            int& IUNIT, int KIND, int NET, const int32_t* NEL, const double* PRESEL,
            const double* CCORD, const double* CORD, int NDIM, int NETIP, double PENALT, int IDPRIT,
            const double* NDVEC, const double* WSHEAR, const int32_t* ID, int INDVTK) {
  // With NPRINT 0 every step goes into the graphics file, which is a universal
  // file: its results are universal datasets whatever INDVTK says.
  const bool vtk = CTLOUT.NPRINT != 0 && INDVTK != 0;
  int channel = IUNIT;
  if (CTLOUT.NPRINT != 0) {
    IUNIT = KKORAK + 100;
    channel = open_step_file(KKORAK, vtk, CORD, ID, NP, NEL, NDIM, NET, NETIP, CCORD);
  }
  if (IDEBUG > 0) fline(console(), {"STAGP1"});
  if (vtk) {
    write_vtk_point_data(GNODE, NP, channel, NETIP, WSHEAR, CCORD, CORD, NEL, NDIM, NET, PENALT);
    // The series names the file only once all of it is on disk.
    flush_chan(channel);
    add_vtk_series_step("ZIRF" + NUMTXT4(KKORAK) + ".vtk", TIME);
    return;
  }
  write_unv_results(chan(channel), {GNODE, HEAD, TIME, KKORAK, IANAL, NP, KIND, NET, NEL, PRESEL,
                                    CCORD, CORD, NDIM, NETIP, PENALT, IDPRIT, NDVEC, WSHEAR});
}

}  // namespace zirf
