// ID rows of a few nodes written and read by their first five words, for the
// tests of the numbering passes.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "input/node_cards.h"

namespace zirf {

// ID rows of NP nodes from the first five words of each.
inline std::vector<int32_t> rows(std::initializer_list<std::array<int, 5>> nodes) {
  std::vector<int32_t> id;
  for (const auto& n : nodes) {
    id.insert(id.end(), n.begin(), n.end());
    id.insert(id.end(), 6, 0);
  }
  return id;
}

inline std::array<int, 5> words(const std::vector<int32_t>& id, int node) {
  std::array<int, 5> w{};
  for (int k = 1; k <= 5; ++k) w[k - 1] = id_word(id.data(), k, node);
  return w;
}

}  // namespace zirf
