#include "elements/flow_constants.h"

namespace zirf {

namespace {

template <class List>
FlowConstants from_list(const List& L, double ALFA) {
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

}  // namespace

FlowConstants flow_constants(const LOOPARGS3D& L, double ALFA) { return from_list(L, ALFA); }
FlowConstants flow_constants(const LOOPARGS2D& L, double ALFA) { return from_list(L, ALFA); }

}  // namespace zirf
