#pragma once
// The cards zirf-tools gmsh writes, taken apart at its comment cards and put
// into a deck of one element group around them.
#include <cstdio>
#include <sstream>
#include <string>

#include "tool_deck.h"

namespace zirf::tooltest {

struct GmshCards {
  int NETIP = 0, NDIM = 0, NP = 0, NET = 0, NUMZAD = 0, NUMST = 0;
  std::string nodes, elements, values, faces;
};

// The sections of the file TEXT: its head (NETIP, NP2DMX and the counts),
// then the cards after each comment card.
inline GmshCards gmsh_cards(const std::string& text) {
  GmshCards c;
  std::istringstream in(text);
  std::string line, word;
  std::string* section = nullptr;
  while (std::getline(in, line)) {
    if (line.rfind("C  ", 0) != 0) {
      if (section) *section += line + "\n";
      continue;
    }
    std::istringstream l(line.substr(3));
    if (const size_t at = line.find("NETIP"); at != std::string::npos) {
      std::sscanf(line.c_str() + at, "NETIP %d, NP2DMX %d", &c.NETIP, &c.NDIM);
    } else if (line.rfind("C  NP ", 0) == 0) {
      l >> word >> c.NP >> word >> c.NET >> word >> c.NUMZAD >> word >> c.NUMST;
    }
    section = line.find("NODE CARDS") != std::string::npos         ? &c.nodes
              : line.find("CONNECTIVITY") != std::string::npos     ? &c.elements
              : line.find("PRESCRIBED-VALUE") != std::string::npos ? &c.values
              : line.find("BOUNDARY-") != std::string::npos        ? &c.faces
                                                                   : nullptr;
  }
  return c;
}

// A steady deck of the cards, rho = mu = 1, time function 1 equal to 1 and
// the sparse solver (the node order is Gmsh's, not one for a skyline).
inline ToolDeck gmsh_deck(const GmshCards& c) {
  ToolDeck d;
  d.heading = "mesh from gmsh";
  d.NETIP = c.NETIP;
  d.NDIM = c.NDIM;
  d.NP = c.NP;
  d.NET = c.NET;
  d.nodes = c.nodes;
  d.elements = c.elements;
  d.values = c.values;
  d.NUMZAD = c.NUMZAD;
  d.faces = c.faces;
  d.NUMST = c.NUMST;
  d.ISPARS = 1;
  return d;
}

}  // namespace zirf::tooltest
