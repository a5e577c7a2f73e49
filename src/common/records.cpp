#include "common/records.h"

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
}

}  // namespace zirf
