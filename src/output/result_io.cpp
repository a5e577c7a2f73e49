#include "output/result_io.h"

#include <filesystem>
#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"

namespace zirf {

void unv_frame(std::ostream& os) { fwrite(os, "(I6)", {-1}); }

void unv_open(std::ostream& os, int number) {
  unv_frame(os);
  fwrite(os, "(I6)", {number});
}

void rewind_channel(int channel) {
  std::ostream& os = chan(channel);
  os.flush();
  const auto pos = os.tellp();
  if (pos <= 0) return;  // nothing written yet: already at the start
  // A file that already holds records is opened again, empty, under its name;
  // any other stream is only positioned at its start.
  const std::string name = chan_name(channel);
  if (std::filesystem::is_regular_file(name) && open_output(channel, name)) return;
  os.seekp(0);
}

}  // namespace zirf
