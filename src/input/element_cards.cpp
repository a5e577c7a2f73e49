#include "input/element_cards.h"

#include <span>
#include <vector>

#include "common/card_layouts.h"
#include "common/card_places.h"
#include "common/fortran_format.h"
#include "common/records.h"
#include "fluid_tet/split_rows.h"
#include "input/card_reader.h"
#include "input/short_node_cards.h"

namespace zirf {
namespace {

// A period of 0 or less leaves the 2D motions of these codes without a
// frequency. (The 3D motion is checked with the rest of the model.)
void check_period(const Card& card, int NETIP) {
  const int c = MOVBND.MOTCODE;
  if (NETIP == 2 && (c == 1 || c == 3 || c == 5) && !(MOVBND.MOTPER > 0.0))
    bad_value(card, "period TPERIO of the motion", MOVBND.MOTPER,
              "is not positive for motion code 1, 3 or 5");
}

// Reads a motion card by its layout and notes where it was given.
void read_motion_card(Card& card, int IULAZ, const char* name, CardKind kind,
                      std::initializer_list<FOut> outs) {
  CARDRD(card, IULAZ, name);
  read_card(card, card_layout(kind), outs);
  note_card(name, card.file, card.line);
}

void read_motion_cards(int IULAZ, int NETIP) {
  MovBnd& m = MOVBND;
  Card card;
  if (m.MOTCODE == 3) {
    read_motion_card(card, IULAZ, "motion card 3A", CardKind::MOTION3_A,
                     {&m.MOTPER, &m.MOTI3, &m.MOTC, &m.MOTD23, &m.MOTD08});
    check_period(card, NETIP);
    read_motion_card(
        card, IULAZ, "motion card 3B", CardKind::MOTION3_B,
        {&m.MOTD01, &m.MOTD02, &m.MOTD03, &m.MOTI1, &m.MOTI2, &m.MOTD09, &m.MOTD10, &m.MOTD11});
    if (NETIP == 2 && m.MOTI1 < 0)
      bad_value_int(card, "node count NBIN of an inflow line", m.MOTI1, "is negative");
    read_motion_card(card, IULAZ, "motion card 3C", CardKind::MOTION3_C,
                     {&m.MOTD04, &m.MOTD05, &m.MOTD06, &m.MOTD07});
  } else if (m.MOTCODE == 1 || m.MOTCODE == 2 || m.MOTCODE == 4 || m.MOTCODE == 5) {
    read_motion_card(
        card, IULAZ, "motion card A", CardKind::MOTION_A,
        {&m.MOTPER, &m.MOTVOL, &m.MOTD12, &m.MOTR, &m.MOTD14, &m.MOTD15, &m.MOTD16, &m.MOTI8});
    check_period(card, NETIP);
    read_motion_card(card, IULAZ, "motion card B", CardKind::MOTION_B,
                     {&m.MOTI4, &m.MOTI5, &m.MOTD17, &m.MOTD18, &m.MOTD19, &m.MOTI3, &m.MOTC,
                      &m.MOTD23, &m.MOTI6, &m.MOTI7});
    if (NETIP == 2 && m.MOTCODE == 2 && m.MOTI4 < 1)
      bad_value_int(card, "nodes per column NCOLN of motion code 2", m.MOTI4, "is below 1");
  }
}

// Reads N integers of a connectivity card by its LAYOUT into W.
void read_ints(const Card& card, const CardLayout& layout, int* w, int n) {
  std::vector<FOut> outs;
  for (int k = 0; k < n; ++k) outs.push_back(&w[k]);
  read_card(card, layout, outs);
}

}  // namespace

void GRPDAT(int IULAZ, int& NETIP, int& NET, int& INDAX, int& NP2DMX, double& PENALT, int IIZLAZ,
            int& MATMODEL, int* LINES, int IPENAL) {
  Card card;
  CARDRD(card, IULAZ, "the element group card");
  if (LINES) LINES[0] = card.line;
  note_card("element group card", card.file, card.line);
  int MOTCODE = 0, unused = 0;
  read_card(card, card_layout(CardKind::ELEMENT_GROUP), {&NETIP, &NET, &INDAX, &MOTCODE, &unused});
  // Any other kind reads no connectivity, and every later card would be read
  // as the wrong one.
  if (NETIP != 2 && NETIP != 3)
    bad_value_int(card, "element type NETIP", NETIP,
                  "is not an element type of the input (2 planar, 3 spatial)");
  if (NET < 0) bad_value_int(card, "number of elements NET", NET, "is negative");
  // The 2D motions know these codes; any other would run the scaling branch
  // with a period of 0.
  if (NETIP == 2 && !((MOTCODE >= 0 && MOTCODE <= 5) || MOTCODE == 11))
    bad_value_int(card, "motion code MOTCODE", MOTCODE, "is none of 0 to 5 and 11 in 2D");
  // Checked before any motion card is read: the planar cards of another code
  // would take the cards after them for their own.
  if (NETIP == 3 && !(MOTCODE == 0 || MOTCODE == 1 || MOTCODE == 2 || MOTCODE == 4 || MOTCODE == 5))
    bad_value_int(card, "motion code MOTCODE", MOTCODE,
                  "is none of 0, 1, 2, 4 and 5, the codes of a 3D group (NETIP 3): each of 1, 2, 4 "
                  "and 5 scales the whole mesh by the law of motion cards A and B (period and "
                  "volume parameter)");
  MOVBND.MOTCODE = MOTCODE;
  read_motion_cards(IULAZ, NETIP);

  const char* body =
      R"f(,/,6X,53("-"),/,/,/,11X,"ELEMENT TYPE ................................... NETIP =",I5,/,16X,"EQ.2; ISOPARAM. 2D ELEMENT IN PLANE X-Y",/,16X,"EQ.3; ISOPARAM. 3D ELEMENT IN XYZ SPACE",/,/,11X,"NUMBER OF ELEMENTS ............................... NET =",I5,/,/,11X,"INDICATOR FOR AXISYMMETRIC ELEMENTS ............ INDAX =",I5,/,16X,"EQ.0; 2D IN PLANE X-Y OR 3D IN XYZ SPACE",/,16X,"EQ.1; AXISYMMETRIC IN PLANE XY",/,/,/))f";
  if (ILANG == 1)
    fwrite(IIZLAZ,
           std::string(R"f((/,/,/,6X,"B A S I C   D A T A   F O R    E L E M E N T S")f") + body,
           {NETIP, NET, INDAX});
  else if (ILANG == 0)
    fwrite(IIZLAZ,
           std::string(R"f((/,/,/,6X,"O S N O V N I   P O D A C I   O   E L E M E N T I M A")f") +
               body,
           {NETIP, NET, INDAX});

  CARDRD(card, IULAZ, "the element data card");
  if (LINES) LINES[1] = card.line;
  note_card("element data card", card.file, card.line);
  int NMAT2D = 0;
  read_card(card, card_layout(CardKind::ELEMENT_DATA), {&NMAT2D, &MATMODEL, &NP2DMX, &PENALT});
  NMAT2D = 1;
  if (NP2DMX == 0) NP2DMX = 4;
  if (NP2DMX < 0) bad_value_int(card, "nodes per element NP2DMX", NP2DMX, "is negative");
  // A planar row is read as 4 or 9 node words; any other length would be
  // filled past its end.
  if (NETIP == 2 && NP2DMX != 4 && NP2DMX != 9)
    bad_value_int(card, "nodes per element NP2DMX", NP2DMX,
                  "is neither 4 nor 9 for a planar element group (NETIP = 2)");
  // The heart material reads its frame from the fibre and normal cards of the
  // nodes and its curves from the cards of a model-16 material.
  if (MATMODEL == 16 && HEARTC.INDHEART != 1)
    bad_value_int(card, "material model MATMODEL", MATMODEL,
                  "needs the heart switch INDHEART 1 (fibre and normal cards of the nodes)");
  if (MATMODEL == 16 && SOLMTAB.LMATP[16] == 0)
    bad_value_int(card, "material model MATMODEL", MATMODEL,
                  "has no solid material card of model 16 with its curves");
  // IPENAL 1 fixes every pressure: with no penalty term either, nothing
  // holds the flow to continuity (a pipe's flow came out as its inlet profile
  // carried along unchanged, every pressure 0). A heat-only model has no flow.
  if (IPENAL == 1 && PENALT == 0.0 && ELCTL.INDFL != 2)
    bad_value(card, "penalty factor PENALT", PENALT,
              "leaves the flow without continuity: IPENAL 1 on the basic-data card fixes every "
              "pressure, so there are no pressure equations, and PENALT 0 adds no penalty term; "
              "give PENALT 1.0 or more for the penalty form, or IPENAL 0 for the mixed form "
              "(9-node quadrilaterals and hexahedra, 5-function tetrahedra, the split-step "
              "scheme)");

  const char* items =
      R"f(/,6X,45("-"),/,/,/,11X,"TOTAL NUMBER OF MATERIAL (SET TO 1)......       NMAT2D =",I5,/,16X,"EQ.0; NMAT2D.EQ.1",/,/,11X,"MATERIAL MODEL FOR THE ELEMENT GROUP..........MATMODEL =",I5,/,16X,"EQ.0; NMAT2D.EQ.1",/,/,11X,"MAXIMUM NUMBER OF NODES PER ELEMENT ........... NP2DMX =",I5,/,16X,"EQ.0; NP2DMX.EQ.4",/,16X,"EQ.4; FOUR NODES PER 2D ELEMENT",/,16X,"EQ.9; NINE NODES PER 2D ELEMENT",/,16X,"EQ.8; EIGHT NODES PER 3D ELEMENT",/,16X,"EQ.21; TWENTY-ONE NODES PER 3D ELEMENT",/,/,11X,"PENALTY FACTOR ................................ PENALT =",D10.3,/,16X,"EQ.0; SET BY DEFAULT TO 10^9 ",/,/,/))f";
  if (ILANG == 1)
    fwrite(IIZLAZ, std::string(R"f((6X,"I N P U T   D A T A   F O R   E L E M E N T S",)f") + items,
           {NMAT2D, MATMODEL, NP2DMX, PENALT});
  else if (ILANG == 0)
    fwrite(IIZLAZ,
           std::string(R"f((6X,"U L A Z N I  P O D A C I  Z A   E L E M E N T E",/,6X,47("-"),)f") +
               std::string(items).substr(std::string(items).find("/,/,/,11X")),
           {NMAT2D, MATMODEL, NP2DMX, PENALT});
}

namespace {

// The element loops take the domain word of a fluid row as its material
// number; with INDFL 3 the word 2 marks a solid row instead. The segregated
// scheme reads the word as something else and is not checked here.
void check_domain_word(const Card& card, int word) {
  if (CTLGEN.METOD == 4) return;
  if (ELCTL.INDFL == 3 && word == 2) return;
  if (word >= 1 && word <= FLUMTAB.NMATT) return;
  const std::string rule =
      "a fluid element's material must lie in 1..NMATT = " + std::to_string(FLUMTAB.NMATT);
  // A solid row of a deck whose basic-data card does not say fluid-solid.
  if (word == 2)
    bad_value_int(card, "domain word (fluid material)", word,
                  rule +
                      "; 2 marks a solid element only in a fluid-solid run (INDFL 3 on the "
                      "basic-data card), and this model has INDFL " +
                      std::to_string(ELCTL.INDFL));
  bad_value_int(card, "domain word (fluid material)", word, rule);
}

}  // namespace

bool split_rows(int NETIP, int NDIM) {
  return NETIP == 3 && (NDIM == 6 || (NDIM == 8 && CTLGEN.METOD == 4));
}

void ELMCON(int32_t* NEL, int NET, int NETIP, int NDIM, int NP, int IULAZ, int IIZLAZ) {
  const int NROW = NDIM + 1;
  const bool known3d =
      NDIM == 4 || NDIM == 5 || NDIM == 6 || NDIM == 8 || NDIM == 9 || NDIM == 10 || NDIM == 11;
  // Rows are filled by the element numbers on the cards: a number given twice
  // would leave another row of zeros for the element loops. With NET cards and
  // no number twice, every element of 1..NET has its card.
  std::vector<int> given;
  Card card;
  const CardLayout* first = connectivity_layout(NETIP, NDIM, false);
  const CardLayout* next = connectivity_layout(NETIP, NDIM, true);
  int first_missing = 1;  // the least element number without a card so far
  for (int i = 1; i <= NET; ++i) {
    if (NETIP != 2 && NETIP != 3) break;
    CARDRD(card, IULAZ, {"connectivity card", i, NET, "NET"});
    if (NETIP == 3 && !known3d && NDIM != 21) continue;  // fetched, not decoded
    if (given.empty()) given.assign(static_cast<size_t>(NET) + 1, 0);
    while (first_missing <= NET && given[first_missing] != 0) ++first_missing;
    if (first_missing < i)
      card.note = "element " + std::to_string(first_missing) + " has no card among the " +
                  std::to_string(i - 1) + " read so far";
    int w[22] = {};
    int E = 0;
    // Node words that the cards give, and how many of them are node numbers.
    int nodes = 0;
    if (NETIP == 2) {
      int v[6] = {};
      read_ints(card, *first, v, 6);
      E = v[0];
      for (int k = 0; k < 5; ++k) w[k] = v[k + 1];
      nodes = 4;
      if (NDIM > 4) {
        Card second;
        CARDRD(second, IULAZ, {"second connectivity card", i, NET, "NET", "connectivity cards"});
        read_ints(second, *next, w + 4, 6);
        nodes = 9;
        for (int k = 4; k < 9; ++k) {
          check_range(second, "node number", w[k], 1, NP);
          check_node_has_card(second, w[k], v[0]);
        }
        // The material follows the nodes on the second card; left blank it
        // is material 1, as the cards of rows without it always gave.
        if (w[9] != 0) check_domain_word(second, w[9]);
      }
    } else if (NDIM == 21) {
      int v[9] = {};
      read_ints(card, *first, v, 9);
      E = v[0];
      for (int k = 0; k < 8; ++k) w[k] = v[k + 1];
      Card second;
      CARDRD(second, IULAZ, {"second connectivity card", i, NET, "NET", "connectivity cards"});
      read_ints(second, *next, w + 8, 13);
      nodes = 21;
      for (int k = 8; k < 21; ++k) {
        check_range(second, "node number", w[k], 0, NP);
        if (w[k] != 0) check_node_has_card(second, w[k], v[0]);
      }
    } else {
      int v[13] = {};
      read_ints(card, *first, v, NDIM + 2);
      E = v[0];
      for (int k = 0; k <= NDIM; ++k) w[k] = v[k + 1];
      nodes = NDIM;
    }
    check_range(card, "element number", E, 1, NET);
    if (given[E] != 0)
      bad_value_int(card, "element number", E,
                    "is given twice (first on line " + std::to_string(given[E]) + ")");
    given[E] = card.line;
    note_element_card(E, card.file, card.line);
    const int first_card_nodes = (NETIP == 2) ? 4 : (NDIM == 21 ? 8 : nodes);
    // Rows cut into tetrahedra: each tetrahedron of the cut needs a volume,
    // and a tetrahedron leaves the words past its fourth empty.
    const bool split = split_rows(NETIP, NDIM);
    // Every other element routine takes each word of its row as a node; only
    // the mid-side words of 21-node rows (on the second card) may stay empty.
    const int least_node = split ? 0 : 1;
    for (int k = 0; k < first_card_nodes; ++k) {
      check_range(card, "node number", w[k], least_node, NP);
      if (w[k] != 0) check_node_has_card(card, w[k], E);
    }
    if (split) {
      int32_t W8[8];
      split_row_corners(w, NDIM, W8);
      if (const char* why = split_row_fault(W8, NP)) bad_value_int(card, "element", E, why);
    }
    int32_t* row = NEL + static_cast<int64_t>(NROW) * (E - 1);
    // Every row but a 21-node one takes its domain word from its cards (a
    // 9-node row's was checked at its second card).
    const int filled = NDIM == 21 ? nodes : nodes + 1;
    if (filled == nodes + 1 && !(NETIP == 2 && NDIM > 4)) check_domain_word(card, w[nodes]);
    for (int k = 0; k < filled; ++k) row[k] = w[k];
  }
  check_every_node_has_card(NP);
  if (ILANG == 1)
    fwrite(
        IIZLAZ,
        R"f((6X,"D A T A   F O R   E L E M E N T S",/,6X,49("-"),/,/,/,6X,"ELEMENT NUMBER, NUMBER OF NODES PER ELEMENT",/))f");
  else if (ILANG == 0)
    fwrite(
        IIZLAZ,
        R"f((6X,"P O D A C I    O    E L E M E N T I M A",/,6X,39("-"),/,/,/,6X,"REDNI BROJEVI ELEMENATA,   NUMERICIJA CVOROVA PO ELEMENTU",/))f");
  for (int i = 1; i <= NET; ++i) {
    const int32_t* row = NEL + static_cast<int64_t>(NROW) * (i - 1);
    if (NETIP == 2) {
      fwrite(IIZLAZ, "(13I5)", {i, row[0], row[1], row[2], row[3]});
      if (NDIM > 4) fwrite(IIZLAZ, "(13I5)", {row[4], row[5], row[6], row[7], row[8]});
    } else if (NETIP == 3) {
      std::vector<FArg> items{i};
      for (int k = 0; k < NDIM; ++k) items.emplace_back(row[k]);
      fwrite(IIZLAZ, "(13I10)", std::span<const FArg>(items));
    }
  }
}

}  // namespace zirf
