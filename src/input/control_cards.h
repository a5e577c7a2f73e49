#pragma once
// The cards that control the analysis rather than describe the model: the
// second basic-data card, the restart card, the period cards and the end card,
// and the stop of a run that only checks its input.

namespace zirf {

// Second basic-data card: IALFA, INDSC, IFORM, MAXIT, EPSTA, EPSTR, METOD,
// MBAND, IKEEPK, ISYMSK, ISPARS, RELAXF. INDSC, IKEEPK, ISYMSK, ISPARS and
// RELAXF go to their records. METOD 0 becomes 1, MAXIT 0 becomes 15, and EPSTR
// becomes 1.0E-3 (as a 4-byte real) when EPSTA and EPSTR are both about zero.
void BASIC2(int IULAZ, int& METOD, int& IFORM, int& MAXIT, double& EPSTA, double& EPSTR, int& MBAND,
            int IIZLAZ, int& IALFA);

// Restart card: IREST and, by INDSC of SOLVCTL, INITST (0) or the output
// schedule NOUTIV, NOUTF, NOUTL (1). Any other INDSC is refused.
void RESTRT(int IULAZ, int& IREST, int IIZLAZ);

// NPER period cards: NTABF(i) steps of time step VREME(i). A transient model
// (NSTAC 0) refuses a time step that is not positive.
void STEPDT(double* VREME, int NPER, int* NTABF, int IULAZ, int IIZLAZ, int NSTAC);

// End card: "STOP" in columns 1-4, otherwise a warning on the console.
void ENDCRD(int IULAZ);

// A check-only run (IREST 0) ends here with its two listing lines.
void CHKEND(int IREST, int IIZLAZ);

}  // namespace zirf
