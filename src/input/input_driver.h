#pragma once
// The input phase: the head of the work array, the start-up dialogue, every
// section of the main input file, the model arrays and the parameter lists.
//
// Two entries. The analysis calls INPDRV, which asks the file names on the
// console, writes the listing and the graphics file, refuses a model that the
// analysis cannot run and stops a check-only run (IREST 0). A program that
// only needs the model in memory (the tools) calls read_model with options:
//
//   InputOptions o;
//   o.dialogue = false;
//   o.deck = "zirf.dat";      // no listing, no graphics file, no analysis checks
//   o.analysis = false;
//   int LMAX = 1;
//   const ReadModel m = read_model(o, static_cast<int>(A.size()), LMAX);
//   const int32_t* IPAR = A.ints(m.LIPAR);   // slots of common/parameter_slots.h
//
// Either way the model arrays lie in A from the given LMAX upward and LMAX
// comes back as the first free word.
#include <cstdint>
#include <string>

namespace zirf {

struct InputOptions {
  // true: the start-up dialogue asks for the three file names on the console.
  // false: the files below are opened without a question (an existing
  // listing or graphics file is replaced).
  bool dialogue = true;
  std::string deck;      // main input file (without the dialogue)
  std::string listing;   // listing file; empty: the listing is not written
  std::string graphics;  // graphics file; empty: the mesh is not written
  // true: refuse a model the analysis cannot run and stop after the cards when
  // the restart card asks for the input check only (IREST 0).
  bool analysis = true;
};

// Where read_model left the model: the head of A (AHEAD at word LAHEAD, its
// words 3 and 4 pointing at IPAR and RPAR) and the problem heading.
struct ReadModel {
  int LAHEAD = 0;
  int LIPAR = 0;
  int LRPAR = 0;
  std::string HEAD;  // 130 characters
};

// Lays out AHEAD, IHEAD, IPAR and RPAR from LMAX, reads the model with INPDAT
// and stores the heading codes into IHEAD.
ReadModel read_model(const InputOptions& options, int NTOT, int& LMAX);

// The analysis' input phase: read_model with the dialogue, the files and the
// checks, then NPER and, per period, its step count NTABF(i) and time step
// VREME(i) (tables of 100 periods; a larger NPER is refused at the basic-data
// card).
void INPDRV(int NTOT, int& LMAX, int32_t* NTABF, double* VREME, int& NPER);

// The main input reader: opens the files, reads every section in order,
// reserves the model arrays from LMAX upward, writes the mesh into the
// graphics file, stops a check-only run, sizes the fluid skyline and fills
// IPAR and RPAR. HEAD receives the heading (130 characters).
void INPDAT(std::string& HEAD, int32_t* IPAR, double* RPAR, int NTOT, int& LMAX,
            const InputOptions& options = {});

}  // namespace zirf
