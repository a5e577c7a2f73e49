/*
 * Keeps a map from channel number to the stream it writes or reads. Opening and attaching both
 * close the number's old stream, then fill a fresh entry; writers reach it through chan, readers
 * through in_chan, with chan_line as the line counter. Closing or flushing one channel and
 * checking them all rest on written_whole, and a failed file stops the run. Only
 * close_all_channels reports the failure and returns false instead.
 */
#include "common/channels.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>

#include "common/run_stop.h"

namespace zirf {
namespace {

struct Channel {
  // Empty for an attached stream, which the caller must keep alive while the channel uses it.
  // Otherwise out and in point into this object, both of them when the file is open for reading
  // and writing.
  std::unique_ptr<std::fstream> owned;
  std::ostream* out = nullptr;
  std::istream* in = nullptr;
  std::string name;
  int line = 0;
};

std::map<int, Channel>& registry() {
  static std::map<int, Channel> r;
  return r;
}

std::ostream* g_console = nullptr;
std::istream* g_console_in = nullptr;

}  // namespace

bool open_channel(int n, const std::string& path, std::ios::openmode mode) {
  // The new file is opened before the old one is closed, so a failed open leaves the channel's
  // present entry in place.
  auto f = std::make_unique<std::fstream>(path, mode);
  if (!f->is_open()) return false;
  close_chan(n);
  Channel& c = registry()[n];
  if (mode & std::ios::out) c.out = f.get();
  if (mode & std::ios::in) c.in = f.get();
  c.name = path;
  c.line = 0;
  c.owned = std::move(f);
  return true;
}

std::ostream& console() { return g_console ? *g_console : std::cout; }
void set_console(std::ostream* os) { g_console = os; }
std::istream& console_in() { return g_console_in ? *g_console_in : std::cin; }
void set_console_in(std::istream* is) { g_console_in = is; }

std::ostream* out_chan(int n) {
  auto it = registry().find(n);
  return it == registry().end() ? nullptr : it->second.out;
}

std::ostream& chan(int n) {
  if (std::ostream* out = out_chan(n)) return *out;
  // Writing to channel 12 unopened creates "fort.12". When that fails, no entry is made, so the
  // next call tries again.
  const std::string name = "fort." + std::to_string(n);
  if (!open_channel(n, name, std::ios::out | std::ios::trunc)) {
    console() << " CANNOT OPEN " << name << std::endl;
    static std::ofstream sink;  // a closed stream swallows what the channel gets
    return sink;
  }
  return *registry()[n].out;
}

bool chan_is_open(int n) {
  auto it = registry().find(n);
  return it != registry().end() && (it->second.out || it->second.in);
}

bool open_output(int n, const std::string& path) {
  return open_channel(n, path, std::ios::out | std::ios::trunc);
}

bool open_input(int n, const std::string& path) { return open_channel(n, path, std::ios::in); }

void attach_output(int n, std::ostream& os) {
  close_chan(n);
  Channel& c = registry()[n];
  c.out = &os;
  c.name = "channel " + std::to_string(n);
}

void attach_input(int n, std::istream& is, const std::string& name) {
  close_chan(n);
  Channel& c = registry()[n];
  c.in = &is;
  c.name = name;
  c.line = 0;
}

std::istream* in_chan(int n) {
  auto it = registry().find(n);
  return it == registry().end() ? nullptr : it->second.in;
}

const std::string& chan_name(int n) {
  // Asking for a name may create an entry without streams; chan_is_open still answers false for
  // it.
  Channel& c = registry()[n];
  if (c.name.empty()) c.name = "fort." + std::to_string(n);
  return c.name;
}

// The reference holds until the channel is closed or replaced, since that erases the entry.
int& chan_line(int n) { return registry()[n].line; }

int channel_of_file(const std::string& path) {
  // The error code keeps the file system calls from throwing; a comparison that fails counts as no
  // match.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return 0;
  for (const auto& [n, c] : registry())
    if (c.owned && std::filesystem::equivalent(path, c.name, ec)) return n;
  return 0;
}

namespace {

// Flushes a channel and tells whether all its writes reached its file. Only
// files opened by name are judged: a stream a caller attached is its own.
bool written_whole(Channel& c) {
  if (!c.out) return true;
  c.out->flush();
  // A stream's failure state stays set, so a write that failed long before this flush is still
  // caught.
  return !c.owned || !c.out->fail();
}

constexpr const char* kWriteErrorCause = "A FILE COULD NOT BE WRITTEN WHOLE";

}  // namespace

void say_write_error(const std::string& name) {
  console() << " *** WRITE ERROR ON FILE \"" << name
            << "\" (IS THE DISK FULL, OR A FILE-SIZE LIMIT SET?): THE FILE IS NOT WHOLE AND THE RUN"
               " STOPS"
            << std::endl;
}

void close_chan(int n) {
  auto it = registry().find(n);
  if (it == registry().end()) return;
  const bool whole = written_whole(it->second);
  // Copied because erasing the entry destroys the name. The entry goes before the stop, so later
  // checks do not meet the failed file again.
  const std::string name = it->second.name;
  registry().erase(it);
  if (!whole) stop_write_error(name);
}

void flush_chan(int n) {
  auto it = registry().find(n);
  if (it != registry().end() && !written_whole(it->second)) stop_write_error(it->second.name);
}

void stop_write_error(const std::string& name) {
  say_write_error(name);
  stop_run(kStopFailure, kWriteErrorCause);
}

void flush_all_channels() {
  for (auto& [n, c] : registry())
    if (c.out) c.out->flush();
  console().flush();
}

void check_written_files() {
  for (auto& [n, c] : registry())
    if (!written_whole(c)) {
      const std::string name = c.name;
      // Reported once: later lines of the channel (the stop's own) are
      // dropped rather than sent to a "fort.N" file.
      static std::ostream dropped(nullptr);
      // This destroys the stream that out points to, so out must be replaced at once. With owned
      // empty, written_whole no longer judges the channel.
      c.owned.reset();
      c.out = &dropped;
      c.in = nullptr;
      say_write_error(name);
      stop_run(kStopFailure, kWriteErrorCause);
    }
  console().flush();
}

bool close_all_channels() {
  bool whole = true;
  for (auto& [n, c] : registry())
    if (!written_whole(c)) {
      // Every failed file is named here, not just the first, and before clear() destroys the
      // names.
      say_write_error(c.name);
      whole = false;
    }
  registry().clear();
  console().flush();
  return whole;
}

}  // namespace zirf
