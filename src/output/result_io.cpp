/*
 * Holds the shared steps of the result writers: marking datasets, starting output files afresh,
 * and writing the heads of datasets 55 and 57. A head function opens its dataset and stops after
 * the time record; the caller then adds the data records and has to close the dataset with
 * unv_frame.
 */
#include "output/result_io.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"

namespace zirf {

void unv_frame(std::ostream& os) { fwrite(os, "(I6)", {-1}); }

void unv_open(std::ostream& os, int number) {
  unv_frame(os);
  fwrite(os, "(I6)", {number});
}

void rewind_channel(int channel) {
  std::ostream& os = chan(channel);
  os.flush();
  // tellp gives -1 on a failed stream or one without a position, and such a stream is left as it
  // is by the test below.
  const auto pos = os.tellp();
  if (pos <= 0) return;  // nothing written yet: already at the start
  // A file that already holds records is opened again, empty, under its name;
  // any other stream is only positioned at its start.
  const std::string name = chan_name(channel);
  if (std::filesystem::is_regular_file(name) && open_output(channel, name)) return;
  os.seekp(0);
}

void open_result_file(int channel, const std::string& name) {
  close_chan(channel);  // a file written twice starts again
  if (!open_output(channel, name)) {
    fline(console(), {"CANNOT OPEN RESULT FILE ", name});
    stop_run(kStopFailure);
  }
}

// Any KIND but 0 and 2 counts as velocities, here and in kinematic_code, so the two have to change
// together. Any ILANG but 1 gives Serbian, as in id_set_by_language.
std::string_view kinematic_title(int KIND) {
  const bool en = ILANG == 1;
  switch (KIND) {
    case 0:
      return en ? "NODAL TRANSLATIONS AND ROTATIONS" : "CVORNE TRANSLACIJE I ROTACIJE";
    case 2:
      return en ? "NODAL ACCELERATIONS AND ANGLE ACCELERATIONS"
                : "CVORNA UBRZANJA I UGAONA UBRZANJA";
    default:
      return en ? "NODAL VELOCITIES AND ANGLE VELOCITIES" : "CVORNE BRZINE I UGAONE BRZINE";
  }
}

int kinematic_code(int KIND) { return KIND == 0 ? 8 : KIND == 2 ? 12 : 11; }

// The first number says how often the step follows: step 7 gives 2 1 7 7 for IANAL 2 and 1 1 7 for
// IANAL 1. The limit of 2 is the one analysis_type uses.
std::vector<int> analysis_record7(int IANAL, int step) {
  if (IANAL >= 2) return {2, 1, step, step};
  return {1, 1, step};
}

namespace {

void heading_line(std::ostream& os, std::string_view head) {
  // The first 80 characters of the heading, blank-padded as its buffer holds them.
  std::string h(head.substr(0, std::min<size_t>(head.size(), 80)));
  h.resize(80, ' ');
  fwrite(os, "(A80)", {h});
}

// Adds three lines in every case. With the heading and the title they make the five ID lines that
// come before the number records, so a title must not hold a line break.
void id_lines(std::ostream& os, IdSet set, int step) {
  switch (set) {
    case IdSet::kEnglish:
      os << "DATE AND TIME\nEMPTY\n";
      fwrite(os, "('LOAD CASE         :',I10)", {step});
      break;
    case IdSet::kSerbian:
      os << "DATUM I VREME\nPRAZNA\n";
      fwrite(os, "('SLUCAJ OPTERECENJA:',I10)", {step});
      break;
    case IdSet::kFixedEnglish:
      os << " DATE\n EMPTY\n";
      fwrite(os, "(' LOAD CASE',I10)", {step});
      break;
  }
}

void int_record(std::ostream& os, const std::vector<int>& values) {
  std::vector<FArg> items(values.begin(), values.end());
  fwrite(os, "(6I10)", items);
}

}  // namespace

void unv_dataset55_head(std::ostream& os, std::string_view head, std::string_view title, IdSet ids,
                        int step, std::initializer_list<int> record6,
                        const std::vector<int>& record7, double time,
                        std::string_view time_format) {
  unv_open(os, 55);
  heading_line(os, head);
  os << title << '\n';
  id_lines(os, ids, step);
  int_record(os, record6);
  int_record(os, record7);
  fwrite(os, time_format, {time});
}

void unv_dataset57_head(std::ostream& os, std::string_view head, int step, double time) {
  unv_open(os, 57);
  heading_line(os, head);
  os << "PRITISCI U FLUIDU\n";
  id_lines(os, IdSet::kSerbian, step);
  // The closing 6 is the number of values on each data line; write_dataset57 keeps to it by
  // putting five zeros after each pressure.
  fwrite(os, "(6I10)", {1, 1, 4, 20, 2, 6});
  fwrite(os, "(6I10)", {1, 1, step});
  fwrite(os, "(1PE13.2)", {time});
}

}  // namespace zirf
