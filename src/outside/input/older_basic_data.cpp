/*
 * Reads one card into six counters, replaces zeros by defaults and echoes the result.
 */
#include "outside/input/older_basic_data.h"

#include "common/card.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "input/basic_data.h"
#include "input/card_reader.h"

namespace zirf {

void BASIC1(int IULAZ, int IIZLAZ, int& NP, int& NGET, int& NMATT, int& NSTAC, int& NPER,
            int& NPRINT) {
  Card card;
  CARDRD(card, IULAZ, "the basic-data card");
  fread_card(card, "(15I5)", {&NP, &NGET, &NMATT, &NSTAC, &NPER, &NPRINT});
  // Defaults go in before the echo, so it shows the values in force; NP and NSTAC keep a 0.
  if (NGET == 0) NGET = 1;
  if (NMATT == 0) NMATT = 1;
  if (NPER == 0) NPER = 1;
  if (NPRINT == 0) NPRINT = 1;
  // Leaves out only the echo; the counters are already set.
  if (ILANG != 0 && ILANG != 1) return;
  echo_basic_six(IIZLAZ, NP, NGET, NMATT, NSTAC, NPER, NPRINT);
}

}  // namespace zirf
