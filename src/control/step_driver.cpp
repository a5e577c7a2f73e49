#include "control/step_driver.h"

#include "common/array_utils.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/time_functions.h"
#include "control/pulsatile_motion.h"
#include "control/step_run.h"
#include "solid/interface_files.h"

namespace zirf {

namespace {

// The lumped outlet pressure of the step from time function 1 at the time and
// one step earlier.
void outlet_pressure(StepRun& s) {
  if (s.KOR() == 1) OUTLET.OUTE = 0.0;
  const int npts = s.ip(NTABFT) >= 1 ? s.a.ITFMAX[0] : 0;
  double Q1 = 0.0, Q0 = 0.0;
  double t0 = s.TIME() - s.DT();
  TIMFUN(s.a.TABF, Q1, s.TIME(), npts, 1, s.ip(NTABFT), s.LIST());
  TIMFUN(s.a.TABF, Q0, t0, npts, 1, s.ip(NTABFT), s.LIST());
  const double a = OUTLET.OUTA, b = OUTLET.OUTB, c = OUTLET.OUTC, DT = s.DT();
  OUTLET.POUTLT =
      (Q1 + Q1 * c / a + (b / DT) * c * (Q1 - Q0) + (b / DT) * OUTLET.OUTE) / (a + b / DT);
}

}  // namespace

void begin_step(StepRun& s, bool outlet) {
  STEPDRVARGS& a = s.a;
  const int NP = s.NP();
  s.NWKRES = s.ip(NWKF);

  if (CTLGEN.IALE == 2)
    for (int i = 1; i <= NP; ++i)
      for (int j = 1; j <= 3; ++j) XYZ(a.VALE1, j, i) = PREVVAL(a.GNODE, j, i);
  // The prescribed values of the new time go into the current level after the
  // level copy, so that the previous level keeps the last step's boundary
  // values and the time derivative sees a wall or an inlet that changes. At
  // the first step the initial state takes the step's boundary values: an
  // impulsive start is no acceleration a mesh can resolve.
  const bool first = s.KOR() == 1;
  auto prescribe = [&] {
    PRESVAL(a.GNODE, a.ZADVR, a.NZAD, a.TABF, s.TIME(), a.ITFMAX, s.ip(NTABFT), s.LIST(),
            s.ip(NUMZAD));
  };
  if (first) prescribe();
  if (outlet && OUTLET.IOUTLT == 1) outlet_pressure(s);
  if (first) CLEAR(a.VMESH, 3 * NP);
  // The temperatures of an initial-state file are the state at its time, the
  // held ones included: the step goes on from them as the run that wrote them
  // would have.
  const bool file_temperatures = first && RSTDAT.INITST == 1;
  for (int i = 1; i <= NP; ++i)
    for (int k = 1; k <= 6; ++k)
      if (k != 5 || !file_temperatures) PREVVAL(a.GNODE, k, i) = CURVAL(a.GNODE, k, i);
  if (!first) prescribe();
  // A separate structural solver's solution moves the interface nodes (only
  // while a node-matching file is open, which no deck brings about).
  if (!first && WRKFILE.NMATCH >= 1) {
    int top = a.LTOP;
    IFCMOTION(a.IPAR, top, a.GNODE, s.ip(NETIP), s.ip(NSTAC), s.DT(), a.CCORD, NP);
    DTDERIV(a.VMESH, a.CCORD, a.CORDST, NP, s.ip(NETIP), s.DT());
  }
  if (CTLGEN.IALE == 2) NODCOPY(a.CCORD, a.CORDST, NP, s.ip(NETIP));
  if (s.KOR() == 1) CLEAR(a.PRESEL, s.ip(NET) * s.ip(IDPRIT));
}

void STEPDRV(STEPDRVARGS& a) {
  StepRun s{a, a.IPAR, a.RPAR};
  s.row = dispatch_row(s.ip(NETIP), s.ip(NDIM), CTLGEN.METOD, s.rp(PENALT), CTLGEN.IALE);
  s.NPASS = 4;
  begin_step(s, true);
  s.IPASS = 1;
  if (CTLGEN.METOD == 4) {
    number_segregated_pass(s);
  } else {
    s.NEQ = s.ip(NEQF);
    s.NWK = s.ip(NWKF);
  }
  iterate_passes(s);
  after_iterations(s);
}

}  // namespace zirf
