#pragma once
// Runs the program as a user does: in a fresh temporary folder that holds the
// main input file "zirf.dat" (and any other file the run reads), with the
// answers to its prompts on standard input and the console in "console.txt".
//
// A run's folder is removed when the test that made it ends without failure
// and kept when it fails, so that its files can be looked at. The test's end
// decides, not the run's: a helper may run and return numbers that the test
// checks afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zirf::testsupport {

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What a run leaves: its folder and how the program ended.
struct ProgramRun {
  std::filesystem::path dir;
  bool exited = false;  // false when a signal ended the program
  int status = -1;      // exit status, -1 unless the program exited

  std::string read(const std::string& name) const { return read_file(dir / name); }
  std::string console() const { return read("console.txt"); }
};

namespace detail {

// Removes the folders of the runs of a test once it has ended without failure.
class RunFolders : public ::testing::EmptyTestEventListener {
 public:
  static RunFolders& instance() {
    // The listener list owns the listener; it is added with the first run.
    static RunFolders* folders = [] {
      auto* f = new RunFolders;
      ::testing::UnitTest::GetInstance()->listeners().Append(f);
      return f;
    }();
    return *folders;
  }
  void add(const std::filesystem::path& dir) { dirs_.push_back(dir); }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    if (!info.result()->Failed())
      for (const auto& dir : dirs_) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
      }
    dirs_.clear();
  }

 private:
  std::vector<std::filesystem::path> dirs_;
};

// The text in single quotes for the shell.
inline std::string shell_quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace detail

// The default file names taken at the three prompts.
inline const std::string kDefaultAnswers = "\n\n\n";

// The guard of a run against a hang, in seconds, for runs that `timeout`
// ends (status 124). The longest run a test guards so, the 20 x 20 x 20 duct
// on the sparse solver under a limit with 4 BLAS threads, takes 35 s of
// processor time, which bounds its time on an idle machine; at a load of 38
// on 8 cores it took 2 min 20 s, past the minute the guard once was. A hang
// outlasts any load: the guard is about thirty times the idle run.
inline constexpr int kHangGuardSeconds = 1000;

// A new folder named after LABEL, removed with the test's runs; empty when
// none can be made.
inline std::filesystem::path run_folder(const std::string& label) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / ("zirf_" + label + "_XXXXXX")).string();
  if (mkdtemp(tmpl.data()) == nullptr) return {};
  detail::RunFolders::instance().add(tmpl);
  return tmpl;
}

// Runs BINARY with ARGS in the folder DIR as it is, with ANSWERS on standard
// input and the console in "console.txt" there.
inline ProgramRun run_binary_in_folder(const std::filesystem::path& dir, const std::string& binary,
                                       const std::vector<std::string>& args,
                                       const std::string& answers) {
  ProgramRun run;
  run.dir = dir;
  std::string command = "cd " + detail::shell_quoted(run.dir.string()) + " && printf '%s' " +
                        detail::shell_quoted(answers) + " | " + detail::shell_quoted(binary);
  for (const std::string& a : args) command += " " + detail::shell_quoted(a);
  command += " > console.txt 2>&1";
  const int rc = std::system(command.c_str());
  run.exited = rc != -1 && WIFEXITED(rc);
  run.status = run.exited ? WEXITSTATUS(rc) : -1;
  return run;
}

// Runs the program ZIRF_BINARY in the folder DIR as it is.
inline ProgramRun run_in_folder(const std::filesystem::path& dir,
                                const std::string& answers = kDefaultAnswers) {
  return run_binary_in_folder(dir, ZIRF_BINARY, {}, answers);
}

// Runs BINARY with ARGS in a new folder named after LABEL that holds FILES
// (name, text), the answers to its questions on standard input.
inline ProgramRun run_binary(const std::string& label, const std::string& binary,
                             const std::vector<std::string>& args,
                             const std::vector<std::pair<std::string, std::string>>& files,
                             const std::string& answers) {
  const std::filesystem::path dir = run_folder(label);
  if (dir.empty()) return ProgramRun{};
  for (const auto& [name, text] : files) std::ofstream(dir / name, std::ios::binary) << text;
  return run_binary_in_folder(dir, binary, args, answers);
}

// Runs the program ZIRF_BINARY on DECK in a new folder named after LABEL;
// FILES (name, text) are written beside the deck.
inline ProgramRun run_program(const std::string& label, const std::string& deck,
                              const std::vector<std::pair<std::string, std::string>>& files = {},
                              const std::string& answers = kDefaultAnswers) {
  std::vector<std::pair<std::string, std::string>> all{{"zirf.dat", deck}};
  all.insert(all.end(), files.begin(), files.end());
  return run_binary(label, ZIRF_BINARY, {}, all, answers);
}

}  // namespace zirf::testsupport
