#pragma once
// Solid material cards of decks whose solid is the heart-wall material: the
// model-16 card with one stretch level of one fibre and one sheet curve and
// one level of three shear curves, and the muscle model with calcium (model
// 13) with one calcium function.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "support/card_fields.h"
#include "support/deck_3d.h"

namespace zirf::hearttest {

using testsupport::int_field;
using testsupport::real10;

using Curve = std::vector<std::pair<double, double>>;

// The straight line s (x - x0) through (x0, 0), from x0 to x1.
inline Curve line_curve(double x0, double x1, double s) { return {{x0, 0.0}, {x1, s * (x1 - x0)}}; }

struct HeartCards {
  Curve fibre, sheet;
  std::array<Curve, 3> shear;
  int IPENALTYH = 0;
};

// A wall that answers a stretch along its fibres or its normals with the
// modulus E, up to a stretch of 1.3: the fibre curve E (lambda - 1), the sheet
// curve (E / 0.3) (lambda - 1), which the normal reads at its stretch reduced
// by 0.3, and shear curves of slope E / 2.
inline HeartCards linear_wall_curves(double E) {
  HeartCards h;
  h.fibre = line_curve(1.0, 1.3, E);
  h.sheet = line_curve(1.0, 1.3, E / 0.3);
  for (Curve& c : h.shear) c = line_curve(0.0, 1.0, 0.5 * E);
  return h;
}

inline std::string heart_material_cards(const HeartCards& h) {
  auto points = [](const Curve& c) {
    std::string s;
    for (const auto& [x, y] : c) s += real10(x) + real10(y) + "\n";
    return s;
  };
  size_t shear_points = 1;
  for (const Curve& c : h.shear) shear_points = std::max(shear_points, c.size());
  const long stretch_points = static_cast<long>(std::max(h.fibre.size(), h.sheet.size()));
  std::string s = "   16    0    0    0    0    0    0        0.\n";
  // No hysteresis, one level, three shear components, compressibility off.
  for (long v : {2L, 1L, 1L, stretch_points, 2L, 1L, static_cast<long>(shear_points), 3L,
                 static_cast<long>(h.IPENALTYH), 0L, 0L, 1L, 0L})
    s += int_field(v, 5);
  s += "\n" + real10(1.0) + "\n";
  s += int_field(1, 5) + int_field(1, 5) + real10(2.0) + "\n";
  for (const Curve* c : {&h.fibre, &h.sheet})
    s += int_field(1, 5) + int_field(static_cast<long>(c->size()), 5) + real10(1.0) + "\n" +
         points(*c);
  s += int_field(1, 5) + real10(1.0) + "\n";
  for (int k = 0; k < 3; ++k)
    s += int_field(k + 1, 5) + int_field(static_cast<long>(h.shear[k].size()), 5) + "\n" +
         points(h.shear[k]);
  return s;
}

struct CalciumCards {
  double C50 = 1.0, SIGMAX = 0.0, N = 1.0, ETA = 0.0;
  Curve concentration;  // (time, c)
};

inline std::string calcium_material_cards(const CalciumCards& c) {
  const long n = static_cast<long>(c.concentration.size());
  std::string s = int_field(13, 5) + int_field(6, 5) + int_field(1, 5) + int_field(0, 5) +
                  int_field(1, 5) + int_field(1, 5) + int_field(n, 5) + "        1.\n";
  s += real10(1.0) + real10(c.C50) + real10(c.SIGMAX) + real10(c.N) + real10(c.ETA) + real10(1.0) +
       "\n";
  s += int_field(1, 5) + int_field(n, 5) + "\n";
  for (const auto& [t, v] : c.concentration) s += real10(t) + real10(v) + "\n";
  return s;
}

// Makes D's element group the heart material with fibre cards at its nodes,
// the solid materials being CARDS (NMATSOL of them), with the sparse solver
// and the iteration limit and tolerance of the heart steps.
inline void use_heart_material(testsupport::Deck3D& d, const std::string& cards, int NMATSOL,
                               int MAXIT, double EPSTR) {
  d.ISPARS = 1;
  d.MAXIT = MAXIT;
  d.EPSTR = EPSTR;
  d.MATMODEL = 16;
  d.INDHEART = 1;
  d.NMATSOL = NMATSOL;
  d.solid_material_cards = cards;
}

}  // namespace zirf::hearttest
