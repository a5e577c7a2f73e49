#pragma once
// A growable array of trivially copyable items in memory of its own, mapped
// from the system: growing it moves no item by hand (the pages are remapped),
// and a tail of it can go back to the system without releasing the rest.
// The sparse assembler keeps its terms in such arrays from one system to the
// next, so their pages stay mapped and warm.
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace zirf {

// The untyped part: a mapping of `bytes` bytes (a multiple of the page size).
class PoolBytes {
 public:
  PoolBytes() = default;
  PoolBytes(PoolBytes&& o) noexcept { swap(o); }
  PoolBytes& operator=(PoolBytes&& o) noexcept {
    PoolBytes t(std::move(o));
    swap(t);
    return *this;
  }
  ~PoolBytes() { release(); }

  void* data() const { return data_; }
  size_t bytes() const { return bytes_; }
  // At least n bytes, keeping the contents; throws std::bad_alloc.
  void reserve(size_t n);
  // The pages wholly beyond byte n go back to the system; they read as zero
  // when touched again.
  void discard_from(size_t n);
  void release();

 private:
  void swap(PoolBytes& o) noexcept {
    std::swap(data_, o.data_);
    std::swap(bytes_, o.bytes_);
  }
  void* data_ = nullptr;
  size_t bytes_ = 0;
};

template <class T>
class PoolArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  T* data() const { return static_cast<T*>(mem_.data()); }
  T& operator[](size_t i) const { return data()[i]; }
  size_t capacity() const { return mem_.bytes() / sizeof(T); }
  bool empty() const { return mem_.bytes() == 0; }
  // Room for at least n items, growing by half again at least.
  void reserve(size_t n) {
    if (n > capacity()) mem_.reserve(sizeof(T) * std::max(n, capacity() + capacity() / 2));
  }
  void discard_from(size_t n) { mem_.discard_from(sizeof(T) * n); }
  void release() { mem_.release(); }

 private:
  PoolBytes mem_;
};

}  // namespace zirf
