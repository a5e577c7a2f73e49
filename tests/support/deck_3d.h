#pragma once
// The main input file of a three-dimensional model of one element group and
// one fluid material. The card values are fields a test sets; the element
// family's deck lays out the nodes and elements and hands them to deck_text().
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "support/card_fields.h"
#include "support/deck_cards.h"

namespace zirf::testsupport {

struct DeckPrescribed {
  int node, kind, function;
  double factor;
};

struct Deck3D {
  std::string heading = "three-dimensional model";
  int NSTAC = 1;                                          // 1 steady, 0 transient
  std::vector<std::pair<int, double>> periods{{1, 1.0}};  // steps, DT
  int NPRINT = 1, INDFL = 1, IPENAL = 0, INDVTK = 1, IALE = 0;
  int IFORM = 0, MAXIT = 10, METOD = 1, MBAND = 0, IKEEPK = 0, ISYMSK = 0, ISPARS = 0;
  int INITST = 0;  // 1: the initial state is read from "INITIAL.UNV"
  double EPSTR = 1.0e-8, PENALT = 0.0;
  double DENS = 1.0, CONDUC = 0.0, SPECH = 0.0, AMI = 1.0, BETA = 0.0, TETA0 = 0.0;
  int INDAMI = 0;
  int MATMODEL = 1;  // material model of the element group
  // With INDHEART 1 every node card is followed by the node's fibre card
  // (frames[n - 1]: fibre, then normal).
  int INDHEART = 0;
  std::vector<std::array<double, 6>> frames;
  // The solid material cards (NMATSOL of them, each with its own cards).
  int NMATSOL = 0;
  std::string solid_material_cards;
  double SOLYM = 0.0;        // Young modulus of solid hexahedra (third value of the density card)
  std::vector<int> domains;  // domain word of each element; empty: all fluid (1)
  std::array<double, 3> gravity_card{0.0, 0.0, 0.0};  // GX, GY, GZ columns of the card
  int MOTCODE = 0;                                    // prescribed motion of the element group card
  std::string motion_cards;                           // the cards after the element group card
  std::vector<DeckPrescribed> prescribed;
  TimeFunctions functions;
  // Loaded faces: element, its face's nodes (the fourth 0 on a triangle),
  // time function of the pressure; or, for the moving-mesh and split-step
  // schemes, the three direction indicators in words 6-8.
  std::vector<std::array<int, 8>> faces;

  // A function constant at f over the whole run; returns its number.
  int constant_function(double f) {
    functions.push_back({{0.0, f}, {1000.0, f}});
    return static_cast<int>(functions.size());
  }

  // The deck of NODES (each with coordinates x and DOF codes, node n at
  // nodes[n - 1]) and ELEMENTS of N nodes each (element e at elements[e - 1]).
  template <class Node, class Row>
  std::string deck_text(const std::vector<Node>& nodes, int N,
                        const std::vector<Row>& elements) const {
    std::string s =
        heading_cards(heading) + basic_data_card(static_cast<int>(nodes.size()), NSTAC,
                                                 static_cast<int>(periods.size()), NPRINT, INDFL,
                                                 IPENAL, INDVTK, IALE, INDHEART, NMATSOL);
    auto line = [&s](const std::string& l) { s += l + "\n"; };
    line(printf_text("%5d%5d%5d%5d", 1, 0, IFORM, MAXIT) + real10(0.0) + real10(EPSTR) +
         printf_text("%5d%5d%5d%5d%5d", METOD, MBAND, IKEEPK, ISYMSK, ISPARS) + real10(0.0));
    line(printf_text("%5d%5d", 1, INITST));
    for (const auto& [n, dt] : periods) line(int_field(n, 5) + real10(dt));
    // Node cards in free format.
    for (size_t n = 1; n <= nodes.size(); ++n) {
      const Node& d = nodes[n - 1];
      std::string l = std::to_string(n);
      for (int c : d.codes) l += " " + std::to_string(c);
      line(l + printf_text(" %.15g %.15g %.15g", d.x[0], d.x[1], d.x[2]));
      if (INDHEART == 1) {
        const std::array<double, 6>& f = frames[n - 1];
        line(printf_text("1 %.15g %.15g %.15g %.15g %.15g %.15g", f[0], f[1], f[2], f[3], f[4],
                         f[5]));
      }
    }
    s += solid_material_cards;
    std::string group =
        element_group_cards(3, static_cast<int>(elements.size()), 0, MATMODEL, N, PENALT);
    group.replace(20, 5, int_field(MOTCODE, 5));
    s += group.insert(group.find('\n') + 1, motion_cards);
    for (size_t e = 1; e <= elements.size(); ++e) {
      std::string l = int_field(static_cast<long>(e), 10);
      for (int n : elements[e - 1]) l += int_field(n, 10);
      line(l + int_field(domains.empty() ? 1 : domains[e - 1], 10));
    }
    line(real10(DENS) + int_field(INDAMI, 5) + (SOLYM != 0.0 ? real10(SOLYM) : ""));
    if (INDFL == 0 || INDFL == 2) {
      line(real10(CONDUC));
      line(real10(SPECH));
    }
    line(real10(gravity_card[0]) + real10(gravity_card[1]) + real10(gravity_card[2]) + real10(AMI) +
         real10(BETA) + real10(TETA0));
    line(int_field(static_cast<long>(prescribed.size()), 5) +
         int_field(static_cast<long>(faces.size()), 10) + int_field(0, 5));
    for (const DeckPrescribed& p : prescribed)
      line(printf_text("%d %d %d %.15g", p.node, p.kind, p.function, p.factor));
    line(initial_value_card());
    s += time_function_cards(functions);
    for (const auto& f : faces) {
      std::string l;
      for (int v : f) l += int_field(v, 10);
      line(l);
    }
    line("STOP");
    return s;
  }
};

}  // namespace zirf::testsupport
