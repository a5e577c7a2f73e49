/*
 * Reads the cards for the problem sizes, the heart or lung cycles, the prescribed-value counts and
 * the surface tractions, and echoes them to the listing. Each routine takes its cards from IULAZ
 * through CARDRD, so the calls have to follow the order of the cards in the deck. Results go
 * partly to reference arguments and partly to shared records. TRACTRD depends on two of these,
 * INDFL and IALE, which have to be stored before it runs, as BASICRD does.
 */
#include "input/basic_data.h"

#include <string>

#include "common/card_layouts.h"
#include "common/card_places.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "input/card_reader.h"
#include "input/face_cards.h"
#include "input/face_load_words.h"

namespace zirf {
namespace {

constexpr const char* kBasicTitle =
    R"f((6X,"B A S I C    D A T A    F O R   T H E   P R O B L E M"/6X,53("-")//))f";
constexpr const char* kBasicTitleSr =
    R"f((6X,"O S N O V N I    P O D A C I    O    P R O B L E M U"/6X,51("-")//))f";

}  // namespace

// Prints the values as they are handed in. The EQ.0 notes describe the card, so a caller that has
// already applied the defaults, as BASICRD does for NGET, NMATT and NPER, shows 1 where the card
// had 0.
void echo_basic_six(int IIZLAZ, int NP, int NGET, int NMATT, int NSTAC, int NPER, int NPRINT) {
  // Only the title depends on ILANG; the rows below have one wording for both settings.
  fwrite(IIZLAZ, ILANG == 0 ? kBasicTitleSr : kBasicTitle);
  fwrite(
      IIZLAZ,
      R"f((11X,"TOTAL NUMBER OF NODAL POINTS ...................... NP =",I5/16X,"EQ.0; PROGRAM STOP"//))f",
      {NP});
  fwrite(
      IIZLAZ,
      R"f((11X,"NUMBER OF ELEMENT GROUPS FOR SOLIDS.............. NGET =",I5/16X,"EQ.0; DEFAULT SET ""1"""//))f",
      {NGET});
  fwrite(
      IIZLAZ,
      R"f((11X,"NUMBER OF DIFERENT MATERIALS FOR FLUID......... NMATT =",I5/16X,"EQ.0; DEFAULT SET ""1"""//))f",
      {NMATT});
  fwrite(
      IIZLAZ,
      R"f((11X,"STEADINES INDICATOR ............................ NSTAC =",I5/16X,"EQ.1; STEADY STATE"/16X,"EQ.0; TRANSIENT"//))f",
      {NSTAC});
  fwrite(
      IIZLAZ,
      R"f((11X,"NUMBER OF CONSTANT TIME STEP PERIODS ............ NPER =",I5/16X,"EQ.0; DEFAULT SET ""1"";"//))f",
      {NPER});
  fwrite(
      IIZLAZ,
      R"f((11X,"OUTPUT PRINTING INTERVAL ...................... NPRINT =",I5/16X,"EQ.0; DEFAULT SET ""1"""//))f",
      {NPRINT});
}

namespace {

// Zero passes, since a model may have no solid materials, prescribed values or traction surfaces.
void check_count(const Card& card, const char* item, int value) {
  if (value < 0) bad_value_int(card, item, value, "is negative");
}

}  // namespace

void BASICRD(int IULAZ, int IIZLAZ, int& NP, int& NSTAC, int& NPER, int& IPENAL) {
  Card card;
  CARDRD(card, IULAZ, "the basic-data card");
  note_card("basic-data card", card.file, card.line);
  int NGET = 0, NMATT = 0, NPRINT = 0, INDFL = 0, IALE = 0, INDHEART = 0, INDCYC = 0;
  int INORMALH = 0, NMATSOL = 0, ISOLVE = 0, IBOUND = 0, INDVTK = 0;
  // The targets are matched to the fields of the layout by position, so their order has to change
  // together with the layout.
  read_card(card, card_layout(CardKind::BASIC),
            {&NP, &NGET, &NMATT, &NSTAC, &NPER, &NPRINT, &INDFL, &IPENAL, &IALE, &INDHEART, &INDCYC,
             &INORMALH, &NMATSOL, &ISOLVE, &IBOUND, &INDVTK});
  // The defaults have to come before the range checks, whose lower limit is 1: an NPER of 0
  // becomes 1 and passes, while -1 is left as it is and refused.
  if (NPER == 0) NPER = 1;
  if (NGET == 0) NGET = 1;
  if (NMATT == 0) NMATT = 1;
  check_count(card, "number of nodal points NP", NP);
  check_range(card, "number of element groups NGET", NGET, 1, MAXGROUPS);
  check_range(card, "number of fluid materials NMATT", NMATT, 1, MAXFLUMAT);
  check_range(card, "number of periods NPER", NPER, 1, MAXPERIODS);
  check_count(card, "number of solid materials NMATSOL", NMATSOL);
  // Done before the value is stored and echoed, so a heart problem lists INORMALH 1 even if its
  // card gave 0.
  if (INDHEART == 1) INORMALH = 1;

  // The records receive the checked values with their defaults, so a card with NGET 0 leaves
  // ELGRP.NGET at 1.
  ELGRP.NGET = NGET;
  FLUMTAB.NMATT = NMATT;
  CTLOUT.NPRINT = NPRINT;
  ELCTL.INDFL = INDFL;
  CTLGEN.IALE = IALE;
  HEARTC.INDHEART = INDHEART;
  INDCYCLES = INDCYC;
  HEARTD.INORMALH = INORMALH;
  ELGRP.NMATSOL = NMATSOL;
  CTLSOL.ISOLVE = ISOLVE;
  CTLBND.IBOUND = IBOUND;
  CTLOUT.INDVTK = INDVTK;

  echo_basic_six(IIZLAZ, NP, NGET, NMATT, NSTAC, NPER, NPRINT);
  fwrite(
      IIZLAZ,
      R"f((11X,"INDICATOR FOR ANALYSIS ........................  INDFL =",I5/16X,"EQ.0; ANALYSIS FLUID WITH COUPLED HEAT TRANSFER"/16X,"EQ.1; FLUID FLOW ANALYSIS ONLY"/16X,"EQ.2; HEAT TRANSFER ONLY"//))f",
      {INDFL});
  fwrite(
      IIZLAZ,
      R"f((11X,"INDICATOR FOR PENALTY ANALYSIS................  IPENAL =",I5/16X,"EQ.0; MIXED FORMULATION"/16X,"EQ.1; PENALTY METHOD USED"//))f",
      {IPENAL});
  fwrite(
      IIZLAZ,
      R"f((11X,"INDICATOR FOR ALE FORMULATION...................  IALE =",I5/16X,"EQ.1; ALE FORMULATION IS USED"/16X,"EQ.0; ALE FORMULATION IS NOT USED"))f",
      {IALE});
  fwrite(IIZLAZ, R"f((11X,"FLAG FOR HEART PROBLEM (0-NO, 1-YES).......... INDHEART=",I5))f",
         {INDHEART});
  fwrite(IIZLAZ, R"f((11X,"FLAG FOR CYCLES (0-NO, 1-YES).................INDCYCLES=",I5))f",
         {INDCYC});
  fwrite(
      IIZLAZ,
      R"f((11X," DATA ABOUT FIBER NORMAL...                    INORMALH=",I5/16X,"0-NO , 1- USE NORMAL AT EACH NODE AND IMPORT"/16X,"FOR HEART PROBLEM IT IS SET TO  INORMALH=1"))f",
      {INORMALH});
  fwrite(IIZLAZ, R"f((11X,"NUMBER OF DIFFERENT MATERIALS FOR SOLID....... NMATSOL =",I5))f",
         {NMATSOL});
  fwrite(
      IIZLAZ,
      R"f((11X," FLAG FOR SOLUTION...........................   ISOLVE =",I5/" 0-VELOCITIES(SOLID+FLUID), 1-DISPLACEMENTS(SOLID ONLY)"))f",
      {ISOLVE});
  fwrite(
      IIZLAZ,
      R"f((11X,"INDICATOR FOR SPECIFIC BOUNDARY CONDITION.....  IBOUND =",I5/16X,"EQ.1; SPECIFIC BOUNDARY CONDITION ARE USED"/16X,"EQ.0; SPECIFIC BOUNDARY CONDITION ARE NOT USED"))f",
      {IBOUND});
  fwrite(IIZLAZ, R"f((11X,"INDICATOR FOR PRINTING VTK FILE FORMAT........  INDVTK =",I5///))f",
         {INDVTK});
}

void CYCLRD(int IULAZ, int IIZLAZ) {
  Card card;
  CARDRD(card, IULAZ, "the cycles card");
  HeartD& h = HEARTD;
  read_card(card, card_layout(CardKind::CYCLES),
            {&h.NCYCLESH, &h.INDMOD16, &h.NSTEPLOADH, &h.NSTEPREVH, &h.TIMELOADH, &h.TIMEREVH});
  // The card gives the lengths of the two phases and their step counts; the cycle time and step
  // sizes follow from them. A TIMELOADH of 0.3 in 30 steps and a TIMEREVH of 0.5 in 25 steps give
  // TIMETOTH 0.8, DTLOADH 0.01 and DTREVH 0.02.
  h.TIMETOTH = h.TIMELOADH + h.TIMEREVH;
  h.DTLOADH = h.TIMELOADH / static_cast<double>(h.NSTEPLOADH);
  h.DTREVH = h.TIMEREVH / static_cast<double>(h.NSTEPREVH);
  fwrite(
      IIZLAZ,
      R"f((/" DATA FOR CYCLES OF THE HEART OR LUNG:"/" NUMBER OF CYCLES......                      NCYCLESH=",I5/" FLAG FOR HOLZAPFEL MODEL 16 (0-NO).....    INDMOD16=",I5/" NUMBER OF STEPS IN LOADING....            NSTEPLOADH=",I5/" NUMBER OF STEPS IN REVERSE....             NSTEPREVH=",I5/" TIME IN LOADING....                        TIMELOADH=",D12.4/" TIME LENGTH IN REVERSE...                   TIMEREVH=",D12.4/" TOTAL TIME OF CYCLE TIMELOADH+TIMEREVH....  TIMETOTH=",D12.4/" TIME STEP IN LOADING.......................  DTLOADH=",D12.4/" TIME STEP IN REVERSE.......................   DTREVH=",D12.4))f",
      {h.NCYCLESH, h.INDMOD16, h.NSTEPLOADH, h.NSTEPREVH, h.TIMELOADH, h.TIMEREVH, h.TIMETOTH,
       h.DTLOADH, h.DTREVH});
}

void ZADCNT(int IULAZ, int IIZLAZ, int& NUMZAD, int& NUMST) {
  Card card;
  CARDRD(card, IULAZ, "the prescribed-values count card");
  int IOUTLT = 0;
  double a = 0.0, b = 0.0, c = 0.0;
  read_card(card, card_layout(CardKind::PRESCRIBED_COUNT), {&NUMZAD, &NUMST, &IOUTLT, &a, &b, &c});
  check_count(card, "number of prescribed values NUMZAD", NUMZAD);
  check_count(card, "number of traction surfaces NUMST", NUMST);
  // The outlet indicator and its three reals are stored as read; the echo below shows only the two
  // counts.
  OUTLET.IOUTLT = IOUTLT;
  OUTLET.OUTA = a;
  OUTLET.OUTB = b;
  OUTLET.OUTC = c;
  fwrite(
      IIZLAZ,
      R"f((6X,"D A T A   F O R   P R E S C R I B E D   V A L U E S"/6X,51("-")///11X,"GLOBAL NUM. OF PRESC. VALUES AT NODES ...... NUMZAD = ",I5//11X,"GLOBAL NUMBER OF BOUNDARY SURFACES ON WHICH"/11X,"SURFACE TRACTION ARE CALCULATED ............. NUMST = ",I5//))f",
      {NUMZAD, NUMST});
}

namespace {

// Tells the shape from the node count alone, so it holds only for 3D elements: a planar element
// can have 4 nodes too. TRACTRD therefore tests NETIP 3 first.
bool tetrahedral(int NDIM) { return NDIM == 4 || NDIM == 5 || NDIM == 10 || NDIM == 11; }

// The IND words of a planar side under the moving-mesh loop (IALE 2), which
// weights the side's viscous tractions by them, or with IND1 3 lets in the
// heat flux of time function IND2.
void check_moving_mesh_side(const Card& card, const int* w, int NTABFT) {
  // On a planar card w holds the element, two nodes, then IND1 in w[3] and IND2 in w[4]. With
  // NTABFT = 2, an IND2 of 0, 1 or 2 is accepted beside IND1 3, and 3 is refused.
  if (w[3] == 3) {
    if (w[4] < 0 || w[4] > NTABFT)
      bad_value_int(card, "time function IND2 of the side's heat flux", w[4],
                    "is outside 0.." + std::to_string(NTABFT) +
                        ": under the moving-mesh loop (IALE 2) IND1 3 lets in the heat flux of "
                        "time function IND2 (0: none), and the deck has NTABFT = " +
                        std::to_string(NTABFT) + " functions");
    return;
  }
  // From here on the words are traction weights, which are refused only in a heat-only model and
  // only if at least one is not zero.
  if (ELCTL.INDFL != 2 || (w[3] == 0 && w[4] == 0)) return;
  // The message names the first nonzero word: IND1 0 with IND2 1 is reported as IND2 with the
  // value 1.
  const bool first = w[3] != 0;
  bad_value_int(card, first ? "IND1" : "IND2", w[first ? 3 : 4],
                "weights a traction of the side under the moving-mesh loop (IALE 2), and a "
                "heat-only model (INDFL 2) has no velocities for it: a side lets in a heat flux "
                "there with IND1 3 and the flux's time function as IND2");
}

}  // namespace

// Works in two passes: the first reads, checks and stores the cards one by one, the second prints
// the table from NGPSIL. The checks go from plain ranges to those that use the numbers as indices,
// and a row is stored only after its card has been through them.
void TRACTRD(int32_t* NGPSIL, int NUMST, int IULAZ, int IIZLAZ, int NETIP, int NET, int NP,
             const int32_t* NEL, int NDIM, const int32_t* ID, ElementLoop loop, int NTABFT) {
  if (NUMST <= 0) return;
  // Words read per card, and how many of them are node numbers after the element.
  const int nread = NETIP == 2 ? 5 : NETIP == 3 ? 8 : 0;
  // The words left after the element and its nodes are load words: 5 - 1 - 2 = 2 on a planar card
  // and 8 - 1 - 4 = 3 on a spatial one.
  const int nnodes = NETIP == 2 ? 2 : NETIP == 3 ? 4 : 0;
  for (int i = 1; i <= NUMST; ++i) {
    Card card;
    CARDRD(card, IULAZ, {"surface-traction card", i, NUMST, "NUMST"});
    // For any other NETIP the card is still read, which moves the input past it, but nothing is
    // checked or stored.
    if (nread == 0) continue;
    // Every 3D loop reads a face card as a load on the velocities: a model of
    // heat transfer alone would drop it unannounced.
    if (NETIP == 3 && ELCTL.INDFL == 2)
      bad_value_int(card, "analysis kind INDFL", ELCTL.INDFL,
                    "(heat transfer only) has no velocities for the loads of the NUMST = " +
                        std::to_string(NUMST) +
                        " face cards, and a face carries no heat flux in 3D: give NUMST 0");
    // A planar card fills only the first five words; the others stay 0 for the checks that receive
    // the whole array.
    int w[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    const FOut outs[8] = {&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7]};
    read_card(card, card_layout(NETIP == 2 ? CardKind::SURFACE_PLANAR : CardKind::SURFACE_SPATIAL),
              std::span<const FOut>(outs, static_cast<size_t>(nread)));
    // The element and node ranges have to be checked first, because the face check looks the
    // element up in NEL and the pressure check uses the node numbers as rows of ID.
    check_range(card, "element number", w[0], 1, NET);
    // A face of a tetrahedron is a triangle: its fourth node word may stay empty.
    const bool triangle = NETIP == 3 && tetrahedral(NDIM);
    for (int k = 1; k <= nnodes; ++k)
      check_range(card, "node number", w[k], triangle && k == 4 ? 0 : 1, NP);
    // IALE 2 is the planar moving-mesh loop, whose reading of the two IND words differs enough to
    // need a check of its own, in addition to the one by loop below.
    if (NETIP == 2 && CTLGEN.IALE == 2) check_moving_mesh_side(card, w, NTABFT);
    if (const auto f = load_word_fault(w, NETIP, loop, NTABFT))
      bad_value_int(card, f->item, f->value, f->rule);
    // A planar side with time function 0 carries no flux and is never used.
    const bool used = NETIP == 3 || w[3] != 0;
    if (used)
      if (const FaceCardFault f = face_card_fault(w, NEL, NETIP, NDIM);
          f.kind != FaceCardFault::NONE)
        bad_value_int(card, "element number", w[0], f.what);
    // The tetrahedral loops keep the viscous traction of the current
    // velocities on a listed face and load it with the pressure held there.
    // A free pressure on it would be set by nothing but that same traction:
    // the flow out of such a face is not determined (the pressure level
    // drifts, and the outflow departs further from the flow as the mesh is
    // refined).
    if (triangle)
      for (int k = 1; k <= 3; ++k)
        if (IDROW(ID, 4, w[k]) != 0)
          bad_value_int(card, "node number", w[k],
                        "has a free pressure, but a listed face of tetrahedra is an open outlet at "
                        "the pressure held at its nodes: fix the pressure of every node of the "
                        "face (code 1 for DOF kind 4, with a prescribed value unless it is 0)");
    // Rows are 8 words apart for both card kinds, so surface 3 starts at word 16. A planar card
    // writes words 0 to 4 of its row and leaves the last three untouched.
    int32_t* row = NGPSIL + 8 * (i - 1);
    for (int k = 0; k < nread; ++k) row[k] = w[k];
  }
  // No row was stored in this case, so there is nothing to print.
  if (nread == 0) return;
  // This is the middle piece of one format: the text before it holds the opening parenthesis and
  // the text after it the closing one, so neither may appear here.
  const char* columns = NETIP == 3
                            ? R"f(11X,"ELEM., N1, N2,N3,N4,IND. FOR SURFACE TRACTION DIRECTION")f"
                            : R"f(11X,"ELEM., NODE1, NODE2,IND. FOR SURFACE TRACTION DIRECTION")f";
  fwrite(
      IIZLAZ,
      std::string(
          R"f((6X,"D A T A   A B O U T   B O U N D A R Y   C O N D I T I O N S"/6X,59("-")//6X,"S U R F A C E   T R A C T I O N S"/6X,33("-")//)f") +
          columns +
          R"f(/16X,"EQ.0; NO SURFACE TRACTION IN PRESCRIBED DIRECTION"/16X,"EQ.1; SURFACE TRACTION IN PRESCRIBED DIRECTION"///))f");
  for (int i = 1; i <= NUMST; ++i) {
    const int32_t* row = NGPSIL + 8 * (i - 1);
    // Only the five words that a planar card stored are passed; the format has room for eight and
    // output ends with the list.
    if (NETIP == 2) fwrite(IIZLAZ, "(I20,7I5)", {row[0], row[1], row[2], row[3], row[4]});
    else
      fwrite(IIZLAZ, "(I20,7I5)", {row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7]});
  }
}

}  // namespace zirf
