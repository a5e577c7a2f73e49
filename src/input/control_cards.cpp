/*
 * Reads the cards that steer the analysis, echoes most of their values to the listing, and ends a
 * run that only checks its input. Values go partly to the caller's arguments and partly to the
 * shared records SOLVCTL, SOLPTR, ELCTL and RSTDAT. BASIC2 has to run before RESTRT, because the
 * INDSC it stores in SOLVCTL selects the layout of the restart card. The IREST that RESTRT returns
 * is what CHKEND takes to decide whether the run goes on.
 */
#include "input/control_cards.h"

#include <cmath>

#include "common/card_layouts.h"
#include "common/card_places.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "input/card_reader.h"

namespace zirf {

void BASIC2(int IULAZ, int& METOD, int& IFORM, int& MAXIT, double& EPSTA, double& EPSTR, int& MBAND,
            int IIZLAZ, int& IALFA) {
  Card card;
  CARDRD(card, IULAZ, "the second basic-data card");
  // The targets stand in the order of the card's fields, so a change to the BASIC2 layout needs
  // the same change in this list.
  read_card(card, card_layout(CardKind::BASIC2),
            {&IALFA, &SOLVCTL.INDSC, &IFORM, &MAXIT, &EPSTA, &EPSTR, &METOD, &MBAND,
             &SOLVCTL.IKEEPK, &SOLVCTL.ISYMSK, &SOLPTR.ISPARS, &ELCTL.RELAXF});
  // The two channel numbers are set only for ISPARS 1; otherwise ISPUN1 and ISPUN2 keep what they
  // held.
  if (SOLPTR.ISPARS == 1) {
    SOLPTR.ISPUN1 = kTripletChannel;
    SOLPTR.ISPUN2 = 988;
  }
  // Defaults go in before the echo, so a card with METOD 0 and MAXIT 0 is listed with 1 and 15.
  // Only an exact 0 is replaced.
  if (METOD == 0) METOD = 1;
  if (MAXIT == 0) MAXIT = 15;
  // 1.0E-3 as the 4-byte real the tolerance always was.
  if (std::fabs(EPSTA) < 1.0E-10 && std::fabs(EPSTR) < 1.0E-10) EPSTR = 0.0010000000474974513;
  // Any other language skips the listing only; the values and defaults above are already in place.
  if (ILANG != 0 && ILANG != 1) return;
  if (ILANG == 1)
    fwrite(
        IIZLAZ,
        R"f((6X,"B A S I C    D A T A    F O R   T H E   P R O B L E M",/,6X,53("-"),/,/,/,11X,"TIME INTEGRATION METHOD USED ................... IALFA =",I5,/,16X,"EQ.0; DEFAULT SET ""1""",/,16X,"EQ.1; EULER BACKWARD INTEGRATION (ALPFA = 1)",/,/))f",
        {IALFA});
  else
    fwrite(
        IIZLAZ,
        R"f((6X,"O S N O V N I    P O D A C I    O    P R O B L E M U",/,6X,51("-"),/,/,/,11X,"TIME INTEGRATION METHOD USED ................... IALFA =",I5,/,16X,"EQ.0; DEFAULT SET ""1""",/,16X,"EQ.1; EULER BACKWARD INTEGRATION (ALPFA = 1)",/,16X,"EQ.2; NE KORISTI SE",/,/))f",
        {IALFA});
  // Common to both languages, this part follows whichever heading was written above.
  fwrite(
      IIZLAZ,
      R"f((11X,"PRINT OF RESULTS IN PRESCRIBED NODES ........... INDSC =",I5,/,16X,"EQ.0; IN ALL NODES",/,16X,"EQ.1; IN PRESCRIBED NODES",/,/,/,11X,"PRINT OF RESULTS IN PRESCRIBED FORMAT .......... IFORM =",I5,/,16X,"EQ.0; IN FORMAT  D13.5",/,16X,"EQ.1; IN FORMAT  F10.3",/,/,/,11X,"MAXIMUM NUMBER OF ITERATIONS ................... MAXIT =",I5,/,16X,"EQ.0; DEFAULT SET ""15""",/,/,/,11X,"APSOLUTLY ACCURANCU AT ITERATIONS ......... EPSTA =",1PD10.3,/,/,/,11X,"RELATIVELY ACCURANCU AT ITERATIONS ........ EPSTR =",1PD10.3,/,16X,"EQ.0; DEFAULT SET ""1.E-3""",/,/,/,11X,"ANALYSIS METHODS EMPLOYED ...................... METOD =",I5,/,16X,"EQ.1; FULL IMPLICIT METHOD",/,16X,"EQ.2; EXPLICIT-IMPLICIT METHOD",/,16X,"EQ.3; FULL EXPLICIT METHOD",/,/,/,11X,"DEFINITION EQUATION METHOD EMPLOYED............. MBAND =",I5,/,16X,"EQ.0; EQUATIONS ARE DEFINED SUCCESSIVELY ",/,16X,"EQ.1; EQUATIONS OF PRESSURE ARE DEFINED AT THE END OF",/,16X,"      GLOBAL SYSTEM",/,/,/))f",
      {SOLVCTL.INDSC, IFORM, MAXIT, EPSTA, EPSTR, METOD, MBAND});
}

void RESTRT(int IULAZ, int& IREST, int IIZLAZ) {
  Card card;
  CARDRD(card, IULAZ, "the restart card");
  // Left by BASIC2, not read from this card.
  const int INDSC = SOLVCTL.INDSC;
  // The layout of this card follows INDSC; with any other value the card
  // could not be read at all.
  check_range(card, "INDSC of the second basic-data card", INDSC, 0, 1);
  note_card("restart card", card.file, card.line);
  // Only the fields of the chosen layout are stored: INDSC 0 leaves NOUTIV, NOUTF and NOUTL as
  // they were, and INDSC 1 leaves INITST.
  if (INDSC == 0) read_card(card, card_layout(CardKind::RESTART_INDSC0), {&IREST, &RSTDAT.INITST});
  else
    read_card(card, card_layout(CardKind::RESTART_INDSC1),
              {&IREST, &RSTDAT.NOUTIV, &RSTDAT.NOUTF, &RSTDAT.NOUTL});
  // The motion listing writes every NOUTIV-th step; 0 has no schedule.
  if (INDSC == 1 && RSTDAT.NOUTIV < 1)
    bad_value_int(card, "output interval NOUTIV of the motion listing", RSTDAT.NOUTIV,
                  "is below 1");
  // The text closes a parenthesis it does not open; the heading put in front of it supplies the
  // opening one, so neither half is a valid format alone.
  const char* body =
      R"f(11X,"INDICATOR FOR JOB EXECUTION ................... IREST =",I5,/,16X,"EQ.0; CHECK OF INPUT DATA",/,16X,"EQ.1; JOB EXECUTION",/,/))f";
  // Here every nonzero ILANG gets the English text, unlike BASIC2, which lists nothing for values
  // other than 0 and 1.
  if (ILANG != 0)
    fwrite(IIZLAZ,
           std::string(R"f((6X,"D A T A   F O R   R E S T A R T",/,6X,31("-"),/,/,/,)f") + body,
           {IREST});
  else
    fwrite(
        IIZLAZ,
        std::string(R"f((6X,"P O D A C I   Z A   R E S T A R T O V A NJ E",/,6X,44("-"),/,/,/,)f") +
            body,
        {IREST});
}

// Both arrays belong to the caller and need room for NPER entries. With NPER 0 only the title is
// written and no card is read.
void STEPDT(double* VREME, int NPER, int* NTABF, int IULAZ, int IIZLAZ, int NSTAC) {
  if (ILANG == 0)
    fwrite(IIZLAZ, R"f((6X,"P O D A C I  Z A  V R E M E N S K E  K O R A K E",/,6X,48("-"),/,/))f");
  else fwrite(IIZLAZ, R"f((6X,"D A T A  F O R  T I M E  S T E P S",/,6X,48("-"),/,/))f");
  for (int i = 1; i <= NPER; ++i) {
    // The entries of period i stay zero until its card has been decoded and its DT tested.
    NTABF[i - 1] = 0;
    VREME[i - 1] = 0.0;
    Card card;
    CARDRD(card, IULAZ, {"period card", i, NPER, "NPER"});
    int NKORP = 0;
    double DT = 0.0;
    read_card(card, card_layout(CardKind::PERIOD), {&NKORP, &DT});
    note_card("period card " + std::to_string(i), card.file, card.line);
    // Written as a negation so that a NaN is refused along with zero and negative steps. With
    // NSTAC other than 0 the value of DT is not tested.
    if (NSTAC == 0 && !(DT > 0.0))
      bad_value(card, "time step DT", DT, "is not positive in a transient analysis (NSTAC = 0)");
    if (ILANG == 0) {
      fwrite(IIZLAZ, R"f((6X,"PERIOD BROJ..... NPER=",I5,/))f", {i});
      fwrite(
          IIZLAZ,
          R"f((11X,"BROJ KORAKA PO PERIODU.......................... NKORP =",I5,/,16X,"VREDNOST KORAKA...................DT  =",D10.3,/,/))f",
          {NKORP, DT});
    } else {
      fwrite(IIZLAZ, R"f((6X,"PERIOD NUMBER..... NPER=",I5,/))f", {i});
      fwrite(
          IIZLAZ,
          R"f((11X,"NUMBER OF TIME STEPS PER PERIOD................. NKORP =",I5,/,16X,"TIME IN STEP...........DT  =",D10.3,/,/))f",
          {NKORP, DT});
    }
    // Periods count from 1 and the arrays from 0: a first card with NKORP 10 and DT 0.5 gives
    // NTABF[0] = 10 and VREME[0] = 0.5, a period of 5 time units.
    NTABF[i - 1] = NKORP;
    VREME[i - 1] = DT;
  }
}

// A wrong mark brings only a console message; the routine then returns as usual and the caller
// gets no sign of it.
void ENDCRD(int IULAZ) {
  Card card;
  CARDRD(card, IULAZ, "the end card \"STOP\"");
  std::string mark;
  read_card(card, card_layout(CardKind::END), {&mark});
  if (mark != "STOP") fline(console(), {"Missing end of file"});
}

// Any nonzero IREST returns at once. For 0 the notice is written first, since stop_run does not
// come back; cards read after this call are therefore not covered by a check-only run.
void CHKEND(int IREST, int IIZLAZ) {
  if (IREST != 0) return;
  if (ILANG == 0)
    fwrite(
        IIZLAZ,
        R"f((/,/,11X,"ZAVRSENA JE KONTROLA ULAZNIH PODATAKA",/,11X,"ZA PRORACUN JE POTREBNO STAVITI IREST=1",/,/))f");
  else
    fwrite(
        IIZLAZ,
        R"f((/,/,11X,"The control for input data is finished",/,11X,"If you want CFD analysis you must input IREST=1",/,/))f");
  // A finished check counts as success, hence the normal stop status.
  stop_run(kStopNormal);
}

}  // namespace zirf
