#include "common/channels.h"

#include <fstream>
#include <iostream>
#include <map>
#include <memory>

namespace zirf {
namespace {

struct Channel {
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

bool open_file(int n, const std::string& path, std::ios::openmode mode) {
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

}  // namespace

std::ostream& console() { return g_console ? *g_console : std::cout; }
void set_console(std::ostream* os) { g_console = os; }
std::istream& console_in() { return g_console_in ? *g_console_in : std::cin; }
void set_console_in(std::istream* is) { g_console_in = is; }

std::ostream& chan(int n) {
  auto it = registry().find(n);
  if (it != registry().end() && it->second.out) return *it->second.out;
  const std::string name = "fort." + std::to_string(n);
  if (!open_file(n, name, std::ios::out | std::ios::trunc)) {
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
  return open_file(n, path, std::ios::out | std::ios::trunc);
}

bool open_output_append(int n, const std::string& path) {
  return open_file(n, path, std::ios::out | std::ios::app);
}

bool open_input(int n, const std::string& path) { return open_file(n, path, std::ios::in); }

bool open_update(int n, const std::string& path) {
  return open_file(n, path, std::ios::in | std::ios::out | std::ios::trunc);
}

void rewind_chan(int n) {
  auto it = registry().find(n);
  if (it == registry().end()) return;
  Channel& c = it->second;
  if (c.out) {
    c.out->flush();
    c.out->clear();
    c.out->seekp(0);
  }
  if (c.in) {
    c.in->clear();
    c.in->seekg(0);
  }
  c.line = 0;
}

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
  Channel& c = registry()[n];
  if (c.name.empty()) c.name = "fort." + std::to_string(n);
  return c.name;
}

int& chan_line(int n) { return registry()[n].line; }

void close_chan(int n) {
  auto it = registry().find(n);
  if (it == registry().end()) return;
  if (it->second.out) it->second.out->flush();
  registry().erase(it);
}

void flush_all_channels() {
  for (auto& [n, c] : registry())
    if (c.out) c.out->flush();
  console().flush();
}

void close_all_channels() {
  flush_all_channels();
  registry().clear();
}

}  // namespace zirf
