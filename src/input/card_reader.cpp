/*
 * Reads the heading card and the format card from channel IULAZ and echoes each to the listing on
 * IIZLAZ. Both routines fetch a card with CARDRD, decode it through its layout and pick the title
 * language by ILANG: 1 English, 0 Serbian.
 */
#include "input/card_reader.h"

#include "common/card_layouts.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

void HEADNG(int IULAZ, std::string& HEAD, int IIZLAZ) {
  Card card;
  CARDRD(card, IULAZ, "the heading card");
  read_card(card, card_layout(CardKind::HEADING), {&HEAD});
  // Blanks fill a short heading and anything past kCardWidth is cut, so HEAD leaves with one fixed
  // length.
  HEAD.resize(kCardWidth, ' ');
  if (ILANG == 1) fwrite(IIZLAZ, "(/,/,6X,'H E A D I N G  O F  P R O B L E M',/,6X,33('-'))");
  else if (ILANG == 0) fwrite(IIZLAZ, "(/,/,6X,'N A S L O V   P R O B L E M A',/,6X,29('-'))");
  // Written for any ILANG; only the title above depends on the language.
  fwrite(IIZLAZ, "(/,/,78('*'),/,A80,/,78('*'),/,/,/)", {std::string_view(HEAD).substr(0, 80)});
}

void FMTIND(int IULAZ, int& IFMT, int IIZLAZ) {
  Card card;
  CARDRD(card, IULAZ, "the format card");
  read_card(card, card_layout(CardKind::FORMAT), {&IFMT});
  // With ILANG neither 0 nor 1 nothing is echoed, but IFMT is already set.
  if (ILANG == 1) {
    fwrite(IIZLAZ, "(/,/,6X,'F O R M A T  F O R  I N P U T  D A T A',/,6X,38('-'),/,/)");
    fwrite(IIZLAZ,
           "(11X,'FORMAT INDIKATOR .............................. INDFOR =',I5,/,"
           "16X,'EQ.0; INDFOR = 1',/,16X,'EQ.1; FREE FORMAT',/,"
           "16X,'EQ.2; FIXED FORMAT, AS DESCRIBED',/,/,/)",
           {IFMT});
  } else if (ILANG == 0) {
    fwrite(IIZLAZ, "(/,/,6X,'F O R M A T  Z A  U L A Z N E  P O D A T K E',/,6X,44('-'),/,/)");
    fwrite(IIZLAZ,
           "(11X,'NACIN UCITAVANJA ULAZNIH PODATAKA ............. INDFOR =',I5,/,"
           "16X,'EQ.0; INDFOR = 1',/,16X,'EQ.1; U SLOBODNOM FORMATU',/,"
           "16X,'EQ.2; U OPISANOM FORMATU',/,/,/)",
           {IFMT});
  }
}

}  // namespace zirf
