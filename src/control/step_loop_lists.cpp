#include "common/records.h"
#include "control/step_run.h"

namespace zirf {

LoopLists loop_lists(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const LOOPARGS3D l3{a.GNODE,        a.SKYA,         a.SKYL,        a.RHSX,       a.NEL,
                      a.ID,           a.NGPSIL,       a.MAXA,        a.CCORD,      a.SKE,
                      a.PRESEL,       a.NDVEC,        s.NGAUSS,      a.ITFMAX,     a.TABF,
                      s.rp(GUSM),     s.rp(CC),       s.rp(AKT),     s.ip(NETIP),  s.LIST(),
                      s.rp(AMI),      s.ip(INDAMI),   s.rp(BETA),    s.rp(TETAO),  s.rp(FB2),
                      s.rp(FB3),      s.ip(NUMZAD),   s.NP(),        s.ip(NDIM),   s.ip(MAXSIL),
                      s.NEQ,          s.NWK,          s.ip(NET),     s.ip(NDES),   s.ip(IDPRIT),
                      s.ip(IFORM),    s.ip(NPER),     s.ip(NTABFT),  s.rp(PENALT), a.VNOD3,
                      s.ip(NSTAC),    s.TIME(),       s.DT,          a.INDEL,      a.ZADVR,
                      a.NZAD,         s.IASSEM,       a.VMESH,       CTLGEN.IALE};
  return LoopLists{
      LOOPARGSTET{l3, s.ALFA, SOLVCTL.IKEEPK, SOLVCTL.ISYMSK, s.ITER, s.mask()},
      LOOPARGS2D{a.GNODE,       a.NEL,         a.ID,          a.CCORD,       a.SKE,
                 a.TABF,        a.ITFMAX,      0,             s.DT,          s.KOR(),
                 s.TIME(),      a.NDVEC,       a.SKYA,        a.SKYL,        a.RHSX,
                 s.ITER,        a.NGPSIL,      a.MAXA,        s.NGAUSS,      a.HEAD,
                 s.rp(GUSM),    s.rp(CC),      s.rp(AKT),     s.LIST(),      s.rp(AMI),
                 s.ip(INDAMI),  s.rp(BETA),    s.rp(TETAO),   s.rp(FB2),     s.rp(FB3),
                 s.ip(NUMZAD),  s.NP(),        s.ip(NDIM),    s.ip(MAXSIL),  s.NEQ,
                 s.NWK,         s.ip(NET),     s.ip(NPER),    s.ip(NTABFT),  s.ip(NDES),
                 s.ip(IDPRIT),  s.ip(IFORM),   s.rp(PENALT),  0.0,           s.ip(NSTAC),
                 s.ip(INDAX),   s.IASSEM,      a.VNOD3},
      LoopCall{nullptr, nullptr, &a, CTLGEN.METOD, s.NPASS, s.KOR(), nullptr, 0, nullptr}};
}

}  // namespace zirf
