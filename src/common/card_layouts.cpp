/*
 * Holds the table that describes the input cards: for each CardKind a title, a field list and the
 * named quantities in card order. The table is built once, on the first request, and is constant
 * from then on; the lookup functions hand out references, pointers or a span into that one object,
 * so nothing is copied and the caller frees nothing. Two selectors sit on top of the plain lookup
 * by kind: one picks a node card by its number of codes, the other a connectivity card by element
 * type, node count and first or second card. The fields of a layout are matched to the items of a
 * card by position, so their order and run lengths must follow the field list beside them.
 */
#include "common/card_layouts.h"

#include <array>
#include <vector>

namespace zirf {
namespace {

using F = CardField;

// A connectivity card of a spatial row: the element number, the NDIM node
// words and the domain word.
CardLayout spatial_row(std::string_view title, int NDIM) {
  // The list has 13 descriptors and the row uses NDIM + 2 of them, so NDIM can be at most 11,
  // which fills all 130 columns. With NDIM = 4 the row has six items: E in columns 1-10, N1 to N4
  // in 11-50 and D in 51-60. The node run is given kind 0 because a fixed field takes its kind
  // from the field list; the zero is there only to reach the run length behind it.
  return {title,
          "(13I10)",
          {F{"E", "the element number"}, F{"N", "the node number", 0, NDIM},
           F{"D", "the domain word"}}};
}

// Fills one slot per kind. The set calls may stand in any order, as each goes to the slot of its
// own kind, but inside a layout the order of the fields is the order on the card and a run counts
// as several items. In the fibre card K is item 1, F1 to F3 are items 2 to 4 and N1 to N3 are
// items 5 to 7. A field list may have more descriptors than the layout has quantities, as in the
// "(4I5)" of the first restart card with its two switches. The names and titles are string views,
// so they must refer to text that outlives the table, such as literals.
std::vector<CardLayout> make_layouts() {
  // COUNT serves as the table size, so the value of a kind used with this table must lie below it.
  std::vector<CardLayout> v(static_cast<size_t>(CardKind::COUNT));
  // The slot is chosen by the value of the kind and not by the order of the calls, so a second
  // call for the same kind would replace the first. The layout arrives by value and is moved in,
  // which spares another copy of its field vector.
  auto set = [&v](CardKind k, CardLayout l) { v[static_cast<size_t>(k)] = std::move(l); };
  set(CardKind::HEADING, {"Heading card", "(A80)", {F{"HEAD", "the heading"}}});
  set(CardKind::FORMAT, {"Format card", "(5I5)", {F{"INDFOR", "the format indicator"}}});
  set(CardKind::BASIC,
      {"Basic-data card",
       "(I10,15I5)",
       {F{"NP", "the number of nodal points"}, F{"NGET", "the number of element groups"},
        F{"NMATT", "the number of fluid materials"}, F{"NSTAC", "the steadiness switch"},
        F{"NPER", "the number of periods"}, F{"NPRINT", "the output interval"},
        F{"INDFL", "the analysis kind"}, F{"IPENAL", "the penalty switch"},
        F{"IALE", "the moving-mesh switch"}, F{"INDHEART", "the heart switch"},
        F{"INDCYCLES", "the cycles switch"}, F{"INORMALH", "the nodal normals switch"},
        F{"NMATSOL", "the number of solid materials"}, F{"ISOLVE", "the solid unknowns switch"},
        F{"IBOUND", "the boundary-condition switch"}, F{"INDVTK", "the VTK switch"}}});
  set(CardKind::BASIC2,
      {"Second basic-data card",
       "(4I5,2F10.2,5I5,F10.5)",
       {F{"IALFA", "the time integration method"}, F{"INDSC", "the result-nodes switch"},
        F{"IFORM", "the result format switch"}, F{"MAXIT", "the iteration limit"},
        F{"EPSTA", "the absolute tolerance"}, F{"EPSTR", "the relative tolerance"},
        F{"METOD", "the analysis method"}, F{"MBAND", "the equation order switch"},
        F{"IKEEPK", "the keep-matrix switch"}, F{"ISYMSK", "the symmetric-solver switch"},
        F{"ISPARS", "the sparse-solver switch"}, F{"RELAXF", "the relaxation factor"}}});
  set(CardKind::RESTART_INDSC0,
      {"Restart card (INDSC 0)",
       "(4I5)",
       {F{"IREST", "the job switch"}, F{"INITST", "the initial-state switch"}}});
  set(CardKind::RESTART_INDSC1,
      {"Restart card (INDSC 1)",
       "(4I5)",
       {F{"IREST", "the job switch"}, F{"NOUTIV", "the output interval of the motion listing"},
        F{"NOUTF", "the first output step"}, F{"NOUTL", "the last output step"}}});
  set(CardKind::PERIOD, {"Period card",
                         "(I5,D10.3)",
                         {F{"NKORP", "the number of time steps"}, F{"DT", "the time step"}}});
  set(CardKind::CYCLES,
      {"Cycles card",
       "(4I5,2F10.2)",
       {F{"NCYCLESH", "the number of cycles"}, F{"INDMOD16", "the model-16 flag"},
        F{"NSTEPLOADH", "the steps in loading"}, F{"NSTEPREVH", "the steps in reverse"},
        F{"TIMELOADH", "the time of loading"}, F{"TIMEREVH", "the time of reverse"}}});
  // Builds a free-format node card of 1 + codes + 3 items. With codes = 5 these are N, C1 to C5,
  // X, Y and Z, nine items in all, so X is item 7; with codes = 0 the card has four items and X is
  // item 2.
  auto node = [](std::string_view title, int codes) {
    // A free-format layout has no descriptors to take the kinds from, so each field here must
    // state its own 'I' or 'F'.
    CardLayout l{title, "*", {F{"N", "the node number", 'I'}}};
    // Without codes the field is left out altogether, so that the layout has no run of zero items
    // and the coordinates follow the node number directly.
    if (codes > 0) l.fields.push_back(F{"C", "the code", 'I', codes});
    // The three coordinates are separate fields and not one run, since a run would number them
    // after a single name. They come after the codes because the order of the fields is the order
    // of the values on the card. The array holds pointers to literals, so the name views stay
    // valid after the loop.
    for (const char* x : {"X", "Y", "Z"}) l.fields.push_back(F{x, "the coordinate", 'F'});
    return l;
  };
  set(CardKind::NODE5, node("Node card (INDFL 0, 1 or 2)", 5));
  set(CardKind::NODE8, node("Node card (INDFL 3)", 8));
  set(CardKind::NODE11, node("Node card (INDFL 4)", 11));
  set(CardKind::NODE0, node("Node card (other INDFL)", 0));
  set(CardKind::FIBRE,
      {"Fibre card",
       "*",
       {F{"K", "the fibre direction number", 'I'}, F{"F", "the fibre direction component", 'F', 3},
        F{"N", "the normal component", 'F', 3}}});
  set(CardKind::SOLID_MATERIAL,
      {"Solid material card",
       "(7I5,2F10.3)",
       {F{"MATNUM", "the material model"}, F{"NMATPAR", "the number of parameters"},
        F{"NMATSET", "the number of parameter sets"}, F{"INDMULTIM", "the multilinear flag"},
        F{"ICALCIUM", "the calcium model"}, F{"NCALCTF", "the number of calcium functions"},
        F{"NCALCTFMX", "the most pairs of a calcium function"},
        F{"DFIMUSCLE", "the volume fraction of muscle fibres"}}});
  set(CardKind::PARAMETER_SET,
      {"Parameter-set card", "(10F10.6)", {F{"P", "the material parameter", 0, 10}}, true});
  set(CardKind::CALCIUM_FUNCTION,
      {"Calcium function card",
       "(2I5)",
       {F{"IFSC", "the calcium function number"}, F{"IMAX", "the number of pairs"}}});
  set(CardKind::CALCIUM_PAIR, {"Calcium concentration card",
                               "(2D10.3)",
                               {F{"T", "the time"}, F{"CA", "the calcium concentration"}}});
  set(CardKind::HEART_CONTROL,
      {"Heart material control card",
       "(13I5)",
       {F{"ISTRTYPE", "the stretch model type"}, F{"NLEVELSTR", "the number of stretch levels"},
        F{"NCURVESTR", "the most curves of a stretch level"},
        F{"NPTMAXSTR", "the most points of a stretch curve"}, F{"ISHRTYPE", "the shear model type"},
        F{"NLEVELSH", "the number of shear levels"},
        F{"NPTMAXSH", "the most points of a shear curve"},
        F{"NCOMPONSH", "the number of shear components"},
        F{"IPENALTYH", "the incompressibility treatment"},
        F{"ICOMPRESH", "the compressible-material flag"},
        F{"MIXHOLZ", "the mixed formulation flag"}, F{"IPOISSON", "the Poisson-ratio flag"},
        F{"NPTMAXC", "the points of the compressibility curve"}}});
  set(CardKind::HEART_DENSITY, {"Heart material density card",
                                "(10F10.2)",
                                {F{"DENS", "the density"}, F{"PENALTYFAH", "the penalty factor"},
                                 F{"POISSONH", "the Poisson ratio"}}});
  set(CardKind::STRETCH_LEVEL,
      {"Stretch level card",
       "(2I5,F10.2)",
       {F{"L", "the stretch level number"}, F{"NCURVLEV", "the number of curves"},
        F{"STRETCHMAX", "the largest stretch"}}});
  set(CardKind::STRETCH_CURVE, {"Stretch curve card",
                                "(2I5,F10.2)",
                                {F{"K", "the curve number"}, F{"NPT", "the number of points"},
                                 F{"RATIO", "the stretch ratio"}}});
  set(CardKind::CURVE_POINT,
      {"Curve point card", "(2F10.2)", {F{"X", "the abscissa"}, F{"Y", "the stress"}}});
  set(CardKind::SHEAR_LEVEL,
      {"Shear level card",
       "(I5,F10.2)",
       {F{"L", "the shear level number"}, F{"SHEARMAX", "the largest shear"}}});
  set(CardKind::SHEAR_CURVE,
      {"Shear curve card",
       "(5I5)",
       {F{"J", "the shear curve number"}, F{"NPT", "the number of points"}}});
  set(CardKind::REVERSE_SHEAR_LEVEL,
      {"Reverse shear level card", "(I5)", {F{"L", "the shear level number"}}});
  set(CardKind::ELEMENT_GROUP, {"Element group card",
                                "(I5,I10,7I5)",
                                {F{"NETIP", "the element type"}, F{"NET", "the number of elements"},
                                 F{"INDAX", "the axisymmetry switch"},
                                 F{"MOTCODE", "the motion code"}, F{"ISPARE", "a spare value"}}});
  set(CardKind::MOTION3_A, {"Motion card 3A",
                            "(F10.3,I5,2F10.7,E10.3)",
                            {F{"MOTPER", "the period of the motion"}, F{"MOTI3", "the motion word"},
                             F{"MOTC", "the motion word"}, F{"MOTD23", "the motion word"},
                             F{"MOTD08", "the motion word"}}});
  set(CardKind::MOTION3_B,
      {"Motion card 3B",
       "(3F10.3,2I5,3F10.3)",
       {F{"MOTD01", "the motion word"}, F{"MOTD02", "the inflow direction angle"},
        F{"MOTD03", "the motion word"}, F{"MOTI1", "the node count of an inflow line"},
        F{"MOTI2", "the motion word"}, F{"MOTD09", "the motion word"},
        F{"MOTD10", "the motion word"}, F{"MOTD11", "the motion word"}}});
  set(CardKind::MOTION3_C,
      {"Motion card 3C",
       "(4F10.3)",
       {F{"MOTD04", "the velocity amplitude of inflow line 1"},
        F{"MOTD05", "the velocity amplitude of inflow line 2"},
        F{"MOTD06", "the phase of inflow line 1"}, F{"MOTD07", "the phase of inflow line 2"}}});
  set(CardKind::MOTION_A,
      {"Motion card A",
       "(F10.3,6F10.7,I5)",
       {F{"MOTPER", "the period of the motion"}, F{"MOTVOL", "the amplitude parameter"},
        F{"MOTD12", "the wall coordinate"}, F{"MOTR", "the arc radius"},
        F{"MOTD14", "the motion word"}, F{"MOTD15", "the motion word"},
        F{"MOTD16", "the motion word"}, F{"MOTI8", "the scaling mode"}}});
  set(CardKind::MOTION_B,
      {"Motion card B",
       "(2I5,2F10.7,F10.3,I5,2F10.7,2I5)",
       {F{"MOTI4", "the column or table count"}, F{"MOTI5", "the number of arcs"},
        F{"MOTD17", "the pitch of the arcs"}, F{"MOTD18", "the position of the first arc"},
        F{"MOTD19", "the surface growth factor"}, F{"MOTI3", "the motion word"},
        F{"MOTC", "the motion word"}, F{"MOTD23", "the motion word"}, F{"MOTI6", "the motion word"},
        F{"MOTI7", "the tabulated inflow switch"}}});
  set(CardKind::ELEMENT_DATA,
      {"Element data card",
       "(3I5,D10.3)",
       {F{"NMAT2D", "the number of materials"}, F{"MATMODEL", "the material model"},
        F{"NP2DMX", "the number of nodes per element"}, F{"PENALT", "the penalty factor"}}});
  set(CardKind::QUAD4, {"Connectivity card of a 4-node quadrilateral",
                        "(13I10)",
                        {F{"E", "the element number"}, F{"N", "the node number", 0, 4},
                         F{"MAT", "the fluid material"}}});
  set(CardKind::QUAD9_FIRST, {"First connectivity card of a 9-node quadrilateral",
                              "(13I10)",
                              {F{"E", "the element number"}, F{"N", "the node number", 0, 5}}});
  set(CardKind::QUAD9_SECOND,
      {"Second connectivity card of a 9-node quadrilateral",
       "(13I5)",
       {F{"N", "the node number", 0, 5, 5}, F{"MAT", "the fluid material"}}});
  set(CardKind::TET4, spatial_row("Connectivity card of a 4-node tetrahedron", 4));
  set(CardKind::TET5, spatial_row("Connectivity card of a 5-function tetrahedron", 5));
  set(CardKind::SPLIT6, spatial_row("Connectivity card of a 6-word split row", 6));
  set(CardKind::HEX8, spatial_row("Connectivity card of an 8-node hexahedron", 8));
  set(CardKind::HEX9, spatial_row("Connectivity card of a 9-node hexahedron", 9));
  set(CardKind::TET10, spatial_row("Connectivity card of a 10-node tetrahedron", 10));
  set(CardKind::TET11, spatial_row("Connectivity card of an 11-function tetrahedron", 11));
  set(CardKind::HEX21_FIRST, {"First connectivity card of a 21-node hexahedron",
                              "(13I10)",
                              {F{"E", "the element number"}, F{"N", "the node number", 0, 8}}});
  set(CardKind::HEX21_SECOND, {"Second connectivity card of a 21-node hexahedron",
                               "(13I10)",
                               {F{"N", "the node number", 0, 13, 9}}});
  set(CardKind::FLUID_DENSITY,
      {"Fluid density card",
       "(F10.2,I5,2F10.3)",
       {F{"DENS", "the density"}, F{"INDAMI", "the viscosity law"},
        F{"ESOLID", "the solid modulus"}, F{"PRESOFF", "the pressure offset"}}});
  set(CardKind::FLUID_CONDUCTION,
      {"Fluid conduction card", "(2F10.2)", {F{"CONDUC", "the conduction coefficient"}}});
  set(CardKind::FLUID_SPECIFIC_HEAT,
      {"Fluid specific-heat card", "(2F10.2)", {F{"SPECH", "the specific heat"}}});
  set(CardKind::FLUID_GRAVITY,
      {"Gravity and viscosity card",
       "(6D10.2)",
       {F{"GX", "the gravity"}, F{"GY", "the gravity"}, F{"GZ", "the gravity"},
        F{"AMI", "the viscosity"}, F{"BETA", "the thermal expansion coefficient"},
        F{"TETA0", "the reference temperature"}}});
  set(CardKind::PRESCRIBED_COUNT,
      {"Prescribed-values count card",
       "(I5,I10,I5,3F10.3)",
       {F{"NUMZAD", "the number of prescribed values"},
        F{"NUMST", "the number of boundary sides or faces"}, F{"IOUTLT", "the outlet model switch"},
        F{"OUTA", "the outlet parameter"}, F{"OUTB", "the outlet parameter"},
        F{"OUTC", "the outlet parameter"}}});
  set(CardKind::PRESCRIBED_VALUE,
      {"Prescribed-value card",
       "*",
       {F{"N", "the node number", 'I'}, F{"IND", "the DOF kind", 'I'},
        F{"NF", "the time-function number", 'I'}, F{"VALUE", "the factor", 'F'}}});
  set(CardKind::INITIAL_VALUES, {"Initial-values card",
                                 "(5F10.3)",
                                 {F{"UO", "the initial velocity"}, F{"VO", "the initial velocity"},
                                  F{"WO", "the initial velocity"}, F{"P", "the initial pressure"},
                                  F{"T", "the initial temperature"}}});
  set(CardKind::TF_SIZE, {"Time-function size card",
                          "(15I5)",
                          {F{"NTABFT", "the number of time functions"},
                           F{"MAXTFT", "the most points of a time function"}}});
  set(CardKind::TF_HEADER,
      {"Time-function header card",
       "(2I5)",
       {F{"IFSC", "the time-function number"}, F{"IMAX", "the number of points"}}});
  set(CardKind::TF_POINT,
      {"Time-function point card", "(2D10.3)", {F{"T", "the time"}, F{"F", "the value"}}});
  set(CardKind::SURFACE_PLANAR, {"Boundary-side card (NETIP 2)",
                                 "(8I10)",
                                 {F{"E", "the element number"}, F{"N", "the node number", 0, 2},
                                  F{"IND", "the side word", 0, 2}}});
  set(CardKind::SURFACE_SPATIAL, {"Boundary-face card (NETIP 3)",
                                  "(8I10)",
                                  {F{"E", "the element number"}, F{"N", "the node number", 0, 4},
                                   F{"IND", "the face word", 0, 3}}});
  set(CardKind::END, {"End card", "(A4)", {F{"STOP", "the end mark"}}});
  // A kind without a set call above would keep a default layout here, with an empty title, field
  // list and quantities, and a lookup of it would return that without any error.
  return v;
}

// Gives every lookup the same table. Building it inside the function, on the first call, keeps it
// usable from the initialisation of other static objects, whatever order they are built in.
const std::vector<CardLayout>& layouts() {
  // The language guarantees that this initialisation runs once, even with several threads calling.
  // The vector is const and so never grows, which keeps the references, pointers and spans into it
  // valid until the statics are destroyed at program end.
  static const std::vector<CardLayout> v = make_layouts();
  return v;
}

}  // namespace

// The layouts come in the order of the CardKind values, so the index of an entry is the value of
// its kind. The span only views the table and does not own it.
std::span<const CardLayout> card_layouts() { return layouts(); }

// The index is not checked: KIND must be one of the real kinds, as COUNT would index one past the
// last entry. The reference stays valid for the rest of the run and may be kept.
const CardLayout& card_layout(CardKind kind) { return layouts()[static_cast<size_t>(kind)]; }

// Picks the node card by the number of codes between the node number and the coordinates. The
// match is exact, with no rounding to the nearest layout, and a result is returned for any CODES.
const CardLayout& node_card_layout(int CODES) {
  switch (CODES) {
    case 5:
      return card_layout(CardKind::NODE5);
    case 8:
      return card_layout(CardKind::NODE8);
    case 11:
      return card_layout(CardKind::NODE11);
    // Any other number, 0 or 6 alike, gets the card without codes, so a caller for whom such a
    // number is an error has to test it beforehand.
    default:
      return card_layout(CardKind::NODE0);
  }
}

// Finds the layout of the first connectivity card of an element, or of its continuation card when
// SECOND is true. A null result means that the table has no such card for this combination, either
// because the element is not covered or because it fits on one card; the caller must test for it
// before using the pointer.
const CardLayout* connectivity_layout(int NETIP, int NDIM, bool second) {
  if (NETIP == 2) {
    // Up to four nodes fit on a single card together with the element number and the material, so
    // there is no continuation to describe. The test is a bound and not a match: NDIM = 3 also
    // gets the 4-node layout, with its four node items.
    if (NDIM <= 4) return second ? nullptr : &card_layout(CardKind::QUAD4);
    // Every planar NDIM above 4 lands here, not just 9, and is described by the pair of 9-node
    // cards.
    return &card_layout(second ? CardKind::QUAD9_SECOND : CardKind::QUAD9_FIRST);
  }
  // Only types 2 and 3 have connectivity layouts. From here on the element is spatial.
  if (NETIP != 3) return nullptr;
  // This must come before the test of SECOND below, as it is the one spatial element spread over
  // two cards: the first carries E and N1 to N8, the second the 13 numbers N9 to N21. With the
  // tests swapped, its second card would be reported as having no layout.
  if (NDIM == 21) return &card_layout(second ? CardKind::HEX21_SECOND : CardKind::HEX21_FIRST);
  // The remaining spatial rows hold the element number, all node words and the domain word on one
  // card, so asking for a second one gives null.
  if (second) return nullptr;
  // Each case needs a row built by spatial_row with the same number of node words. A new row size
  // takes a case here as well as an entry in the table.
  switch (NDIM) {
    case 4:
      return &card_layout(CardKind::TET4);
    case 5:
      return &card_layout(CardKind::TET5);
    case 6:
      return &card_layout(CardKind::SPLIT6);
    case 8:
      return &card_layout(CardKind::HEX8);
    case 9:
      return &card_layout(CardKind::HEX9);
    case 10:
      return &card_layout(CardKind::TET10);
    case 11:
      return &card_layout(CardKind::TET11);
    // Sizes between the listed ones, such as 7, have no row of their own and are not mapped to a
    // neighbouring one, which would shift the domain word to the wrong columns.
    default:
      return nullptr;
  }
}

}  // namespace zirf
