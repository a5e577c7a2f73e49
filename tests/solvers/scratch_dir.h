#pragma once
// A fresh working folder for one test: the solvers read and write "sparse.bin"
// in the current folder. The name carries the process id, so that test
// programs of several build trees can run at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zirf::testing {

class ScratchDir {
 public:
  ScratchDir()
      : dir_(std::filesystem::temp_directory_path() /
             ("zirf_solvers_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        old_(std::filesystem::current_path()) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

 private:
  std::filesystem::path dir_, old_;
};

}  // namespace zirf::testing
