#pragma once
// The pressure-volume table of fluid-solid problems: the change of the mesh
// extent per step and the file "pvDiagram.csv" written at the last step of the
// first period from the PVTAB record, whose entries of step K the step driver
// takes after the step's wall move.

namespace zirf {

// CH(K) of PVTAB: the percentage change of the X extent of the mesh at step K,
// between the first nodes of smallest and largest X of the current
// coordinates, measured in the current (CCORD) and the input (CORD) ones.
void PVCHANGE(int K, const double* CORD, const double* CCORD, int NP);

// Writes "pvDiagram.csv" on channel 86 for a first period of N steps of DT
// on a clock that starts at T0 (a restart's initial state; 0 otherwise):
// N + 2 rows of time, volume, pressure, change, pressure in mmHg and work, and
// the share of the rising work path over the rows before T0 + 0.6. Row i
// (time T0 + i DT) holds step i, row 0 repeats step 1 and row N + 1 step N;
// the change past step N is step N's, so the row past it adds no work. A step
// without fluid volume, or a value that is not a finite number, is named on
// the console and the file is not written.
void PVDIAGRAM(int N, double DT, double T0 = 0.0);

}  // namespace zirf
