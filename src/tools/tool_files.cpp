#include "tools/tool_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>

#include "common/channels.h"
#include "common/run_stop.h"
#include "input/dialogue_files.h"
#include "tools/hidden_files.h"

namespace zirf {
namespace {

namespace fs = std::filesystem;

// A file of the job: the name it is for, the file whose place it takes (the
// name, or the target of a link of that name), and the file written now,
// beside that place (or the name itself for a device).
struct JobFile {
  std::string name, written;
  fs::path place;
  int channel = 0;
  std::unique_ptr<std::ofstream> out;
  bool beside = true;
  int lock = -1;  // held on the hidden file while the job lives
};

struct Tally {
  ToolOverflows overflows;
  std::map<int, long> lines;         // records written per channel since it was opened
  std::map<int, std::string> names;  // the file or stream each channel writes, as reports name it
  std::vector<JobFile> files;        // in the order they were opened
  std::map<int, std::string> assigned;  // files opened at their channel's first record
};

Tally& tally() {
  static Tally t;
  return t;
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
  if (!out_chan(channel)) {
    auto it = t.assigned.find(channel);
    open_tool_file(channel,
                   it != t.assigned.end() ? it->second : "fort." + std::to_string(channel));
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

// Stops the job, naming NAME and the cause the system gave (in errno).
[[noreturn]] void cannot_open(JobFile& f) {
  const char* cause = std::strerror(errno);
  console() << " CANNOT OPEN FILE \"" << f.name << "\" FOR WRITING"
            << (f.beside ? " (AS \"" + f.written + "\" UNTIL THE JOB ENDS)" : std::string()) << ": "
            << cause << std::endl;
  f.out.reset();
  stop_run(kStopFailure);
}

}  // namespace

void open_tool_file(int CHANNEL, const std::string& NAME) {
  Tally& t = tally();
  t.assigned.erase(CHANNEL);
  auto it = std::find_if(t.files.begin(), t.files.end(),
                         [&](const JobFile& f) { return f.name == NAME; });
  if (it == t.files.end()) {
    std::error_code ec;
    const bool device = fs::exists(fs::symlink_status(NAME, ec)) && !replaceable_file(NAME);
    JobFile f{NAME, NAME, NAME, CHANNEL, nullptr, !device};
    if (!device) {
      f.place = place_of(NAME);
      f.written = hidden_name(f.place);
    }
    t.files.push_back(std::move(f));
    it = t.files.end() - 1;
    if (it->beside) {
      it->lock = create_hidden_file(it->written);
      if (it->lock < 0) cannot_open(*it);
    }
  }
  // A name opened again is written again from its start.
  close_job_file(*it);
  it->channel = CHANNEL;
  errno = 0;
  it->out = std::make_unique<std::ofstream>(it->written, std::ios::out | std::ios::trunc);
  if (!it->out->is_open()) cannot_open(*it);
  attach_output(CHANNEL, *it->out);
  t.lines[CHANNEL] = 0;
  t.names[CHANNEL] = NAME;
}

void assign_tool_file(int CHANNEL, const std::string& NAME) { tally().assigned[CHANNEL] = NAME; }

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
  // Every file takes its place, or an interrupt meets them all still hidden.
  hold_interrupts(true);
  for (JobFile& f : tally().files) {
    close_job_file(f);
    if (!f.beside) continue;
    std::error_code ec;
    if (fs::is_regular_file(f.place, ec))
      fs::permissions(f.written, fs::status(f.place, ec).permissions(), ec);
    fs::rename(f.written, f.place, ec);
    if (ec) {
      console() << " CANNOT PUT FILE \"" << f.name << "\" IN PLACE: " << ec.message() << std::endl;
      fs::remove(f.written, ec);
      placed = false;
    }
    forget_hidden_file(f.written, f.lock);
  }
  tally().files.clear();
  tally().assigned.clear();
  hold_interrupts(false);
  return placed;
}

void discard_tool_files() {
  for (JobFile& f : tally().files) {
    close_job_file(f);
    std::error_code ec;
    if (f.beside) fs::remove(f.written, ec);
    forget_hidden_file(f.written, f.lock);
  }
  tally().files.clear();
  tally().assigned.clear();
}

}  // namespace zirf
