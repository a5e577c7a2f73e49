#include "tools/tool_files.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>

#include "common/channels.h"
#include "common/run_stop.h"
#include "input/dialogue_files.h"

namespace zirf {
namespace {

namespace fs = std::filesystem;

// A file of the job: the name it is for and the file written now, beside
// that name (or the name itself for a device).
struct JobFile {
  std::string name, written;
  int channel = 0;
  std::unique_ptr<std::ofstream> out;
  bool beside = true;
};

struct Tally {
  ToolOverflows overflows;
  std::map<int, long> lines;         // records written per channel since it was opened
  std::map<int, std::string> names;  // the file or stream each channel writes, as reports name it
  std::vector<JobFile> files;        // in the order they were opened
};

Tally& tally() {
  static Tally t;
  return t;
}

std::string beside(const std::string& NAME) {
  const fs::path p(NAME);
  return (p.parent_path() /
          ("." + p.filename().string() + ".zirf-tools." + std::to_string(::getpid())))
      .string();
}

// Flushes and closes the stream of F; false when a write to it failed.
bool close_job_file(JobFile& f) {
  if (!f.out) return true;
  if (out_chan(f.channel) == f.out.get()) close_chan(f.channel);
  f.out->flush();
  const bool whole = !f.out->fail();
  f.out->close();
  f.out.reset();
  return whole;
}

std::string file_of(int channel) {
  auto it = tally().names.find(channel);
  return it != tally().names.end() ? it->second : chan_name(channel);
}

void write_text(int channel, const std::string& text, long new_fields, int first_line) {
  Tally& t = tally();
  if (!out_chan(channel)) open_tool_file(channel, "fort." + std::to_string(channel));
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
  Tally& t = tally();
  auto it = std::find_if(t.files.begin(), t.files.end(),
                         [&](const JobFile& f) { return f.name == NAME; });
  if (it == t.files.end()) {
    std::error_code ec;
    const bool device = fs::exists(fs::symlink_status(NAME, ec)) && !replaceable_file(NAME);
    t.files.push_back({NAME, device ? NAME : beside(NAME), CHANNEL, nullptr, !device});
    it = t.files.end() - 1;
  }
  // A name opened again is written again from its start.
  close_job_file(*it);
  it->channel = CHANNEL;
  it->out = std::make_unique<std::ofstream>(it->written, std::ios::out | std::ios::trunc);
  if (!it->out->is_open()) {
    console() << " CANNOT OPEN FILE \"" << NAME << "\" FOR WRITING" << std::endl;
    stop_run(kStopFailure);
  }
  attach_output(CHANNEL, *it->out);
  t.lines[CHANNEL] = 0;
  t.names[CHANNEL] = NAME;
}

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
}

void end_tool_run() { stop_run(kStopNormal); }

std::vector<std::string> tool_file_names() {
  std::vector<std::string> names;
  for (const JobFile& f : tally().files) names.push_back(f.name);
  return names;
}

bool close_tool_files() {
  bool whole = true;
  for (JobFile& f : tally().files)
    if (!close_job_file(f)) {
      say_write_error(f.name);
      whole = false;
    }
  return whole;
}

bool install_tool_files() {
  bool placed = true;
  for (JobFile& f : tally().files) {
    close_job_file(f);
    if (!f.beside) continue;
    std::error_code ec;
    if (fs::is_regular_file(f.name, ec))
      fs::permissions(f.written, fs::status(f.name, ec).permissions(), ec);
    fs::rename(f.written, f.name, ec);
    if (ec) {
      console() << " CANNOT PUT FILE \"" << f.name << "\" IN PLACE: " << ec.message() << std::endl;
      fs::remove(f.written, ec);
      placed = false;
    }
  }
  tally().files.clear();
  return placed;
}

void discard_tool_files() {
  for (JobFile& f : tally().files) {
    close_job_file(f);
    std::error_code ec;
    if (f.beside) fs::remove(f.written, ec);
  }
  tally().files.clear();
}

}  // namespace zirf
