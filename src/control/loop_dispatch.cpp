/*
 * Turns a loop or service kind into a call of the routine that does the work, picking that
 * routine's arguments out of the lists a LoopCall points to. Loops are looked up at run time in a
 * table built at compile time, while services are chosen by template argument. Both entry points
 * try a registered hook first and use the built-in adapter only without one. Each path hands back
 * a material, either the one the routine returned or the words in the A3 list.
 */
#include "control/loop_dispatch.h"

#include <array>
#include <utility>
#include <vector>

#include "common/channels.h"
#include "common/node_rows.h"
#include "common/parameter_slots.h"
#include "common/records.h"
#include "common/work_array.h"
#include "fluid_hex/flusplit3d.h"
#include "fluid_hex/hex_coupled_loops.h"
#include "fluid_planar/ale2d.h"
#include "fluid_planar/coup2d.h"
#include "fluid_planar/force2d.h"
#include "fluid_planar/presgp2d.h"
#include "fluid_planar/segr2d.h"
#include "fluid_planar/split2d.h"
#include "fluid_planar/stream2d.h"
#include "fluid_tet/tetcoup.h"
#include "fluid_tet/tetforce.h"
#include "fluid_tet/tetsegr.h"
#include "fluid_tet/tetsplit.h"
#include "fluid_tet/updrelax.h"
#include "output/wall_forces.h"
#include "solid/mesh_motion.h"
#include "solid/motion2d.h"
#include "solid/motion_listing.h"
#include "solid/solid_step.h"

namespace zirf {

namespace {

// The material words as the driver put them into the lists.
FluidMaterial list_material(const LoopCall& c) {
  // The words come from A3 even after a planar routine that works on A2, so A3 must be set for
  // those calls as well.
  const LOOPARGSTET& a = *c.A3;
  return FluidMaterial{a.GUSM, a.CC, a.AKT, a.AMI};
}

// One adapter per loop and per service, each a specialisation with `call`;
// the loop kind NONE has none.
struct Adapter {
  // Specialisations inherit this flag, which lets the table builder tell a kind with a routine
  // from one without.
  static constexpr bool exists = true;
};
template <ElementLoop L>
struct LoopAdapter {
  // The fallback for a kind without a specialisation. It has no `call`, so such a kind gets a null
  // table entry.
  static constexpr bool exists = false;
};
// Left undefined, unlike the loop template, so that using a service without a specialisation fails
// to compile.
template <StepService S>
struct ServiceAdapter;

// The 2D loops integrate on CCORD; ALE2D and SPLIT2D are also handed the
// arrays of the moving mesh.
template <>
struct LoopAdapter<ElementLoop::ALE2D> : Adapter {
  static FluidMaterial call(LoopCall& c) {
    const STEPDRVARGS& s = *c.S;
    // The pairing does not follow the numbers: VMESH0 is fed from VALE2 and VPREV from VALE1.
    return ALE2D(*c.A2, {.VMESH = s.VMESH,
                         .CCORD = s.CCORD,
                         .CORDST = s.CORDST,
                         .VMESH0 = s.VALE2,
                         .VPREV = s.VALE1,
                         .INDEL = s.INDEL});
  }
};
template <>
struct LoopAdapter<ElementLoop::SPLIT2D> : Adapter {
  static FluidMaterial call(LoopCall& c) {
    const STEPDRVARGS& s = *c.S;
    SPLIT2D(
        *c.A2,
        {.XMASS = s.AMASS, .VMESH = s.VMESH, .CCORD = s.CCORD, .FNOD = s.VSPL, .IDSPL = s.IDSPL});
    return list_material(c);
  }
};
template <>
struct LoopAdapter<ElementLoop::COUP2D> : Adapter {
  static FluidMaterial call(LoopCall& c) {
    // A planar loop still takes its switches IALE, ALFA, IKEEPK and ISYMSK from A3, so both lists
    // must be filled before the call.
    const LOOPARGSTET& a3 = *c.A3;
    return COUP2D(*c.A2, c.S->VMESH, a3.IALE, a3.ALFA, c.S->INDEL, a3.IKEEPK, a3.ISYMSK);
  }
};
template <>
struct LoopAdapter<ElementLoop::SEGR2D> : Adapter {
  static FluidMaterial call(LoopCall& c) {
    const LOOPARGSTET& a3 = *c.A3;
    const STEPDRVARGS& s = *c.S;
    // NPASS and METOD belong to the call itself, not to a list, and so may differ between calls
    // that share the same lists.
    return SEGR2D(*c.A2, s.VMESH, a3.IALE, a3.ALFA, s.INDEL, a3.IKEEPK, a3.ISYMSK, s.NZAD, s.ZADVR,
                  a3.IPMASK, c.NPASS, c.METOD);
  }
};
template <>
struct LoopAdapter<ElementLoop::FLUHEX8> : Adapter {
  static FluidMaterial call(LoopCall& c) {
    const LOOPARGSTET& a3 = *c.A3;
    // Four fields are passed again beside the list that holds them; taking both from the same a3
    // keeps them in agreement.
    return FLUHEX8(a3, a3.ALFA, a3.IKEEPK, a3.ISYMSK, a3.ITER);
  }
};
template <>
struct LoopAdapter<ElementLoop::FLUHEX9> : Adapter {
  static FluidMaterial call(LoopCall& c) {
    const LOOPARGSTET& a3 = *c.A3;
    return FLUHEX9(a3, a3.ALFA, a3.IKEEPK, a3.ISYMSK, a3.ITER);
  }
};
template <>
struct LoopAdapter<ElementLoop::FLUHEXALE> : Adapter {
  static FluidMaterial call(LoopCall& c) {
    const LOOPARGSTET& a3 = *c.A3;
    // ALFA is not passed separately here as it is for the two loops above.
    return FLUHEXALE(a3, a3.IKEEPK, a3.ISYMSK, a3.ITER);
  }
};
template <>
struct LoopAdapter<ElementLoop::FLUSPLIT3D> : Adapter {
  static FluidMaterial call(LoopCall& c) {
    STEPDRVARGS& s = *c.S;
    // The arrays of the split scheme come from S. The call's result is not used for the material,
    // which is read from A3 once the loop has run.
    FLUSPLIT3D(*c.A3, s.AMASS, s.VMESH, s.VSPL, s.IDSPL);
    return list_material(c);
  }
};
template <>
struct LoopAdapter<ElementLoop::TETCOUP> : Adapter {
  static FluidMaterial call(LoopCall& c) { return TETCOUP(*c.A3, c.METOD, c.NPASS); }
};

template <>
struct LoopAdapter<ElementLoop::TETSEGR> : Adapter {
  static FluidMaterial call(LoopCall& c) { return TETSEGR(*c.A3, c.METOD, c.NPASS, c.S->ID2); }
};
template <>
struct LoopAdapter<ElementLoop::TETSPLIT8> : Adapter {
  // NPASS comes before METOD here and in TETSPLIT6, the reverse of TETCOUP and TETSEGR; the
  // arguments are positional, so check the order when copying a call.
  static FluidMaterial call(LoopCall& c) { return TETSPLIT8(*c.A3, c.KKORAK, c.NPASS, c.METOD); }
};
template <>
struct LoopAdapter<ElementLoop::TETSPLIT6> : Adapter {
  static FluidMaterial call(LoopCall& c) { return TETSPLIT6(*c.A3, c.KKORAK, c.NPASS, c.METOD); }
};

template <>
struct ServiceAdapter<StepService::FORCE2D> : Adapter {
  // The second parameter is unused, but every service adapter takes one so that call_step_service
  // can call them all in the same form.
  static FluidMaterial call(LoopCall& c, const ServiceArgs<StepService::FORCE2D>&) {
    FORCE2D(*c.A2, c.S->VMESH, c.A3->IALE);
    return list_material(c);
  }
};
template <>
struct ServiceAdapter<StepService::HEXFORCE> : Adapter {
  static FluidMaterial call(LoopCall& c, const ServiceArgs<StepService::HEXFORCE>&) {
    // INDFL is read from the shared record at the moment of the call, so it must be set before the
    // service is asked for.
    hex_internal_forces(*c.A3, ELCTL.INDFL);
    return list_material(c);
  }
};
template <>
struct ServiceAdapter<StepService::PRESGP2D> : Adapter {
  static FluidMaterial call(LoopCall& c, const ServiceArgs<StepService::PRESGP2D>&) {
    const LOOPARGS2D& a2 = *c.A2;
    const STEPDRVARGS& s = *c.S;
    // The routine computes with the material words of A2, while the adapter returns those of A3.
    PRESGP2D(s.GNODE, s.NEL, s.CCORD, s.PRESEL, a2.INDAX, a2.NDIM, a2.IDPRIT, a2.PENALT, a2.NET,
             a2.AMI, a2.IIZLAZ, a2.GUSM, a2.AKT);
    return list_material(c);
  }
};
template <>
struct ServiceAdapter<StepService::STREAM2D> : Adapter {
  static FluidMaterial call(LoopCall& c, const ServiceArgs<StepService::STREAM2D>&) {
    const LOOPARGS2D& a2 = *c.A2;
    STEPDRVARGS& s = *c.S;
    // Its work space takes the place of the flow system of the step.
    STREAM2D(A, s.GNODE, s.CCORD, s.NEL, a2.NDIM, a2.NET, s.LFREE, a2.NP, s.NTOT, s.HEAD, c.KKORAK,
             a2.TIME, SOLVCTL.INDSC, a2.INDAX);
    return list_material(c);
  }
};
// The wall-force passes fill a shear-force array of their own: VMESH holds
// the mesh velocities of the next step.
template <>
struct ServiceAdapter<StepService::WFORCE8> : Adapter {
  static FluidMaterial call(LoopCall& c, const ServiceArgs<StepService::WFORCE8>&) {
    // Three zeroed values per node: 1000 nodes give 3000. The count is widened before the product
    // is formed. The array is freed on return, so nothing may hold on to its address.
    std::vector<double> shear(3 * static_cast<size_t>(c.A3->NP));
    WFORCE8(*c.A3, ELCTL.INDFL, shear.data());
    return list_material(c);
  }
};
template <>
struct ServiceAdapter<StepService::WFORCE9> : Adapter {
  static FluidMaterial call(LoopCall& c, const ServiceArgs<StepService::WFORCE9>&) {
    const LOOPARGSTET& a = *c.A3;
    std::vector<double> shear(3 * static_cast<size_t>(a.NP));
    // The shear array comes before INDFL here, whereas WFORCE8 takes them the other way round.
    WFORCE9(a.GNODE, a.NEL, a.ID, a.CCORD, a.NETIP, a.IIZLAZ, a.NDVEC, a.NUMZAD, a.NP, a.NDIM,
            a.NET, a.VNOD3, a.NZAD, shear.data(), ELCTL.INDFL);
    return list_material(c);
  }
};
template <>
struct ServiceAdapter<StepService::TETFORCE> : Adapter {
  static FluidMaterial call(LoopCall& c, const ServiceArgs<StepService::TETFORCE>&) {
    // The only service whose routine supplies the returned material itself.
    return TETFORCE(*c.A3, c.METOD, c.NPASS);
  }
};

template <>
struct ServiceAdapter<StepService::UPDRELAX> : Adapter {
  static FluidMaterial call(LoopCall& c, const ServiceArgs<StepService::UPDRELAX>&) {
    const LOOPARGSTET& a = *c.A3;
    // No element rows are passed: the routine is given node arrays, the equation numbers and the
    // mask.
    UPDRELAX(a.GNODE, a.RHSX, a.ID, a.NP, a.IPMASK);
    return list_material(c);
  }
};

// The motion writes the time of the step and the steady switch of the
// parameter list, which the lists built after it read. The split-step numbering keeps the
// velocity codes in IDSPL.
template <>
struct ServiceAdapter<StepService::MOTION2D> : Adapter {
  static FluidMaterial call(LoopCall& c, const ServiceArgs<StepService::MOTION2D>&) {
    const LOOPARGS2D& a2 = *c.A2;
    STEPDRVARGS& s = *c.S;
    // The array and the number beside it must change together: rows are 3 words long in IDSPL and
    // kIdWords long in ID.
    const VelocityCodes codes =
        CTLGEN.METOD == 2 ? VelocityCodes{s.IDSPL, 3} : VelocityCodes{s.ID, kIdWords};
    // Parameter slots count from 1, hence NSTAC - 1. ANU is a quotient, so it needs a GUSM other
    // than zero: AMI 0.001 and GUSM 1000 give 1E-06. RESTART is true for INITST 1 with TINIT 2.5,
    // and false for INITST 1 with TINIT 0.
    Motion2DArgs m{.GNODE = s.GNODE,
                   .CORD = s.CORD,
                   .CCORD = s.CCORD,
                   .codes = codes,
                   .TIME = s.TIME,
                   .NP = a2.NP,
                   .VMESH = s.VMESH,
                   .DT = a2.DT,
                   .NSTAC = s.IPAR[NSTAC - 1],
                   .ZADVR = s.ZADVR,
                   .ANU = a2.AMI / a2.GUSM,
                   .KKORAK = c.KKORAK,
                   // A state at t0 = 0 gives the initial values of a run
                   // that starts as a fresh one.
                   .RESTART = RSTDAT.INITST == 1 && RSTDAT.TINIT != 0.0,
                   .KSTART = RSTDAT.KINIT,
                   .NZAD = s.NZAD,
                   .NUMZAD = a2.NUMZAD};
    MOTION2D(m);
    return list_material(c);
  }
};
template <>
struct ServiceAdapter<StepService::PRTMOTION> : Adapter {
  static FluidMaterial call(LoopCall& c, const ServiceArgs<StepService::PRTMOTION>&) {
    const STEPDRVARGS& s = *c.S;
    // CCORD goes in before CORD, and the arguments are positional, so the two must keep their
    // places.
    PRTMOTION(s.GNODE, c.A2->NP, s.CCORD, s.CORD, c.KKORAK, kGraphicsChannel, s.VNOD3);
    return list_material(c);
  }
};

// The solid step and the mesh motion reserve their systems from the copy of
// the top they are handed (the flow system's first word), which the solid
// step gives back for the mesh motion.
template <>
struct ServiceAdapter<StepService::SOLIDSTEP> : Adapter {
  static FluidMaterial call(LoopCall& c, const SolidStepArgs& x) {
    const LOOPARGSTET& a3 = *c.A3;
    const STEPDRVARGS& s = *c.S;
    // FTIME is the first entry of LOADTAB alone, so the table must hold at least one value. ISPARS
    // and KINIT come from shared records, and EPSTR and MAXIT from the 1-based parameter lists.
    SOLIDSTEP({.GNODE = s.GNODE,
               .ID2 = s.ID2,
               .IDSW = s.ISOL1,
               .CORD = s.CORD,
               .CCORD = s.CCORD,
               .NEL = s.NEL,
               .MAXA = s.ISOL2,
               .NP = a3.NP,
               .NET = a3.NET,
               .NDIMS = x.NDIMS,
               .MHT = s.ISOL3,
               .NDVEC = s.NDVEC,
               .NETIP = a3.NETIP,
               .LMAX = *x.LTOPC,
               .NTOT = s.NTOT,
               .FTIME = x.LOADTAB[0],
               .NDIM = a3.NDIM,
               .IIZLAZ = a3.IIZLAZ,
               .KKORAK = c.KKORAK,
               .EPSTR = s.RPAR[EPSTR - 1],
               .MAXIT = s.IPAR[MAXIT - 1],
               .TIME = a3.TIME,
               .DT = a3.DT,
               .ISPARS = SOLPTR.ISPARS,
               .KSTART = RSTDAT.KINIT});
    return list_material(c);
  }
};
template <>
struct ServiceAdapter<StepService::MESHMOVE> : Adapter {
  static FluidMaterial call(LoopCall& c, const SolidStepArgs& x) {
    const LOOPARGSTET& a3 = *c.A3;
    const STEPDRVARGS& s = *c.S;
    // ISOL1, ISOL2, ISOL3 and the top behind LTOPC are the ones the solid step is handed, so a
    // change to their use in one adapter concerns the other. No load and no time are passed, only
    // the step length DT.
    MESHMOVE({.ID2 = s.ID2,
              .IDSW = s.ISOL1,
              .CORD = s.CORD,
              .CCORD = s.CCORD,
              .CCOLD = s.CORDST,
              .NEL = s.NEL,
              .MAXA = s.ISOL2,
              .MHT = s.ISOL3,
              .NP = a3.NP,
              .NET = a3.NET,
              .NDIMS = x.NDIMS,
              .NETIP = a3.NETIP,
              .NDIM = a3.NDIM,
              .LMAX = *x.LTOPC,
              .NTOT = s.NTOT,
              .VMESH = s.VMESH,
              .DT = a3.DT,
              .IUNIT = a3.IIZLAZ,
              .ISPARS = SOLPTR.ISPARS});
    return list_material(c);
  }
};

// The adapters in the order of the kinds, and the check that every loop a row
// of catalogue/loop_catalogue.h names has one.
using LoopFn = FluidMaterial (*)(LoopCall&);
template <ElementLoop L>
constexpr LoopFn adapter_or_null() {
  // The branch must be `if constexpr`: it discards the address of `call` for a kind whose adapter
  // has none, where a plain `if` would not compile.
  if constexpr (LoopAdapter<L>::exists) return &LoopAdapter<L>::call;
  else return nullptr;
}
template <size_t... I>
constexpr std::array<LoopFn, sizeof...(I)> loop_adapters(std::index_sequence<I...>) {
  return {adapter_or_null<static_cast<ElementLoop>(I)>()...};
}
// The table's size follows COUNT, which therefore has to stay the last kind, with the others
// numbered from 0 without gaps.
constexpr auto kLoopCount = static_cast<size_t>(ElementLoop::COUNT);
constexpr auto kLoopAdapters = loop_adapters(std::make_index_sequence<kLoopCount>{});

constexpr bool rows_have_adapters() {
  for (const DispatchRow& r : kDispatchTable)
    if (kLoopAdapters[static_cast<size_t>(r.loop)] == nullptr) return false;
  return true;
}
// A kind that no row names may keep a null entry; naming it in a row without writing its adapter
// stops the build here.
static_assert(rows_have_adapters(), "a row of the dispatch table names a loop without an adapter");

}  // namespace

FluidMaterial call_element_loop(ElementLoop loop, LoopCall& c) {
  // The hook is asked for before the table, so it can replace a built-in loop and can also serve a
  // kind that has no adapter. Nothing is taken from the hook's return: the material is what A3
  // holds after it ran.
  if (LoopHook hook = registered_loop(loop)) {
    hook(c);
    return list_material(c);
  }
  // NONE assembles nothing.
  const LoopFn adapter = kLoopAdapters[static_cast<size_t>(loop)];
  // A null entry is skipped and the list's material is returned unchanged. The index is not
  // range-checked, so the kind must lie below COUNT.
  return adapter != nullptr ? adapter(c) : list_material(c);
}

template <StepService S>
FluidMaterial call_step_service(LoopCall& c, const ServiceArgs<S>& x) {
  // S is fixed at compile time, but the hook is looked up at each call, so one registered later
  // takes effect from the next call on.
  if (LoopHook hook = registered_service(S)) {
    hook(c);
    return list_material(c);
  }
  // The extra arguments x reach only the built-in adapter; a hook is given c alone.
  return ServiceAdapter<S>::call(c, x);
}

// The template's body stands in this source, so each service is instantiated here for callers
// elsewhere to link to. A new service needs its own line below besides its ServiceAdapter.
template FluidMaterial call_step_service<StepService::MOTION2D>(
    LoopCall&, const ServiceArgs<StepService::MOTION2D>&);
template FluidMaterial call_step_service<StepService::FORCE2D>(
    LoopCall&, const ServiceArgs<StepService::FORCE2D>&);
template FluidMaterial call_step_service<StepService::HEXFORCE>(
    LoopCall&, const ServiceArgs<StepService::HEXFORCE>&);
template FluidMaterial call_step_service<StepService::PRESGP2D>(
    LoopCall&, const ServiceArgs<StepService::PRESGP2D>&);
template FluidMaterial call_step_service<StepService::STREAM2D>(
    LoopCall&, const ServiceArgs<StepService::STREAM2D>&);
template FluidMaterial call_step_service<StepService::WFORCE8>(
    LoopCall&, const ServiceArgs<StepService::WFORCE8>&);
template FluidMaterial call_step_service<StepService::WFORCE9>(
    LoopCall&, const ServiceArgs<StepService::WFORCE9>&);
template FluidMaterial call_step_service<StepService::TETFORCE>(
    LoopCall&, const ServiceArgs<StepService::TETFORCE>&);
template FluidMaterial call_step_service<StepService::SOLIDSTEP>(
    LoopCall&, const ServiceArgs<StepService::SOLIDSTEP>&);
template FluidMaterial call_step_service<StepService::MESHMOVE>(
    LoopCall&, const ServiceArgs<StepService::MESHMOVE>&);
template FluidMaterial call_step_service<StepService::PRTMOTION>(
    LoopCall&, const ServiceArgs<StepService::PRTMOTION>&);
template FluidMaterial call_step_service<StepService::UPDRELAX>(
    LoopCall&, const ServiceArgs<StepService::UPDRELAX>&);

}  // namespace zirf
