#pragma once
// A library that ends the process itself: MUMPS calls MPI_ABORT when its
// ordering fails, and the sequential MPI's MPI_ABORT ends in a Fortran STOP,
// which exits with status 0. Such an exit is never the run's normal end
// (the program ends its process itself, without the exit handlers), so while
// a guard lives an exit that comes from a library ends the run with status 1
// and says so, with the memory the run had when a limit may have been the
// cause.

namespace zirf {

class LibraryExitGuard {
 public:
  // WHAT names the library's work, as the message gives it: "THE ANALYSIS
  // OF THE SPARSE MATRIX".
  explicit LibraryExitGuard(const char* what);
  ~LibraryExitGuard();
  LibraryExitGuard(const LibraryExitGuard&) = delete;
  LibraryExitGuard& operator=(const LibraryExitGuard&) = delete;

 private:
  const char* outer_;
};

}  // namespace zirf
