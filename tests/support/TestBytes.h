#pragma once
// Archive bytes written out in the test, independent of the archive code
// under test: field by field (ByteBuilder) or as hexadecimal pairs (Hex).
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Little-endian bytes written out field by field.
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

// Bytes written as hexadecimal pairs, blanks ignored: Hex("01 00 00 00").
inline std::string Hex(std::string_view text) {
  std::string bytes;
  int high = -1;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
    const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    if (high < 0) {
      high = v;
    } else {
      bytes.push_back(static_cast<char>(high * 16 + v));
      high = -1;
    }
  }
  return bytes;
}
