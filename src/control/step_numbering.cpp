#include <vector>

#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "control/step_run.h"
#include "input/node_cards.h"
#include "solvers/skyline_heights.h"

namespace zirf {

namespace {

// Skyline heights and addresses of the current numbering, in the addressing
// of the selected solver; the sparse solver needs none.
void resize_skyline(StepRun& s) {
  if (SOLPTR.ISPARS == 1) {
    s.NWK = 1;
  } else {
    STEPDRVARGS& a = s.a;
    const int NP = s.NP(), NDIM_ = s.ip(NDIM);
    const int NDOF = sized_dof_kinds(ELCTL.INDFL);
    if (SOLVCTL.ISYMSK == 1) {
      std::vector<int32_t> rows(6 * static_cast<size_t>(NP));
      for (int i = 1; i <= NP; ++i)
        for (int k = 1; k <= NDOF; ++k) rows[6 * (i - 1) + (k - 1)] = IDROW(a.ID, k, i);
      SKYHGT(a.MAXA, a.MHT, rows.data(), a.NEL, s.ip(NET), NDIM_, s.NEQ, s.NWK, 6);
    } else {
      MAXATE(a.MAXA, a.MHT, a.ID, a.NEL, s.ip(NET), NDIM_, s.NEQ, s.NWK, NDOF, NDIM_ + 1, s.LIST());
    }
  }
  // The per-step arrays were laid out for the numbering of the input phase; a
  // pass numbering that needs more would write past them.
  if (s.NEQ > s.ip(NEQF) || s.NWK > s.NWKRES) {
    const char* f =
        "(' THE NUMBERING OF PASS',I2,' NEEDS',I10,' EQUATIONS AND',I12,"
        "' MATRIX TERMS; THE STEP HAS ROOM FOR',I10,' AND',I12)";
    const std::initializer_list<FArg> items = {s.IPASS, s.NEQ, s.NWK, s.ip(NEQF), s.NWKRES};
    fwrite(console(), f, items);
    fwrite(s.LIST(), f, items);
    stop_run(kStopFailure);
  }
}

}  // namespace

void number_segregated_pass(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const int numbered = s.pass_kind();
  int n = 0;
  for (int i = 1; i <= s.NP(); ++i) {
    for (int w = 1; w <= 4; ++w) {
      const int code = IDROW(a.ID2, w, i);
      IDROW(a.ID, w, i) = (w == numbered && code == 0) ? ++n : 0;
    }
    IDROW(a.ID, 5, i) = 0;
    IDROW(a.ID, 6, i) = 0;
  }
  s.NEQ = n;
  resize_skyline(s);
}

}  // namespace zirf
