#pragma once
// The input phase: the head of the work array, the start-up dialogue, every
// section of the main input file, the model arrays and the parameter lists.
#include <cstdint>
#include <string>

namespace zirf {

// Lays out AHEAD, IHEAD, IPAR and RPAR from LMAX (1 from the main program),
// reads the model with INPDAT and hands back the first free word LMAX, NPER
// and, per period, its step count NTABF(i) and time step VREME(i) (tables of
// 100 periods; a larger NPER is refused at the basic-data card).
void INPDRV(int NTOT, int& LMAX, int32_t* NTABF, double* VREME, int& NPER);

// The main input reader: opens the files, reads every section in order,
// reserves the model arrays from LMAX upward, writes the mesh into the
// graphics file, stops a check-only run, sizes the fluid skyline and fills
// IPAR and RPAR. HEAD receives the heading (130 characters).
void INPDAT(std::string& HEAD, int32_t* IPAR, double* RPAR, int NTOT, int& LMAX);

}  // namespace zirf
