#pragma once
// A pulsatile time function in closed form, from the prescribed-motion words.
namespace zirf {

// The function at time T of the prescribed-motion block MOVBND: period MOTPER,
// volume change MOTVOL, radius MOTR and offset MOTC.
double TIMDRIVE(double T);

}  // namespace zirf
