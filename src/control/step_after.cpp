#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/fortran_format.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/time_functions.h"
#include "control/pv_diagram.h"
#include "control/step_monitor.h"
#include "control/step_run.h"
#include "control/step_setup.h"
#include "elements/fluid_volume.h"
#include "elements/held_level.h"
#include "elements/pressure_passes.h"
#include "fluid_hex/penalty_pressure.h"
#include "input/penalty_holds.h"
#include "output/nodal_tables.h"
#include "output/step_results.h"
#include "solid/interface_files.h"

namespace zirf {

namespace {

// The fixed monitor nodes of the monitor line.
constexpr int kMonitorPressureNode = 50;
constexpr int kMonitorWallNode = 1320;

}  // namespace

void penalty_pressures(StepRun& s) {
  STEPDRVARGS& a = s.a;
  if (!(s.rp(PENALT) > 1.0)) return;
  const PenaltyPass pass = s.step().penalty;
  if (pass == PenaltyPass::PRESGP2D) {
    LoopLists lists = loop_lists(s);
    store_material(s, lists, call_step_service<StepService::PRESGP2D>(lists.bound()));
  } else if (pass == PenaltyPass::ELEMENT_OR_POINTS) {
    if (s.ip(NDIM) == 8)
      PENPRESEL(a.GNODE, a.NEL, a.CCORD, a.ID, a.PRESEL, s.ip(NET), s.ip(NDIM), s.ip(IDPRIT),
                s.rp(PENALT), s.LIST(), s.rp(AMI));
    else
      PENPRESGP(a.GNODE, a.NEL, a.CCORD, a.PRESEL, s.ip(NET), s.ip(NDIM), s.ip(IDPRIT),
                s.rp(PENALT), s.LIST());
  }
}

namespace {

// The staggered coupling of 3D fluid-solid problems: wall forces, the solid
// step and the motion of the fluid mesh, once per step.
void fluid_solid_coupling(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const int K = s.KOR(), NDIM_ = s.ip(NDIM), NP = s.NP();
  LoopLists lists = loop_lists(s);
  LoopCall& c = lists.bound();
  // The force passes give the solid the fluid's forces of the converged
  // state alone (the moving-mesh loop leaves its own from the last iteration).
  CLEAR(a.NDVEC, NP * s.ip(NETIP));
  if (NDIM_ == 9) store_material(s, lists, call_step_service<StepService::WFORCE9>(c));
  else if (NDIM_ == 8) store_material(s, lists, call_step_service<StepService::WFORCE8>(c));
  else if (NDIM_ == 4 || NDIM_ == 5)
    store_material(s, lists, call_step_service<StepService::TETFORCE>(c));

  // The solid and mesh systems take the place of the flow system.
  int ltop = a.LFREE;
  // The load table of the solid step: function 1 at the time, the time one
  // step back, function 2 there. A function the model does not have is 0:
  // its time cannot lie outside a table it does not give.
  double load[3] = {0.0, s.TIME() - s.DT(), 0.0};
  const int nf = s.ip(NTABFT);
  if (nf >= 1) TIMFUN(a.TABF, load[0], s.TIME(), a.ITFMAX[0], 1, nf, s.LIST());
  if (nf >= 2) TIMFUN(a.TABF, load[2], load[1], a.ITFMAX[1], 2, nf, s.LIST());
  JEDNA1(a.CORDST, a.CCORD, 3 * NP);
  const SolidStepArgs solid{load, solid_node_count(NDIM_), &ltop};
  store_material(s, lists, call_step_service<StepService::SOLIDSTEP>(c, {solid}));
  store_material(s, lists, call_step_service<StepService::MESHMOVE>(c, {solid}));

  // The step's row of the pressure-volume table, every step: the fluid as
  // the step's wall move left it (the points of the step's files) with the
  // pressures of the step, whose load moved the wall there.
  const FluidVolume v = fluid_volume(a.NEL, NDIM_, s.ip(NET), a.CCORD, a.GNODE);
  PVTAB.hold_step(K);
  PVTAB.VOLA[K] = v.VOL;
  PVTAB.VOLB[K] = v.PVOL;
  PVCHANGE(K, a.CORD, a.CCORD, NP);
}

// The penalty pressures of a closed box at the level of its held pressures;
// holds that the flow's pressure differences do not allow all at once are met
// on the mean, which the listing notes at every such step and the console at
// the first.
void take_held_level(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const HeldLevel h =
      shift_to_held_level(a.GNODE, a.INDEL, s.NP(), a.PRESEL, s.ip(NET), s.ip(IDPRIT), a.NZAD,
                          a.ZADVR, s.ip(NUMZAD), a.TABF, a.ITFMAX, s.ip(NTABFT), s.TIME());
  // Rounding of the recovered pressures is no disagreement.
  double scale = 0.0;
  for (int i = 1; i <= s.NP(); ++i) scale = std::max(scale, std::fabs(CURVAL(a.GNODE, 4, i)));
  if (h.HOLDS < 2 || !(h.MISS > 1.0e-6 * scale)) return;
  const std::string note = fformat(
      "(' *** NOTE: AT STEP',I6,' THE',I6,' HELD PRESSURES OF THE PENALTY FORM DIFFER BY MORE "
      "THAN THE FLOW ALLOWS: THEIR LEVEL IS MET ON THE MEAN, AND NODE',I10,' MISSES ITS VALUE BY',"
      "1PE12.4)",
      {s.KOR(), h.HOLDS, h.NODE, h.MISS});
  chan(s.LIST()) << note << '\n';
  if (!PENLEVEL.NOTED) console() << note << '\n';
  PENLEVEL.NOTED = true;
}

// Time, pressure of the monitor node and the wall position of the monitor
// node; a node the model does not have shows 0.
void monitor_line(StepRun& s) {
  const int NP = s.NP();
  const double p = NP >= kMonitorPressureNode ? CURVAL(s.a.GNODE, 4, kMonitorPressureNode) : 0.0;
  const double y = NP >= kMonitorWallNode ? -XYZ(s.a.CCORD, 2, kMonitorWallNode) : 0.0;
  fwrite(kMonitorLineChannel, "(3E13.5)", {s.TIME(), p, y});
}

// The step's result files, or the motion listing in their place.
void result_files(StepRun& s) {
  STEPDRVARGS& a = s.a;
  LoopLists lists = loop_lists(s);
  if (s.step().stream)
    store_material(s, lists, call_step_service<StepService::STREAM2D>(lists.bound()));
  if (SOLVCTL.INDSC == 1) {
    store_material(s, lists, call_step_service<StepService::PRTMOTION>(lists.bound()));
    return;
  }
  int chan = kGraphicsChannel;
  STAGP1(a.GNODE, a.HEAD, s.TIME(), s.KOR(), 1, s.NP(), chan, 1, s.ip(NET), a.NEL, a.PRESEL,
         a.CCORD, a.CORD, s.ip(NDIM), s.ip(NETIP), s.rp(PENALT), s.ip(IDPRIT), a.NDVEC, a.VNOD3,
         a.ID, CTLOUT.INDVTK);
}

}  // namespace

void after_iterations(StepRun& s) {
  STEPDRVARGS& a = s.a;
  const int NP = s.NP(), NETIP_ = s.ip(NETIP);
  const StepColumns& step = s.step();
  if (step.forces != ForcePass::NONE) {
    // The forces of the converged state replace what the moving-mesh loop
    // left in the array during the iterations.
    CLEAR(a.NDVEC, NP * NETIP_);
    LoopLists lists = loop_lists(s);
    if (step.forces == ForcePass::FORCE2D)
      store_material(s, lists, call_step_service<StepService::FORCE2D>(lists.bound()));
    else store_material(s, lists, call_step_service<StepService::HEXFORCE>(lists.bound()));
  }
  penalty_pressures(s);
  if (step.element_pressures)
    NODPRS9(a.GNODE, a.INDEL, NP, s.ip(NDIM), s.rp(PENALT), a.PRESEL, s.ip(IDPRIT), a.NEL,
            s.ip(NET), NETIP_);
  if (PENLEVEL.SHIFT) take_held_level(s);
  PRESTAB(a.PRESEL, s.ip(NET), NETIP_, s.LIST(), s.NGAUSS, s.ip(IDPRIT), s.rp(PENALT));
  // The pressure offset of the fluid material applies in a fixed time window
  // (0.49 to 0.91 in single precision, both ends included).
  if (0.49000000953674316 <= s.TIME() && s.TIME() <= 0.9100000262260437)
    for (int i = 1; i <= NP; ++i) CURVAL(a.GNODE, 4, i) += SOLPTR.PRESOFF;
  const bool fluid_solid = step.fluid_solid && ELCTL.INDFL == 3;
  if (fluid_solid) fluid_solid_coupling(s);
  monitor_line(s);
  NODLIST(a.GNODE, s.LIST(), s.ip(IDPRIT), NP, a.VNOD3, s.ip(IFORM));

  const int K = s.KOR();
  // The run's last step is an output step whatever NPRINT: its files hold the
  // state the closing line reports, as the listing's last tables do.
  if (CTLOUT.NPRINT != 0 && K % CTLOUT.NPRINT != 0 && !s.last_step_of_run()) return;
  result_files(s);
  if (WRKFILE.NMATCH >= 1) {
    int top = a.LTOP;
    WRZFLUID(a.NDVEC, NP, s.ip(NETIP), top, a.NTOT, s.LIST());
  }
  // The monitors of a restart take the loads and times of its own clock.
  STEPMON(a.TABF, a.ITFMAX, s.ip(NTABFT), s.LIST(), a.GNODE, NP, K, a.NGPSIL, a.CORD, s.ip(MAXSIL),
          a.NTABF, initial_state_time());
  // A segregated run ends at the output step whose passes all converged.
  if (CTLGEN.METOD == 4 && s.passes_converged())
    stop_run(kStopNormal, "THE SEGREGATED PASSES CONVERGED");
  if (fluid_solid && K == a.NTABF[0]) PVDIAGRAM(a.NTABF[0], s.DT(), initial_state_time());
}

}  // namespace zirf
