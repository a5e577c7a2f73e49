#include "solvers/sparse_assembler/sparse_tree.h"

namespace zirf {

SparseTree sparse_tree;

SparseTree::SparseTree() { clear(); }

void SparseTree::clear() {
  std::vector<Node>().swap(nodes_);
  std::vector<uint32_t>().swap(free_);
  nodes_.push_back(Node{-1, 0.0, kNil, kNil, kNil, false});
  root_ = kNil;
  size_ = 0;
}

uint32_t SparseTree::search(int64_t key, uint32_t from, uint32_t& parent) const {
  uint32_t x = from;
  while (x != kNil) {
    const Node& n = nodes_[x];
    if (key == n.key) return x;
    parent = x;
    x = key < n.key ? n.left : n.right;
  }
  return kNil;
}

uint32_t SparseTree::search_from_finger(int64_t key, uint32_t finger, uint32_t& parent) const {
  parent = kNil;
  if (finger == kNil) return search(key, root_, parent);
  // Climb to the lowest ancestor whose subtree spans the key; it lies below
  // the first ancestor with a larger key, which is where the finger's path
  // turned left. Keys added one after another are close, so this is short.
  uint32_t x = finger;
  while (x != root_) {
    const uint32_t p = nodes_[x].parent;
    if (nodes_[p].key > key) break;
    if (nodes_[p].key == key) return p;
    x = p;
  }
  parent = nodes_[x].parent;
  return search(key, x, parent);
}

uint32_t SparseTree::insert(int64_t key, double value, uint32_t parent) {
  uint32_t z;
  if (!free_.empty()) {
    z = free_.back();
    free_.pop_back();
  } else {
    z = static_cast<uint32_t>(nodes_.size());
    nodes_.emplace_back();
  }
  nodes_[z] = Node{key, value, parent, kNil, kNil, true};
  if (parent == kNil) root_ = z;
  else if (key < nodes_[parent].key) nodes_[parent].left = z;
  else nodes_[parent].right = z;
  ++size_;
  insert_fixup(z);
  return z;
}

void SparseTree::add(int64_t key, double value, uint32_t& finger) {
  uint32_t parent;
  const uint32_t x = search_from_finger(key, finger, parent);
  if (x == kNil) {
    finger = insert(key, value, parent);
    return;
  }
  nodes_[x].value = value + nodes_[x].value;
  if (nodes_[x].value == 0.0) {
    remove(x);
    finger = kNil;
  } else {
    finger = x;
  }
}

void SparseTree::set(int64_t key, double value) {
  uint32_t parent = kNil;
  const uint32_t x = search(key, root_, parent);
  if (x == kNil) insert(key, value, parent);
  else nodes_[x].value = value;
}

void SparseTree::rotate_left(uint32_t x) {
  const uint32_t y = nodes_[x].right;
  nodes_[x].right = nodes_[y].left;
  if (nodes_[y].left != kNil) nodes_[nodes_[y].left].parent = x;
  const uint32_t p = nodes_[x].parent;
  nodes_[y].parent = p;
  if (p == kNil) root_ = y;
  else if (x == nodes_[p].left) nodes_[p].left = y;
  else nodes_[p].right = y;
  nodes_[y].left = x;
  nodes_[x].parent = y;
}

void SparseTree::rotate_right(uint32_t x) {
  const uint32_t y = nodes_[x].left;
  nodes_[x].left = nodes_[y].right;
  if (nodes_[y].right != kNil) nodes_[nodes_[y].right].parent = x;
  const uint32_t p = nodes_[x].parent;
  nodes_[y].parent = p;
  if (p == kNil) root_ = y;
  else if (x == nodes_[p].right) nodes_[p].right = y;
  else nodes_[p].left = y;
  nodes_[y].right = x;
  nodes_[x].parent = y;
}

void SparseTree::insert_fixup(uint32_t z) {
  while (nodes_[nodes_[z].parent].red) {
    const uint32_t p = nodes_[z].parent;
    const uint32_t g = nodes_[p].parent;
    if (p == nodes_[g].left) {
      const uint32_t u = nodes_[g].right;
      if (nodes_[u].red) {
        nodes_[p].red = nodes_[u].red = false;
        nodes_[g].red = true;
        z = g;
        continue;
      }
      if (z == nodes_[p].right) {
        z = p;
        rotate_left(z);
      }
      nodes_[nodes_[z].parent].red = false;
      nodes_[g].red = true;
      rotate_right(g);
    } else {
      const uint32_t u = nodes_[g].left;
      if (nodes_[u].red) {
        nodes_[p].red = nodes_[u].red = false;
        nodes_[g].red = true;
        z = g;
        continue;
      }
      if (z == nodes_[p].left) {
        z = p;
        rotate_right(z);
      }
      nodes_[nodes_[z].parent].red = false;
      nodes_[g].red = true;
      rotate_left(g);
    }
  }
  nodes_[root_].red = false;
}

uint32_t SparseTree::minimum(uint32_t x) const {
  while (nodes_[x].left != kNil) x = nodes_[x].left;
  return x;
}

uint32_t SparseTree::successor(uint32_t x) const {
  if (nodes_[x].right != kNil) return minimum(nodes_[x].right);
  uint32_t p = nodes_[x].parent;
  while (p != kNil && x == nodes_[p].right) {
    x = p;
    p = nodes_[p].parent;
  }
  return p;
}

void SparseTree::remove(uint32_t z) {
  const uint32_t y =
      (nodes_[z].left == kNil || nodes_[z].right == kNil) ? z : minimum(nodes_[z].right);
  const uint32_t x = nodes_[y].left != kNil ? nodes_[y].left : nodes_[y].right;
  const uint32_t py = nodes_[y].parent;
  nodes_[x].parent = py;  // also when x is the sentinel: the fix-up starts from it
  if (py == kNil) root_ = x;
  else if (y == nodes_[py].left) nodes_[py].left = x;
  else nodes_[py].right = x;
  if (y != z) {
    nodes_[z].key = nodes_[y].key;
    nodes_[z].value = nodes_[y].value;
  }
  if (!nodes_[y].red) remove_fixup(x);
  free_.push_back(y);
  --size_;
}

void SparseTree::remove_fixup(uint32_t x) {
  while (x != root_ && !nodes_[x].red) {
    const uint32_t p = nodes_[x].parent;
    if (x == nodes_[p].left) {
      uint32_t w = nodes_[p].right;
      if (nodes_[w].red) {
        nodes_[w].red = false;
        nodes_[p].red = true;
        rotate_left(p);
        w = nodes_[p].right;
      }
      if (!nodes_[nodes_[w].left].red && !nodes_[nodes_[w].right].red) {
        nodes_[w].red = true;
        x = p;
        continue;
      }
      if (!nodes_[nodes_[w].right].red) {
        nodes_[nodes_[w].left].red = false;
        nodes_[w].red = true;
        rotate_right(w);
        w = nodes_[p].right;
      }
      nodes_[w].red = nodes_[p].red;
      nodes_[p].red = false;
      nodes_[nodes_[w].right].red = false;
      rotate_left(p);
      x = root_;
    } else {
      uint32_t w = nodes_[p].left;
      if (nodes_[w].red) {
        nodes_[w].red = false;
        nodes_[p].red = true;
        rotate_right(p);
        w = nodes_[p].left;
      }
      if (!nodes_[nodes_[w].right].red && !nodes_[nodes_[w].left].red) {
        nodes_[w].red = true;
        x = p;
        continue;
      }
      if (!nodes_[nodes_[w].left].red) {
        nodes_[nodes_[w].right].red = false;
        nodes_[w].red = true;
        rotate_left(w);
        w = nodes_[p].left;
      }
      nodes_[w].red = nodes_[p].red;
      nodes_[p].red = false;
      nodes_[nodes_[w].left].red = false;
      rotate_right(p);
      x = root_;
    }
  }
  nodes_[x].red = false;
}

}  // namespace zirf
