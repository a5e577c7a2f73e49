#include "input/node_cards.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/card_layouts.h"
#include "common/card_places.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "input/card_reader.h"
#include "input/short_node_cards.h"

namespace zirf {

namespace {

// A direction of a fibre card must have a length: its squares are summed when
// it is normalised and tested against the normal, and a component near the
// largest number overflows them. One bound for every component, so that the
// refusal does not hang on how the others add up: the square root of the
// largest number is 1.34E+154.
void check_direction(const Card& card, const char* name, const double* v) {
  for (int c = 0; c < 3; ++c)
    if (std::fabs(v[c]) >= 1.0E+154)
      bad_value(card,
                std::string("component ") + name + std::to_string(c + 1) + " of the fibre card",
                v[c],
                "is out of range (components of a direction must stay below 1.0E+154 in size, "
                "or the length of the direction overflows)");
}

}  // namespace

int sized_dof_kinds(int INDFL) { return INDFL == 1 ? 5 : 6; }

int codes_per_node(int INDFL) {
  switch (INDFL) {
    // Flow with coupled heat transfer (0) numbers velocities, pressure and
    // temperature: its cards carry the five codes of the flow and heat kinds.
    case 0:
    case 1:
    case 2:
      return 5;
    case 3:
      return 8;
    case 4:
      return 11;
    default:
      return 0;
  }
}

void NODDAT(int32_t* ID, double* CORD, int32_t* ID2, double* FIBDIR, double* NORMH, int32_t* M16A,
            int32_t* M16B, int32_t* M16C, int32_t* M16D, int NP, int IULAZ, int IIZLAZ, int INDFL,
            int& NEQF, int IPENAL, int NFIB, int IFIBMOD, int INORMALH, int INDMOD16, int NCNORM) {
  if (INDMOD16 == 1) {
    for (int i = 0; i < 3 * NP; ++i) M16A[i] = M16B[i] = 1;
    for (int i = 0; i < NP; ++i) M16C[i] = M16D[i] = 1;
  }
  begin_node_cards();
  const int H = codes_per_node(INDFL);
  const bool fibres = NFIB > 0 && IFIBMOD == 2;
  int counter = 0;
  // A node given twice leaves another without a card: its codes and
  // coordinates would stay zero for the element loops.
  std::vector<int> given(static_cast<size_t>(NP > 0 ? NP : 0) + 1, 0);
  int first_missing = 1;  // the least node number without a card so far
  for (int card_no = 1; card_no <= NP; ++card_no) {
    Card card;
    CARDRD(card, IULAZ, {"node card", card_no, NP, "NP"});
    // A card taken by an earlier section shifts the node cards: the node it
    // belonged to stays without a card while the count runs on.
    while (first_missing <= NP && given[first_missing] != 0) ++first_missing;
    if (first_missing < card_no)
      card.note = "node " + std::to_string(first_missing) + " has no card among the " +
                  std::to_string(card_no - 1) + " read so far";
    int N = 0;
    int codes[11] = {};
    double xyz[3] = {0.0, 0.0, 0.0};
    std::vector<FOut> outs{&N};
    for (int k = 0; k < H; ++k) outs.push_back(&codes[k]);
    for (double& x : xyz) outs.push_back(&x);
    // A card that is no node card but the next section's first ends the
    // node cards short; any other is refused as a node card below.
    std::string why = card_fault(card, node_card_layout(H), outs);
    if (why.empty() && (N < 1 || N > NP))
      why = "node number " + std::to_string(N) + " is outside 1.." + std::to_string(NP);
    else if (why.empty() && given[N] != 0)
      why = "node " + std::to_string(N) + " has a card on line " + std::to_string(given[N]);
    if (!why.empty() && starts_next_section(card)) {
      end_node_cards(IULAZ, card, card_no, NP, why, given);
      break;
    }
    if (!why.empty()) read_card(card, node_card_layout(H), outs);
    check_range(card, "node number", N, 1, NP);
    if (given[N] != 0)
      bad_value_int(card, "node number", N,
                    "is given twice (first on line " + std::to_string(given[N]) +
                        "): another node of 1..NP = " + std::to_string(NP) + " has no card");
    given[N] = card.line;
    note_node_card(N, card.file, card.line);
    for (int k = 1; k <= H; ++k) id_word(ID, k, N) = codes[k - 1];
    for (int c = 0; c < 3; ++c) CORD[3 * (N - 1) + c] = xyz[c];

    if (fibres) {
      for (int f = 1; f <= NFIB; ++f) {
        Card fc;
        CARDRD(fc, IULAZ, {"fibre card", f, NFIB, "NFIB"});
        int k = 0;
        double dir[3] = {0.0, 0.0, 0.0}, nrm[3] = {0.0, 0.0, 0.0};
        read_card(fc, card_layout(CardKind::FIBRE),
                  {&k, &dir[0], &dir[1], &dir[2], &nrm[0], &nrm[1], &nrm[2]});
        check_range(fc, "fibre direction number", k, 1, NFIB);
        check_direction(fc, "F", dir);
        check_direction(fc, "N", nrm);
        if (k == 1) note_fibre_card(N, fc.file, fc.line);
        for (int c = 1; c <= NCNORM && c <= 3; ++c) {
          FIBDIR[(N - 1) + NP * (k - 1) + NP * NFIB * (c - 1)] = dir[c - 1];
          if (k == 1 && INORMALH == 1) NORMH[(N - 1) + NP * (c - 1)] = nrm[c - 1];
        }
      }
    }

    if (INDFL == 1) id_word(ID, 6, N) = 1;
    if (INDFL == 3) {
      for (int k = 6; k <= 8; ++k) id_word(ID2, k, N) = id_word(ID, k, N);
      for (int k = 9; k <= 11; ++k) id_word(ID2, k, N) = 1;
      for (int k = 6; k <= 11; ++k) id_word(ID, k, N) = 1;
    }
    if (IPENAL == 1) id_word(ID, 4, N) = 1;
    if (INDFL == 1 || INDFL == 3) id_word(ID, 5, N) = 1;
    if (INDFL == 2)
      for (int k = 1; k <= 4; ++k) id_word(ID, k, N) = 1;
    // The codes this numbering uses stay in ID2: the passes of the
    // segregated scheme number their kind from them.
    for (int k = 1; k <= 5; ++k) id_word(ID2, k, N) = id_word(ID, k, N);

    for (int k = 1; k <= H; ++k) {
      int32_t& w = id_word(ID, k, N);
      w = w == 0 ? ++counter : 0;
    }
  }
  NEQF = counter;

  if (ILANG == 1) {
    const char* tail =
        fibres ? R"f(/,6X,"DIRECTIONAL COSINES:","  ....FIBERS....",32X,"....NORMALS...."))f"
               : "/)";
    fwrite(
        IIZLAZ,
        std::string(
            R"f((6X,"D A T A   F O R   N O D A L   P O I N T   D A T A",/,6X,49("-"),/,/,/,6X,"NUM. OF NODE,   NUM. OF EQUATIONS,  COORD. OF NODES",)f") +
            tail);
  } else if (ILANG == 0) {
    fwrite(
        IIZLAZ,
        R"f((6X,"P O D A C I    O    C V O R O V I M A",/,6X,37("-"),/,/,/,6X,"REDNI BROJEVI,   BROJEVI JEDNACINA,   KOORDINATE CVOROVA",/))f");
  }
  for (int I = 1; I <= NP; ++I) {
    const double* x = CORD + 3 * (I - 1);
    fwrite(IIZLAZ, "(I10,5I10,3(1X,1PE13.5))",
           {I, id_word(ID, 1, I), id_word(ID, 2, I), id_word(ID, 3, I), id_word(ID, 4, I),
            id_word(ID, 5, I), x[0], x[1], x[2]});
    if (fibres) {
      // Without the normals switch no normals were reserved: they print as 0.
      auto normal = [&](int c) { return NORMH ? NORMH[(I - 1) + NP * c] : 0.0; };
      fwrite(IIZLAZ, "(10X,3(1X,1PE13.5),8X,3(1X,1PE13.5))",
             {FIBDIR[I - 1], FIBDIR[(I - 1) + NP * NFIB], FIBDIR[(I - 1) + 2 * NP * NFIB],
              normal(0), normal(1), normal(2)});
    }
  }
}

}  // namespace zirf
