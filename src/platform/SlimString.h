#pragma once
// A text that is empty in most of the objects that carry it, held in one
// pointer: a std::string in place costs four, and a large model's rows,
// nearly all without a comment, would pay them on every load, copy and free.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/BlockPool.h"

namespace vorn {

class SlimString {
 public:
  SlimString() = default;
  SlimString(const SlimString& other) { *this = other.str(); }
  SlimString(SlimString&&) noexcept = default;
  SlimString& operator=(const SlimString& other) {
    if (this != &other) *this = other.str();
    return *this;
  }
  SlimString& operator=(SlimString&&) noexcept = default;
  // Once a text is held, its holder stays with this until this goes or
  // another is moved onto it: a reference taken from str() while a text is
  // held stays good through later assignments and shows each new text. One
  // taken before any text was held is to a shared empty text and keeps
  // showing "" after a text is set; ask str() again after a change.
  SlimString& operator=(std::string text) {
    if (m_text)
      m_text->text = std::move(text);
    else if (!text.empty())
      m_text = std::make_unique<Held>(std::move(text));
    return *this;
  }

  const std::string& str() const { return m_text ? m_text->text : kEmpty; }
  operator const std::string&() const { return str(); }
  bool empty() const { return !m_text || m_text->text.empty(); }
  void clear() {
    if (m_text) m_text->text.clear();
  }
  // The text, leaving this empty.
  std::string Take() { return m_text ? std::exchange(m_text->text, std::string()) : std::string(); }

  friend bool operator==(const SlimString& a, const SlimString& b) { return a.str() == b.str(); }
  friend bool operator==(const SlimString& a, std::string_view b) { return a.str() == b; }

 private:
  struct Held {
    explicit Held(std::string value) : text(std::move(value)) {}
    std::string text;
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { PoolFree(memory, size); }
  };
  static inline const std::string kEmpty;

  std::unique_ptr<Held> m_text;
};

}  // namespace vorn
