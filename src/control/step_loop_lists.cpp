#include "common/records.h"
#include "control/step_run.h"

namespace zirf {

LoopLists loop_lists(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const LOOPARGS3D l3{.GNODE = a.GNODE,
                      .SKYA = a.SKYA,
                      .SKYL = a.SKYL,
                      .RHSX = a.RHSX,
                      .NEL = a.NEL,
                      .ID = a.ID,
                      .NGPSIL = a.NGPSIL,
                      .MAXA = a.MAXA,
                      .CCORD = a.CCORD,
                      .SKE = a.SKE,
                      .PRESEL = a.PRESEL,
                      .NDVEC = a.NDVEC,
                      .NGAUSS = s.NGAUSS,
                      .ITFMAX = a.ITFMAX,
                      .TABF = a.TABF,
                      .GUSM = s.rp(GUSM),
                      .CC = s.rp(CC),
                      .AKT = s.rp(AKT),
                      .NETIP = s.ip(NETIP),
                      .IIZLAZ = s.LIST(),
                      .AMI = s.rp(AMI),
                      .INDAMI = s.ip(INDAMI),
                      .BETA = s.rp(BETA),
                      .TETAO = s.rp(TETAO),
                      .FB2 = s.rp(FB2),
                      .FB3 = s.rp(FB3),
                      .NUMZAD = s.ip(NUMZAD),
                      .NP = s.NP(),
                      .NDIM = s.ip(NDIM),
                      .MAXSIL = s.ip(MAXSIL),
                      .NEQ = s.NEQ,
                      .NWK = s.NWK,
                      .NET = s.ip(NET),
                      .NDES = s.ip(NDES),
                      .IDPRIT = s.ip(IDPRIT),
                      .IFORM = s.ip(IFORM),
                      .NPER = s.ip(NPER),
                      .NTABFT = s.ip(NTABFT),
                      .PENALT = s.rp(PENALT),
                      .VNOD3 = a.VNOD3,
                      .NSTAC = s.ip(NSTAC),
                      .TIME = s.TIME(),
                      .DT = s.DT(),
                      .INDEL = a.INDEL,
                      .ZADVR = a.ZADVR,
                      .NZAD = a.NZAD,
                      .IASSEM = s.IASSEM,
                      .VMESH = a.VMESH,
                      .IALE = CTLGEN.IALE};
  return LoopLists{
      // A base cannot be named in a designated list: the five words after it
      // are ALFA, IKEEPK, ISYMSK, ITER and IPMASK.
      .a3 = LOOPARGSTET{l3, s.ALFA, SOLVCTL.IKEEPK, SOLVCTL.ISYMSK, s.ITER, s.mask()},
      .a2 = LOOPARGS2D{.GNODE = a.GNODE,
                       .NEL = a.NEL,
                       .ID = a.ID,
                       .CORD = a.CCORD,
                       .SKE = a.SKE,
                       .TABF = a.TABF,
                       .ITFMAX = a.ITFMAX,
                       .NBREL = 0,
                       .DT = s.DT(),
                       .KKORAK = s.KOR(),
                       .TIME = s.TIME(),
                       .NDVEC = a.NDVEC,
                       .SKYA = a.SKYA,
                       .SKYL = a.SKYL,
                       .RHSX = a.RHSX,
                       .ITER = s.ITER,
                       .NGPSIL = a.NGPSIL,
                       .MAXA = a.MAXA,
                       .NGAUSS = s.NGAUSS,
                       .HEAD = a.HEAD,
                       .GUSM = s.rp(GUSM),
                       .CC = s.rp(CC),
                       .AKT = s.rp(AKT),
                       .IIZLAZ = s.LIST(),
                       .AMI = s.rp(AMI),
                       .INDAMI = s.ip(INDAMI),
                       .BETA = s.rp(BETA),
                       .TETAO = s.rp(TETAO),
                       .FB2 = s.rp(FB2),
                       .FB3 = s.rp(FB3),
                       .NUMZAD = s.ip(NUMZAD),
                       .NP = s.NP(),
                       .NDIM = s.ip(NDIM),
                       .MAXSIL = s.ip(MAXSIL),
                       .NEQ = s.NEQ,
                       .NWK = s.NWK,
                       .NET = s.ip(NET),
                       .NPER = s.ip(NPER),
                       .NTABFT = s.ip(NTABFT),
                       .NDES = s.ip(NDES),
                       .IDPRIT = s.ip(IDPRIT),
                       .IFORM = s.ip(IFORM),
                       .PENALT = s.rp(PENALT),
                       .PRESPT = 0.0,
                       .NSTAC = s.ip(NSTAC),
                       .INDAX = s.ip(INDAX),
                       .IASSEM = s.IASSEM,
                       .VNOD3 = a.VNOD3},
      .call = LoopCall{.A3 = nullptr,
                       .A2 = nullptr,
                       .S = &a,
                       .METOD = CTLGEN.METOD,
                       .NPASS = s.NPASS,
                       .KKORAK = s.KOR(),
                       .ISTEP = 0}};
}

void store_material(StepRun& s, LoopLists& lists, const FluidMaterial& m) {
  s.rp(GUSM) = m.GUSM;
  s.rp(CC) = m.CC;
  s.rp(AKT) = m.AKT;
  s.rp(AMI) = m.AMI;
  auto put = [&m](auto& list) {
    list.GUSM = m.GUSM;
    list.CC = m.CC;
    list.AKT = m.AKT;
    list.AMI = m.AMI;
  };
  put(lists.a3);
  put(lists.a2);
}

}  // namespace zirf
