#include "control/step_room.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/loop_catalogue.h"
#include "common/memory_limits.h"
#include "common/parameter_slots.h"
#include "common/records.h"
#include "common/work_array.h"
#include "fluid_planar/stream2d.h"
#include "solid/mesh_motion.h"
#include "solid/solid_step.h"
#include "solvers/skyline_heights.h"

namespace zirf {

namespace {

// What needs room: its line's opening words, the top after it and its
// skyline terms (0 on the sparse path, which keeps no skyline).
struct Need {
  std::string what;
  int64_t top;
  int NWK;
};

std::string terms(int NWK) {
  return (NWK == kSkylineTooLarge ? "MORE THAN " : "") + std::to_string(NWK) + " TERMS";
}

std::string line(const Need& n) {
  return " " + n.what + " NEEDS " + megabytes_text(static_cast<double>(n.top) * 4.0 / 1.0E6) +
         " MB OF IT" + (n.NWK > 0 ? ": ITS SKYLINE MATRIX HOLDS " + terms(n.NWK) : "");
}

// True when some step of the run writes its results: every step with NPRINT
// 0, otherwise the multiples of NPRINT.
bool run_has_output_step(const int32_t* IPAR) {
  if (CTLOUT.NPRINT == 0) return true;
  const int32_t* steps = A.ints(IPAR[LNTABF - 1]);
  int64_t total = 0;
  for (int p = 0; p < IPAR[NPER - 1]; ++p) total += steps[p];
  return std::abs(int64_t{CTLOUT.NPRINT}) <= total;
}

// The passes after the iterations that solve systems of their own, each
// with its work space reserved from FROM.
std::vector<Need> passes_after_iterations(const int32_t* IPAR, const StepColumns& step,
                                          int64_t FROM) {
  std::vector<Need> needs;
  const int NP = IPAR[NPT - 1], NET_ = IPAR[NET - 1], NDIM_ = IPAR[NDIM - 1];
  const int32_t* NEL = A.ints(IPAR[LNEL - 1]);
  if (step.stream && run_has_output_step(IPAR)) {
    const StreamSystem s = stream_system(NEL, NET_, NDIM_, NP);
    needs.push_back(
        {"AFTER THE ITERATIONS OF AN OUTPUT STEP THE STREAM FUNCTION, IN THE FLOW "
         "SYSTEM'S PLACE,",
         stream_top(FROM, s), s.NWK});
  }
  if (step.fluid_solid && ELCTL.INDFL == 3) {
    const int32_t* ID2 = A.ints(ELCTL.LID2);
    Need solid{"AFTER THE FLUID ITERATIONS OF A STEP THE SOLID STEP, IN THE FLOW SYSTEM'S PLACE,",
               0, 0};
    solid.top = solid_step_top(FROM, ID2, NEL, NP, NET_, NDIM_, SOLPTR.ISPARS, solid.NWK);
    Need mesh{"AFTER THE SOLID STEP THE MESH MOTION, IN THE FLOW SYSTEM'S PLACE,", 0, 0};
    mesh.top = mesh_motion_top(FROM, ID2, NEL, NP, NET_, NDIM_, solid_node_count(NDIM_),
                               SOLPTR.ISPARS, mesh.NWK);
    needs.push_back(solid);
    needs.push_back(mesh);
  }
  return needs;
}

}  // namespace

int check_step_room(const int32_t* IPAR, int FROM, int NWK, int LIMIT, int LIST, int KOR) {
  int64_t flow_top = top_after(FROM, NWK, 2);
  if (SOLVCTL.ISYMSK == 0) flow_top = top_after(flow_top, NWK, 2);
  flow_top = top_after(flow_top, IPAR[NEQF - 1], 2);
  // The header's fourth word points at RPAR.
  const double* RPAR = A.reals(A.word(4));
  const DispatchRow* row =
      dispatch_row(IPAR[NETIP - 1], IPAR[NDIM - 1], CTLGEN.METOD, RPAR[PENALT - 1], CTLGEN.IALE);
  // The passes' sizes do not change from step to step: the first step
  // checks them once for the run.
  const std::vector<Need> after =
      KOR == 1 ? passes_after_iterations(IPAR, step_columns(row, IPAR[NETIP - 1]), FROM)
               : std::vector<Need>{};
  int64_t need = flow_top;
  for (const Need& n : after) need = std::max(need, n.top);
  if (need <= LIMIT) return static_cast<int>(need);

  std::string advice = line({"THE FLOW SYSTEM", flow_top, SOLPTR.ISPARS == 1 ? 0 : NWK});
  for (const Need& n : after)
    if (n.top > LIMIT) advice += "\n" + line(n);
  if (SOLPTR.ISPARS != 1 && row != nullptr && loop_traits(row->loop).sparse)
    advice +=
        "; THE SPARSE SOLVER (ISPARS 1, COLUMNS 61-65 OF THE SECOND BASIC-DATA CARD) "
        "STORES ONLY THE NONZEROS";
  out_of_memory(need, LIMIT, LIST, advice);
}

}  // namespace zirf
