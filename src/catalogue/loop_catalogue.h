#pragma once
// Which element loop assembles a model: the loop kinds, their traits, the
// step services, and the rows that choose a loop for a model.
//
// One table (kDispatchTable) holds the combinations: the step driver takes the
// loop of the first row that matches the element kind, the scheme, the
// moving-mesh option and the penalty factor of the group; the input phase asks
// dispatch_refusal (catalogue/refusals.h) whether that loop, with the solver
// switches and the analysis kind of the model, can actually run, and refuses
// the model when the cards are read otherwise. The table is data only, so that
// the input phase reads it without the analysis; the calls themselves are
// control's adapters (control/loop_dispatch.cpp), and the compiler checks that
// every loop a row names has one.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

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

// What a step does around its element loop, which depends on the kind of
// rows the loop takes (planar, spatial, or spatial rows cut into
// tetrahedra).
enum class IterationMotion { NONE, PULSFLOW, MOTION2D };       // every iteration, before the loop
enum class PenaltyPass { NONE, PRESGP2D, ELEMENT_OR_POINTS };  // after the iterations, PENALT > 1
enum class ForcePass { NONE, FORCE2D, HEXFORCE };  // the nodal forces of the converged state
struct StepColumns {
  IterationMotion iteration;
  ForcePass forces;
  PenaltyPass penalty;     // ELEMENT_OR_POINTS: PENPRESEL on 8-node rows, PENPRESGP otherwise
  bool element_pressures;  // the nodal pressures from the element pressures (NODPRS9)
  bool stream;             // the stream function on output steps (STREAM2D)
  bool fluid_solid;        // the staggered fluid-solid coupling when INDFL is 3
};
inline constexpr StepColumns kPlanarStep{
    IterationMotion::MOTION2D, ForcePass::FORCE2D, PenaltyPass::PRESGP2D, true, true, false};
inline constexpr StepColumns kSpatialStep{
    IterationMotion::PULSFLOW, ForcePass::NONE, PenaltyPass::ELEMENT_OR_POINTS, true, false, true};
// The moving-mesh hexahedral loop leaves in NDVEC the forces of the state its
// last iteration started from: the step puts those of the converged state in
// their place.
inline constexpr StepColumns kMovingHexStep{IterationMotion::PULSFLOW,
                                            ForcePass::HEXFORCE,
                                            PenaltyPass::ELEMENT_OR_POINTS,
                                            true,
                                            false,
                                            true};
// Rows cut into tetrahedra give no element pressures: their empty node words
// and prisms are no rows of the hexahedral and nodal pressure passes.
inline constexpr StepColumns kSplitRowStep{
    IterationMotion::PULSFLOW, ForcePass::NONE, PenaltyPass::NONE, false, false, true};
// A kind of rows no loop takes (the input refuses it) does nothing around it.
inline constexpr StepColumns kNoStep{
    IterationMotion::NONE, ForcePass::NONE, PenaltyPass::NONE, false, false, false};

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
  StepColumns step = kNoStep;
};

inline constexpr LoopTraits kLoopTraits[] = {
    {.name = ""},
    {.name = "SPLIT2D", .keep = true, .step = kPlanarStep},
    {.name = "ALE2D", .heat = true, .step = kPlanarStep},
    {.name = "SEGR2D", .symmetric = true, .keep = true, .step = kPlanarStep},
    {.name = "COUP2D", .symmetric = true, .keep = true, .heat = true, .step = kPlanarStep},
    {.name = "FLUSPLIT3D", .keep = true, .step = kSpatialStep},
    {.name = "FLUHEXALE", .heat = true, .step = kMovingHexStep},
    {.name = "FLUHEX8",
     .sparse = true,
     .symmetric = true,
     .keep = true,
     .heat = true,
     .step = kSpatialStep},
    {.name = "FLUHEX9",
     .sparse = true,
     .symmetric = true,
     .keep = true,
     .heat = true,
     .step = kSpatialStep},
    {.name = "TETCOUP",
     .sparse = true,
     .symmetric = true,
     .keep = true,
     .heat = true,
     .step = kSpatialStep},
    {.name = "TETSEGR", .sparse = true, .symmetric = true, .keep = true, .step = kSpatialStep},
    {.name = "TETSPLIT6", .sparse = true, .symmetric = true, .keep = true, .step = kSplitRowStep},
    {.name = "TETSPLIT8", .sparse = true, .symmetric = true, .keep = true, .step = kSplitRowStep},
};
static_assert(std::size(kLoopTraits) == static_cast<size_t>(ElementLoop::COUNT));

inline constexpr const LoopTraits& loop_traits(ElementLoop l) {
  return kLoopTraits[static_cast<int>(l)];
}

// Services of the step other than the element loops that some models need.
enum class StepService : int {
  MOTION2D,   // prescribed 2D motion (MOTCODE other than 0 and 4), every 2D iteration
  FORCE2D,    // 2D nodal force pass, every 2D step
  HEXFORCE,   // nodal forces of the moving-mesh hexahedral loop, every step
  PRESGP2D,   // 2D penalty pressures (PENALT > 1)
  STREAM2D,   // 2D stream function, 2D output steps
  WFORCE8,    // wall forces of fluid-solid problems, 8-node rows
  WFORCE9,    // wall forces of fluid-solid problems, 9-node rows
  TETFORCE,   // force pass of fluid-solid problems, 4- and 5-node rows
  SOLIDSTEP,  // solid step of fluid-solid problems
  MESHMOVE,   // mesh motion of fluid-solid problems
  PRTMOTION,  // motion printout replacing the result files when INDSC is 1
  UPDRELAX,   // relaxed node update of the segregated scheme (METOD 4)
  COUNT
};

enum class PenaltyRange { ANY, BELOW_1, AT_LEAST_1 };

struct DispatchRow {
  int NETIP;
  NdimSet match;  // node-word counts the row applies to
  int METOD;      // 0: any scheme
  PenaltyRange penalty;
  int IALE;  // 0: any option
  ElementLoop loop;
  NdimSet serves;   // of the matched counts, those the loop assembles
  bool fixed_mode;  // the loop gets 1 (4 in the special pressure pass) in place of METOD
};

// The rows in the order the driver tests them; the first that matches
// decides. Rows of 2D loops take quadrilaterals of 4 and 9 nodes, but the
// split-step scheme lumps the mass of 4-node ones only; the moving-mesh
// hexahedral loop's element system fits its element matrix for 8 and 9 nodes
// only.
inline constexpr DispatchRow kDispatchTable[] = {
    {2, kAnyNdim, 2, PenaltyRange::ANY, 0, ElementLoop::SPLIT2D, ndims({4}), false},
    {2, kAnyNdim, 0, PenaltyRange::ANY, 2, ElementLoop::ALE2D, ndims({4, 9}), false},
    {2, kAnyNdim, 4, PenaltyRange::ANY, 0, ElementLoop::SEGR2D, ndims({4, 9}), false},
    {2, kAnyNdim, 0, PenaltyRange::ANY, 0, ElementLoop::COUP2D, ndims({4, 9}), false},
    {3, kAnyNdim, 2, PenaltyRange::ANY, 0, ElementLoop::FLUSPLIT3D, ndims({8}), false},
    {3, kAnyNdim, 0, PenaltyRange::ANY, 2, ElementLoop::FLUHEXALE, ndims({8, 9}), false},
    {3, ndims({8}), 1, PenaltyRange::BELOW_1, 0, ElementLoop::FLUHEX8, kAnyNdim, false},
    {3, ndims({9}), 1, PenaltyRange::BELOW_1, 0, ElementLoop::FLUHEX9, kAnyNdim, false},
    {3, ndims({4, 10, 11}), 1, PenaltyRange::BELOW_1, 0, ElementLoop::TETCOUP, kAnyNdim, false},
    {3, ndims({4, 10, 11}), 4, PenaltyRange::BELOW_1, 0, ElementLoop::TETSEGR, kAnyNdim, false},
    {3, ndims({6}), 0, PenaltyRange::BELOW_1, 0, ElementLoop::TETSPLIT6, kAnyNdim, false},
    {3, ndims({5}), 0, PenaltyRange::BELOW_1, 0, ElementLoop::TETCOUP, kAnyNdim, true},
    {3, ndims({4, 10, 11}), 0, PenaltyRange::AT_LEAST_1, 0, ElementLoop::TETCOUP, kAnyNdim, false},
    {3, ndims({8}), 1, PenaltyRange::AT_LEAST_1, 0, ElementLoop::FLUHEX8, kAnyNdim, false},
    {3, ndims({8}), 4, PenaltyRange::AT_LEAST_1, 0, ElementLoop::TETSPLIT8, kAnyNdim, false},
};

// Whether row R applies to a group of these values.
constexpr bool row_matches(const DispatchRow& r, int NETIP, int NDIM, int METOD, double PENALT,
                           int IALE) {
  if (r.NETIP != NETIP || !in_set(r.match, NDIM)) return false;
  if (r.METOD != 0 && r.METOD != METOD) return false;
  if (r.IALE != 0 && r.IALE != IALE) return false;
  if (r.penalty == PenaltyRange::BELOW_1 && !(PENALT < 1.0)) return false;
  if (r.penalty == PenaltyRange::AT_LEAST_1 && !(PENALT >= 1.0)) return false;
  return true;
}

// The row that assembles a group, or nullptr when none does.
constexpr const DispatchRow* dispatch_row(int NETIP, int NDIM, int METOD, double PENALT, int IALE) {
  for (const auto& r : kDispatchTable)
    if (row_matches(r, NETIP, NDIM, METOD, PENALT, IALE)) return &r;
  return nullptr;
}

// The step columns of the loop of ROW; without a row (a driver that looks up
// no row of this table, or a model the input refuses) those of its kind of
// rows NETIP.
constexpr const StepColumns& step_columns(const DispatchRow* row, int NETIP) {
  if (row != nullptr) return loop_traits(row->loop).step;
  return NETIP == 2 ? kPlanarStep : NETIP == 3 ? kSpatialStep : kNoStep;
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

// Loops that follow a moving mesh: they convect by the velocity relative to
// the mesh velocity VMESH (under IALE 1, or always as the moving-mesh loops
// do). Under the others a prescribed motion would move the mesh beneath a
// fluid convected by its own velocity.
inline constexpr bool follows_mesh(ElementLoop l) {
  return l != ElementLoop::NONE && l != ElementLoop::TETCOUP && l != ElementLoop::TETSEGR &&
         l != ElementLoop::TETSPLIT6 && l != ElementLoop::TETSPLIT8;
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

}  // namespace zirf
