#pragma once
// Runs pieces of the input phase in a temporary working directory with the
// console answers given as text, the console captured, and the work array and
// records fresh for every test.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/channels.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "input/input_driver.h"

namespace zirf::testing {

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void write_file(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

class InputDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("zirf_input_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    close_all_channels();
    reset_records();
    A.allocate(4'000'000);
    set_console(&console_);
  }
  void TearDown() override {
    close_all_channels();
    set_console(nullptr);
    set_console_in(nullptr);
    A.release();
    std::filesystem::current_path(old_cwd_);
    std::filesystem::remove_all(dir_);
  }

  // Console answers, one per line.
  void answers(const std::string& text) {
    answers_.str(text);
    answers_.clear();
    set_console_in(&answers_);
  }

  // Runs F and returns the status of the stop it ends with (-1: no stop).
  template <class F>
  int stop_status(F&& f) {
    try {
      f();
    } catch (const RunStop& s) {
      flush_all_channels();
      return s.status;
    }
    flush_all_channels();
    return -1;
  }

  std::string console_text() const { return console_.str(); }

  // The text of an example deck, and the same deck with line LINE (1-based)
  // replaced.
  static std::string example(const std::string& name) {
    return read_file(std::filesystem::path(ZIRF_SOURCE_DIR) / "examples" / name / "zirf.dat");
  }
  static std::string with_line(const std::string& deck, int line, const std::string& text) {
    std::istringstream in(deck);
    std::string out, l;
    for (int n = 1; std::getline(in, l); ++n) out += (n == line ? text : l) + "\n";
    return out;
  }

  // Runs the whole input phase on DECK as "zirf.dat" with the default answers
  // (and Enter at the overwrite questions of a second run) and returns the
  // status of its stop (-1 when it returns). The work array LMAX, NPER and the
  // period tables stay for inspection.
  int run_input(const std::string& deck) {
    write_file("zirf.dat", deck);
    answers("\n\n\n\n\n");
    LMAX_ = 1;
    const int status =
        stop_status([&] { INPDRV(static_cast<int>(A.size()), LMAX_, NTABF_, VREME_, NPER_); });
    return status;
  }
  std::string listing() {
    flush_all_channels();
    return read_file("zirf.lst");
  }

  int LMAX_ = 1, NPER_ = 0;
  int32_t NTABF_[100] = {};
  double VREME_[100] = {};

  std::filesystem::path dir_, old_cwd_;
  std::ostringstream console_;
  std::istringstream answers_;
};

// The cards of a heart material (model 16) after its material card: no
// hysteresis, one stretch level of one curve per direction, three shear curves.
inline const char* const kHeartMaterialCards =
    "    2    1    1    2    2    1    1    3    0    0    0    1    0\n"
    "       1.1\n"
    "    1    1       1.3\n"
    "    1    2       1.0\n       1.0       0.0\n       1.3      30.0\n"
    "    1    1       1.0\n       1.1       5.0\n"
    "    1       0.5\n"
    "    1    1\n       0.2       3.0\n"
    "    2    1\n       0.2       3.0\n"
    "    3    1\n       0.2       3.0\n";

// Card routines run on a deck given as text (channel 57, "deck.dat") with the
// listing (channel 56) captured.
class CardDeck : public InputDir {
 protected:
  void SetUp() override {
    InputDir::SetUp();
    ILANG = 1;
    attach_output(56, listing_);
  }
  void deck(const std::string& text) {
    deck_.str(text);
    deck_.clear();
    attach_input(57, deck_, "deck.dat");
  }
  std::string echo() const { return listing_.str(); }
  std::istringstream deck_;
  std::ostringstream listing_;
};

}  // namespace zirf::testing
