/*
 * Copies the constants of a loop's argument list into one record, with ALFA supplied separately by
 * the caller.
 */
#include "elements/flow_constants.h"

namespace zirf {

FlowConstants flow_constants(const LoopConstants& L, double ALFA) {
  // Designators must follow the member order of FlowConstants; a member left out would silently
  // keep its default.
  return FlowConstants{.PENALT = L.PENALT,
                       .BETA = L.BETA,
                       .TETAO = L.TETAO,
                       .FB2 = L.FB2,
                       .FB3 = L.FB3,
                       .DT = L.DT,
                       .ALFA = ALFA,
                       .NSTAC = L.NSTAC,
                       .NGAUSS = L.NGAUSS,
                       .IUPW = L.IASSEM,
                       .INDAMI = L.INDAMI,
                       .IIZLAZ = L.IIZLAZ};
}

}  // namespace zirf
