/*
 * Defines the global records and puts them back to their initial values between runs in one
 * process. State kept elsewhere joins in by registering a hook, which reset_records calls after it
 * has cleared the records.
 */
#include "common/records.h"

#include <vector>

#include "common/card.h"
#include "common/card_places.h"
#include "common/implied_point.h"
#include "common/time_functions.h"

namespace zirf {

CtlGen CTLGEN;
CtlOut CTLOUT;
CtlSol CTLSOL;
CtlBnd CTLBND;
int INDCYCLES;
SolvCtl SOLVCTL;
int ILANG;
int INDFOR;
Outlet OUTLET;
ElCtl ELCTL;
FluMTab FLUMTAB;
SolMTab SOLMTAB;
SolMatX SOLMATX;
ElGrp ELGRP;
SolPtr SOLPTR;
MovBnd MOVBND;
RstDat RSTDAT;
HeartC HEARTC;
HolzOpt HOLZOPT;
Shear0 SHEAR0;
HeartD HEARTD;
HeartF HEARTF;
MuscWrk MUSCWRK;
WrkFile WRKFILE;
PvTab PVTAB;
Visc2D VISC2D;
Flu2dCom FLU2DCOM;

namespace {

// A function-local list, so that hooks registered during static
// initialisation of other files find it built, whatever the order.
std::vector<ResetHook>& reset_hooks() {
  static std::vector<ResetHook> hooks;
  return hooks;
}

}  // namespace

// Returns a value so that a static variable's initialiser can make the call.
bool register_reset(ResetHook hook) {
  reset_hooks().push_back(hook);
  return true;
}

// A record defined above but left out here would carry its values into the next run.
void reset_records() {
  CTLGEN = {};
  CTLOUT = {};
  CTLSOL = {};
  CTLBND = {};
  INDCYCLES = 0;
  SOLVCTL = {};
  ILANG = 0;
  INDFOR = 0;
  OUTLET = {};
  ELCTL = {};
  FLUMTAB = {};
  SOLMTAB = {};
  SOLMATX = {};
  ELGRP = {};
  SOLPTR = {};
  MOVBND = {};
  RSTDAT = {};
  HEARTC = {};
  HOLZOPT = {};
  SHEAR0 = {};
  HEARTD = {};
  HEARTF = {};
  MUSCWRK = {};
  WRKFILE = {};
  PVTAB = {};
  VISC2D = {};
  FLU2DCOM = {};
  forget_card_places();
  set_standing_note("");
  TFWARNED = {};
  IMPLIEDPT = {};
  // The list is kept, so hooks run at every reset, in order of registration.
  for (ResetHook hook : reset_hooks()) hook();
}

}  // namespace zirf
