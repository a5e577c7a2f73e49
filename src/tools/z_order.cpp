#include "tools/z_order.h"

#include <algorithm>
#include <numeric>

namespace zirf {
namespace {

// Counts over positions 1..n: add, sums of a prefix, and the position where
// the sum reaches k.
class CountTree {
 public:
  explicit CountTree(size_t n) : t_(n + 1, 0) {}
  void add(size_t i, int64_t d) {
    for (; i < t_.size(); i += i & (~i + 1)) t_[i] += d;
  }
  int64_t sum(size_t i) const {
    int64_t s = 0;
    for (; i > 0; i -= i & (~i + 1)) s += t_[i];
    return s;
  }
  // The least i with sum(i) >= k (k >= 1, counts not negative).
  size_t reach(int64_t k) const {
    size_t i = 0, step = 1;
    while (step * 2 < t_.size()) step *= 2;
    for (; step > 0; step /= 2)
      if (i + step < t_.size() && t_[i + step] < k) {
        i += step;
        k -= t_[i];
      }
    return i + 1;
  }

 private:
  std::vector<int64_t> t_;
};

}  // namespace

// What the exchange sort does to the nodes of one Z, v, depends only on the
// nodes of Z below v ("lower") and where they stand between them: nodes above
// v never move one of them past another. A node of Z v moves only while it is
// the first of the nodes of Z up to v that are left; it then changes places
// with the first lower node, so that it goes behind the other nodes of Z v
// that stand before that lower node. Seen in the order of the nodes of Z up
// to v, the leading nodes of Z v form a block that takes in the next nodes of
// Z v as they come and turns by one (its first node to its end) for every
// lower node that leaves from behind it. So the nodes of Z v, in index order,
// each join the block at its end, and the lower nodes between one of them and
// the next (or the end) turn the block; the block as it ends is their order.
// The block is kept as a list with a start: a node joins just before the
// start, a turn moves the start on; where each node stands in the list is
// found backwards from the slots it was put in.
std::vector<int32_t> z_order(const std::vector<double>& CORDW, int N) {
  auto Z = [&](int32_t n) { return CORDW[3 * size_t(n - 1) + 2]; };
  std::vector<int32_t> by_z(size_t(std::max(N, 0)));
  std::iota(by_z.begin(), by_z.end(), 1);
  std::stable_sort(by_z.begin(), by_z.end(), [&](int32_t a, int32_t b) { return Z(a) < Z(b); });

  std::vector<int32_t> IORD;
  IORD.reserve(by_z.size());
  CountTree lower(by_z.size());
  std::vector<int64_t> slot;
  std::vector<int32_t> list;
  for (size_t g = 0; g < by_z.size();) {
    size_t h = g + 1;
    while (h < by_z.size() && !(Z(by_z[g]) < Z(by_z[h]))) ++h;
    const size_t c = h - g;  // the nodes of this Z, in index order
    slot.assign(c, 0);
    int64_t start = 0;
    for (size_t t = 0; t < c; ++t) {
      const int64_t size = int64_t(t) + 1;
      slot[t] = start;
      const size_t here = size_t(by_z[g + t]);
      const size_t next = t + 1 < c ? size_t(by_z[g + t + 1]) - 1 : by_z.size();
      const int64_t turns = lower.sum(next) - lower.sum(here);
      start = (start + 1 + turns % size) % size;
    }
    CountTree free_slots(c);
    for (size_t i = 1; i <= c; ++i) free_slots.add(i, 1);
    list.assign(c, 0);
    for (size_t t = c; t-- > 0;) {
      const size_t at = free_slots.reach(slot[t] + 1);
      list[at - 1] = by_z[g + t];
      free_slots.add(at, -1);
    }
    for (size_t i = 0; i < c; ++i) IORD.push_back(list[(size_t(start) + i) % c]);
    for (size_t t = 0; t < c; ++t) lower.add(size_t(by_z[g + t]), 1);
    g = h;
  }
  return IORD;
}

}  // namespace zirf
