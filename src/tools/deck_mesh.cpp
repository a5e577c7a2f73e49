/*
 * Reads a deck through the input phase into the shared work array A, copies the mesh into vectors
 * of its own and gives the array back. The row length and element type are reduced to one row
 * kind, which a tool's bit set of accepted kinds is tested against; a mismatch is refused with
 * both sides named in words.
 */
#include "tools/deck_mesh.h"

#include "common/parameter_slots.h"
#include "common/records.h"
#include "common/work_array.h"
#include "input/element_cards.h"
#include "input/input_driver.h"
#include "tools/tool_checks.h"

namespace zirf {

DeckMesh read_deck_mesh(const std::string& DECK) {
  // The deck is read into the work array as the program reads it, held as
  // the program holds it under a memory limit; what the read left above its
  // top goes back before the mesh is copied out, and the whole array after,
  // so that the command's own arrays have the room.
  hold_work_array(MTOT);
  InputOptions o;
  o.dialogue = false;
  o.deck = DECK;
  o.analysis = false;
  int top = 1;
  const ReadModel m = read_model(o, static_cast<int>(A.size()), top);
  A.keep(top);
  const int32_t* ipar = A.ints(m.LIPAR);
  // Slot names count from 1, while ipar is a 0-based pointer.
  auto slot = [&](IparSlot s) { return ipar[s - 1]; };
  DeckMesh d;
  d.NP = slot(NPT);
  d.NET = slot(zirf::NET);
  d.NDIM = slot(zirf::NDIM);
  d.NUMZAD = slot(zirf::NUMZAD);
  d.kind = row_kind(slot(zirf::NETIP), d.NDIM);
  const size_t np = static_cast<size_t>(d.NP), numzad = static_cast<size_t>(d.NUMZAD);
  const double* cord = A.reals(slot(LCORD));
  d.CORD.assign(cord, cord + 3 * np);
  const int32_t* id = A.ints(slot(LID));
  d.ID.assign(id, id + 11 * np);
  const int32_t* nel = A.ints(slot(LNEL));
  // Both factors are widened before the product, so a large mesh cannot overflow int; 1000 rows of
  // 8 nodes take 9000 words.
  d.NEL.assign(nel, nel + static_cast<size_t>(d.NET) * static_cast<size_t>(d.NDIM + 1));
  const int32_t* nzad = A.ints(slot(LNZAD));
  d.NZAD.assign(nzad, nzad + 3 * numzad);
  // The slot of the factors is looked up only when there are prescribed values; otherwise ZADVR
  // stays empty.
  if (numzad > 0) {
    const double* zadvr = A.reals(slot(LZADVR));
    d.ZADVR.assign(zadvr, zadvr + numzad);
  }
  // The pointers taken above lead into A, so every copy must be finished before this.
  A.release();
  return d;
}

RowKind row_kind(int NETIP, int NDIM) {
  if (NETIP == 2) return NDIM == 4 ? RowKind::QUAD4 : RowKind::QUAD9;
  switch (NDIM) {
    case 4:
      return RowKind::TET4;
    case 5:
      return RowKind::TET5;
    case 6:
      return RowKind::SPLIT6;
    case 8:
      return split_rows(NETIP, NDIM) ? RowKind::SPLIT8 : RowKind::HEX8;
    case 9:
      return RowKind::HEX9;
    case 10:
      return RowKind::TET10;
    case 11:
      return RowKind::TET11;
    case 21:
      return RowKind::HEX21;
    default:
      return RowKind::OTHER;
  }
}

std::string row_kind_name(RowKind kind, int NDIM) {
  switch (kind) {
    case RowKind::QUAD4:
      return "4-node quadrilaterals";
    case RowKind::QUAD9:
      return "9-node quadrilaterals";
    case RowKind::TET4:
      return "4-node tetrahedra";
    case RowKind::TET5:
      return "5-function tetrahedra";
    case RowKind::SPLIT6:
      return "6-word rows cut into tetrahedra (prisms and tetrahedra)";
    case RowKind::HEX8:
      return "8-node hexahedra";
    case RowKind::SPLIT8:
      return "8-word rows cut into tetrahedra (prisms and tetrahedra of the segregated scheme)";
    case RowKind::HEX9:
      return "9-node hexahedra";
    case RowKind::TET10:
      return "10-node tetrahedra";
    case RowKind::TET11:
      return "11-function tetrahedra";
    case RowKind::HEX21:
      return "21-node hexahedra";
    default:
      return "spatial rows of " + std::to_string(NDIM) + " node words, which no element takes";
  }
}

std::string row_kinds_text(RowKinds kinds) {
  // The wider set is tested first, since kAnyRows also contains all the bits of kDecodedRows and
  // would otherwise be described as the narrower one.
  if ((kinds & kAnyRows) == kAnyRows) return "any";
  if ((kinds & kDecodedRows) == kDecodedRows) return "element rows of any kind the input reads";
  std::vector<std::string> names;
  // OTHER is left out of the loop, so the row length 0 passed here never reaches the text.
  for (int k = 0; k < static_cast<int>(RowKind::OTHER); ++k)
    if ((kinds >> k) & 1) names.push_back(row_kind_name(static_cast<RowKind>(k), 0));
  std::string text;
  // Three names join as "a, b or c"; a single name gets no separator, because i == 0 is tested
  // first.
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

void require_row_kind(std::string_view routine, const DeckMesh& M, RowKinds KINDS) {
  // Shifts the bit of this kind down to the lowest place: HEX8 and HEX9 make 32 + 128 = 160, which
  // shifted by 5 for HEX8 gives 5, odd and accepted, but by 2 for TET4 gives 40, even and refused.
  if ((KINDS >> static_cast<int>(M.kind)) & 1) return;
  tool_refuse(routine, "needs " + row_kinds_text(KINDS) + "; the deck holds " +
                           row_kind_name(M.kind, M.NDIM));
}

std::vector<int32_t> code_table(const std::vector<int32_t>& ID) {
  std::vector<int32_t> codes(ID.size());
  for (size_t i = 0; i < ID.size(); ++i) codes[i] = ID[i] == 0 ? 1 : 0;
  return codes;
}

}  // namespace zirf
