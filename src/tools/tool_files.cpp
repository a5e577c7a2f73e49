#include "tools/tool_files.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "common/channels.h"
#include "common/run_stop.h"

namespace zirf {
namespace {

struct Tally {
  ToolOverflows overflows;
  std::map<int, long> lines;           // records written per channel since it was opened
  std::map<int, std::string> names;    // streams named by their attacher
  std::map<int, std::string> pending;  // files opened by the first record
};

Tally& tally() {
  static Tally t;
  return t;
}

std::string file_of(int channel) {
  auto it = tally().names.find(channel);
  return it != tally().names.end() ? it->second : chan_name(channel);
}

void write_text(int channel, const std::string& text, long new_fields, int first_line) {
  Tally& t = tally();
  if (auto p = t.pending.find(channel); p != t.pending.end()) {
    const std::string name = p->second;
    t.pending.erase(p);
    if (!chan_is_open(channel)) open_tool_file(channel, name);
  }
  long& lines = t.lines[channel];
  if (new_fields > 0) {
    if (t.overflows.count == 0) {
      t.overflows.file = file_of(channel);
      t.overflows.record = lines + first_line + 1;
      t.overflows.value = field_overflows().first_value;
    }
    t.overflows.count += new_fields;
  }
  chan(channel) << text;
  lines += static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

void open_tool_file(int CHANNEL, const std::string& NAME) {
  if (!open_output(CHANNEL, NAME)) {
    console() << " CANNOT OPEN FILE \"" << NAME << "\" FOR WRITING" << std::endl;
    stop_run(kStopFailure);
  }
  tally().lines[CHANNEL] = 0;
  tally().names.erase(CHANNEL);
}

void name_tool_file(int CHANNEL, const std::string& NAME) { tally().pending[CHANNEL] = NAME; }

void attach_tool_stream(int CHANNEL, std::ostream& OS, const std::string& NAME) {
  attach_output(CHANNEL, OS);
  tally().lines[CHANNEL] = 0;
  tally().names[CHANNEL] = NAME;
}

void put(int CHANNEL, std::string_view FORMAT, std::span<const FArg> items) {
  FieldOverflows& fields = field_overflows();
  fields = {};
  const std::string text = fformat(FORMAT, items);
  write_text(CHANNEL, text, fields.count, fields.first_line);
}

void put(int CHANNEL, std::string_view FORMAT, std::initializer_list<FArg> items) {
  put(CHANNEL, FORMAT, std::span<const FArg>(items.begin(), items.size()));
}

void put_line(int CHANNEL, std::initializer_list<FArg> items) {
  write_text(CHANNEL, fline_text(items) + "\n", 0, 0);
}

const ToolOverflows& tool_overflows() { return tally().overflows; }

void clear_tool_overflows() {
  tally().overflows = {};
  tally().lines.clear();
  tally().pending.clear();
}

void end_tool_run() { stop_run(kStopNormal); }

}  // namespace zirf
