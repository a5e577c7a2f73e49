#pragma once
// Main input files around meshes and around the sections the tools write:
// every card of a deck of one element group, with the node, element and
// prescribed-value sections given either as lists or as text taken from a
// tool's output (its section lines removed).
#include <array>
#include <string>
#include <vector>

#include "hex_mesh.h"
#include "support/card_fields.h"
#include "support/deck_cards.h"

namespace zirf::tooltest {

struct FluidMaterial {
  double DENS = 1.0, CONDUC = 0.0, SPECH = 0.0, AMI = 1.0;
};

struct ToolDeck {
  std::string heading = "deck around a tool section";
  int NSTAC = 1, NPRINT = 1, INDFL = 1, IPENAL = 0, INDVTK = 1;
  int IREST = 1;  // 0: the input check only
  int METOD = 1;  // 4: rows of 6 and 8 words are cut into tetrahedra
  int MAXIT = 10, MBAND = 0, ISPARS = 0;
  double EPSTR = 1.0e-8;
  int NETIP = 3;
  int INDAX = 0;  // 1: axisymmetric (2D)
  int NDIM = 8;   // node words per element row (NP2DMX)
  double PENALT = 0.0;
  std::vector<FluidMaterial> materials{FluidMaterial{}};
  // INDFL 3: one linear elastic solid material (model 3).
  int NP = 0, NET = 0;
  std::string nodes;     // node cards
  std::string elements;  // connectivity cards
  std::string values;    // prescribed-value cards
  int NUMZAD = 0;
  std::string faces;  // boundary-side or boundary-face cards
  int NUMST = 0;
  testsupport::TimeFunctions functions{{{0.0, 1.0}, {1000.0, 1.0}}};

  // The node cards of M with CODES per node (free format).
  void set_nodes(const Mesh& m, const std::vector<std::vector<int>>& codes) {
    NP = m.NP;
    nodes.clear();
    for (int n = 1; n <= m.NP; ++n) {
      std::string l = std::to_string(n);
      for (int c : codes[size_t(n - 1)]) l += " " + std::to_string(c);
      const Point p = m.node(n);
      l += testsupport::printf_text(" %.17g %.17g %.17g\n", p[0], p[1], p[2]);
      nodes += l;
    }
  }
  // The connectivity cards of M's rows (13I10: number, node words, domain word).
  void set_elements(const Mesh& m) {
    NET = m.NET;
    NDIM = m.NDIM;
    elements.clear();
    for (int e = 1; e <= m.NET; ++e) {
      std::string l = testsupport::int_field(e, 10);
      for (int k = 1; k <= m.NDIM + 1; ++k) l += testsupport::int_field(m.word(e, k), 10);
      elements += l + "\n";
    }
  }
  void set_values(const Mesh& m) {
    NUMZAD = m.NUMZAD();
    values.clear();
    for (int j = 0; j < NUMZAD; ++j)
      values += testsupport::printf_text("%d %d %d %.17g\n", m.NZAD[3 * size_t(j)],
                                         m.NZAD[3 * size_t(j) + 1], m.NZAD[3 * size_t(j) + 2],
                                         m.ZADVR[size_t(j)]);
  }

  std::string text() const {
    using namespace testsupport;
    std::string s = heading_cards(heading);
    s += int_field(NP, 10);
    const int NMATSOL = INDFL == 3 ? 1 : 0;
    for (int v : {1, int(materials.size()), NSTAC, 1, NPRINT, INDFL, IPENAL, 0, 0, 0, 0, NMATSOL, 0,
                  0, INDVTK})
      s += int_field(v, 5);
    s += "\n";
    s += printf_text("%5d%5d%5d%5d", 1, 0, 0, MAXIT) + real10(0.0) + real10(EPSTR) +
         printf_text("%5d%5d%5d%5d%5d", METOD, MBAND, 0, 0, ISPARS) + real10(0.0) + "\n";
    s += printf_text("%5d%5d\n", IREST, 0);
    s += int_field(1, 5) + real10(1.0) + "\n";
    s += nodes;
    if (INDFL == 3)
      s += "    1    3    1    0    0    0    0        0.\n       1.0    1000.0       0.3\n";
    s += element_group_cards(NETIP, NET, INDAX, INDFL == 3 ? 1 : 0, NDIM, PENALT);
    s += elements;
    const bool heat = INDFL == 0 || INDFL == 2;
    for (const FluidMaterial& m : materials) {
      s += real10(m.DENS) + int_field(0, 5) + "\n";
      if (heat) s += real10(m.CONDUC) + "\n" + real10(m.SPECH) + "\n";
      s += real10(0.0) + real10(0.0) + real10(0.0) + real10(m.AMI) + real10(0.0) + real10(0.0) +
           "\n";
    }
    s += int_field(NUMZAD, 5) + int_field(NUMST, 10) + int_field(0, 5) + "\n";
    s += values;
    s += initial_value_card() + "\n";
    s += time_function_cards(functions);
    s += faces;
    s += "STOP\n";
    return s;
  }
};

// The lines of TEXT between the section line " HEAD" and the next line that
// starts with a blank and a letter (or the end), without the section lines.
inline std::string section_text(const std::string& text, const std::string& head) {
  std::string out;
  bool in = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string l = text.substr(at, end - at);
    at = end + 1;
    const bool section_line =
        l.size() >= 2 && l[0] == ' ' && std::isalpha(static_cast<unsigned char>(l[1]));
    if (section_line) {
      if (in) break;
      in = l == " " + head;
      continue;
    }
    if (in) out += l + "\n";
  }
  return out;
}

// The deck around the sections of the generated plane channel (GENCHAN2D):
// 4-node penalty elements with the penalty factor PENALT, rho = mu = 1.
inline ToolDeck channel_deck(const std::string& sections, double PENALT) {
  ToolDeck d;
  d.heading = "generated plane channel";
  d.NETIP = 2;
  d.NDIM = 4;
  d.IPENAL = 1;
  d.PENALT = PENALT;
  d.NP = 1687;
  d.NET = 1440;
  d.nodes = section_text(sections, "C NODES");
  d.elements = section_text(sections, "C ELEMENTS");
  d.values = section_text(sections, "C VELOCITIES");
  d.NUMZAD = 5;
  return d;
}

}  // namespace zirf::tooltest
