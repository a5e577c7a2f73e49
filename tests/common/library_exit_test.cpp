// A library that ends the process itself while the program runs its work
// (MUMPS's MPI_ABORT ends in a Fortran STOP, status 0) ends the run with
// status 1 and says where; outside that work an exit is left alone.
#include "common/library_exit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "common/channels.h"

using namespace zirf;

namespace {

// The death test reads the child's standard error: the console goes there.
TEST(LibraryExitDeathTest, AnExitInsideALibrarysWorkEndsTheRunWithStatusOne) {
  EXPECT_EXIT(
      {
        set_console(&std::cerr);
        const LibraryExitGuard guard("THE ANALYSIS OF THE SPARSE MATRIX");
        std::exit(0);
      },
      ::testing::ExitedWithCode(1),
      "A LIBRARY ENDED THE PROCESS ITSELF IN THE ANALYSIS OF THE SPARSE MATRIX \\(ITS EXIT "
      "STATUS 0\\): ITS WORK WAS NOT DONE\n THE RUN STOPPED IN THE ANALYSIS OF THE SPARSE "
      "MATRIX: A LIBRARY ENDED THE PROCESS. EXIT STATUS 1\n");
  // Work inside work: the work that is running when the library exits.
  EXPECT_EXIT(
      {
        set_console(&std::cerr);
        const LibraryExitGuard outer("THE SPARSE FACTORISATION");
        { const LibraryExitGuard inner("THE SPARSE SOLUTION"); }
        std::exit(3);
      },
      ::testing::ExitedWithCode(1), "IN THE SPARSE FACTORISATION \\(ITS EXIT STATUS 3\\)");
}

TEST(LibraryExitDeathTest, AnExitOutsideALibrarysWorkIsLeftAlone) {
  EXPECT_EXIT(
      {
        set_console(&std::cerr);
        { const LibraryExitGuard guard("THE SPARSE SOLUTION"); }
        std::exit(5);
      },
      ::testing::ExitedWithCode(5), "^$");
}

}  // namespace
