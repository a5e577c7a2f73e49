/*
 * Stores nodal motion values as fixed-length binary records at computed positions. The call with K
 * = 1 must come first, since it alone opens the file, and NP must stay the same between calls or
 * the records of different outputs would overlap.
 */
#include "outside/solid/motion_records.h"

#include <cstdint>
#include <ostream>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "outside/common/array_records.h"
#include "outside/common/channel_update.h"
#include "solid/motion_listing.h"

namespace zirf {
namespace {

// "BDIR" is written on channel 51.
constexpr int kBdirChannel = kMessageChannel;
constexpr int kBdirRecordBytes = 48;

}  // namespace

void BDIRWRITE(const double* GNODE, int NP, const double* CCORD, const double* CORD, int K) {
  if (K == 1 && !open_update(kBdirChannel, "BDIR")) {
    console() << " *** THE FILE BDIR CANNOT BE OPENED FOR WRITING" << std::endl;
    stop_run(kStopFailure);
  }
  std::ostream& os = chan(kBdirChannel);
  std::vector<unsigned char> rec;
  for (int i = 1; i <= NP; ++i) {
    double v[6];
    motion_node_values(GNODE, CCORD, CORD, i, v);
    rec.clear();
    for (double x : v) pack_le(rec, x);
    // Widened to 64 bits before multiplying. With K = 2 and NP = 100, node 1 is record 101, at
    // byte 4800.
    const int64_t number = static_cast<int64_t>(K - 1) * NP + i;
    os.seekp((number - 1) * kBdirRecordBytes);
    os.write(reinterpret_cast<const char*>(rec.data()), static_cast<std::streamsize>(rec.size()));
  }
  os.flush();
}

}  // namespace zirf
