#pragma once
// A fixed array of numbers that reads as zeros and takes no memory until it
// is written to. Most rows of a large model never carry such values, and a
// row that holds them in place costs their bytes on every load and copy.
#include <array>
#include <cstddef>
#include <memory>

#include "platform/BlockPool.h"

namespace vorn {

template <typename T, std::size_t N>
class LazyArray {
 public:
  using Values = std::array<T, N>;

  LazyArray() = default;
  LazyArray(const LazyArray& other) {
    if (other.m_block) Own() = other.m_block->values;
  }
  LazyArray(LazyArray&&) noexcept = default;
  LazyArray& operator=(const LazyArray& other) {
    if (!other.m_block)
      m_block.reset();
    else if (this != &other)
      Own() = other.m_block->values;
    return *this;
  }
  LazyArray& operator=(LazyArray&&) noexcept = default;
  LazyArray& operator=(const Values& values) {
    Own() = values;
    return *this;
  }

  // Whether memory was taken; an array that holds only zeros may still have.
  bool IsHeld() const { return m_block != nullptr; }
  // Back to zeros, giving the memory back.
  void Clear() { m_block.reset(); }

  static constexpr std::size_t size() { return N; }
  const T& operator[](std::size_t i) const { return View()[i]; }
  T& operator[](std::size_t i) { return Own()[i]; }
  const T* begin() const { return View().data(); }
  const T* end() const { return View().data() + N; }
  T* begin() { return Own().data(); }
  T* end() { return Own().data() + N; }
  void fill(const T& value) { Own().fill(value); }

  friend bool operator==(const LazyArray& a, const LazyArray& b) { return a.View() == b.View(); }

 private:
  struct Block {
    Values values{};
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { PoolFree(memory, size); }
  };
  static constexpr Values kZeros{};

  const Values& View() const { return m_block ? m_block->values : kZeros; }
  Values& Own() {
    if (!m_block) m_block = std::make_unique<Block>();
    return m_block->values;
  }

  std::unique_ptr<Block> m_block;
};

}  // namespace vorn
