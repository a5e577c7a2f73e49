#include "common/card_places.h"

#include <map>
#include <vector>

namespace zirf {
namespace {

// The cards of one kind, read from one file: the line of card number k.
struct Lines {
  std::string file;
  std::vector<int> line;
  void note(int k, const std::string& FILE, int LINE) {
    file = FILE;
    // Grows to the highest number seen: card 5 in an empty table gives entries 0 to 5. Skipped
    // numbers hold 0, which at() takes as not noted. Number 0 is not looked up, and k must not be
    // negative.
    if (k >= static_cast<int>(line.size())) line.resize(static_cast<size_t>(k) + 1, 0);
    line[k] = LINE;
  }
  CardPlace at(int k) const {
    if (k < 1 || k >= static_cast<int>(line.size()) || line[k] == 0) return {};
    return {file, line[k]};
  }
};

struct Places {
  Lines elements, nodes, fibres;
  // The transparent comparison lets named_card search with a string_view without building a
  // string.
  std::map<std::string, CardPlace, std::less<>> named;
};

Places& places() {
  static Places p;
  return p;
}

}  // namespace

void note_element_card(int E, const std::string& FILE, int LINE) {
  places().elements.note(E, FILE, LINE);
}

CardPlace element_card(int E) { return places().elements.at(E); }

std::string element_card_place(int E) {
  const CardPlace p = element_card(E);
  if (p.line == 0) return {};
  return " ELEMENT " + std::to_string(E) + " IS GIVEN IN FILE " + p.file + ", LINE " +
         std::to_string(p.line);
}

void note_node_card(int N, const std::string& FILE, int LINE) {
  places().nodes.note(N, FILE, LINE);
}

void note_fibre_card(int N, const std::string& FILE, int LINE) {
  places().fibres.note(N, FILE, LINE);
}

CardPlace node_card(int N) { return places().nodes.at(N); }

CardPlace fibre_card(int N) { return places().fibres.at(N); }

void note_card(std::string_view NAME, const std::string& FILE, int LINE) {
  places().named[std::string(NAME)] = {FILE, LINE};
}

CardPlace named_card(std::string_view NAME) {
  const auto& named = places().named;
  const auto it = named.find(NAME);
  return it == named.end() ? CardPlace{} : it->second;
}

void forget_card_places() { places() = Places{}; }

}  // namespace zirf
