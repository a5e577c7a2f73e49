#include "solvers/sparse_assembler/sparse_tree.h"

#include <algorithm>
#include <limits>
#include <new>

namespace zirf {

SparseTree sparse_tree;

namespace {

// The place of `key` in a sorted leaf: its own or where it belongs.
template <class Leaf>
int position(const Leaf& f, int64_t key) {
  return static_cast<int>(std::lower_bound(f.keys, f.keys + f.count, key) - f.keys);
}

// Puts a new term at position pos of a leaf that has room for it.
template <class Leaf>
void place(Leaf& f, int pos, int64_t key, double value) {
  std::copy_backward(f.keys + pos, f.keys + f.count, f.keys + f.count + 1);
  std::copy_backward(f.values + pos, f.values + f.count, f.values + f.count + 1);
  f.keys[pos] = key;
  f.values[pos] = value;
  ++f.count;
}

}  // namespace

template <class T>
uint32_t SparseTree::Pool<T>::allocate() {
  if (used_ == blocks_.size() * kBlock) {
    if (used_ > kNone - kBlock) throw std::bad_alloc();
    blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlock));
  }
  return used_++;
}

SparseTree::SparseTree() { clear(); }

void SparseTree::clear() {
  leaves_.clear();
  inners_.clear();
  root_ = first_leaf_ = leaves_.allocate();
  Leaf& l = leaf(root_);
  l.lo = std::numeric_limits<int64_t>::min();
  l.hi = std::numeric_limits<int64_t>::max();
  l.next = kNone;
  l.count = 0;
  height_ = 0;
  size_ = 0;
}

uint32_t SparseTree::descend(int64_t key, Step* path) {
  uint32_t x = root_;
  for (int level = 0; level < height_; ++level) {
    const Inner& n = inner(x);
    const int slot = static_cast<int>(std::upper_bound(n.keys, n.keys + n.count - 1, key) - n.keys);
    if (path) path[level] = Step{x, slot};
    x = n.child[slot];
  }
  return x;
}

void SparseTree::add(int64_t key, double value, Finger& finger) {
  uint32_t l = finger;
  if (l != kNoFinger && key >= leaf(l).hi && leaf(l).next != kNone &&
      key < leaf(leaf(l).next).hi)
    l = leaf(l).next;  // the range of the next leaf starts where this one's ends
  if (l == kNoFinger || key < leaf(l).lo || key >= leaf(l).hi) l = descend(key, nullptr);
  Leaf& f = leaf(l);
  const int pos = position(f, key);
  if (pos < f.count && f.keys[pos] == key) {
    f.values[pos] = value + f.values[pos];
    if (f.values[pos] == 0.0) {
      // A term that sums to zero leaves the matrix; its leaf keeps its range.
      std::copy(f.keys + pos + 1, f.keys + f.count, f.keys + pos);
      std::copy(f.values + pos + 1, f.values + f.count, f.values + pos);
      --f.count;
      --size_;
    }
    finger = l;
    return;
  }
  finger = insert(l, pos, key, value);
}

void SparseTree::set(int64_t key, double value) {
  const uint32_t l = descend(key, nullptr);
  Leaf& f = leaf(l);
  const int pos = position(f, key);
  if (pos < f.count && f.keys[pos] == key) f.values[pos] = value;
  else insert(l, pos, key, value);
}

uint32_t SparseTree::insert(uint32_t l, int pos, int64_t key, double value) {
  ++size_;
  if (leaf(l).count < kLeafSize) {
    place(leaf(l), pos, key, value);
    return l;
  }
  // A full leaf gives its upper half to a new right neighbour; the descent
  // from the root records where that neighbour is to hang.
  Step path[kMaxHeight];
  descend(key, path);
  const uint32_t r = leaves_.allocate();
  Leaf& f = leaf(l);
  Leaf& g = leaf(r);
  constexpr int kKeep = kLeafSize / 2;
  g.count = kLeafSize - kKeep;
  std::copy(f.keys + kKeep, f.keys + kLeafSize, g.keys);
  std::copy(f.values + kKeep, f.values + kLeafSize, g.values);
  f.count = kKeep;
  g.lo = g.keys[0];
  g.hi = f.hi;
  f.hi = g.lo;
  g.next = f.next;
  f.next = r;
  const uint32_t t = key < g.lo ? l : r;
  place(leaf(t), position(leaf(t), key), key, value);
  insert_child(path, height_ - 1, g.lo, r);
  return t;
}

void SparseTree::insert_child(Step* path, int level, int64_t sep, uint32_t right) {
  if (level < 0) {
    // The root split: a new root holds both halves.
    const uint32_t top = inners_.allocate();
    Inner& t = inner(top);
    t.count = 2;
    t.child[0] = root_;
    t.child[1] = right;
    t.keys[0] = sep;
    root_ = top;
    ++height_;
    return;
  }
  const uint32_t x = path[level].node;
  const int slot = path[level].slot + 1;  // the new child's place
  if (inner(x).count < kInnerSize) {
    Inner& n = inner(x);
    std::copy_backward(n.child + slot, n.child + n.count, n.child + n.count + 1);
    std::copy_backward(n.keys + slot - 1, n.keys + n.count - 1, n.keys + n.count);
    n.child[slot] = right;
    n.keys[slot - 1] = sep;
    ++n.count;
    return;
  }
  // A full inner node: lay out its children and separators with the new one
  // in place, then share them out between it and a new right sibling; the
  // separator between the two halves moves up.
  uint32_t child[kInnerSize + 1];
  int64_t keys[kInnerSize];
  Inner& n = inner(x);
  std::copy(n.child, n.child + slot, child);
  child[slot] = right;
  std::copy(n.child + slot, n.child + kInnerSize, child + slot + 1);
  std::copy(n.keys, n.keys + slot - 1, keys);
  keys[slot - 1] = sep;
  std::copy(n.keys + slot - 1, n.keys + kInnerSize - 1, keys + slot);
  const uint32_t y = inners_.allocate();
  Inner& a = inner(x);
  Inner& b = inner(y);
  constexpr int kLeft = (kInnerSize + 1) / 2;  // children kept on the left
  a.count = kLeft;
  std::copy(child, child + kLeft, a.child);
  std::copy(keys, keys + kLeft - 1, a.keys);
  b.count = kInnerSize + 1 - kLeft;
  std::copy(child + kLeft, child + kInnerSize + 1, b.child);
  std::copy(keys + kLeft, keys + kInnerSize, b.keys);
  insert_child(path, level - 1, keys[kLeft - 1], y);
}

}  // namespace zirf
