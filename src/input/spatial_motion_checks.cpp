/*
 * Tests the motion held in the shared records MOVBND, CTLGEN and ELCTL, and returns without a word
 * when nothing speaks against it. The tests go from the motion itself to the scheme and then to
 * the loop the catalogue gives, and the first that fails ends the run, so a later test may rely on
 * the earlier ones. The cards named in the refusals must have been noted by their readers before.
 */
#include "input/spatial_motion_checks.h"

#include <string>

#include "catalogue/loop_catalogue.h"
#include "common/card_input.h"
#include "common/card_places.h"
#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

namespace {

// The refusal at the card that set the value (noted by its reader).
[[noreturn]] void refuse(const std::string& card, const std::string& why) {
  const CardPlace p = named_card(card);
  refuse_at(p.file, p.line, why);
}

}  // namespace

void check_spatial_motion(int NDIM, double PENALT) {
  const MovBnd& m = MOVBND;
  const int code = m.MOTCODE;
  if (code == 0) return;
  const std::string named = "motion code MOTCODE = " + std::to_string(code);
  // Written as a negation so that a period that is not a number is refused too.
  if (!(m.MOTPER > 0.0))
    refuse("motion card A",
           fformat("('motion card A: period TPERIO =',1PE12.4,' is not positive; the 3D motion "
                   "scales the mesh periodically with it')",
                   {m.MOTPER}));
  // A zero volume parameter leaves the mesh at rest, so the scheme and the loop no longer matter.
  if (m.MOTVOL == 0.0) return;
  if (CTLGEN.IALE != 1 && CTLGEN.IALE != 2)
    refuse("element group card", named +
                                     " moves the mesh, which only the moving-mesh "
                                     "loops (IALE 1 or 2) follow; the basic-data card has IALE = " +
                                     std::to_string(CTLGEN.IALE));
  if (ELCTL.INDFL == 3)
    refuse("element group card",
           named +
               " moves the mesh of a fluid-solid run (INDFL 3), whose mesh follows the solid: "
               "the motion would overwrite it in every iteration");
  if (CTLGEN.METOD == 2)
    refuse("element group card",
           named +
               " gives the walls the motion's velocity in every iteration, which the "
               "split-step scheme (METOD 2) drops: it starts every velocity from the last "
               "step's, so its walls would stay behind their moving mesh");
  // From here on IALE is 1 or 2 and METOD is not 2; a combination without a catalogue row passes,
  // as there is no loop to judge.
  const DispatchRow* row = dispatch_row(3, NDIM, CTLGEN.METOD, PENALT, CTLGEN.IALE);
  if (row != nullptr && !follows_mesh(row->loop))
    refuse("element group card",
           named + " moves the mesh, but " + loop_traits(row->loop).name +
               " convects by the fluid's own velocity: in 3D only hexahedral rows of 8 or 9 nodes "
               "under the coupled scheme (METOD 1) follow a moving mesh");
}

}  // namespace zirf
