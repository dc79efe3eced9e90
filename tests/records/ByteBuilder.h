#pragma once
// Little-endian bytes written out field by field, independent of the archive
// code under test.
#include <cstdint>
#include <cstring>
#include <string>

#include "records/CardFormat.h"

struct ByteBuilder {
  std::string bytes;

  ByteBuilder& I(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
    return *this;
  }
  ByteBuilder& D(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
    return *this;
  }
  ByteBuilder& Raw(const std::string& s) {
    bytes += s;
    return *this;
  }
  // The record base of a row without comment: item integer 0, comment flag 0.
  ByteBuilder& Base() { return I(0).I(0); }
};

// Sets the long-format flag for the scope of a test.
struct LayoutScope {
  int saved = g_bLongFormat;
  explicit LayoutScope(int longFormat) { g_bLongFormat = longFormat; }
  ~LayoutScope() { g_bLongFormat = saved; }
};
