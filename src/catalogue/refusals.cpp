#include "catalogue/refusals.h"

#include <algorithm>

#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

DispatchKey dispatch_key(int NETIP, int NDIM, double PENALT, int IPENAL, int NSTAC) {
  return DispatchKey{NETIP,       NDIM,          CTLGEN.METOD,   PENALT,
                     CTLGEN.IALE, SOLPTR.ISPARS, SOLVCTL.ISYMSK, SOLVCTL.IKEEPK,
                     ELCTL.INDFL, SOLVCTL.INDSC, MOVBND.MOTCODE, ELGRP.MATMODEL[1],
                     IPENAL,      NSTAC,         CTLGEN.IALFA};
}

std::string refusal_text(const DispatchKey& k, const std::string& why) {
  // Three columns a value, more for a value that needs them: a refused value
  // never prints as asterisks.
  auto I = [](int v) {
    return "I" + std::to_string(std::max<size_t>(3, std::to_string(v).size()));
  };
  const std::string format =
      "(' THE ANALYSIS CANNOT RUN THIS MODEL: NETIP='," + I(k.NETIP) + ",' NDIM='," + I(k.NDIM) +
      ",' METOD='," + I(k.METOD) + ",' PENALT=',1PE12.4,' IALE='," + I(k.IALE) + ",' ISPARS='," +
      I(k.ISPARS) + ",' ISYMSK='," + I(k.ISYMSK) + ",' IKEEPK='," + I(k.IKEEPK) + ",' INDFL='," +
      I(k.INDFL) + ",' INDSC='," + I(k.INDSC) + ",' MOTCODE='," + I(k.MOTCODE) + ")";
  return fformat(format, {k.NETIP, k.NDIM, k.METOD, k.PENALT, k.IALE, k.ISPARS, k.ISYMSK, k.IKEEPK,
                          k.INDFL, k.INDSC, k.MOTCODE}) +
         " " + why + "\n";
}

std::string loop_refusal(const DispatchKey& k, const DispatchRow* row) {
  if (row == nullptr) return refusal_text(k, "no element loop assembles this combination");
  return loop_refusal(k, loop_traits(row->loop), row->serves);
}

std::string loop_refusal(const DispatchKey& k, const LoopTraits& t, NdimSet serves) {
  const std::string name = t.name;
  if (!in_set(serves, k.NDIM)) return refusal_text(k, name + " does not take rows of this NDIM");
  if (k.ISPARS == 1 && !t.sparse)
    return refusal_text(
        k, name + " assembles into the skyline only, not for the sparse solver (ISPARS 1)");
  if (k.ISYMSK == 1 && !t.symmetric)
    return refusal_text(k, name + " has no symmetric assembly for the symmetric solver (ISYMSK 1)");
  if (k.IKEEPK == 1 && !t.keep)
    return refusal_text(k, name + " ignores the keep-matrix switch (IKEEPK 1)");
  return {};
}

std::string form_refusal(const DispatchKey& k, ElementLoop loop) {
  // FLUHEX9 (PENALT below 1.0) adds a penalty factor above 0 to the coupling
  // with its centre pressure, which needs no pressure points.
  if (k.PENALT > 0.0 && loop != ElementLoop::FLUHEX9 &&
      !has_penalty_pressure_points(k.NETIP, k.NDIM))
    return refusal_text(
        k, "a penalty factor needs pressure points per element, which these rows do not have");
  if (loop == ElementLoop::TETCOUP && k.INDFL != 2) {
    const bool quadratic = k.NDIM == 10 || k.NDIM == 11;
    const bool linear = k.NDIM == 4 || k.NDIM == 5;
    if (quadratic && k.PENALT <= 0.0)
      return refusal_text(k, "10- and 11-function tetrahedra need a penalty factor (PENALT >= 1)");
    if (linear && k.PENALT > 0.0 && k.PENALT < 1.0)
      return refusal_text(
          k, "4- and 5-function tetrahedra take PENALT 0 (mixed, 5 functions) or >= 1");
    if (k.NDIM == 4 && k.PENALT <= 0.0)
      return refusal_text(k,
                          "equal-order 4-function tetrahedra in the mixed form are unstable; use 5 "
                          "functions (bubble) or a penalty factor");
  }
  // The pressure equation of the split-step scheme (SPLIT2D) has the
  // Laplacian of the corner pressures for its matrix, which the checkerboard
  // does not escape: its pressures are sound and it keeps the mixed form.
  const bool coupled_planar = loop == ElementLoop::COUP2D || loop == ElementLoop::ALE2D;
  if (coupled_planar && k.NDIM == 4 && k.PENALT < 1.0 && k.INDFL != 2)
    return refusal_text(
        k,
        "4-node quadrilaterals in the mixed form (PENALT < 1) interpolate velocities and "
        "pressures alike and see the corner pressures at the element centre only, where the "
        "checkerboard pressure is zero and has no gradient: it is a null vector of the system "
        "and the pressures are wrong; use 9-node rows (corner pressures under quadratic "
        "velocities) or the penalty form (PENALT >= 1 with IPENAL 1)");
  return {};
}

std::string segregated_refusal(const DispatchKey& k, ElementLoop loop) {
  const std::string name = loop_traits(loop).name;
  if (!segregated_loop(loop))
    return name +
           " solves for increments, which the segregated update (METOD 4) would take as values";
  if (k.INDFL == 0 || k.INDFL == 2)
    return "the segregated scheme (METOD 4) has no pass for temperatures (INDFL 0 and 2)";
  if (k.NSTAC == 0)
    return "the segregated scheme (METOD 4) takes 0.1 % of a solution per step: steady problems "
           "(NSTAC 1) only";
  if (k.IALFA == 2 || k.IALFA == 3)
    return "the segregated scheme (METOD 4) needs IALFA 1: ALFA would scale its matrices but not "
           "its loads";
  if (mixed_pressure_pass(loop, k.PENALT))
    return name +
           " in the mixed form has no continuity equation in its pressure pass: the flow "
           "is not its fixed point; use a penalty factor PENALT >= 1 with IPENAL 1";
  // The pressure pass of the penalty form has no operator.
  if (k.IPENAL != 1)
    return name + " with PENALT >= 1 forms no pressure equations: the pressures need IPENAL 1";
  if (k.NETIP == 3 && k.INDFL == 3)
    return "fluid-solid runs (INDFL 3) take no rows cut into tetrahedra: the wall forces and the "
           "solid step read them as hexahedra";
  return {};
}

std::string hex_scheme_refusal(const DispatchKey& k, ElementLoop loop) {
  if (loop == ElementLoop::FLUSPLIT3D) {
    if (k.PENALT >= 1.0)
      return "the split-step scheme (METOD 2) with PENALT >= 1 has no pressure gradient: nothing "
             "would hold the continuity";
    if (k.INDFL == 3 || k.INDFL == 4)
      return "the split-step scheme (METOD 2) numbers the velocity, pressure and temperature "
             "equations only: no fluid-solid or INDFL 4 runs";
  }
  // Its mixed form is refused on every row, and its penalty form needs the
  // pressure points that 9-node rows do not have: advising either form would
  // only earn the other refusal.
  if (loop == ElementLoop::FLUHEXALE && k.NDIM == 9)
    return "the moving-mesh loop (IALE 2) takes 8-node hexahedra in the penalty form (PENALT >= 1 "
           "with IPENAL 1) only; 9-node rows follow a moving mesh under IALE 1 (the coupled loop "
           "convects by the velocity relative to the mesh), in the mixed form";
  if (loop == ElementLoop::FLUHEXALE && k.PENALT < 1.0)
    return "the moving-mesh loop (IALE 2) interpolates velocities and pressures alike: its mixed "
           "form has a checkerboard pressure that nothing fixes; use PENALT >= 1 with IPENAL 1";
  // Heat-only models (INDFL 2) have no pressures.
  if (loop == ElementLoop::FLUHEX8 && k.PENALT < 1.0 && k.INDFL != 2)
    return "8-node hexahedra in the mixed form (PENALT < 1) see only the sum of each element's "
           "nodal pressures: the checkerboard pressure is a null vector of the system and the "
           "results are wrong; use 9-node rows (a centre node carrying the element pressure) or "
           "the penalty form (PENALT >= 1 with IPENAL 1)";
  return {};
}

std::string dispatch_refusal(const DispatchKey& k) {
  auto refuse = [&k](const std::string& why) { return refusal_text(k, why); };

  if (k.INDFL == 20)
    return refuse(
        "INDFL 20 renumbers the velocities every step but iterates with the input counts");
  // Checked before the scheme's flow rules, which a model without a flow
  // would meet first and be refused for a reason it does not have.
  if (k.METOD == 2 && k.INDFL == 2)
    return refuse(
        "the split-step scheme (METOD 2) advances velocities and pressures, never temperatures: "
        "a heat-only model (INDFL 2) would compute nothing; use the coupled scheme (METOD 1)");
  // Planar groups have no wall forces, solid step or mesh motion: they would
  // run as a fluid alone, their solid rows carrying the flow.
  if (k.NETIP == 2 && k.INDFL == 3)
    return refuse(
        "fluid-solid runs (INDFL 3) take element rows of 4, 5, 8 or 9 nodes only, of "
        "tetrahedra and hexahedra (NETIP 3): planar and axisymmetric rows (NETIP 2) have no "
        "wall forces, solid step or mesh motion, and would run as a fluid alone");
  if (k.NETIP == 3 && k.INDFL == 3) {
    // The solid step and the mesh motion have elements of these rows only;
    // any other would leave their systems unfilled.
    if (k.NDIM != 4 && k.NDIM != 5 && k.NDIM != 8 && k.NDIM != 9)
      return refuse("fluid-solid runs (INDFL 3) take element rows of 4, 5, 8 or 9 nodes only");
    if (k.MATMODEL < 0 || k.MATMODEL > MAXSOLMOD)
      return refuse("the material model of the element group, MATMODEL=" +
                    std::to_string(k.MATMODEL) + ", is outside 0..50");
  }
  const DispatchRow* row = dispatch_row(k.NETIP, k.NDIM, k.METOD, k.PENALT, k.IALE);
  if (std::string why = loop_refusal(k, row); !why.empty()) return why;
  const LoopTraits& t = loop_traits(row->loop);
  const std::string name = t.name;
  if (k.INDFL == 0 && !t.heat)
    return refuse(name + " builds no heat terms for flow with heat transfer (INDFL 0)");
  if (k.METOD == 2 && k.IALE != 1)
    return refuse("the split-step scheme (METOD 2) needs the split-step numbering of IALE 1");
  if (row->loop == ElementLoop::ALE2D && k.METOD != 1)
    return refuse(
        "the moving-mesh loop ALE2D (IALE 2) is updated by increments of the coupled "
        "scheme (METOD 1) only");
  if (k.METOD == 4) {
    if (std::string why = segregated_refusal(k, row->loop); !why.empty()) return refuse(why);
  } else if (segregated_loop(row->loop)) {
    return refuse(name + " solves for values, which METOD " + std::to_string(k.METOD) +
                  " would add to the node values as increments");
  } else if (k.METOD != 1 && k.METOD != 2) {
    return refuse("METOD " + std::to_string(k.METOD) + " makes no update of the node values");
  }
  // The schemes' own rows first: a form refusal would advise a form that the
  // scheme's loop then refuses.
  if (std::string why = hex_scheme_refusal(k, row->loop); !why.empty()) return refuse(why);
  if (std::string why = form_refusal(k, row->loop); !why.empty()) return why;
  return {};
}

}  // namespace zirf
