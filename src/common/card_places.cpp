#include "common/card_places.h"

#include <vector>

namespace zirf {
namespace {

struct ElementCards {
  std::string file;  // one group, read from one file
  std::vector<int> line;
};

ElementCards& cards() {
  static ElementCards c;
  return c;
}

}  // namespace

void note_element_card(int E, const std::string& FILE, int LINE) {
  ElementCards& c = cards();
  c.file = FILE;
  if (E >= static_cast<int>(c.line.size())) c.line.resize(static_cast<size_t>(E) + 1, 0);
  c.line[E] = LINE;
}

std::string element_card_place(int E) {
  const ElementCards& c = cards();
  if (E < 1 || E >= static_cast<int>(c.line.size()) || c.line[E] == 0) return {};
  return " ELEMENT " + std::to_string(E) + " IS GIVEN IN FILE " + c.file + ", LINE " +
         std::to_string(c.line[E]);
}

void forget_element_cards() { cards() = ElementCards{}; }

}  // namespace zirf
