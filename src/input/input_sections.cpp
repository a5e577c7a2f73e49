/*
 * Carries out the input phase section by section, turning cards into parameter slots and arrays of
 * A. Each step works on the shared InputState: a card reader fills slots, the step reserves arrays
 * of the size they give, and further readers fill those. Pointers and switches that have no slot
 * travel in global records such as ELCTL, SOLPTR and HEARTD. Nodes and their equation numbers come
 * before elements, and both before the renumbering, the surface checks and the skyline sizes.
 * Checks hang on options.analysis, and several also on IREST, so that a check-only run passes over
 * them.
 */
#include <string>
#include <vector>

#include "catalogue/refusals.h"
#include "common/array_utils.h"
#include "common/channels.h"
#include "common/node_rows.h"
#include "common/records.h"
#include "common/run_stop.h"
#include "fluid_planar/numsplit.h"
#include "input/basic_data.h"
#include "input/card_reader.h"
#include "input/control_cards.h"
#include "input/deck_memory.h"
#include "input/dialogue_files.h"
#include "input/element_cards.h"
#include "input/equation_numbering.h"
#include "input/heart_frames.h"
#include "input/held_pressures.h"
#include "input/initial_state.h"
#include "input/input_state.h"
#include "input/interface_search.h"
#include "input/loop_equations.h"
#include "input/material_cards.h"
#include "input/material_checks.h"
#include "input/node_cards.h"
#include "input/parameter_lists.h"
#include "input/penalty_holds.h"
#include "input/planar_checks.h"
#include "input/prescribed_values.h"
#include "input/pressure_order_note.h"
#include "input/restart_steps.h"
#include "input/solid_codes.h"
#include "input/spatial_motion_checks.h"
#include "input/split_open_ends.h"
#include "input/unheld_values.h"
#include "mesh_checks/bubble_nodes.h"
#include "mesh_checks/element_jacobians.h"
#include "mesh_checks/mesh_topology.h"
#include "mesh_checks/tet_faces.h"
#include "output/graphics_mesh.h"
#include "solvers/skyline_heights.h"

namespace zirf {

void open_files(InputState& S) {
  ILANG = 1;
  IDEBUG = 0;
  INDFOR = 2;
  S.ip(IULAZ) = InputState::kInput;
  S.ip(IIZLAZ) = InputState::kListing;
  const InputOptions& o = S.options;
  // Every question of the dialogue comes before a file is opened or deleted.
  if (o.dialogue)
    ask_and_open_files(S.kInput, S.kListing, S.kGraphics, S.NAME, S.LSTNAM, S.GRANAM, S.LEN);
  else open_named_files(o.deck, o.listing, S.kInput, S.kListing);
  BANNER(S.kListing);
  HEADNG(S.kInput, S.HEAD, S.kListing);
  FMTIND(S.kInput, INDFOR, S.kListing);
  // Without the dialogue, the graphics file is opened only when it has a name, and only after the
  // first cards have been read. With the dialogue, ask_and_open_files has already been given its
  // channel.
  if (!o.dialogue && !o.graphics.empty())
    open_named_output(o.graphics, S.kGraphics, "GRAPHICS FILE");
}

void read_basic_data(InputState& S) {
  BASICRD(S.kInput, S.kListing, S.ip(NPT), S.ip(NSTAC), S.ip(NPER), S.ip(IPENAL));
  BASIC2(S.kInput, CTLGEN.METOD, S.ip(IFORM), S.ip(MAXIT), S.EPSTA, S.rp(EPSTR), S.MBAND,
         S.kListing, CTLGEN.IALFA);
  RESTRT(S.kInput, S.IREST, S.kListing);
  // Until the node and element cards give the equations and elements, a
  // node is taken to carry four unknowns (a 3D flow) and an element. (A
  // tools command that reads a deck names the limit of its own work.)
  const int64_t np = S.ip(NPT);
  // First of several estimates, each with better counts. For 1000 nodes it assumes 1000 elements
  // and 4000 equations; the closing 0 says that no skyline terms are known yet.
  if (S.options.analysis) expect_run_of_deck(np, np, 4 * np, S.IREST != 0, 0);
}

void read_periods(InputState& S) {
  const int periods = S.ip(NPER);
  // NPER comes from the basic data card, so read_basic_data must have run. Both tables hold one
  // word per period, and later checks read the time steps again through LVREME.
  S.ip(LVREME) = S.reserve.reals(periods);
  S.ip(LNTABF) = S.reserve.ints(periods);
  STEPDT(A.reals(S.ip(LVREME)), periods, A.ints(S.ip(LNTABF)), S.kInput, S.kListing, S.ip(NSTAC));

  HEARTF.ILREGH = 1;
  HEARTD.IPHASEH = 1;
  if (INDCYCLES == 1) CYCLRD(S.kInput, S.kListing);
  // These switches must be settled before read_nodes, which decides from them whether the fibre,
  // normal and LM16 arrays get storage. A heart model gets one fibre family, fibre mode 2 and
  // normals; any other model gets zeros.
  const bool heart = HEARTC.INDHEART == 1;
  SOLPTR.NFIB = heart ? 1 : 0;
  SOLPTR.IFIBMOD = heart ? 2 : 0;
  HEARTD.INORMALH = heart ? 1 : 0;
  HEARTD.INDMOD16 = heart ? 1 : 0;
}

namespace {

// The whole run's estimate once the elements and the numbering of the
// equations are known: on the skyline solver they give its matrix.
void expect_run_of_numbered_model(InputState& S) {
  if (!S.options.analysis) return;
  // Terms are counted only for a real run on the skyline solver. Otherwise 0 is handed on and the
  // estimate rests on nodes, elements and equations alone. Needs LNEL and LID filled, so it cannot
  // be called before ELMCON.
  const bool skyline = SOLPTR.ISPARS != 1 && S.IREST != 0;
  const int64_t terms = skyline
                            ? skyline_terms(A.ints(S.ip(LID)), A.ints(S.ip(LNEL)), S.ip(NET),
                                            S.ip(NDIM), S.ip(NEQF), sized_dof_kinds(ELCTL.INDFL))
                            : 0;
  expect_run_of_deck(S.ip(NPT), S.ip(NET), S.ip(NEQF), S.IREST != 0, terms);
}

}  // namespace

void read_nodes(InputState& S) {
  Reserver& r = S.reserve;
  const int64_t np = S.ip(NPT);
  // ID and ID2 both have 11 words per node. ID holds the fluid equation numbers; of ID2, IFCSRCH
  // later takes words 6 to 8 as solid codes and sets word 11 to 1. The counts are formed in 64
  // bits through np.
  S.ip(LID) = r.ints(11 * np);
  S.ip(LCORD) = r.reals(3 * np);
  ELCTL.LID2 = r.ints(11 * np);
  CTLBND.NCNORM = 3;
  CTLBND.NDIMH = 3;

  // Arrays that the model does not need have a pointer but no storage.
  SOLPTR.LFIBDIR = SOLPTR.IFIBMOD == 2 ? r.reals(3 * np * SOLPTR.NFIB) : r.none();
  HEARTD.LNORMH = HEARTD.INORMALH == 1 ? r.reals(3 * np) : r.none();
  const bool mod16 = HEARTD.INDMOD16 == 1;
  HEARTD.LM16A = mod16 ? r.ints(3 * np) : r.none();
  HEARTD.LM16B = mod16 ? r.ints(3 * np) : r.none();
  HEARTD.LM16C = mod16 ? r.ints(np) : r.none();
  HEARTD.LM16D = mod16 ? r.ints(np) : r.none();
  if (mod16) {
    ICLEAR(HEARTD.ITAB20, 20);
    ICLEAR(HEARTD.ITAB60, 60);
  }
  for (int* L : {&SOLPTR.LSOLV1, &SOLPTR.LSOLV2, &SOLPTR.LSOLV3, &SOLPTR.LSOLV4, &SOLPTR.LSOLV5}) {
    *L = r.reals(3 * np);
    CLEAR(A.reals(*L), static_cast<int>(3 * np));
  }

  // A model without fibres or normals passes null here. The mode switches go to NODDAT in the same
  // call, so keep pointer and switch in step when changing either condition.
  double* fibres = SOLPTR.IFIBMOD == 2 ? A.reals(SOLPTR.LFIBDIR) : nullptr;
  double* normals = HEARTD.INORMALH == 1 ? A.reals(HEARTD.LNORMH) : nullptr;
  S.ip(NEQF) = 0;
  NODDAT(A.ints(S.ip(LID)), A.reals(S.ip(LCORD)), A.ints(ELCTL.LID2), fibres, normals,
         A.ints(HEARTD.LM16A), A.ints(HEARTD.LM16B), A.ints(HEARTD.LM16C), A.ints(HEARTD.LM16D),
         S.ip(NPT), S.kInput, S.kListing, ELCTL.INDFL, S.ip(NEQF), S.ip(IPENAL), SOLPTR.NFIB,
         SOLPTR.IFIBMOD, HEARTD.INORMALH, HEARTD.INDMOD16, CTLBND.NCNORM);
  // The equation count now comes from the node cards instead of the guess of four per node. The
  // element count is still taken equal to the node count.
  if (S.options.analysis) expect_run_of_deck(np, np, S.ip(NEQF), S.IREST != 0, 0);
}

// SOLIDMATS is given the running top itself, not the Reserver. Both refer to the same LMAX, so
// later reservations go on above whatever it takes.
void read_solid_materials(InputState& S) { SOLIDMATS(S.kInput, S.kListing, S.LMAX, S.ntot); }

void read_element_group(InputState& S) {
  // Card lines of the element group card and the element data card, kept only to point the refusal
  // below at both.
  int lines[2] = {};
  GRPDAT(S.kInput, S.ip(NETIP), S.ip(NET), S.ip(INDAX), S.NP2DMX, S.rp(PENALT), S.kListing,
         S.MATMODEL, lines, S.ip(IPENAL));
  ELGRP.NET[1] = S.ip(NET);
  ELGRP.MATMODEL[1] = S.MATMODEL;
  // IPAR starts as zeros and no earlier step is handed NDIM, so the nodes per element must be
  // settled here, before dispatch_key and the size of LNEL depend on them.
  NDESSET(S.ip(NDIM), S.ip(NDES), S.NP2DMX, S.ip(NETIP));
  // A model that the analysis cannot run is refused before anything is
  // written; a check-only run only reads the cards.
  if (S.options.analysis && S.IREST != 0) {
    // An empty text means that the combination can be run. Otherwise the same message goes to the
    // console and the listing before the run stops.
    const std::string why = dispatch_refusal(
        dispatch_key(S.ip(NETIP), S.ip(NDIM), S.rp(PENALT), S.ip(IPENAL), S.ip(NSTAC)));
    if (!why.empty()) {
      const std::string where = " *** INPUT ERROR in file " + chan_name(S.kInput) + ", line " +
                                std::to_string(lines[0]) + " (element group card) and line " +
                                std::to_string(lines[1]) + " (element data card):\n";
      console() << where << why;
      chan(S.kListing) << where << why;
      stop_run(kStopInput);
    }
  }

  // An element row is its NDIM node numbers followed by one domain word, 1 for fluid. For example,
  // 100 elements of 9 nodes take 1000 integers.
  S.ip(LNEL) = S.reserve.ints(int64_t{S.ip(NET)} * (S.ip(NDIM) + 1));
  ELGRP.LNEL[1] = S.ip(LNEL);
  ELGRP.IGRSPR[1] = 0;
  ELMCON(A.ints(S.ip(LNEL)), S.ip(NET), S.ip(NETIP), S.ip(NDIM), S.ip(NPT), S.kInput, S.kListing);
  expect_run_of_numbered_model(S);
  // These mesh checks do not ask for IREST, so a check-only run makes them too. They need only the
  // connectivity, the coordinates and the codes of ID2, all filled by now.
  if (S.options.analysis) {
    const bool split = split_rows(S.ip(NETIP), S.ip(NDIM));
    check_element_jacobians(A.ints(S.ip(LNEL)), S.ip(NET), S.ip(NETIP), S.ip(NDIM), split,
                            A.reals(S.ip(LCORD)));
    const MeshGroup group{A.ints(S.ip(LNEL)), S.ip(NET), S.ip(NETIP),
                          S.ip(NDIM),         split,     A.reals(S.ip(LCORD))};
    check_twin_elements(group);
    check_bubble_nodes(A.ints(S.ip(LNEL)), S.ip(NET), S.ip(NETIP), S.ip(NDIM), split, S.ip(NPT),
                       A.reals(S.ip(LCORD)));
    check_tet_faces(A.ints(S.ip(LNEL)), S.ip(NET), S.ip(NETIP), S.ip(NDIM), split);
    check_mesh_topology(group, S.ip(NPT), A.ints(ELCTL.LID2), ELCTL.INDFL);
  }
  if (S.options.analysis && S.IREST != 0 && S.ip(NETIP) == 3 && ELCTL.INDFL == 3)
    check_solid_codes(A.ints(S.ip(LNEL)), S.ip(NET), S.ip(NDIM), A.ints(ELCTL.LID2), S.ip(NPT));
  // This sees the numbering of the node cards, as any renumbering waits for
  // read_prescribed_values. That is enough, because the check asks only whether an equation number
  // is 0.
  if (S.options.analysis && S.IREST != 0 && S.ip(NETIP) == 3)
    check_loop_equations(A.ints(S.ip(LNEL)), S.ip(NET), S.ip(NDIM), A.ints(S.ip(LID)), S.ip(NPT),
                         CTLGEN.METOD, S.rp(PENALT), CTLGEN.IALE, ELCTL.INDFL, S.kListing);
  if (S.MATMODEL == 16)
    check_heart_frames(A.ints(S.ip(LNEL)), S.ip(NET), S.ip(NDIM), S.ip(NPT), SOLPTR.NFIB,
                       A.reals(SOLPTR.LFIBDIR), A.reals(HEARTD.LNORMH));
}

void read_fluid_materials(InputState& S) {
  FLUMAT(S.kInput, ELCTL.INDFL, S.ip(NETIP), S.rp(GUSM), S.ip(INDAMI), S.rp(AKT), S.rp(CC),
         S.rp(FB2), S.rp(FB3), S.rp(AMI), S.rp(BETA), S.rp(TETAO), S.kListing);
  if (S.options.analysis)
    check_fluid_materials(ELCTL.INDFL, S.ip(NSTAC), S.ip(NETIP), S.ip(NDIM), A.ints(S.ip(LID)),
                          S.ip(NPT));
}

void read_prescribed_values(InputState& S) {
  // The counts are read ahead of the values so that the arrays can be reserved first. MAXSIL, the
  // number of loaded faces, is kept for read_surfaces.
  ZADCNT(S.kInput, S.kListing, S.ip(NUMZAD), S.ip(MAXSIL));
  S.ip(LNZAD) = S.reserve.ints(3 * int64_t{S.ip(NUMZAD)});
  S.ip(LZADVR) = S.reserve.reals(S.ip(NUMZAD));
  // The planar loops in the penalty form fill no pressure rows (their
  // pressures come from the velocities after the iterations): a pressure
  // equation the node cards gave them would stay without a diagonal, its
  // increment would never fall, and the run would stop at MAXIT.
  const bool planar_penalty = S.ip(NETIP) == 2 && penalty_form(S.rp(PENALT), 2);
  if (S.MBAND == 1) {
    // A planar mixed-form model solved by the coupled scheme may not need
    // its pressures last: the node cards' numbering is kept to compare.
    const bool planar_mixed = S.ip(NETIP) == 2 && S.ip(NDIM) == 9 && !planar_penalty &&
                              CTLGEN.METOD == 1 && S.options.analysis;
    // EQNUMG renumbers ID in place, so the earlier numbering has to be copied before the call or
    // there is nothing left to compare with.
    std::vector<int32_t> node_by_node;
    if (planar_mixed)
      node_by_node.assign(A.ints(S.ip(LID)), A.ints(S.ip(LID)) + kIdWords * int64_t{S.ip(NPT)});
    // 9-node hexahedra keep their centre pressures under a penalty factor
    // below 1.0, which their loop adds to the coupling.
    const bool centre_pressures = S.ip(NETIP) == 3 && S.ip(NDIM) == 9 && S.rp(PENALT) < 1.0;
    // With 9-node hexahedra and PENALT 0.5, EQNUMG is told 0.0; with PENALT 1.0 or more, or
    // another element, it gets the factor unchanged.
    EQNUMG(A.ints(S.ip(LID)), S.ip(NEQF), S.ip(NPT), centre_pressures ? 0.0 : S.rp(PENALT),
           S.ip(NETIP));
    // Must follow the renumbering, since it works from the new ID. Later steps, IFCSRCH and the
    // mesh hole check among them, read ID2.
    fix_unnumbered_codes(A.ints(S.ip(LID)), A.ints(ELCTL.LID2), S.ip(NPT));
    if (planar_mixed)
      note_node_by_node_order(node_by_node.data(), A.ints(S.ip(LID)), S.ip(NPT), A.ints(S.ip(LNEL)),
                              S.ip(NET), S.ip(NDIM), S.ip(NEQF), sized_dof_kinds(ELCTL.INDFL),
                              S.kListing);
  } else if (planar_penalty) {
    drop_pressure_equations(A.ints(S.ip(LID)), S.ip(NEQF), S.ip(NPT), codes_per_node(ELCTL.INDFL));
    fix_unnumbered_codes(A.ints(S.ip(LID)), A.ints(ELCTL.LID2), S.ip(NPT));
  }
  // Pressures numbered last lengthen the skyline the node cards' order gave.
  if (S.MBAND == 1) expect_run_of_numbered_model(S);
  // Comes after both ways of renumbering, so the values are read against the final ID. It also
  // fills zad_lines, with which later checks can name the card of a faulty value.
  PRESVL(A.ints(S.ip(LNZAD)), A.reals(S.ip(LZADVR)), S.ip(NUMZAD), S.kInput, S.kListing, S.ip(NPT),
         S.zad_lines);
  if (S.options.analysis && S.IREST != 0 && S.ip(NETIP) == 2) {
    check_motion_model(A.ints(S.ip(LID)), S.ip(NPT), S.ip(NUMZAD), A.reals(S.ip(LVREME)),
                       S.ip(NPER), S.kListing);
    if (CTLGEN.METOD == 2)
      check_planar_split(A.ints(S.ip(LID)), S.ip(NPT), ELCTL.INDFL, S.ip(INDAX), S.rp(PENALT),
                         S.kListing);
  }
  if (S.options.analysis && S.IREST != 0 && S.ip(NETIP) == 3)
    check_spatial_motion(S.ip(NDIM), S.rp(PENALT));
  if (S.options.analysis && S.IREST != 0 && CTLGEN.METOD == 2)
    check_split_open_ends(A.ints(S.ip(LNEL)), S.ip(NET), S.ip(NDIM), S.ip(NETIP),
                          A.reals(S.ip(LCORD)), A.ints(S.ip(LID)), S.ip(NPT), S.kListing);
}

void find_interface(InputState& S) {
  const int64_t np = S.ip(NPT);
  // Reserved before the search on purpose: IFCSRCH notes the top on entry, puts scratch arrays
  // above it and then winds LMAX back. Arrays that must outlive the call have to lie below that
  // mark.
  SOLPTR.LSOLEQ = S.reserve.ints(3 * np);
  SOLPTR.LNODFLG = S.reserve.ints(np);
  IFCSRCH(S.LMAX, S.ntot, S.ip(NPT), S.ip(NET), S.ip(NDIM), A.ints(S.ip(LNEL)), A.ints(ELCTL.LID2),
          A.ints(S.ip(LID)), S.kListing);
}

void read_initial_values(InputState& S) { INITVL(S.kInput, S.Uo, S.Vo, S.Wo, S.T0, S.kListing); }

void read_time_functions(InputState& S) {
  TFSIZE(S.kInput, S.ip(NTABFT), S.MAXTFT, S.kListing);
  // Possible only here, once TFSIZE has given the number of functions; the prescribed values that
  // name them were read earlier.
  check_function_numbers(A.ints(S.ip(LNZAD)), S.ip(NUMZAD), S.ip(NTABFT), S.zad_lines, S.kInput);
  // Two reals per point, with every function given room for the longest one: 3 functions of up to
  // 50 points take 300 reals.
  S.ip(LTABF) = S.reserve.reals(2 * int64_t{S.ip(NTABFT)} * S.MAXTFT);
  S.ip(LITFMA) = S.reserve.ints(S.ip(NTABFT));
  TFTABL(A.reals(S.ip(LTABF)), A.ints(S.ip(LITFMA)), S.MAXTFT, S.ip(NTABFT), S.kInput, S.kListing);
}

void read_surfaces(InputState& S) {
  S.ip(LNGPSI) = S.reserve.ints(8 * int64_t{S.ip(MAXSIL)});
  // May be null when no loop fits the model. TRACTRD then gets NONE, and the checks at the end of
  // this step, which need row->loop, are skipped.
  const DispatchRow* row =
      dispatch_row(S.ip(NETIP), S.ip(NDIM), CTLGEN.METOD, S.rp(PENALT), CTLGEN.IALE);
  TRACTRD(A.ints(S.ip(LNGPSI)), S.ip(MAXSIL), S.kInput, S.kListing, S.ip(NETIP), S.ip(NET),
          S.ip(NPT), A.ints(S.ip(LNEL)), S.ip(NDIM), A.ints(S.ip(LID)),
          row != nullptr ? row->loop : ElementLoop::NONE, S.ip(NTABFT));
  if (S.options.analysis) {
    const MeshGroup group{A.ints(S.ip(LNEL)),
                          S.ip(NET),
                          S.ip(NETIP),
                          S.ip(NDIM),
                          split_rows(S.ip(NETIP), S.ip(NDIM)),
                          A.reals(S.ip(LCORD))};
    check_mesh_holes(group, S.ip(NPT), A.ints(ELCTL.LID2), ELCTL.INDFL, A.ints(S.ip(LNGPSI)),
                     S.ip(MAXSIL));
  }
  // The held pressures are judged against the faces the face cards load.
  if (!S.options.analysis || S.IREST == 0 || row == nullptr) return;
  const std::string file = chan_name(S.kInput);
  const HeldPressureModel held{A.ints(S.ip(LNEL)),
                               S.ip(NET),
                               S.ip(NETIP),
                               S.ip(NDIM),
                               split_rows(S.ip(NETIP), S.ip(NDIM)),
                               row->loop,
                               A.reals(S.ip(LCORD)),
                               A.ints(S.ip(LID)),
                               S.ip(NPT),
                               A.ints(S.ip(LNZAD)),
                               A.reals(S.ip(LZADVR)),
                               S.ip(NUMZAD),
                               S.zad_lines,
                               file,
                               A.ints(S.ip(LNGPSI)),
                               S.ip(MAXSIL)};
  check_held_pressures(held);
  check_unheld_values(held, CTLGEN.METOD, S.kListing);
  judge_penalty_holds(held, S.rp(PENALT), ELCTL.INDFL, S.kListing);
}

void end_of_cards(InputState& S) {
  ENDCRD(S.kInput);
  ZATVOF(0, 0, 0, S.kListing);
}

void write_graphics(InputState& S) {
  // INPDAT calls this before CHKEND, so a check-only run still leaves its mesh in the graphics
  // file. ID already has its final numbering.
  const double* cord = A.reals(S.ip(LCORD));
  TGRAFC(cord, S.ip(NPT), S.kGraphics);
  TGRBFC(cord, S.ip(NPT), S.kGraphics, A.ints(S.ip(LID)));
  UNVELEM(A.ints(S.ip(LNEL)), S.ip(NDIM), S.ip(NET), 1, S.kGraphics, S.ip(NETIP), S.ip(NDIM));
}

void size_fluid_skyline(InputState& S) {
  Reserver& r = S.reserve;
  const int np = S.ip(NPT);
  const int neq = S.ip(NEQF);
  // Both arrays have one word more than there are equations: 501 words for 500 equations. NEQF
  // must therefore be final, with all renumbering done.
  S.ip(LMAXA) = r.ints(int64_t{neq} + 1);
  S.ip(LMHT) = r.ints(int64_t{neq} + 1);
  S.ip(LIDSPL) = r.none();
  if (CTLGEN.IALE == 1 && CTLGEN.METOD == 2) {
    S.ip(LIDSPL) = r.ints(3 * int64_t{np});
    NUMSPLIT(A.ints(S.ip(LIDSPL)), A.ints(S.ip(LID)), np, S.ip(NEQF));
  }
  const int NDOF = sized_dof_kinds(ELCTL.INDFL);
  int32_t* maxa = A.ints(S.ip(LMAXA));
  int32_t* mht = A.ints(S.ip(LMHT));
  const int32_t* nel = A.ints(S.ip(LNEL));
  // The symmetric branch repacks the 11-word ID rows into rows of 6. Node 2, kind 4 lands at index
  // 6 * 1 + 3 = 9; kinds above NDOF stay 0, which means no equation. SKYHGT gets the row width 6
  // as its last argument.
  if (SOLVCTL.ISYMSK == 1) {
    // The symmetric sizing reads rows of the six counted DOF kinds only.
    std::vector<int32_t> id6(static_cast<size_t>(6) * np);
    for (int I = 1; I <= np; ++I)
      for (int K = 1; K <= NDOF; ++K)
        id6[6 * size_t(I - 1) + (K - 1)] = id_word(A.ints(S.ip(LID)), K, I);
    SKYHGT(maxa, mht, id6.data(), nel, S.ip(NET), S.ip(NDIM), S.ip(NEQF), S.ip(NWKF), 6);
  } else {
    MAXATE(maxa, mht, A.ints(S.ip(LID)), nel, S.ip(NET), S.ip(NDIM), S.ip(NEQF), S.ip(NWKF), NDOF,
           S.ip(NDIM) + 1, S.kListing);
  }
  S.ip(LTT1) = r.reals(S.ip(NEQF));
  S.ip(LTT10) = r.reals(S.ip(NEQF));
  S.ip(IDPRIT) = 0;
  IDPRULE(S.ip(IDPRIT), S.rp(PENALT), S.ip(NETIP), S.ip(NDIM));
}

void lay_out_node_values(InputState& S) {
  Reserver& r = S.reserve;
  const int64_t np = S.ip(NPT);
  S.ip(LCCORD) = r.reals(3 * np);
  // The top after CCORD, under four names that carry no storage of their own.
  for (IparSlot s : {LSPAR1, LAKc, LIKc, LROW}) S.ip(s) = r.none();
  S.ip(LINDEL) = r.ints(np);
  // One component per space direction: 2 reals a node for planar elements, 3 for spatial ones.
  S.ip(LNDVEC) = r.reals(np * S.ip(NETIP));
  S.ip(LGNODE) = r.reals(22 * np);
  // The same pointers are kept in SOLPTR as well as in the slots; change both together.
  SOLPTR.LNDVEC = S.ip(LNDVEC);
  SOLPTR.LGNODE = S.ip(LGNODE);

  // INITUNV takes step and time from these slots, so they are set to the start of the run before
  // the call.
  S.ip(KKORAK) = 0;
  S.rp(VVREME) = 0.0;
  INITUNV(A.reals(S.ip(LCORD)), A.reals(S.ip(LCCORD)), A.ints(S.ip(LNEL)), A.reals(S.ip(LTT1)),
          A.ints(S.ip(LINDEL)), A.reals(S.ip(LNDVEC)), S.ip(NET), S.ip(NPT), S.ip(NEQF), S.ip(NDIM),
          S.ip(KKORAK), S.rp(VVREME), S.ip(NETIP), A.reals(S.ip(LGNODE)), A.ints(S.ip(LID)));
  // Needs the step table of read_periods, and is left out for a check-only run, which has no steps
  // to make.
  if (S.options.analysis && S.IREST != 0)
    RSTDAT.KINIT = initial_state_steps(A.reals(S.ip(LVREME)), S.ip(NETIP));
}

}  // namespace zirf
