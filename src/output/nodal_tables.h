#pragma once
// The nodal result tables of the listing, printed at the end of every step.

namespace zirf {

// Six tables (velocities X1, X2, X3, pressures, temperatures, electric
// potentials) of the current values in GNODE (22 reals per node), four nodes
// per line. IFORM 1 prints F10.3 values, any other IFORM D13.5. ILANG 1
// English, 0 Serbian headings; any other value prints the value lines only.
// IDPRIT and WSHEAR are not read.
void NODLIST(const double* GNODE, int IUNIT, int IDPRIT, int NP, const double* WSHEAR, int IFORM);

}  // namespace zirf
