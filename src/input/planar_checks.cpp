/*
 * Tests 2D input against what the chosen motion code or the split-step scheme needs, before the
 * run relies on it. Both checks take values that card readers have already stored, so they must be
 * called after the cards are read. A failed test goes through one helper, which looks up where the
 * named card was read and refuses there. The tests run in sequence, so the message concerns the
 * first one that fails.
 */
#include "input/planar_checks.h"

#include <ostream>
#include <string>

#include "common/card_input.h"
#include "common/card_places.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "input/loop_equations.h"
#include "input/node_cards.h"

namespace zirf {

namespace {

// The refusal at the card that set the value (noted by its reader).
[[noreturn]] void refuse(const std::string& card, const std::string& why) {
  // The card name is the lookup key for the file and line, so it has to match the name under which
  // the reader noted the card.
  const CardPlace p = named_card(card);
  refuse_at(p.file, p.line, why);
}

std::string num(int v) { return std::to_string(v); }

}  // namespace

void check_motion_model(const int32_t* ID, int NP, int NUMZAD, const double* VREME, int NPER,
                        int /*IIZLAZ*/) {
  const MovBnd& m = MOVBND;
  const int code = m.MOTCODE;
  // Two inflow lines of NBIN + 1 nodes give 2 NBIN + 2: NBIN = 10 needs at least 22 nodes.
  if (code == 3 && NP < 2 * m.MOTI1 + 2)
    refuse("motion card 3B", "motion card 3B: NBIN = " + num(m.MOTI1) +
                                 " needs NP >= 2 NBIN + 2 = " + num(2 * m.MOTI1 + 2) +
                                 " nodes (two inflow lines of NBIN + 1 nodes end the node "
                                 "list), the model has NP = " +
                                 num(NP));
  const bool tabulated = code == 1 && m.MOTI7 == 1;
  // NCOLN may equal NUMZAD but has to stay below NP: with NUMZAD = 12 and NP = 12, 11 passes and
  // 12 is refused.
  if (tabulated && (m.MOTI4 > NUMZAD || m.MOTI4 >= NP))
    refuse("motion card B", "motion card B: NCOLN = " + num(m.MOTI4) +
                                " tabulated inflow velocities (ITABV 1) "
                                "need NCOLN <= NUMZAD = " +
                                num(NUMZAD) + " prescribed values and NCOLN < NP = " + num(NP));
  if (code == 11) {
    bool found = false;
    // A 0 in ID means that the kind has no equation, so both words must be 0 at the same node. The
    // search ends at the first such node.
    for (int n = 1; n <= NP && !found; ++n) found = IDROW(ID, 1, n) == 0 && IDROW(ID, 2, n) == 0;
    if (!found)
      refuse("element group card",
             "motion code 11 = MOTCODE needs a node whose two velocities are prescribed (the "
             "first one sizes the groups of the wall); no node card has both");
  }
  // Code 1 counts as moving the mesh only without tabulated inflow. For codes that do not move it,
  // neither IALE nor the time steps are tested.
  const bool moves = code == 2 || code == 5 || code == 11 || (code == 1 && !tabulated);
  if (!moves) return;
  if (CTLGEN.IALE != 1 && CTLGEN.IALE != 2)
    refuse("element group card", "motion code MOTCODE = " + num(code) +
                                     " moves the mesh, which only the moving-mesh "
                                     "loops (IALE 1 or 2) follow; the basic-data card has IALE = " +
                                     num(CTLGEN.IALE));
  // Each period is tested, not just the first. The negated comparison refuses a DT of 0, a
  // negative one and a NaN alike.
  for (int i = 1; i <= NPER; ++i)
    if (!(VREME[i - 1] > 0.0))
      refuse("period card " + std::to_string(i),
             fformat("('period card ',I5,': time step DT =',1PE12.4,' is not positive, but "
                     "motion code ',I3,' moves the mesh with velocities over DT')",
                     {i, VREME[i - 1], code}));
}

void check_planar_split(const int32_t* ID, int NP, int INDFL, int INDAX, double PENALT,
                        int IIZLAZ) {
  if (INDAX == 1)
    refuse("element group card",
           "the split-step scheme (METOD 2) has no axisymmetric terms; the element group card "
           "has INDAX = 1");
  // The limit itself is refused: PENALT = 1.0 stops here, 0.99 passes.
  if (PENALT >= 1.0)
    refuse("element data card",
           fformat("('the split-step scheme (METOD 2) needs the mixed form for its pressure "
                   "equation; the element data card has PENALT =',1PE12.4)",
                   {PENALT}));
  if (codes_per_node(INDFL) > 5)
    refuse("basic-data card",
           "the split-step scheme (METOD 2) numbers the five flow and heat kinds only; INDFL = " +
               num(INDFL) + " gives node cards of " + num(codes_per_node(INDFL)) + " codes");
  // The codes of the nodes are judged last, once the tests above have settled that the node cards
  // have no more than five codes.
  check_split_step_codes(ID, NP, IIZLAZ);
}

}  // namespace zirf
