#pragma once
// The pressure-volume table of fluid-solid problems: the change of the mesh
// extent per step and the file "pvDiagram.csv" written at the last step of the
// first period from the PVTAB record.

namespace zirf {

// CH(K) of PVTAB: the percentage change of the X extent of the mesh at step K,
// between the first nodes of smallest and largest X of the current
// coordinates, measured in the current (CCORD) and the input (CORD) ones.
void PVCHANGE(int K, const double* CORD, const double* CCORD, int NP);

// Writes "pvDiagram.csv" on channel 86 for a first period of N steps of DT:
// N + 2 rows of time, volume, pressure, change, pressure in mmHg and work, and
// the share of the rising work path.
void PVDIAGRAM(int N, double DT);

}  // namespace zirf
