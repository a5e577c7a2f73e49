/*
 * Packs the state of a step into the argument lists that the element loops and step services take,
 * and carries the material values they return back into the step. Scalars come from the parameter
 * lists, the step itself and the global control records; arrays go over as pointers. A caller
 * builds the lists, passes their bound call to a loop or service, and gives the returned material
 * to store_material. That writes the parameter slots the next loop_lists reads, so each later call
 * starts from the material the last one left.
 */
#include "common/records.h"
#include "control/step_run.h"

namespace zirf {

LoopLists loop_lists(StepRun& s) {
  STEPDRVARGS& a = s.a;
  // ITER, ALFA, NEQ, NWK and IASSEM change between iterations or passes, so the lists are built
  // just before a call, once begin_iteration and the pass numbering have set them.
  const LoopConstants c{.NGAUSS = s.NGAUSS,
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
                        .NDES = s.ip(NDES),
                        .IDPRIT = s.ip(IDPRIT),
                        .IFORM = s.ip(IFORM),
                        .NPER = s.ip(NPER),
                        .NTABFT = s.ip(NTABFT),
                        .PENALT = s.rp(PENALT),
                        .NSTAC = s.ip(NSTAC),
                        .TIME = s.TIME(),
                        .DT = s.DT(),
                        .IASSEM = s.IASSEM};
  // The loops add into the step's own SKYA, SKYL and RHSX through these pointers; begin_iteration
  // must clear them first, and solve then works on the same storage.
  const LoopArrays arr{.GNODE = a.GNODE,
                       .SKYA = a.SKYA,
                       .SKYL = a.SKYL,
                       .RHSX = a.RHSX,
                       .NEL = a.NEL,
                       .ID = a.ID,
                       .NGPSIL = a.NGPSIL,
                       .MAXA = a.MAXA,
                       .SKE = a.SKE,
                       .NDVEC = a.NDVEC,
                       .ITFMAX = a.ITFMAX,
                       .TABF = a.TABF,
                       .VNOD3 = a.VNOD3};
  const LOOPARGS3D l3{c,
                      arr,
                      {.CCORD = a.CCORD,
                       .PRESEL = a.PRESEL,
                       .INDEL = a.INDEL,
                       .ZADVR = a.ZADVR,
                       .NZAD = a.NZAD,
                       .VMESH = a.VMESH,
                       .NETIP = s.ip(NETIP),
                       .IALE = CTLGEN.IALE}};
  // The plane list's CORD is the current coordinates CCORD, not the CORD of the driver's
  // arguments. A3 and A2 are null here; callers get the call from bound().
  return LoopLists{// A base cannot be named in a designated list: the five words after it
                   // are ALFA, IKEEPK, ISYMSK, ITER and IPMASK.
                   .a3 = LOOPARGSTET{l3, s.ALFA, SOLVCTL.IKEEPK, SOLVCTL.ISYMSK, s.ITER, s.mask()},
                   .a2 = LOOPARGS2D{c,
                                    arr,
                                    {.CORD = a.CCORD,
                                     .NBREL = 0,
                                     .KKORAK = s.KOR(),
                                     .HEAD = a.HEAD,
                                     .PRESPT = 0.0,
                                     .INDAX = s.ip(INDAX),
                                     .ITER = s.ITER}},
                   .call = LoopCall{.A3 = nullptr,
                                    .A2 = nullptr,
                                    .S = &a,
                                    .METOD = CTLGEN.METOD,
                                    .NPASS = s.NPASS,
                                    .KKORAK = s.KOR()}};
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
  // Both lists are updated, whichever one the call used, so they agree with the parameter slots.
  put(lists.a3);
  put(lists.a2);
}

}  // namespace zirf
