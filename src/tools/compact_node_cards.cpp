/*
 * Turns a deck of compact node cards into equation numbers and coordinates in one pass, then
 * echoes both in a second. Cards may come in any node order: numbering follows the cards, while
 * storage and the echo follow the node number.
 */
#include "tools/compact_node_cards.h"

#include <ostream>

#include "common/card.h"
#include "common/channels.h"
#include "common/run_stop.h"
#include "input/card_reader.h"
#include "tools/tool_files.h"

namespace zirf {

void NODCRD(int32_t* ID, double* CORD, int NP, int IUNIT, int LUNIT, int NDOF, int& NEQ) {
  if (NDOF != 3) {
    console() << " *** NODCRD: the node cards carry 3 codes per node; NDOF = " << NDOF << std::endl;
    stop_run(kStopInput);
  }
  NEQ = 0;
  for (int i = 1; i <= NP; ++i) {
    Card card;
    CARDRD(card, IUNIT, {"node card", i, NP});
    int N = 0;
    int code[3] = {};
    double xyz[3] = {};
    fread_card(card, "(I5,1X,3I2,2X,3F10.6)",
               {&N, &code[0], &code[1], &code[2], &xyz[0], &xyz[1], &xyz[2]});
    check_range(card, "node number", N, 1, NP);
    int32_t* id = ID + int64_t{NDOF} * (N - 1);
    for (int k = 0; k < 3; ++k) {
      // NEQ is raised before it is stored, so numbers start at 1 and 0 stays free to mean no
      // equation: with NEQ at 4, codes 0 1 0 become 5 0 6.
      id[k] = code[k] == 0 ? ++NEQ : 0;
      CORD[3 * int64_t{N - 1} + k] = xyz[k];
    }
  }
  put(LUNIT, "(/,/,11X,'REDNI BROJEVI,OGRANICENJA I KOORDINATE CVOROVA',/)");
  for (int I = 1; I <= NP; ++I) {
    const int32_t* id = ID + int64_t{NDOF} * (I - 1);
    const double* x = CORD + 3 * int64_t{I - 1};
    put(LUNIT, "(I5,1X,3I2,2X,3F10.6)", {I, id[0], id[1], id[2], x[0], x[1], x[2]});
  }
}

}  // namespace zirf
