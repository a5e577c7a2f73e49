#pragma once
// Which element loop assembles a model, and which models the program serves.
//
// One table (kDispatchTable) holds the combinations: the step driver takes the
// loop of the first of its rows that matches the element kind, the scheme, the
// moving-mesh option and the penalty factor of the group (the older driver
// kept beside it reads its own rows of the same table); the input phase asks
// dispatch_refusal whether that loop, with the solver switches and the
// analysis kind of the model, can actually run, and refuses the model when the
// cards are read otherwise. The table is data only, so that the input phase
// reads it without the analysis; the calls themselves are control's adapters
// (control/loop_dispatch.cpp), and the compiler checks that every loop a row
// names has one.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>

#include "common/fortran_format.h"
#include "common/records.h"

namespace zirf {

enum class ElementLoop : int {
  NONE,
  SPLIT2D,
  ALE2D,
  SEGR2D,
  COUP2D,
  FLUSPLIT3D,
  FLUHEXALE,
  FLUHEX8,
  FLUHEX9,
  TETCOUP,
  TETSEGR,
  TETSPLIT6,
  TETSPLIT8,
  PCORR2D,  // older pressure-correction scheme, reached only by the older step driver
  COUNT
};

// Which paths of assemble_element (solvers/element_assembly.h) a loop serves;
// the input refuses a model whose switches choose another, so a loop never
// tests the switches itself. Without the sparse path the skyline arrays get one
// term; without the symmetric path the loop's element system is not made for
// the symmetric solver; without the keep path the loop would add its matrix
// into the factors kept from iteration 0. A loop serves flow with coupled heat
// transfer (INDFL 0) only when its element builds the heat terms beside the
// flow terms: otherwise the temperature equations would stay empty.
struct LoopTraits {
  const char* name = "";
  bool sparse = false;
  bool symmetric = false;
  bool keep = false;
  bool heat = false;
};

inline constexpr LoopTraits kLoopTraits[] = {
    {.name = ""},
    {.name = "SPLIT2D", .keep = true},
    {.name = "ALE2D", .heat = true},
    {.name = "SEGR2D", .symmetric = true, .keep = true},
    {.name = "COUP2D", .symmetric = true, .keep = true, .heat = true},
    {.name = "FLUSPLIT3D", .keep = true},
    {.name = "FLUHEXALE", .heat = true},
    {.name = "FLUHEX8", .sparse = true, .symmetric = true, .keep = true,
     .heat = true},
    {.name = "FLUHEX9", .sparse = true, .symmetric = true, .keep = true,
     .heat = true},
    {.name = "TETCOUP", .sparse = true, .symmetric = true, .keep = true,
     .heat = true},
    {.name = "TETSEGR", .sparse = true, .symmetric = true, .keep = true},
    {.name = "TETSPLIT6", .sparse = true, .symmetric = true, .keep = true},
    {.name = "TETSPLIT8", .sparse = true, .symmetric = true, .keep = true},
    {.name = "PCORR2D"},
};
static_assert(std::size(kLoopTraits) == static_cast<size_t>(ElementLoop::COUNT));

inline constexpr const LoopTraits& loop_traits(ElementLoop l) {
  return kLoopTraits[static_cast<int>(l)];
}

// Services of the step other than the element loops that some models need.
enum class StepService : int {
  MOTION2D,   // prescribed 2D motion (MOTCODE other than 0 and 4), every 2D iteration
  FORCE2D,    // 2D nodal force pass, every 2D step
  PRESGP2D,   // 2D penalty pressures (PENALT > 1)
  STREAM2D,   // 2D stream function, 2D output steps
  WFORCE8,    // wall forces of fluid-solid problems, 8-node rows
  WFORCE9,    // wall forces of fluid-solid problems, 9-node rows
  TETFORCE,   // force and volume pass of fluid-solid problems, 4- and 5-node rows
  SOLIDSTEP,  // solid step of fluid-solid problems
  MESHMOVE,   // mesh motion of fluid-solid problems
  PRTMOTION,  // motion printout replacing the result files when INDSC is 1
  UPDRELAX,   // relaxed node update of the segregated scheme (METOD 4)
  GMSHOUT,    // Gmsh views of tetrahedral rows, output steps of the older step driver
  COUNT
};

// Node-word counts as a bit set (NDIM 0..63).
using NdimSet = uint64_t;
constexpr NdimSet kAnyNdim = ~NdimSet{0};
constexpr NdimSet ndims(std::initializer_list<int> list) {
  NdimSet s = 0;
  for (int n : list) s |= NdimSet{1} << n;
  return s;
}
constexpr bool in_set(NdimSet s, int n) {
  return s == kAnyNdim || (n >= 0 && n < 64 && ((s >> n) & 1) != 0);
}

enum class PenaltyRange { ANY, BELOW_1, AT_LEAST_1 };

// The step drivers that read a row, as a bit set: the analysis's STEPDRV,
// the older STEPDRVO kept beside it, or both.
enum class Driver : unsigned { STEPDRV = 1, STEPDRVO = 2, BOTH = 3 };

struct DispatchRow {
  int NETIP;
  NdimSet match;  // node-word counts the row applies to
  int METOD;      // 0: any scheme
  PenaltyRange penalty;
  int IALE;       // 0: any option
  ElementLoop loop;
  NdimSet serves;    // of the matched counts, those the loop assembles
  bool fixed_mode;   // the loop gets 1 (4 in the special pressure pass) in place of METOD
  Driver drivers;    // the drivers that read the row
};

// The rows in the order the drivers test them; the first of a driver's rows
// that matches decides. Rows of 2D loops take quadrilaterals of 4 and 9
// nodes, but the split-step scheme lumps the mass of 4-node ones only; the
// moving-mesh hexahedral loop's element system fits its element matrix for 8
// and 9 nodes only. The older driver runs the planar pressure-correction loop
// under METOD 4, takes the split-step scheme on 9-node rows too, and
// otherwise 8-node (and 21-word) rows to FLUHEX8 under any scheme and every
// other row to TETCOUP.
inline constexpr DispatchRow kDispatchTable[] = {
    {2, kAnyNdim, 2, PenaltyRange::ANY, 0, ElementLoop::SPLIT2D,
     ndims({4}), false, Driver::STEPDRV},
    {2, kAnyNdim, 2, PenaltyRange::ANY, 0, ElementLoop::SPLIT2D,
     ndims({4, 9}), false, Driver::STEPDRVO},
    {2, kAnyNdim, 0, PenaltyRange::ANY, 2, ElementLoop::ALE2D, ndims({4, 9}), false, Driver::BOTH},
    {2, kAnyNdim, 4, PenaltyRange::ANY, 0, ElementLoop::SEGR2D,
     ndims({4, 9}), false, Driver::STEPDRV},
    {2, kAnyNdim, 4, PenaltyRange::ANY, 0, ElementLoop::PCORR2D,
     ndims({4}), false, Driver::STEPDRVO},
    {2, kAnyNdim, 0, PenaltyRange::ANY, 0, ElementLoop::COUP2D, ndims({4, 9}), false, Driver::BOTH},
    {3, kAnyNdim, 2, PenaltyRange::ANY, 0, ElementLoop::FLUSPLIT3D,
     ndims({8}), false, Driver::STEPDRV},
    {3, kAnyNdim, 2, PenaltyRange::ANY, 0, ElementLoop::FLUSPLIT3D,
     ndims({8, 9}), false, Driver::STEPDRVO},
    {3, kAnyNdim, 0, PenaltyRange::ANY, 2, ElementLoop::FLUHEXALE,
     ndims({8, 9}), false, Driver::BOTH},
    {3, ndims({8}), 1, PenaltyRange::BELOW_1, 0, ElementLoop::FLUHEX8,
     kAnyNdim, false, Driver::STEPDRV},
    {3, ndims({9}), 1, PenaltyRange::BELOW_1, 0, ElementLoop::FLUHEX9,
     kAnyNdim, false, Driver::STEPDRV},
    {3, ndims({4, 10, 11}), 1, PenaltyRange::BELOW_1, 0, ElementLoop::TETCOUP,
     kAnyNdim, false, Driver::STEPDRV},
    {3, ndims({4, 10, 11}), 4, PenaltyRange::BELOW_1, 0, ElementLoop::TETSEGR,
     kAnyNdim, false, Driver::STEPDRV},
    {3, ndims({6}), 0, PenaltyRange::BELOW_1, 0, ElementLoop::TETSPLIT6,
     kAnyNdim, false, Driver::STEPDRV},
    {3, ndims({5}), 0, PenaltyRange::BELOW_1, 0, ElementLoop::TETCOUP,
     kAnyNdim, true, Driver::STEPDRV},
    {3, ndims({4, 10, 11}), 0, PenaltyRange::AT_LEAST_1, 0, ElementLoop::TETCOUP,
     kAnyNdim, false, Driver::STEPDRV},
    {3, ndims({8}), 1, PenaltyRange::AT_LEAST_1, 0, ElementLoop::FLUHEX8,
     kAnyNdim, false, Driver::STEPDRV},
    {3, ndims({8}), 4, PenaltyRange::AT_LEAST_1, 0, ElementLoop::TETSPLIT8,
     kAnyNdim, false, Driver::STEPDRV},
    {3, ndims({8, 21}), 0, PenaltyRange::ANY, 0, ElementLoop::FLUHEX8,
     ndims({8}), false, Driver::STEPDRVO},
    {3, kAnyNdim, 0, PenaltyRange::ANY, 0, ElementLoop::TETCOUP,
     ndims({4, 5, 10, 11}), false, Driver::STEPDRVO},
};

// The row of DRIVER's rows that assembles a group, or nullptr when none does.
constexpr const DispatchRow* dispatch_row(int NETIP, int NDIM, int METOD, double PENALT, int IALE,
                                          Driver driver = Driver::STEPDRV) {
  for (const auto& r : kDispatchTable) {
    if ((static_cast<unsigned>(r.drivers) & static_cast<unsigned>(driver)) == 0) continue;
    if (r.NETIP != NETIP || !in_set(r.match, NDIM)) continue;
    if (r.METOD != 0 && r.METOD != METOD) continue;
    if (r.IALE != 0 && r.IALE != IALE) continue;
    if (r.penalty == PenaltyRange::BELOW_1 && !(PENALT < 1.0)) continue;
    if (r.penalty == PenaltyRange::AT_LEAST_1 && !(PENALT >= 1.0)) continue;
    return &r;
  }
  return nullptr;
}

// The model values that decide whether the step driver can run a model.
struct DispatchKey {
  int NETIP;
  int NDIM;
  int METOD;
  double PENALT;
  int IALE;
  int ISPARS;  // 1 sparse solver
  int ISYMSK;  // 1 symmetric skyline solver
  int IKEEPK;  // 1 matrix of iteration 0 kept
  int INDFL;   // analysis kind
  int INDSC;   // 1 motion printout in place of the result files
  int MOTCODE; // prescribed-motion code of MOVBND
  int MATMODEL; // material model of element group 1
  int IPENAL = 0;  // 1: the node cards fix every pressure
  int NSTAC = 1;   // 0 transient, otherwise steady
  int IALFA = 1;   // 2 and 3 scale the matrix blocks by 1/2 and 2/3
};

// The key of the model whose records the input phase has filled.
inline DispatchKey dispatch_key(int NETIP, int NDIM, double PENALT, int IPENAL, int NSTAC) {
  return DispatchKey{NETIP,          NDIM,           CTLGEN.METOD, PENALT,        CTLGEN.IALE,
                     SOLPTR.ISPARS,  SOLVCTL.ISYMSK, SOLVCTL.IKEEPK, ELCTL.INDFL, SOLVCTL.INDSC,
                     MOVBND.MOTCODE, ELGRP.MATMODEL[1], IPENAL, NSTAC, CTLGEN.IALFA};
}

// The loops of the segregated scheme: each pass solves for the new values of
// one DOF kind, which UPDRELAX blends into the node values.
inline constexpr bool segregated_loop(ElementLoop l) {
  return l == ElementLoop::SEGR2D || l == ElementLoop::TETSEGR || l == ElementLoop::TETSPLIT6 ||
         l == ElementLoop::TETSPLIT8;
}

// Loops whose rows are cut into tetrahedra: the rows hold empty node words
// (tetrahedra in 8-word rows) or prisms, which the hexahedral and nodal
// pressure passes would read as hexahedra.
inline constexpr bool split_row_loop(ElementLoop l) {
  return l == ElementLoop::TETSPLIT6 || l == ElementLoop::TETSPLIT8;
}

// Segregated loops whose pressure pass is the mixed form's: an operator built
// from the gradient and the lumped momentum rows, with no continuity term.
inline bool mixed_pressure_pass(ElementLoop l, double PENALT) {
  return l == ElementLoop::TETSEGR || l == ElementLoop::TETSPLIT6 ||
         (l == ElementLoop::SEGR2D && PENALT < 1.0);
}

// The node count of the solid and mesh elements of fluid-solid runs: a 9-node
// row is taken as its 8 corners, a 5-node row as its 4.
inline constexpr int solid_node_count(int NDIM) { return NDIM == 9 ? 8 : NDIM == 5 ? 4 : NDIM; }

// Rows with pressure points per element in the penalty formulation (the rows
// for which the input gives IDPRIT a non-zero value).
inline bool has_penalty_pressure_points(int NETIP, int NDIM) {
  if (NETIP == 2) return NDIM == 4 || NDIM == 9;
  if (NETIP == 3) return NDIM == 4 || NDIM == 5 || NDIM == 8 || NDIM == 10 || NDIM == 21;
  return false;
}

// The refusal of a model, naming its values and the reason, in two lines for
// the listing and the console.
inline std::string refusal_text(const DispatchKey& k, const std::string& why) {
  // Three columns a value, more for a value that needs them: a refused value
  // never prints as asterisks.
  auto I = [](int v) { return "I" + std::to_string(std::max<size_t>(3, std::to_string(v).size())); };
  const std::string format =
      "(' THE ANALYSIS CANNOT RUN THIS MODEL: NETIP='," + I(k.NETIP) + ",' NDIM='," + I(k.NDIM) +
      ",' METOD='," + I(k.METOD) + ",' PENALT=',1PE12.4,' IALE='," + I(k.IALE) + ",' ISPARS='," +
      I(k.ISPARS) + ",' ISYMSK='," + I(k.ISYMSK) + ",' IKEEPK='," + I(k.IKEEPK) + ",' INDFL='," +
      I(k.INDFL) + ",' INDSC='," + I(k.INDSC) + ",' MOTCODE='," + I(k.MOTCODE) + ")";
  return fformat(format, {k.NETIP, k.NDIM, k.METOD, k.PENALT, k.IALE, k.ISPARS, k.ISYMSK,
                          k.IKEEPK, k.INDFL, k.INDSC, k.MOTCODE}) +
         " " + why + "\n";
}

// Why the loop of ROW cannot assemble the model (its node-word counts, the
// solver paths it serves), or empty.
inline std::string loop_refusal(const DispatchKey& k, const DispatchRow* row) {
  if (row == nullptr) return refusal_text(k, "no element loop assembles this combination");
  const LoopTraits& t = loop_traits(row->loop);
  const std::string name = t.name;
  if (!in_set(row->serves, k.NDIM)) return refusal_text(k, name + " does not take rows of this NDIM");
  if (k.ISPARS == 1 && !t.sparse)
    return refusal_text(k, name + " assembles into the skyline only, not for the sparse solver (ISPARS 1)");
  if (k.ISYMSK == 1 && !t.symmetric)
    return refusal_text(k, name + " has no symmetric assembly for the symmetric solver (ISYMSK 1)");
  if (k.IKEEPK == 1 && !t.keep) return refusal_text(k, name + " ignores the keep-matrix switch (IKEEPK 1)");
  return {};
}

// Why the element form of the model cannot work with LOOP: a penalty factor
// without pressure points, or tetrahedral forms whose velocities and
// pressures do not constrain each other (the system is singular or
// unconstrained; heat-only models have neither), or empty.
inline std::string form_refusal(const DispatchKey& k, ElementLoop loop) {
  // FLUHEX9 (PENALT below 1.0) adds a penalty factor above 0 to the coupling
  // with its centre pressure, which needs no pressure points.
  if (k.PENALT > 0.0 && loop != ElementLoop::FLUHEX9 &&
      !has_penalty_pressure_points(k.NETIP, k.NDIM))
    return refusal_text(k, "a penalty factor needs pressure points per element, which these rows do not have");
  if (loop == ElementLoop::TETCOUP && k.INDFL != 2) {
    const bool quadratic = k.NDIM == 10 || k.NDIM == 11;
    const bool linear = k.NDIM == 4 || k.NDIM == 5;
    if (quadratic && k.PENALT <= 0.0)
      return refusal_text(k, "10- and 11-function tetrahedra need a penalty factor (PENALT >= 1)");
    if (linear && k.PENALT > 0.0 && k.PENALT < 1.0)
      return refusal_text(k, "4- and 5-function tetrahedra take PENALT 0 (mixed, 5 functions) or >= 1");
    if (k.NDIM == 4 && k.PENALT <= 0.0)
      return refusal_text(k, "equal-order 4-function tetrahedra in the mixed form are unstable; use 5 "
                             "functions (bubble) or a penalty factor");
  }
  return {};
}

// Why the segregated scheme (METOD 4) cannot run a model with the loop of its
// row, or empty. A step blends 0.1 % of each pass's solution into the node
// values: that reaches the steady state of the loop's equations, so they must
// be a steady form whose fixed point is the flow.
inline std::string segregated_refusal(const DispatchKey& k, ElementLoop loop) {
  const std::string name = loop_traits(loop).name;
  if (!segregated_loop(loop))
    return name + " solves for increments, which the segregated update (METOD 4) would take as values";
  if (k.INDFL == 0 || k.INDFL == 2)
    return "the segregated scheme (METOD 4) has no pass for temperatures (INDFL 0 and 2)";
  if (k.NSTAC == 0)
    return "the segregated scheme (METOD 4) takes 0.1 % of a solution per step: steady problems "
           "(NSTAC 1) only";
  if (k.IALFA == 2 || k.IALFA == 3)
    return "the segregated scheme (METOD 4) needs IALFA 1: ALFA would scale its matrices but not "
           "its loads";
  if (mixed_pressure_pass(loop, k.PENALT))
    return name + " in the mixed form has no continuity equation in its pressure pass: the flow "
                  "is not its fixed point; use a penalty factor PENALT >= 1 with IPENAL 1";
  // The pressure pass of the penalty form has no operator.
  if (k.IPENAL != 1)
    return name + " with PENALT >= 1 forms no pressure equations: the pressures need IPENAL 1";
  if (k.NETIP == 3 && k.INDFL == 3)
    return "fluid-solid runs (INDFL 3) take no rows cut into tetrahedra: the wall forces and the "
           "solid step read them as hexahedra";
  return {};
}

// Why the split-step or the moving-mesh hexahedral scheme, or the mixed form
// of the coupled 8-node loop, cannot run a model, or empty.
inline std::string hex_scheme_refusal(const DispatchKey& k, ElementLoop loop) {
  if (loop == ElementLoop::FLUSPLIT3D) {
    if (k.PENALT >= 1.0)
      return "the split-step scheme (METOD 2) with PENALT >= 1 has no pressure gradient: nothing "
             "would hold the continuity";
    if (k.INDFL == 3 || k.INDFL == 4)
      return "the split-step scheme (METOD 2) numbers the velocity, pressure and temperature "
             "equations only: no fluid-solid or INDFL 4 runs";
  }
  if (loop == ElementLoop::FLUHEXALE && k.PENALT < 1.0)
    return "the moving-mesh loop (IALE 2) interpolates velocities and pressures alike: its mixed "
           "form has a checkerboard pressure that nothing fixes; use PENALT >= 1";
  // Heat-only models (INDFL 2) have no pressures.
  if (loop == ElementLoop::FLUHEX8 && k.PENALT < 1.0 && k.INDFL != 2)
    return "8-node hexahedra in the mixed form (PENALT < 1) see only the sum of each element's "
           "nodal pressures: the checkerboard pressure is a null vector of the system and the "
           "results are wrong; use 9-node rows (a centre node carrying the element pressure) or "
           "the penalty form (PENALT >= 1 with IPENAL 1)";
  return {};
}

// Empty when the program serves the model; otherwise the reason, naming the
// values, in two lines for the listing and the console.
inline std::string dispatch_refusal(const DispatchKey& k) {
  auto refuse = [&k](const std::string& why) { return refusal_text(k, why); };

  if (k.INDFL == 20)
    return refuse("INDFL 20 renumbers the velocities every step but iterates with the input counts");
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
    return refuse("the moving-mesh loop ALE2D (IALE 2) is updated by increments of the coupled "
                  "scheme (METOD 1) only");
  if (k.METOD == 4) {
    if (std::string why = segregated_refusal(k, row->loop); !why.empty()) return refuse(why);
  } else if (segregated_loop(row->loop)) {
    return refuse(name + " solves for values, which METOD " + std::to_string(k.METOD) +
                  " would add to the node values as increments");
  } else if (k.METOD != 1 && k.METOD != 2) {
    return refuse("METOD " + std::to_string(k.METOD) + " makes no update of the node values");
  }
  if (std::string why = form_refusal(k, row->loop); !why.empty()) return why;
  if (std::string why = hex_scheme_refusal(k, row->loop); !why.empty()) return refuse(why);
  return {};
}

}  // namespace zirf
