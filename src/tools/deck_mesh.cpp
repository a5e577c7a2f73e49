#include "tools/deck_mesh.h"

#include "common/parameter_slots.h"
#include "common/work_array.h"
#include "input/input_driver.h"

namespace zirf {

DeckMesh read_deck_mesh(const std::string& DECK) {
  if (A.size() == 0) A.allocate(MTOT);
  InputOptions o;
  o.dialogue = false;
  o.deck = DECK;
  o.analysis = false;
  int top = 1;
  const ReadModel m = read_model(o, static_cast<int>(A.size()), top);
  const int32_t* ipar = A.ints(m.LIPAR);
  auto slot = [&](IparSlot s) { return ipar[s - 1]; };
  DeckMesh d;
  d.NP = slot(NPT);
  d.NET = slot(zirf::NET);
  d.NDIM = slot(zirf::NDIM);
  d.NUMZAD = slot(zirf::NUMZAD);
  const size_t np = static_cast<size_t>(d.NP), numzad = static_cast<size_t>(d.NUMZAD);
  const double* cord = A.reals(slot(LCORD));
  d.CORD.assign(cord, cord + 3 * np);
  const int32_t* id = A.ints(slot(LID));
  d.ID.assign(id, id + 11 * np);
  const int32_t* nel = A.ints(slot(LNEL));
  d.NEL.assign(nel, nel + static_cast<size_t>(d.NET) * static_cast<size_t>(d.NDIM + 1));
  const int32_t* nzad = A.ints(slot(LNZAD));
  d.NZAD.assign(nzad, nzad + 3 * numzad);
  if (numzad > 0) {
    const double* zadvr = A.reals(slot(LZADVR));
    d.ZADVR.assign(zadvr, zadvr + numzad);
  }
  return d;
}

std::vector<int32_t> code_table(const std::vector<int32_t>& ID) {
  std::vector<int32_t> codes(ID.size());
  for (size_t i = 0; i < ID.size(); ++i) codes[i] = ID[i] == 0 ? 1 : 0;
  return codes;
}

}  // namespace zirf
