/*
 * Builds a whole model in the work array A from one input deck. read_model lays out the head
 * blocks from LMAX upward, then INPDAT runs the section steps on one InputState, through which
 * they share the parameter lists and the running top. The steps depend on their order, because
 * later ones size arrays from slots that earlier ones filled. INPDRV adds only the period tables
 * for the analysis.
 */
#include "input/input_driver.h"

#include <algorithm>

#include "common/array_utils.h"
#include "common/channels.h"
#include "common/parameter_slots.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "common/work_array.h"
#include "input/control_cards.h"
#include "input/input_state.h"
#include "input/parameter_lists.h"

namespace zirf {

ReadModel read_model(const InputOptions& options, int NTOT, int& LMAX) {
  WRKFILE.NMATCH = 0;
  ReadModel m;
  Reserver r(LMAX, NTOT, kMessageChannel);
  m.LAHEAD = r.ints(0);
  // The reservation of 0 words only gives LAHEAD; this step claims the AHEAD words, so that IHEAD
  // starts behind them.
  LMAX += kAheadWords;
  const int LIHEAD = r.ints(kIheadWords);
  m.LIPAR = r.ints(kIparSlots);
  m.LRPAR = r.reals(kRparSlots);
  int32_t* ahead = A.ints(m.LAHEAD);
  ahead[0] = kIparSlots;
  ahead[1] = kRparSlots;
  ahead[2] = m.LIPAR;
  ahead[3] = m.LRPAR;

  m.HEAD.assign(130, ' ');
  INPDAT(m.HEAD, A.ints(m.LIPAR), A.reals(m.LRPAR), NTOT, LMAX, options);
  HEADTOI(A.ints(LIHEAD), m.HEAD.substr(0, kIheadWords));
  return m;
}

void INPDRV(int NTOT, int& LMAX, int32_t* NTABF, double* VREME, int& NPER) {
  const ReadModel m = read_model(InputOptions{}, NTOT, LMAX);
  PERCOPY(A.ints(m.LIPAR), NTABF, VREME, NPER);
}

void INPDAT(std::string& HEAD, int32_t* IPAR, double* RPAR, int NTOT, int& LMAX,
            const InputOptions& options) {
  std::fill(IPAR, IPAR + kIparSlots, 0);
  std::fill(RPAR, RPAR + kRparSlots, 0.0);
  InputState S(options, HEAD, IPAR, RPAR, NTOT, LMAX);
  open_files(S);
  read_basic_data(S);
  read_periods(S);
  read_nodes(S);
  read_solid_materials(S);
  read_element_group(S);
  read_fluid_materials(S);
  read_prescribed_values(S);
  find_interface(S);
  read_initial_values(S);
  read_time_functions(S);
  read_surfaces(S);
  end_of_cards(S);
  if (options.dialogue || !options.graphics.empty()) write_graphics(S);
  if (options.analysis) CHKEND(S.IREST, S.kListing);
  size_fluid_skyline(S);
  lay_out_node_values(S);
  // Stored after the last reservation, so the slot holds the final top.
  S.ip(zirf::LMAX) = LMAX;
  S.ip(zirf::NTOT) = NTOT;
}

}  // namespace zirf
