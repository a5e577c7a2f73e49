#include "control/loop_dispatch.h"

#include "common/records.h"
#include "common/work_array.h"
#include "fluid_hex/fluhex8.h"
#include "fluid_planar/coup2d.h"
#include "fluid_planar/force2d.h"
#include "fluid_planar/presgp2d.h"
#include "fluid_planar/stream2d.h"
#include "fluid_tet/tetcoup.h"
#include "fluid_tet/tetforce.h"

namespace zirf {

void call_element_loop(ElementLoop loop, LoopCall& c) {
  if (LoopHook hook = registered_loop(loop)) {
    hook(c);
    return;
  }
  LOOPARGSTET& a3 = *c.A3;
  LOOPARGS2D& a2 = *c.A2;
  STEPDRVARGS& s = *c.S;
  // ALE2D and SPLIT2D take the input coordinates where the others take CCORD.
  switch (loop) {
    case ElementLoop::COUP2D:
      COUP2D(a2, s.VMESH, a3.IALE, a3.ALFA, s.INDEL, a3.IKEEPK, a3.ISYMSK);
      break;
    case ElementLoop::FLUHEX8:
      FLUHEX8(a3, a3.ALFA, a3.IKEEPK, a3.ISYMSK, a3.ITER);
      break;
    case ElementLoop::TETCOUP:
      TETCOUP(a3, c.METOD, c.NPASS);
      break;
    default:
      // The loops that have not landed; the input refuses their models.
      break;
  }
}

void call_step_service(StepService service, LoopCall& c) {
  LOOPARGSTET& a3 = *c.A3;
  LOOPARGS2D& a2 = *c.A2;
  STEPDRVARGS& s = *c.S;
  switch (service) {
    case StepService::FORCE2D:
      FORCE2D(a2, s.VMESH, a3.IALE);
      break;
    case StepService::PRESGP2D:
      PRESGP2D(s.GNODE, s.NEL, s.CCORD, s.PRESEL, a2.INDAX, a2.NDIM, a2.IDPRIT, a2.PENALT, a2.NET,
               a2.AMI, a2.IIZLAZ, a2.IASSEM, a2.GUSM, a2.AKT);
      break;
    case StepService::STREAM2D: {
      // Its work space lies above the per-step layout and is given back.
      int top = s.LTOP;
      STREAM2D(A, s.GNODE, s.CCORD, s.NEL, a2.NDIM, a2.NET, top, a2.NP, s.NTOT, s.HEAD, c.KKORAK,
               a2.TIME, SOLVCTL.INDSC, a2.INDAX);
      break;
    }
    case StepService::TETFORCE:
      TETFORCE(a3, c.METOD, c.NPASS, c.KKORAK);
      break;
    default:
      // The services that have not landed; the input refuses the models that need them.
      break;
  }
}

}  // namespace zirf
