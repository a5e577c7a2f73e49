#pragma once
// The red-black tree of the sparse assembler: one node per nonzero term, keyed
// by row * 2^32 + column so that the in-order walk visits the terms by row,
// then column. Nodes live in one pool and are addressed by index; index 0 is
// the sentinel (key -1, black) that serves as every leaf and as the root's
// parent. Deleted nodes go to a free list; clear() releases the whole pool.
#include <cstdint>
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

  // Adds value to the term of `key`, inserting it when new; a sum of exactly
  // zero removes the term. `finger` is a search hint: a node whose key is
  // below `key` (or 0 for a search from the root); it is updated to the node
  // of `key`, or reset to 0 when a term was removed.
  void add(int64_t key, double value, uint32_t& finger);

  // Sets the term of `key` to value, inserting it when new.
  void set(int64_t key, double value);

  int64_t size() const { return size_; }

  // Visits every term in ascending key order: f(key, value).
  template <class F>
  void for_each(F f) const {
    for (uint32_t x = first(); x != kNil; x = successor(x)) f(nodes_[x].key, nodes_[x].value);
  }

  // Empties the tree and gives its memory back.
  void clear();

 private:
  static constexpr uint32_t kNil = 0;
  struct Node {
    int64_t key;
    double value;
    uint32_t parent, left, right;
    bool red;
  };

  // The node of `key`, or kNil with `parent` set to the node to hang it under.
  uint32_t search(int64_t key, uint32_t from, uint32_t& parent) const;
  uint32_t search_from_finger(int64_t key, uint32_t finger, uint32_t& parent) const;
  uint32_t insert(int64_t key, double value, uint32_t parent);
  void remove(uint32_t z);
  void insert_fixup(uint32_t z);
  void remove_fixup(uint32_t x);
  void rotate_left(uint32_t x);
  void rotate_right(uint32_t x);
  uint32_t minimum(uint32_t x) const;
  uint32_t first() const { return root_ == kNil ? kNil : minimum(root_); }
  uint32_t successor(uint32_t x) const;

  std::vector<Node> nodes_;
  std::vector<uint32_t> free_;
  uint32_t root_ = kNil;
  int64_t size_ = 0;
};

// The one tree of the program's sparse assembler.
extern SparseTree sparse_tree;

}  // namespace zirf
