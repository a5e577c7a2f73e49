/*
 * Reads the calcium functions card by card, each header card followed by its pairs, and echoes
 * them to the listing. The pair counts double as markers of which functions have been given.
 */
#include "heart/calcium_input.h"

#include "common/card_input.h"
#include "common/card_layouts.h"
#include "common/fortran_format.h"

namespace zirf {

void CALCINPUT(double* CALTAB, int32_t* NPTS, int NCALCTF, int NCALCTFMX, int IIN, int ILST) {
  fwrite(ILST, R"f((/" CALCIUM CONCENTRATION IN TERMS OF TIME USED FOR"," MUSCLE MODEL"))f");
  if (NCALCTF <= 0) return;
  // A count of -1 marks a function not given yet.
  for (int F = 0; F < NCALCTF; ++F) NPTS[F] = -1;
  for (int n = 1; n <= NCALCTF; ++n) {
    Card card;
    CARDRD(card, IIN, {"calcium function card", n, NCALCTF, "NCALCTF"});
    int IFSC = 0, IMAX = 0;
    read_card(card, card_layout(CardKind::CALCIUM_FUNCTION), {&IFSC, &IMAX});
    fwrite(
        ILST,
        R"f((" FUNCTION SEQUENCE NUMBER ........................ IFSC =",I5/" TOTAL NUMBER OF PAIRS ARGUMENT-FUNCTION ......... IMAX =",I5/"       TIME          CONCENTRATION"))f",
        {IFSC, IMAX});
    // The number is checked before it indexes NPTS. As NCALCTF cards must carry different numbers
    // in 1..NCALCTF, a completed read has filled every function.
    check_range(card, "calcium function number IFSC", IFSC, 1, NCALCTF);
    if (NPTS[IFSC - 1] >= 0)
      bad_value_int(card, "calcium function number IFSC", IFSC, "is given twice");
    check_range(card, "number of pairs IMAX", IMAX, 0, NCALCTFMX);
    // An IMAX of 0 also marks the function as given, so a second card for it is refused.
    NPTS[IFSC - 1] = IMAX;
    for (int P = 1; P <= IMAX; ++P) {
      CARDRD(card, IIN, {"calcium concentration card", P, IMAX, "IMAX"});
      // The function index runs faster than the pair index: with NCALCTF 3, pair 2 of function 2
      // has its time at 2 (1 + 3) = 8 and its concentration at 9.
      double& t = CALTAB[2 * ((IFSC - 1) + int64_t{NCALCTF} * (P - 1))];
      double& c = CALTAB[2 * ((IFSC - 1) + int64_t{NCALCTF} * (P - 1)) + 1];
      read_card(card, card_layout(CardKind::CALCIUM_PAIR), {&t, &c});
      fwrite(ILST, "(D13.3,6X,D13.3)", {t, c});
      if (c < 0.0) bad_value(card, "calcium concentration", c, "is negative");
    }
  }
}

}  // namespace zirf
