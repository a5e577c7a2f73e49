/*
 * Opens channels for writing and reading back, and returns both directions to the start with the
 * line count at 0.
 */
#include "outside/common/channel_update.h"

#include <istream>
#include <ostream>

#include "common/channels.h"

namespace zirf {

bool open_update(int n, const std::string& path) {
  return open_channel(n, path, std::ios::in | std::ios::out | std::ios::trunc);
}

void rewind_chan(int n) {
  std::ostream* out = out_chan(n);
  std::istream* in = in_chan(n);
  if (out) {
    out->flush();
    out->clear();
    out->seekp(0);
  }
  if (in) {
    // Reading to the end leaves failbit set, and seekg would then fail.
    in->clear();
    in->seekg(0);
  }
  if (out || in) chan_line(n) = 0;
}

}  // namespace zirf
