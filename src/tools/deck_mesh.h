#pragma once
// The mesh of a main input file as the tools take it: read by the input
// phase with its decoders, checks and messages but without the questions,
// the listing and the graphics file, and without stopping at a check-only
// restart card or refusing a model the analysis cannot run (converting a
// mesh needs no solver).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zirf {

// What the element rows of a deck are, from the element type (NETIP), the
// node words per row (NDIM) and, for 8-word rows, the scheme: the segregated
// scheme (METOD 4) cuts them into tetrahedra and prisms.
enum class RowKind : int {
  QUAD4,
  QUAD9,
  TET4,
  TET5,
  SPLIT6,
  HEX8,
  SPLIT8,
  HEX9,
  TET10,
  TET11,
  HEX21,
  OTHER,  // a spatial row length no element takes (its cards are not decoded)
  COUNT
};

// A set of row kinds, one bit each.
using RowKinds = uint32_t;
constexpr RowKinds kinds_of(std::initializer_list<RowKind> list) {
  RowKinds s = 0;
  for (RowKind k : list) s |= RowKinds{1} << static_cast<int>(k);
  return s;
}
// Every kind the input decodes; and every deck, for tools that read no row.
constexpr RowKinds kDecodedRows = (RowKinds{1} << static_cast<int>(RowKind::OTHER)) - 1;
constexpr RowKinds kAnyRows = (RowKinds{1} << static_cast<int>(RowKind::COUNT)) - 1;

struct DeckMesh {
  int NP = 0, NET = 0, NDIM = 0, NUMZAD = 0;
  RowKind kind = RowKind::OTHER;
  std::vector<double> CORD;   // X, Y, Z per node
  std::vector<int32_t> NEL;   // NET rows of NDIM node words and a domain word
  std::vector<int32_t> ID;    // 11 words per node, equations numbered
  std::vector<int32_t> NZAD;  // node, DOF kind, time function per prescribed value
  std::vector<double> ZADVR;  // factor per prescribed value
};

// Reads DECK; bad input stops the run with the input phase's message.
DeckMesh read_deck_mesh(const std::string& DECK);

// The kind of rows of a group of element type NETIP with NDIM node words
// (8-word rows are cut into tetrahedra under the segregated scheme).
RowKind row_kind(int NETIP, int NDIM);

// "8-node hexahedra"; for OTHER, the row length NDIM.
std::string row_kind_name(RowKind kind, int NDIM);
// The kinds of a set, "4-node tetrahedra" or "8-, 9- or 21-node hexahedra".
std::string row_kinds_text(RowKinds kinds);

// Stops the run (input status) unless the rows of M are of a kind in KINDS,
// naming the routine, the kinds it takes and the kind the deck holds.
void require_row_kind(std::string_view routine, const DeckMesh& M, RowKinds KINDS);

// The code table of a numbered ID: 1 where a word is 0 (no equation), else 0.
std::vector<int32_t> code_table(const std::vector<int32_t>& ID);

}  // namespace zirf
