#pragma once
// Runs tool routines in a fresh working folder of this test (the tools write
// fixed file names), with the console captured and the overflow tally clear.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/run_stop.h"
#include "tools/tool_files.h"

namespace zirf::tooltest {

class ToolDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("zirf_tools_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    close_all_channels();
    discard_tool_files();
    clear_tool_overflows();
    set_console(&console_);
  }
  void TearDown() override {
    close_all_channels();
    discard_tool_files();
    set_console(nullptr);
    std::filesystem::current_path(old_cwd_);
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }

  // Runs F, closes every channel, puts the files it wrote in their places
  // when it ends well (as the program does after its questions) and returns
  // the status of the stop it ends with (-1 when it returns).
  template <class F>
  int run(F&& f) {
    int status = -1;
    try {
      f();
    } catch (const RunStop& s) {
      status = s.status;
    }
    const bool channels_whole = close_all_channels();
    const bool whole = close_tool_files() && channels_whole;
    if (status <= 0 && whole) install_tool_files();
    else discard_tool_files();
    return status;
  }

  static std::string read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static std::vector<std::string> lines(const std::string& name) {
    std::istringstream in(read(name));
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }

  static void write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }

  std::string console_text() const { return console_.str(); }

 private:
  std::filesystem::path dir_, old_cwd_;
  std::ostringstream console_;
};

}  // namespace zirf::tooltest
