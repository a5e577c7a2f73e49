#pragma once
// The layouts of the cards of the main input file: each card's field list and
// the quantities of its items. The readers decode their cards by these
// layouts, the messages about a card name its items by them, and the card
// reference (docs/input-cards.md) is checked against them, so that the three
// cannot drift apart.
#include <span>

#include "common/card.h"

namespace zirf {

enum class CardKind : int {
  HEADING,
  FORMAT,
  BASIC,
  BASIC2,
  RESTART_INDSC0,
  RESTART_INDSC1,
  PERIOD,
  CYCLES,
  NODE5,
  NODE8,
  NODE11,
  NODE0,
  FIBRE,
  SOLID_MATERIAL,
  PARAMETER_SET,
  CALCIUM_FUNCTION,
  CALCIUM_PAIR,
  HEART_CONTROL,
  HEART_DENSITY,
  STRETCH_LEVEL,
  STRETCH_CURVE,
  CURVE_POINT,
  SHEAR_LEVEL,
  SHEAR_CURVE,
  REVERSE_SHEAR_LEVEL,
  ELEMENT_GROUP,
  MOTION3_A,
  MOTION3_B,
  MOTION3_C,
  MOTION_A,
  MOTION_B,
  ELEMENT_DATA,
  QUAD4,
  QUAD9_FIRST,
  QUAD9_SECOND,
  TET4,
  TET5,
  SPLIT6,
  HEX8,
  HEX9,
  TET10,
  TET11,
  HEX21_FIRST,
  HEX21_SECOND,
  FLUID_DENSITY,
  FLUID_CONDUCTION,
  FLUID_SPECIFIC_HEAT,
  FLUID_GRAVITY,
  PRESCRIBED_COUNT,
  PRESCRIBED_VALUE,
  INITIAL_VALUES,
  TF_SIZE,
  TF_HEADER,
  TF_POINT,
  SURFACE_PLANAR,
  SURFACE_SPATIAL,
  END,
  COUNT
};

// Every layout, in the order its cards take in the main input file.
std::span<const CardLayout> card_layouts();
const CardLayout& card_layout(CardKind kind);

// The node card of an analysis kind that carries CODES codes per node (5, 8,
// 11, or 0 for the kinds that number none).
const CardLayout& node_card_layout(int CODES);

// The (first or second) connectivity card of an element group of NETIP and
// NDIM; null for a row the reader does not decode.
const CardLayout* connectivity_layout(int NETIP, int NDIM, bool second);

}  // namespace zirf
