#pragma once
// The ordered set of the sparse assembler: one entry per nonzero term, keyed by
// row * 2^32 + column so that a walk in key order visits the terms by row, then
// column. It is a B+ tree: the terms sit sorted in leaves of up to kLeafSize
// entries, chained in key order; inner nodes route a key to its leaf. Compared
// with one heap node per term, a leaf keeps a row's neighbouring terms in a few
// cache lines, which is what the element-by-element assembly touches.
//
// Leaves and inner nodes come from pools of fixed-size blocks that never move
// (addressed by 32-bit index) and are released all at once by clear(). Every
// leaf knows the key range [lo, hi) that the inner nodes route to it, so a
// search can start from the leaf of the previous term.
#include <cstdint>
#include <memory>
#include <vector>

namespace zirf {

class SparseTree {
 public:
  SparseTree();

  static int64_t key_of(int row, int col) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32 |
                                static_cast<uint32_t>(col));
  }
  static int row_of(int64_t key) { return static_cast<int32_t>(key >> 32); }
  static int col_of(int64_t key) { return static_cast<int32_t>(key & 0xffffffff); }

  // A search hint: the leaf of the previous term.
  using Finger = uint32_t;
  static constexpr Finger kNoFinger = UINT32_MAX;

  // Adds value to the term of `key`, inserting it when new; a sum of exactly
  // zero removes the term. The finger is updated to the leaf of `key`.
  void add(int64_t key, double value, Finger& finger);

  // Sets the term of `key` to value, inserting it when new.
  void set(int64_t key, double value);

  int64_t size() const { return size_; }

  // Visits every term in ascending key order: f(key, value).
  template <class F>
  void for_each(F f) const {
    for (uint32_t l = first_leaf_; l != kNone; l = leaf(l).next)
      for (int k = 0; k < leaf(l).count; ++k) f(leaf(l).keys[k], leaf(l).values[k]);
  }

  // Empties the tree and gives its memory back.
  void clear();

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr int kLeafSize = 32;   // terms per leaf
  static constexpr int kInnerSize = 32;  // children per inner node
  static constexpr int kMaxHeight = 16;  // 32-bit indices never need more levels

  struct Leaf {
    int64_t keys[kLeafSize];
    double values[kLeafSize];
    int64_t lo, hi;  // the keys routed here: lo <= key < hi
    uint32_t next;   // next leaf in key order
    int32_t count;
  };
  struct Inner {
    int64_t keys[kInnerSize - 1];  // child i holds keys[i-1] <= key < keys[i]
    uint32_t child[kInnerSize];
    int32_t count;  // number of children
  };
  // One step of a descent: the inner node and the child taken.
  struct Step {
    uint32_t node;
    int slot;
  };

  // A pool of T in blocks that never move.
  template <class T>
  class Pool {
   public:
    T& operator[](uint32_t i) { return blocks_[i >> kBits][i & (kBlock - 1)]; }
    const T& operator[](uint32_t i) const { return blocks_[i >> kBits][i & (kBlock - 1)]; }
    uint32_t allocate();
    void clear() {
      blocks_.clear();
      used_ = 0;
    }

   private:
    static constexpr int kBits = 10;
    static constexpr uint32_t kBlock = 1u << kBits;
    std::vector<std::unique_ptr<T[]>> blocks_;
    uint32_t used_ = 0;
  };

  Leaf& leaf(uint32_t i) { return leaves_[i]; }
  const Leaf& leaf(uint32_t i) const { return leaves_[i]; }
  Inner& inner(uint32_t i) { return inners_[i]; }

  // The leaf that routes `key`; with `path`, the inner steps taken on the way.
  uint32_t descend(int64_t key, Step* path);
  // Inserts a new term at position pos of leaf l, splitting full nodes;
  // returns the leaf that holds it.
  uint32_t insert(uint32_t l, int pos, int64_t key, double value);
  // Hangs `right` (whose keys start at sep) beside the child taken at `level`.
  void insert_child(Step* path, int level, int64_t sep, uint32_t right);

  Pool<Leaf> leaves_;
  Pool<Inner> inners_;
  uint32_t root_ = kNone;  // a leaf when height_ is 0, otherwise an inner node
  int height_ = 0;         // inner levels above the leaves
  uint32_t first_leaf_ = kNone;
  int64_t size_ = 0;
};

// The one tree of the program's sparse assembler.
extern SparseTree sparse_tree;

}  // namespace zirf
