/*
 * Reads the prescribed-value, initial-value and time-function cards from one input channel and
 * echoes them to the listing. Values are checked before they are used as indices into the caller's
 * arrays. The function numbers of the prescribed values are the exception: their upper limit
 * NTABFT comes from the size card, so PRESVL keeps the line of each card and
 * check_function_numbers judges them afterwards. TFSIZE has to run before TFTABL, whose table is
 * laid out by NTABFT. ILANG selects English (1) or Serbian (0) texts.
 */
#include "input/prescribed_values.h"

#include <string>

#include "common/card_layouts.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "input/card_reader.h"
#include "input/echo_values.h"

namespace zirf {

// Works in two passes: all cards are read and stored first, then the table is echoed from the
// arrays. A refused card therefore stops the reading before any of the echo is written.
void PRESVL(int32_t* NZAD, double* ZADVR, int NUMZAD, int IULAZ, int IIZLAZ, int NP,
            std::vector<int>& LINES) {
  // Sized to NUMZAD here, so whatever the caller's vector held before is dropped; entry i - 1
  // belongs to card i.
  LINES.assign(static_cast<size_t>(NUMZAD), 0);
  for (int i = 1; i <= NUMZAD; ++i) {
    Card card;
    CARDRD(card, IULAZ, {"prescribed-value card", i, NUMZAD, "NUMZAD"});
    int node = 0, kind = 0, fn = 0;
    double value = 0.0;
    read_card(card, card_layout(CardKind::PRESCRIBED_VALUE), {&node, &kind, &fn, &value});
    check_range(card, "node number", node, 1, NP);
    check_range(card, "DOF kind IND", kind, 1, 11);
    // Three words per value: card 4 fills words 9, 10 and 11 with node, kind and function. The
    // function number is stored as read, since its range is not known here.
    int32_t* row = NZAD + 3 * int64_t{i - 1};
    row[0] = node;
    row[1] = kind;
    row[2] = fn;
    ZADVR[i - 1] = value;
    LINES[i - 1] = card.line;
  }
  if (ILANG == 1)
    fwrite(
        IIZLAZ,
        R"f((6X,"NUM. NODE, IND. ABOUT QUANTITIES, TIME FUNC. NUM., VALUE",/,"  IND: 1,2,3 - FLUID VELOCITIES; 6,7,8 - SOLID VELOCITIES"))f");
  else if (ILANG == 0)
    fwrite(IIZLAZ, R"f((/,/,6X,"BROJ CVORA, IND. PROMENLJIVE, VREMEN. FUNK., ZAD. VREDNOST",/))f");
  // The rows are written for any ILANG; only the heading depends on the language.
  for (int i = 1; i <= NUMZAD; ++i) {
    const int32_t* row = NZAD + 3 * int64_t{i - 1};
    fwrite(IIZLAZ, "(I20,2I10,F10.3)", {row[0], row[1], row[2], ZADVR[i - 1]});
    // Where F10.3 cannot show the value, a line with the full value follows the row, so the
    // listing does not hide what was read.
    if (!field_shows("F10.3", ZADVR[i - 1])) chan(IIZLAZ) << full_value_line(ZADVR[i - 1]);
  }
}

// Needs the LINES that PRESVL filled for the same NZAD, and NTABFT from the size card. With NTABFT
// = 0 no number passes, so any prescribed value is refused.
void check_function_numbers(const int32_t* NZAD, int NUMZAD, int NTABFT,
                            const std::vector<int>& LINES, int IULAZ) {
  for (int i = 1; i <= NUMZAD; ++i) {
    const int fn = NZAD[3 * int64_t{i - 1} + 2];
    if (fn >= 1 && fn <= NTABFT) continue;
    // The card text is gone by now. A Card with just the file and the kept line is enough for the
    // message to point at the place.
    Card at;
    at.file = chan_name(IULAZ);
    at.line = LINES[i - 1];
    check_range(at, "time-function number of prescribed value " + std::to_string(i), fn, 1, NTABFT);
  }
}

void INITVL(int IULAZ, double& Uo, double& Vo, double& Wo, double& T, int IIZLAZ) {
  Card card;
  CARDRD(card, IULAZ, "the initial-values card");
  // The pressure field must still be read to reach T after it. It is echoed but not handed back to
  // the caller.
  double P = 0.0;
  read_card(card, card_layout(CardKind::INITIAL_VALUES), {&Uo, &Vo, &Wo, &P, &T});
  // The items begin with a comma and end with the closing parenthesis: they complete the format
  // that the title opens, so neither string is a valid format alone.
  const char* items =
      R"f(,/,/,/,11X,"INITIAL FLUID VELOCITY Uo ................. Uo = ",F10.3,/,/,11X,"INITIAL FLUID VELOCITY Vo ................. Vo = ",F10.3,/,/,11X,"INITIAL FLUID VELOCITY Wo ................. Wo = ",F10.3,/,/,11X,"INITIAL PRESSURE ........................... P = ",F10.3,/,/,11X,"INITIAL TEMPERATURE ........................ T = ",F10.3,/,/,/))f";
  const char* title =
      ILANG == 1 ? R"f((/,/,/,6X,"D A T A   A B O U T   I N I T I A L   V A L U E S",/,6X,49("-"))f"
      : ILANG == 0
          ? R"f((/,/,/,6X,"P O D A C I   O   P O C E T N I M   V R E D N O S T I M A",/,6X,58("-"))f"
          : nullptr;
  // With another ILANG there is no title and nothing is echoed, but the values have already been
  // set. The labels paired with the values tell with_full_values which printed item each one
  // belongs to.
  if (title != nullptr)
    chan(IIZLAZ) << with_full_values(
        fformat(std::string(title) + items, {Uo, Vo, Wo, P, T}), "F10.3",
        {{"Uo = ", Uo}, {"Vo = ", Vo}, {"Wo = ", Wo}, {"P = ", P}, {"T = ", T}});
}

void TFSIZE(int IULAZ, int& NTABFT, int& MAXTFT, int IIZLAZ) {
  Card card;
  CARDRD(card, IULAZ, "the time-function size card");
  read_card(card, card_layout(CardKind::TF_SIZE), {&NTABFT, &MAXTFT});
  // Zero is accepted for both sizes. With NTABFT = 0 TFTABL reads no card at all.
  if (NTABFT < 0) bad_value_int(card, "number of time functions NTABFT", NTABFT, "is negative");
  if (MAXTFT < 0)
    bad_value_int(card, "most points of a time function MAXTFT", MAXTFT, "is negative");
  const char* items =
      R"f(,/,/,/,11X,"NUMBER OF DIFFERENT TIME FUNCTIONS .......... NTABFT =",I5,/,/,11X,"MAX. NUM. OF POINTS FOR TIME FUNCTIONS ...... MAXTFT =",I5,/,/))f";
  if (ILANG == 1)
    fwrite(
        IIZLAZ,
        std::string(R"f((6X,"D A T A   A B O U T   T I M E   F U N C T I O N S",/,6X,49("-"))f") +
            items,
        {NTABFT, MAXTFT});
  else if (ILANG == 0)
    fwrite(
        IIZLAZ,
        std::string(
            R"f((6X,"P O D A C I   O   V R E M E N S K I M   F U N K C I J A M A",/,6X,59("-"))f") +
            items,
        {NTABFT, MAXTFT});
}

// Each function is a header card followed by its IMAX point cards. The header's IFSC, not the
// reading order h, decides where the points go, which is why the functions may come in any order.
void TFTABL(double* TABF, int32_t* ITFMAX, int MAXTFT, int NTABFT, int IULAZ, int IIZLAZ) {
  for (int h = 1; h <= NTABFT; ++h) {
    Card card;
    CARDRD(card, IULAZ, {"time-function header card", h, NTABFT, "NTABFT"});
    int IFSC = 0, IMAX = 0;
    read_card(card, card_layout(CardKind::TF_HEADER), {&IFSC, &IMAX});
    check_range(card, "time-function number IFSC", IFSC, 1, NTABFT);
    // The upper limit keeps the last index, 2 NTABFT MAXTFT - 1, within a table of NTABFT x MAXTFT
    // pairs. IMAX = 0 is allowed and reads no points.
    check_range(card, "number of points IMAX", IMAX, 0, MAXTFT);
    if (ILANG == 1)
      fwrite(
          IIZLAZ,
          R"f((/,/,11X,"FUNCTION SEQUENCE NUMBER ........................ IFSC =",I5,/,16X,"TOTAL NUMBER OF PAIRS ARGUMENT-FUNCTION ......... IMAX =",I5,/,/))f",
          {IFSC, IMAX});
    else if (ILANG == 0)
      fwrite(
          IIZLAZ,
          R"f((/,/,11X,"REDNI BROJ VREMENSKE FUNKCIJE ................... IFSC =",I5,/,16X,"MAKSIM. BR. TACAKA ZA DATU VREM. FUNK. .......... IMAX =",I5,/,/))f",
          {IFSC, IMAX});
    ITFMAX[IFSC - 1] = IMAX;
    for (int j = 1; j <= IMAX; ++j) {
      CARDRD(card, IULAZ, {"time-function point card", j, IMAX, "IMAX"});
      double t = 0.0, f = 0.0;
      read_card(card, card_layout(CardKind::TF_POINT), {&t, &f});
      // Points with the same number lie side by side for all functions. With NTABFT = 3, point 4
      // of function 2 has its time at 2 + 6 x 3 = 20 and its value at 21.
      double* pair = TABF + TABF_AT(IFSC, j, NTABFT);
      pair[0] = t;
      pair[1] = f;
      if (ILANG == 1)
        fwrite(
            IIZLAZ,
            R"f((/,/,11X,"ARGUMENT (TIME) ............................ t =",D10.3,/,16X,"FUNCTION ................................ f(t) =",D10.3,/,/))f",
            {t, f});
      else if (ILANG == 0)
        fwrite(
            IIZLAZ,
            R"f((/,/,11X,"VREME (ARGUMENT).................................t =",D10.3,/,16X,"VREDNOST VREMENSKE FUNKCIJE...................f(t) =",D10.3,/,/))f",
            {t, f});
    }
  }
}

}  // namespace zirf
